// The stage-mode settings screen: sections and rows from the host's settings snapshot, the
// selection, and the optimistic change protocol (a change shows at once; a refusal rolls it
// back). The document hands in posting, sounds and drawing.
import type { EkranOrtami } from './ekranOrtami';
import { iki, kis } from '../mod/efektler';

export type SatirTuru = 'anahtar' | 'kaydirici' | 'secim' | 'profil' | 'eylem';
export interface Secenek { id: string; ad: string; renk?: string }
export interface Satir {
  tur: SatirTuru;
  anahtar: string;
  ad: string;
  alt: string;
  ust?: number;
  adim?: number;
  secenekler?: Secenek[];
  bos?: string;
  deger?: string;
}

export const AY_BOLUMLER = [
  { id: 'ses', yan: 'A1', ad: 'Ses', alt: 'Mikrofon, çıkış ve ses işleme' },
  { id: 'durum', yan: 'A2', ad: 'Durum ve profil', alt: 'Başkalarının seni nasıl gördüğü' },
  { id: 'gorunum', yan: 'B1', ad: 'Bildirim ve görünüm', alt: 'Bildirimler, tema ve hafif mod' },
  { id: 'sahne', yan: 'B2', ad: 'Sahne Modu', alt: 'Bu ekranın kendi tercihleri' },
] as const;

// Where each key lives in the snapshot.
export const AY_YOL: Record<string, [string, string]> = {
  mikrofon: ['ses', 'mikrofon'], cikis: ['ses', 'cikis'], mikKazanc: ['ses', 'mikKazanc'], anaSes: ['ses', 'anaSes'],
  eko: ['ses', 'eko'], gurultu: ['ses', 'gurultu'], sesModu: ['ses', 'mod'],
  rahatsizEtme: ['durum', 'rahatsizEtme'], provaGizli: ['durum', 'provaGizli'],
  masaustuBildirim: ['gorunum', 'masaustuBildirim'], tema: ['gorunum', 'tema'], hafifMod: ['gorunum', 'hafifMod'],
};

type K = Record<string, unknown>;
const nesne = (v: unknown): v is K => !!v && typeof v === 'object' && !Array.isArray(v);
export const secenekler = (x: unknown): Secenek[] =>
  Array.isArray(x) ? x.filter((o): o is Secenek => nesne(o) && typeof o.id === 'string' && typeof o.ad === 'string') : [];
const anahtar = (k: string, ad: string, alt: string): Satir => ({ tur: 'anahtar', anahtar: k, ad, alt });

export function satirlarKur(a: K | null, bolum: string): Satir[] {
  const b = a && nesne(a[bolum]) ? (a[bolum] as K) : null;
  if (bolum === 'sahne') {
    return [
      anahtar('sahne.uzunAcilis', 'Uzun açılış', 'Kapalıyken açılış kısa bir geçişle atlanır'),
      anahtar('sahne.sesler', 'Sahne sesleri', 'Gezinirken çalan tıklar ve akorlar'),
      anahtar('sahne.titresim', 'Kumanda titreşimi', 'Seçimlerde ve bildirimlerde hafif titreşim'),
      anahtar('sahne.acilistaSahne', 'Açılışta Sahne Modu', 'Quvana açılınca doğrudan buraya gelir'),
      { tur: 'eylem', anahtar: 'tumu', ad: 'Tüm ayarlar', alt: 'Kısayollar, gizlilik ve daha fazlası normal modda', deger: 'Normal modda aç' },
    ];
  }
  if (!b) return [];
  if (bolum === 'ses') {
    const modlar = Array.isArray(b.modlar) ? b.modlar : [];
    const s: Satir[] = [];
    if (modlar.includes('standard') && modlar.includes('engine')) {
      s.push({ tur: 'secim', anahtar: 'sesModu', ad: 'Ses yolu', alt: 'Sistem sesi her yerde çalışır · ASIO en düşük gecikme, cihazı kilitler',
        secenekler: [{ id: 'standard', ad: 'Sistem sesi' }, { id: 'engine', ad: 'ASIO' }] });
    }
    s.push({ tur: 'secim', anahtar: 'mikrofon', ad: 'Mikrofon', alt: 'Seç, A ile uygula', secenekler: secenekler(b.mikrofonlar), bos: 'Mikrofon bulunamadı' });
    const cikislar = secenekler(b.cikislar);
    if (cikislar.length) s.push({ tur: 'secim', anahtar: 'cikis', ad: 'Çıkış aygıtı', alt: 'Odadaki seslerin çaldığı yer', secenekler: cikislar });
    s.push({ tur: 'kaydirici', anahtar: 'mikKazanc', ad: 'Mikrofon seviyesi', alt: 'Karşı tarafa giden sesin yüksekliği', ust: 4, adim: 0.1 });
    s.push({ tur: 'kaydirici', anahtar: 'anaSes', ad: 'Ana ses', alt: 'Odadan sana gelen sesin tamamı', ust: 1, adim: 0.05 });
    s.push(anahtar('eko', 'Yankı engelleme', 'Hoparlörden mikrofona dönen sesi siler'));
    s.push(anahtar('gurultu', 'Gürültü azaltma', 'Fan ve uğultuyu bastırır · enstrümanı da yumuşatabilir'));
    return s;
  }
  if (bolum === 'durum') {
    return [
      { tur: 'profil', anahtar: 'profil', ad: 'Profil', alt: '' },
      anahtar('rahatsizEtme', 'Rahatsız Etmeyin', 'Durumun herkese kırmızı görünür'),
      anahtar('provaGizli', 'Provada olduğumu gizle', 'Ses kanalındayken dışarıya yalnızca çevrimiçi görünürsün'),
    ];
  }
  const s: Satir[] = [];
  if (b.bildirimVar === true) s.push(anahtar('masaustuBildirim', 'Masaüstü bildirimleri', 'Yeni mesaj ve aramalarda bildirim penceresi'));
  s.push({ tur: 'secim', anahtar: 'tema', ad: 'Renk teması', alt: 'Normal modun renkleri · hesabına kaydedilir', secenekler: secenekler(b.temalar) });
  s.push(anahtar('hafifMod', 'Hafif mod', 'Animasyon ve efektleri azaltır · zayıf bilgisayarlarda akıcı'));
  return s;
}

export interface AyarOrtami extends EkranOrtami {
  ciz(): void;
  kapat(): void;
  sesler(acik: boolean): void;
  titresim(acik: boolean): void;
  acilisBitir(): void;
}

export class AyarEkrani {
  AYAR: K | null = null;
  acik = false;
  ayBolum = 0;
  aySecim = 0;
  ayNo = 0;
  ayBekleyen = new Map<number, string>();
  ayYerel: Record<string, unknown> = {};
  ayTaslak: Record<string, string> = {};
  ilkAyar = true;

  constructor(private o: AyarOrtami, private cerceveli: boolean) {}

  satirlar(): Satir[] {
    return satirlarKur(this.AYAR, AY_BOLUMLER[this.ayBolum].id);
  }

  satir(): Satir | undefined {
    const s = this.satirlar();
    this.aySecim = Math.max(0, Math.min(this.aySecim, s.length - 1));
    return s[this.aySecim];
  }

  deger(k: string): unknown {
    if (Object.hasOwn(this.ayYerel, k)) return this.ayYerel[k];
    if (k.startsWith('sahne.')) return nesne(this.AYAR?.sahne) ? (this.AYAR.sahne as K)[k.slice(6)] : undefined;
    const yol = AY_YOL[k];
    const b = yol && this.AYAR && nesne(this.AYAR[yol[0]]) ? (this.AYAR[yol[0]] as K) : null;
    return b?.[yol[1]];
  }

  // The option a choice row shows: the chosen one, else the actual one, else the first.
  gosterilen(s: Satir): Secenek | undefined {
    const l = s.secenekler ?? [];
    return l.find((x) => x.id === this.ayTaslak[s.anahtar]) ?? l.find((x) => x.id === this.deger(s.anahtar)) ?? l[0];
  }

  ac(): void {
    this.acik = true;
    this.ayTaslak = {};
    this.o.ciz();
  }

  komut(k: string): void {
    if (k === 'B') return this.o.kapat();
    if (k === 'LB' || k === 'RB') {
      const n = AY_BOLUMLER.length;
      this.ayBolum = (this.ayBolum + (k === 'RB' ? 1 : n - 1)) % n;
      this.aySecim = 0;
      this.ayTaslak = {};
      this.o.tik(880);
      this.o.titret(0.3, 30);
      return this.o.ciz();
    }
    const s = this.satir();
    if (!s) return this.o.carp();
    if (k === 'yukari' || k === 'asagi') {
      const i = this.aySecim + (k === 'asagi' ? 1 : -1);
      if (i < 0 || i >= this.satirlar().length) return this.o.carp();
      this.aySecim = i;
      this.o.tik(740);
      return this.o.ciz();
    }
    if (k === 'sol' || k === 'sag') return this.degistir(k === 'sag' ? 1 : -1);
    if (k === 'A') return this.onayla();
    this.o.carp();
  }

  degistir(yon: number, s = this.satir()): void {
    if (!s) return this.o.carp();
    if (s.tur === 'kaydirici') {
      const ust = s.ust!;
      const simdi = Number(this.deger(s.anahtar));
      const yeni = iki((Number.isFinite(simdi) ? simdi : 0) + yon * s.adim!);
      if (yeni < -1e-9 || yeni > ust + 1e-9) return this.o.carp();
      this.gonder(s.anahtar, kis(yeni, 0, ust));
      this.o.tik(520 + (520 * yeni) / ust);
      return this.o.titret(0.15, 20);
    }
    if (s.tur === 'secim' && (s.secenekler?.length ?? 0) > 1) {
      const l = s.secenekler!;
      const i = l.indexOf(this.gosterilen(s)!);
      this.ayTaslak[s.anahtar] = l[(i + yon + l.length) % l.length].id;
      this.o.tik(760);
      return this.o.ciz();
    }
    if (s.tur === 'anahtar') return this.anahtarla(s.anahtar, yon > 0);
    this.o.carp();
  }

  private anahtarla(k: string, hedef: boolean): void {
    if ((this.deger(k) === true) === hedef) return this.o.carp();
    this.gonder(k, hedef);
    this.o.tik(hedef ? 900 : 500);
    this.o.titret(0.3, 40);
  }

  onayla(s = this.satir()): void {
    if (!s) return this.o.carp();
    switch (s.tur) {
      case 'anahtar':
        return this.anahtarla(s.anahtar, this.deger(s.anahtar) !== true);
      case 'kaydirici':
        return this.degistir(1, s);
      case 'secim': {
        const g = this.gosterilen(s);
        if (!g) return this.o.carp();
        if (g.id === this.deger(s.anahtar)) return this.degistir(1, s);
        delete this.ayTaslak[s.anahtar];
        this.gonder(s.anahtar, g.id);
        this.o.akor();
        this.o.titret(0.5, 60);
        return this.o.bildir(`${g.ad} seçildi`);
      }
      case 'profil':
        this.o.bildir('Profil normal modda açılıyor');
        return this.o.post('sahne-normalde', { yer: 'profil' });
      case 'eylem':
        this.o.bildir('Ayarlar normal modda açılıyor');
        return this.o.post('sahne-normalde', { yer: 'ayarlar' });
    }
  }

  gonder(k: string, v: unknown): void {
    const no = ++this.ayNo;
    this.ayYerel[k] = v;
    if (k === 'sahne.sesler') this.o.sesler(v === true);
    if (k === 'sahne.titresim') this.o.titresim(v === true);
    if (this.cerceveli) {
      this.ayBekleyen.set(no, k);
      this.o.post('sahne-ayar', { anahtar: k, deger: v, no });
    }
    if (this.acik) this.o.ciz();
  }

  private sahneDegeri(ad: string): boolean {
    return !(nesne(this.AYAR?.sahne) && (this.AYAR.sahne as K)[ad] === false);
  }

  sonuc(no: unknown, ok: unknown): void {
    const k = typeof no === 'number' ? this.ayBekleyen.get(no) : undefined;
    if (k === undefined) return;
    this.ayBekleyen.delete(no as number);
    if (ok !== true && ![...this.ayBekleyen.values()].includes(k)) {
      delete this.ayYerel[k];
      this.o.sesler(this.sahneDegeri('sesler'));
      this.o.titresim(this.sahneDegeri('titresim'));
      this.o.bildir('Ayar uygulanamadı');
      this.o.carp();
    }
    if (this.acik) this.o.ciz();
  }

  geldi(a: unknown): void {
    if (!nesne(a)) return;
    this.AYAR = a;
    const bekleyen = new Set(this.ayBekleyen.values());
    for (const k of Object.keys(this.ayYerel)) if (!bekleyen.has(k)) delete this.ayYerel[k];
    const s = nesne(a.sahne) ? a.sahne : {};
    if (typeof s.sesler === 'boolean' && !bekleyen.has('sahne.sesler')) this.o.sesler(s.sesler);
    if (typeof s.titresim === 'boolean' && !bekleyen.has('sahne.titresim')) this.o.titresim(s.titresim);
    if (this.ilkAyar && s.uzunAcilis === false) this.o.acilisBitir();
    this.ilkAyar = false;
    if (this.acik) this.o.ciz();
  }
}
