// The voice-room screen and the sound box: the room record from the host, the wait for a join,
// the console and its two-press leave, and the levels. The document hands in posting, sounds
// and drawing, so the tests drive it with fakes.
import type { EkranOrtami } from './ekranOrtami';
import type { OdaKaydi } from '../mod/odaKaydi';

export interface Dugme { id: string; ad: string; ipucu: string; durum: 'acik' | 'kapali' | 'kirmizi' | 'yok' }

// What the data record says of a room: name, community, colours, music and start.
export interface OdaBilgisi { ad: string; topluluk: string; renk: [string, string]; foto: string; bpm: number | null; ton: string | null; baslangic: number | null }

export const BEKLEME_MS = 25_000;
export const AYRIL_ONAY_MS = 3000;

export interface OdaOrtami extends EkranOrtami {
  simdi(): number;
  ekranda(): 'ustte' | 'yiginda' | 'yok'; // where the room screen is on the screen stack
  ac(): void; // puts the room screen on top
  kapat(): void; // takes the room screen off the stack
  efektAc(): void;
  menuKapat(): void;
  ciz(ne: 'ekran' | 'konsol' | 'kutu' | 'sayac'): void;
  seviyeCiz(seviyeler: Record<string, number>, kirpilanlar: string[]): void;
}

type K = Record<string, unknown>;
const renkMi = (x: unknown): x is [string, string] =>
  Array.isArray(x) && x.length === 2 && x.every((c) => typeof c === 'string' && /^#[0-9a-f]{6}$/i.test(c));
const yazi = (x: unknown) => (typeof x === 'string' ? x : '');

// The live room with that id; else the voice channel with that id in the user's communities.
export function odaBilgisi(veri: { odalar: object[]; topluluklar: object[] }, id: string | null): OdaBilgisi | null {
  if (!id) return null;
  const o = (veri.odalar as K[]).find((x) => x.id === id);
  const n = (x: unknown) => (typeof x === 'number' && Number.isFinite(x) && x > 0 ? x : null);
  if (o)
    return {
      ad: yazi(o.ad), topluluk: yazi(o.topluluk), renk: renkMi(o.renk) ? o.renk : ['#f5a524', '#7a2e12'], foto: yazi(o.foto),
      bpm: n(o.bpm), ton: yazi(o.ton) || null, baslangic: n(o.baslangic),
    };
  for (const t of veri.topluluklar as K[]) {
    const obekler = Array.isArray(t.obekler) ? (t.obekler as K[]) : [];
    const k = obekler.flatMap((b) => (Array.isArray(b.kanallar) ? (b.kanallar as K[]) : [])).find((x) => x.id === id && x.tur === 'voice');
    if (k)
      return { ad: yazi(k.ad), topluluk: yazi(t.ad), renk: renkMi(t.renk) ? t.renk : ['#f5a524', '#7a2e12'], foto: yazi(t.foto), bpm: null, ton: null, baslangic: null };
  }
  return null;
}

const nesne = (v: unknown): v is Record<string, unknown> => !!v && typeof v === 'object' && !Array.isArray(v);

export class OdaEkrani {
  ODA: OdaKaydi | null = null;
  odEkranId: string | null = null;
  odBekleyen: string | null = null;
  odBekleyenZaman = 0;
  odSecim = 0;
  odAyrilOnay = 0;
  skSeviye = 0;

  constructor(private o: OdaOrtami) {}

  // The record shown: the room shown when it has an id; without one, only while waiting.
  gosterilen(): OdaKaydi | null {
    const a = this.ODA;
    if (!a) return null;
    if (a.odaId) return a.odaId === this.odEkranId ? a : null;
    return this.odBekleyen ? a : null;
  }

  onayliyor(): boolean {
    return this.odAyrilOnay > this.o.simdi();
  }

  ac(id: string, bekle: boolean): void {
    if (this.odEkranId !== id) this.odSecim = 0;
    this.odEkranId = id;
    if (bekle) {
      this.odBekleyen = id;
      this.odBekleyenZaman = this.o.simdi();
    }
    this.o.ac();
    this.o.ciz('ekran');
  }

  geldi(x: unknown): void {
    this.ODA = nesne(x) && Array.isArray(x.kisiler) && Array.isArray(x.dinleyiciler) ? (x as unknown as OdaKaydi) : null;
    const a = this.ODA;
    if (a?.bagli && a.odaId !== null && a.odaId === this.odBekleyen) {
      this.odBekleyen = null;
      this.odAyrilOnay = 0;
    }
    this.o.ciz('kutu');
    if (this.o.ekranda() === 'yok') return;
    if (!this.gosterilen() && !this.odBekleyen) {
      this.o.kapat();
      this.o.bildir('Odadan ayrıldın');
    } else this.o.ciz('ekran');
  }

  seviye(m: Record<string, unknown>): void {
    const a = this.ODA;
    const sev = nesne(m.seviyeler) ? m.seviyeler : {};
    const sayi = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? Math.min(1, Math.max(0, v)) : 0);
    if (a?.bagli && m.odaId === a.odaId) {
      const en = Math.max(0, ...Object.values(sev).map(sayi));
      this.skSeviye = 0.6 * this.skSeviye + 0.4 * Math.min(1, en);
      this.o.ciz('kutu');
    }
    const g = this.gosterilen();
    if (this.o.ekranda() === 'yok' || !g?.bagli || m.odaId !== g.odaId) return;
    const seviyeler: Record<string, number> = {};
    for (const k of g.kisiler) seviyeler[k.id] = sayi(sev[k.id]);
    this.o.seviyeCiz(seviyeler, Array.isArray(m.kirpilanlar) ? m.kirpilanlar.filter((x): x is string => typeof x === 'string') : []);
  }

  dugmeler(): Dugme[] {
    const a = this.gosterilen();
    const onay = this.onayliyor();
    if (!a?.bagli) return [{ id: 'ayril', ad: onay ? 'Emin misin?' : 'Vazgeç', ipucu: onay ? 'vazgeçmek için tekrar bas' : 'bağlanmayı bırak', durum: 'kirmizi' }];
    const l: Dugme[] = [];
    const ikili = (id: string, acik: boolean, ac: [string, string], kapali: [string, string]): Dugme => {
      const [ad, ipucu] = acik ? ac : kapali;
      return { id, ad, ipucu, durum: acik ? 'acik' : 'kapali' };
    };
    if (a.dinleyiciyim) l.push({ id: 'sahneye-cik', ad: 'Sahneye çık', ipucu: 'mikrofonunu aç, çal', durum: 'yok' });
    else l.push(ikili('mikrofon', !a.sessizim, ['Mikrofon açık', 'kapatmak için bas'], ['Mikrofon kapalı', 'açmak için bas']));
    l.push(ikili('kulaklik', !a.sagirim, ['Duyuyorsun', 'odayı sustur'], ['Sesler kapalı', 'açmak için bas']));
    if (a.yayinVar) {
      l.push(ikili('kamera', a.kameram, ['Kamera açık', 'kapatmak için bas'], ['Kamera', 'görüntünü paylaş']));
      l.push(ikili('ekran', a.ekranim, ['Ekran paylaşılıyor', 'durdurmak için bas'], ['Ekran paylaş', 'ekranını ya da bir pencereyi paylaş']));
    }
    l.push({ id: 'efektler', ad: 'Efektler', ipucu: 'pedal panosu', durum: 'yok' });
    l.push({ id: 'normalde-ac', ad: 'Normal modda aç', ipucu: 'DAW, kayıt, video', durum: 'yok' });
    l.push({ id: 'ayril', ad: onay ? 'Emin misin?' : 'Ayrıl', ipucu: onay ? 'ayrılmak için tekrar bas' : 'odadan çık', durum: 'kirmizi' });
    return l;
  }

  secim(): number {
    return Math.min(Math.max(0, this.odSecim), this.dugmeler().length - 1);
  }

  bas(id: string): void {
    const a = this.gosterilen();
    if (id === 'ayril') return this.ayril();
    if (!a?.bagli) return this.o.carp();
    if (id === 'efektler') return this.o.efektAc();
    const d = this.dugmeler().find((x) => x.id === id);
    if (!d) return this.o.carp();
    this.o.post('sahne-oda-komut', { tur: id, odaId: a.odaId });
    if (id === 'normalde-ac') this.o.bildir('Oda normal modda açılıyor');
    else if (id === 'sahneye-cik') {
      this.o.akor();
      this.o.titret(0.6, 90);
      this.o.bildir('Sahnedesin');
    } else {
      this.o.tik(d.durum === 'kapali' ? 880 : 420);
      this.o.titret(0.3, 40);
    }
  }

  private ayril(): void {
    const bagliydi = this.gosterilen()?.bagli === true;
    if (!this.onayliyor()) {
      this.odAyrilOnay = this.o.simdi() + AYRIL_ONAY_MS;
      this.o.tik(300);
      this.o.titret(0.4, 60);
      this.o.bildir(bagliydi ? 'Ayrılmak için tekrar bas' : 'Vazgeçmek için tekrar bas');
      return this.o.ciz('konsol');
    }
    if (this.ODA) this.o.post('sahne-oda-komut', { tur: 'ayril', odaId: this.ODA.odaId });
    this.odBekleyen = null;
    this.odAyrilOnay = 0;
    this.o.kapat();
    this.o.bildir(bagliydi ? 'Odadan ayrıldın' : 'Bağlanma bırakıldı');
    this.o.tik(240);
  }

  komut(k: string): void {
    const l = this.dugmeler();
    const i = this.secim();
    if (k === 'B') return this.o.kapat();
    if (k === 'sol' || k === 'sag') {
      const j = i + (k === 'sag' ? 1 : -1);
      if (j < 0 || j >= l.length) return this.o.carp();
      this.odSecim = j;
      this.o.tik(760);
      return this.o.ciz('konsol');
    }
    if (k === 'A') return this.bas(l[i].id);
    if (k === 'X') {
      const x = l.find((d) => d.id === 'mikrofon' || d.id === 'sahneye-cik');
      return x ? this.bas(x.id) : this.o.carp();
    }
    this.o.carp();
  }

  // A click on a console button selects and presses it.
  tikla(id: string): void {
    const j = this.dugmeler().findIndex((d) => d.id === id);
    if (j < 0) return;
    this.odSecim = j;
    this.bas(id);
  }

  // Once a second while the room screen is on the stack.
  saniye(): void {
    const simdi = this.o.simdi();
    const a = this.ODA;
    if (this.odBekleyen && simdi - this.odBekleyenZaman > BEKLEME_MS && !(a && !a.bagli)) {
      this.odBekleyen = null;
      if (!this.gosterilen()) {
        this.o.kapat();
        this.o.bildir('Odaya bağlanılamadı');
        return;
      }
    }
    if (this.odAyrilOnay && this.odAyrilOnay <= simdi) {
      this.odAyrilOnay = 0;
      this.o.ciz('konsol');
    }
    this.o.ciz('sayac');
  }

  // "G" and the sound box's click.
  git(): void {
    const a = this.ODA;
    if (!a?.bagli || !a.odaId) {
      this.o.carp();
      return this.o.bildir('Bir ses kanalında değilsin');
    }
    this.o.menuKapat();
    if (this.o.ekranda() === 'ustte') return;
    this.ac(a.odaId, false);
  }
}
