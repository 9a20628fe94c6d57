// The stage view's side of the bridge: the lifecycle (ready, error, return, closing) and
// the answers to the document's requests. Timers and posting come in, so the tests drive it
// with fake timers and a fake frame.
import { BELGEDEN, mesajOku, type Mesaj } from './mod/mesajlar';
import type { SahneBaglami, SahneEylemleri } from '../ana/sahneYayini';
import type { Veri } from './sahneVerisi';
import { sahneAyariDenetle, tercihAdi } from './ayarDenetimi';
import { efektDegisikligiDenetle, type EfektKaydi } from './efektler';
import { gonderimDenetle, mesajlariKur, sohbetCoz, sohbetOgesiCoz, type Sohbet } from './sohbet';
import { odaKomutuDenetle, odaSeviyeleri, type OdaKaydi } from './odaDurumu';

export const HAZIR_BEKLE_MS = 6000;
export const DONUS_BEKLE_MS = 4500;
export const SOLMA_MS = 380;

export interface KonakDurumu {
  hazir: boolean;
  hata: string | null;
  kapaniyor: boolean;
}

export interface KonakOrtami {
  cerceve(): { postMessage(m: unknown, hedef: string): void } | null;
  degisti(d: KonakDurumu): void;
  kapat(): void;
  normaleDon(): void;
  kaynak(): SahneBaglami | null;
  eylemler(): SahneEylemleri | null;
  veri(): Veri;
  ayarlar(): unknown;
  // The stage's own preference changed: the host keeps and stores it.
  tercihDegistir(ad: string, deger: boolean): void;
  efektKaydi(): EfektKaydi | null;
  // The raw voice-room state and the view record built from it.
  odaHam(): unknown;
  odaKaydi(): OdaKaydi | null;
  // The open chat changed: the host reads its messages (sohbetGeldi) until it is null.
  sohbetDegisti(s: Sohbet | null): void;
  sesler(): Promise<string[]>;
  // Opens an address in the system browser.
  adresAc(adres: string): Promise<void>;
}

type Alan = Record<string, unknown>;
const yazi = (x: unknown) => (typeof x === 'string' ? x : '');
const no = (x: unknown) => (typeof x === 'number' && Number.isFinite(x) ? x : 0);

export class SahneKonagi {
  durum: KonakDurumu = { hazir: false, hata: null, kapaniyor: false };
  private zamanlar = new Set<ReturnType<typeof setTimeout>>();
  private sonOda = '';
  private sonEfekt = '';
  private sonVeri: unknown = undefined;
  private sonAyar = '';
  private sohbet: Sohbet | null = null;
  private besleme: { ham: unknown; yuklendi: boolean; hata: boolean } = { ham: null, yuklendi: false, hata: false };

  constructor(private o: KonakOrtami) {}

  basla(): void {
    this.sonra(HAZIR_BEKLE_MS, () => {
      if (!this.durum.hazir) this.hataKoy('Sayfa zamanında yüklenmedi.');
    });
  }

  bitir(): void {
    this.zamanlar.forEach(clearTimeout);
    this.zamanlar.clear();
  }

  // The frame has loaded: the document answers with "sahne-hazir".
  yuklendi(): void {
    this.yolla('sahne-durum');
  }

  // The title bar's switch turned to "donuyor".
  donusIste(): void {
    if (this.durum.kapaniyor) return;
    if (!this.durum.hazir) return this.kapanisKarari();
    this.yolla('sahne-don');
    this.sonra(DONUS_BEKLE_MS, () => this.kapanisKarari());
  }

  kapanisKarari(): void {
    if (this.durum.kapaniyor) return;
    this.guncelle({ kapaniyor: true });
    this.sonra(SOLMA_MS, () => this.o.kapat());
  }

  // The data record is posted when it was rebuilt, the settings when their text changed.
  veriYolla(): void {
    const v = this.o.veri();
    if (!this.durum.hazir || v === this.sonVeri) return;
    this.sonVeri = v;
    this.yolla('sahne-veri', { veri: v });
  }

  ayarYolla(): void {
    const a = this.o.ayarlar();
    const j = JSON.stringify(a);
    if (!this.durum.hazir || j === this.sonAyar) return;
    this.sonAyar = j;
    this.yolla('sahne-ayarlar', { ayarlar: a });
  }

  odaYolla(oda: unknown): void {
    const j = JSON.stringify(oda ?? null);
    if (!this.durum.hazir || j === this.sonOda) return;
    this.sonOda = j;
    this.yolla('sahne-oda', { oda: oda ?? null });
  }

  // The open chat's messages: the raw map, or a read error.
  sohbetGeldi(ham: unknown, hata = false): void {
    if (!this.sohbet) return;
    if (hata) console.error('>>> [sahne] sohbet okunamadi:', ham);
    this.besleme = { ham: hata ? null : ham, yuklendi: true, hata };
    this.sohbetYolla();
  }

  private sohbetYolla(): void {
    const s = this.sohbet;
    if (!s || !this.durum.hazir) return;
    const { yuklendi, hata, ham } = this.besleme;
    this.yolla('sahne-sohbet', {
      anahtar: s.anahtar, baslik: s.baslik, altBaslik: s.altBaslik, tur: s.tur, yuklendi, hata,
      mesajlar: mesajlariKur(ham, this.o.kaynak()?.benimId ?? ''),
    });
  }

  private sohbetAc(m: Mesaj): void {
    const s = sohbetCoz(this.o.kaynak(), m.tur, m.id);
    // The same chat again keeps its reading.
    if (s?.yol !== this.sohbet?.yol) this.besleme = { ham: null, yuklendi: false, hata: false };
    this.sohbet = s;
    this.o.sohbetDegisti(s);
    if (!s) return this.yolla('sahne-sohbet', { acilamadi: true });
    this.sohbetYolla();
  }

  private gonder(m: Mesaj): void {
    const n = no(m.no);
    const ey = this.o.eylemler();
    const s = this.sohbet;
    const metin = gonderimDenetle(s, m.anahtar, m.metin);
    const cevap = (ok: boolean) => this.yolla('sahne-gonderildi', { no: n, ok });
    if (!ey || !s || metin === null) return cevap(false);
    void ey.mesajGonder(s.yol, metin).then(
      (ok) => cevap(ok === true),
      (e) => {
        console.error('>>> [sahne] mesaj gonderilemedi:', e);
        cevap(false);
      },
    );
  }

  // Levels drive the meters: posted on every raw change while a room record exists.
  seviyeYolla(): void {
    const oda = this.o.odaKaydi();
    if (this.durum.hazir && oda) this.yolla('sahne-oda-seviye', odaSeviyeleri(this.o.odaHam(), oda));
  }

  efektYolla(efektler: unknown): void {
    const j = JSON.stringify(efektler ?? null);
    if (!this.durum.hazir || j === this.sonEfekt) return;
    this.sonEfekt = j;
    this.yolla('sahne-efektler', { efektler: efektler ?? null });
  }

  // A window message; anything not from the frame's window is ignored.
  mesaj(olay: { source: unknown; data: unknown }): void {
    const m = mesajOku(olay, this.o.cerceve(), BELGEDEN);
    if (m) this.isle(m);
  }

  private isle(m: Mesaj): void {
    const ey = this.o.eylemler();
    switch (m.quvana) {
      case 'sahne-hazir':
        return this.hazirOldu();
      case 'sahne-hata':
        return this.hataKoy(yazi(m.mesaj) || 'bilinmeyen hata');
      case 'sahne-kapat':
        return this.kapanisKarari();
      case 'sahne-eylem':
        return this.eylem(m);
      case 'sahne-normalde': {
        const yer = m.yer;
        if (!ey || (yer !== 'profil' && yer !== 'ayarlar')) return;
        ey.normaldeAc(yer);
        return this.o.normaleDon();
      }
      case 'sahne-oda-komut':
        return this.odaKomutu(m);
      case 'sahne-ayar':
        return this.ayar(m);
      case 'sahne-efekt': {
        const n = no(m.no);
        const kayit = this.o.efektKaydi();
        const d = efektDegisikligiDenetle(m.anahtar, m.deger, kayit);
        const ok = !!d && !!kayit && !!ey;
        if (ok) ey.efektUygula(d);
        return this.yolla('sahne-efekt-sonuc', { no: n, ok });
      }
      case 'sahne-sohbet-ac':
        return this.sohbetAc(m);
      case 'sahne-sohbet-kapat':
        this.sohbet = null;
        return this.o.sohbetDegisti(null);
      case 'sahne-gonder':
        return this.gonder(m);
      case 'sahne-sohbet-oge':
        return this.ogeAc(m);
      // Attachments have no sender in the main screen's actions yet: they fail.
      case 'sahne-ek-iste':
        return this.yolla('sahne-ek-durum', { durum: 'bitti', ok: false, neden: 'desteklenmiyor' });
      default:
        return;
    }
  }

  // A link, file or invitation of a message of the open chat.
  private ogeAc(m: Mesaj): void {
    const cevap = (ok: boolean, a: { neden?: string; bilgi?: string; oda?: string } = {}) =>
      this.yolla('sahne-oge-sonuc', { ok, neden: a.neden ?? null, bilgi: a.bilgi ?? null, oda: a.oda ?? null });
    const ey = this.o.eylemler();
    const oge = this.sohbet && m.anahtar === this.sohbet.anahtar ? sohbetOgesiCoz(this.besleme.ham, m.id, m.tur, m.sira) : null;
    if (!oge || (oge.tur !== 'adres' && !ey)) return cevap(false, { neden: 'Bu öğe açılamıyor' });
    if (oge.tur === 'adres')
      return void this.o.adresAc(oge.adres).then(
        () => cevap(true, { bilgi: 'Tarayıcıda açıldı' }),
        (e) => {
          console.error('>>> [sahne] baglanti acilamadi:', e);
          cevap(false, { neden: 'Bağlantı açılamadı' });
        },
      );
    ey!.davetKabul(oge);
    return oge.tur === 'ses' ? cevap(true, { oda: oge.odaId }) : cevap(true, { bilgi: 'Davet kabul ediliyor…' });
  }

  // Validated against the snapshot (none: refused); a preference stays in the host, the rest
  // goes to the main screen.
  private ayar(m: Mesaj): void {
    const n = no(m.no);
    const ey = this.o.eylemler();
    const cevap = (ok: boolean) => this.yolla('sahne-ayar-sonuc', { no: n, ok });
    const d = this.o.kaynak()?.ayarlar ? sahneAyariDenetle(m.anahtar, m.deger, this.o.ayarlar()) : null;
    if (!d) return cevap(false);
    const ad = tercihAdi(d.anahtar);
    if (ad) {
      this.o.tercihDegistir(ad, d.deger as boolean);
      cevap(true);
      return this.ayarYolla();
    }
    if (!ey) return cevap(false);
    void ey.ayarUygula(d).then(
      (ok) => cevap(ok === true),
      () => cevap(false),
    );
  }

  private odaKomutu(m: Mesaj): void {
    const ey = this.o.eylemler();
    const oda = this.o.odaKaydi();
    const k = odaKomutuDenetle(m.tur, m.odaId, oda);
    if (!ey || !k || !oda) return;
    if (k === 'ekran') return ey.ekranPaylas(!oda.ekranim);
    ey.odaKomutu(k);
    if (k === 'normalde-ac') this.o.normaleDon();
  }

  private eylem(m: Mesaj): void {
    const ey = this.o.eylemler();
    const k = this.o.kaynak();
    const id = yazi(m.id);
    if (!ey || !k || !id) return;
    if (m.tur === 'katil') {
      const t = this.o.veri().topluluklar.find((c) => c.obekler.some((o) => o.kanallar.some((x) => x.id === id && x.tur === 'voice')));
      const ham = k.topluluklar.find((c) => (c as Alan)?.id === t?.id) as Alan | undefined;
      const kanal = (Array.isArray(ham?.channels) ? ham.channels : []).find((x: Alan) => x?.id === id && x?.type === 'voice') as Alan | undefined;
      if (!t || !kanal) return;
      ey.odayaKatil(id, yazi(kanal.name), t.id, m.dinleyici === true);
    } else if (m.tur === 'topluluk') {
      if (k.kesfet.some((c) => (c as Alan)?.id === id)) ey.toplulugaKatil(id);
    } else if (m.tur === 'normalde-sohbet') {
      if (!k.arkadaslar.some((a) => (a as Alan)?.id === id)) return;
      ey.sohbetAc(id);
      this.o.normaleDon();
    }
  }

  private hazirOldu(): void {
    // It comes at start and again as the answer to "sahne-durum": push once.
    if (this.durum.hazir) return;
    this.sonOda = '';
    this.sonEfekt = '';
    this.guncelle({ hazir: true });
    this.ayarYolla();
    void this.o.sesler().then(
      (acilis) => this.yolla('sahne-ses', { acilis }),
      () => this.yolla('sahne-ses', { acilis: [] }),
    );
    this.veriYolla();
    this.odaYolla(this.o.odaKaydi());
    this.efektYolla(this.o.efektKaydi());
    this.sohbetYolla();
  }

  private hataKoy(t: string): void {
    if (this.durum.hata === null) this.guncelle({ hata: t });
  }

  private guncelle(d: Partial<KonakDurumu>): void {
    this.durum = { ...this.durum, ...d };
    this.o.degisti(this.durum);
  }

  private yolla(tur: string, alanlar: Alan = {}): void {
    this.o.cerceve()?.postMessage({ ...alanlar, quvana: tur }, '*');
  }

  private sonra(ms: number, f: () => void): void {
    const z = setTimeout(() => {
      this.zamanlar.delete(z);
      f();
    }, ms);
    this.zamanlar.add(z);
  }
}
