// The effects pedal board: the units (the sound-card unit when the path can be switched, then
// the pedals), the selection, turning and pressing, and the optimistic change protocol with the
// host. The document hands in posting, sounds and drawing, so the tests drive it with fakes.
import type { EkranOrtami } from './ekranOrtami';
import { EF_ARALIK, iki, kis, SES_MODLARI } from '../mod/efektler';

export type Kontrol =
  | { tur: 'dugme'; anahtar: string; ad: string; adim: number; bicim: (v: number) => string }
  | { tur: 'secici' | 'yol'; anahtar: string; ad: string; secenekler: [string, string][] };

export interface Birim {
  id: string;
  ad: string;
  alt: string;
  renk: string;
  anahtar: string | null; // the foot switch's key; null for the sound-card unit
  kontroller: Kontrol[];
  metin?: string;
}

const yuzde = (v: number) => '%' + Math.round(v * 100);
const dugme = (anahtar: string, ad: string, adim = 0.05, bicim = yuzde): Kontrol => ({ tur: 'dugme', anahtar, ad, adim, bicim });

export const PEDALLAR: Birim[] = [
  { id: 'kompresor', ad: 'Kompresör', alt: 'Dengeleyici', renk: '#3d7be0', anahtar: 'kompresor',
    kontroller: [dugme('giris', 'Giriş'), { tur: 'secici', anahtar: 'kanal', ad: 'Kanal', secenekler: [['stereo', 'ST'], ['mono-left', 'L'], ['mono-right', 'R']] }] },
  { id: 'eko', ad: 'Eko İptali', alt: 'Yankı engelleme', renk: '#2fb3a0', anahtar: 'eko', kontroller: [], metin: 'Hoparlörden mikrofona dönen sesi siler.' },
  { id: 'gurultu', ad: 'Gürültü', alt: 'Azaltma', renk: '#9a6bff', anahtar: 'gurultu', kontroller: [dugme('bastirma', 'Bastırma')] },
  { id: 'kapi', ad: 'Kapı', alt: 'Dip ses kapısı', renk: '#7f9c4e', anahtar: 'kapi',
    kontroller: [dugme('esik', 'Eşik', 2, (v) => Math.round(v) + ' dB'), dugme('bastirma', 'Zayıflat')] },
  { id: 'delay', ad: 'Delay', alt: 'Yankı', renk: '#e0a13d', anahtar: 'delay',
    kontroller: [dugme('delayZaman', 'Zaman', 0.05, (v) => Math.round(v * 1000) + ' ms'), dugme('delayTekrar', 'Tekrar'), dugme('delayMix', 'Mix')] },
  { id: 'reverb', ad: 'Reverb', alt: 'Derinlik', renk: '#5a6cf0', anahtar: 'reverb',
    kontroller: [dugme('reverbMix', 'Mix'), dugme('reverbDecay', 'Süre', 0.2, (v) => v.toFixed(1) + ' sn')] },
  { id: 'monitor', ad: 'Monitör', alt: 'Kendi sesini duy', renk: '#ff6b4a', anahtar: 'monitor', kontroller: [dugme('monitorSeviye', 'Seviye')] },
];

export const KART: Birim = {
  id: 'kart', ad: 'Ses kartı', alt: 'QUVANA', renk: '#1f1b16', anahtar: null,
  kontroller: [{ tur: 'yol', anahtar: 'sesModu', ad: 'Ses yolu', secenekler: [['standard', 'SİSTEM'], ['engine', 'ASIO']] }],
};

export const BEKCI_MS = 4000;

export interface PedalOrtami extends EkranOrtami {
  simdi(): number;
  sonra(ms: number, f: () => void): void;
  ciz(): void;
  kapat(): void; // closes the board when it is on top
}

type Kayit = Record<string, unknown>;
interface SesIstegi { tur: 'mod' | 'yenile'; hedef: string | null; no: number; zaman: number }

export class PedalPanosu {
  EFEKT: Kayit | null = null;
  acik = false;
  efPedal = 0;
  efKontrol = -1;
  efYerel: Record<string, unknown> = {};
  efBekleyen = new Map<number, string>();
  efNo = 0;
  efModTaslak: string | null = null;
  efSesIstek: SesIstegi | null = null;
  efGecisGoruldu = false;
  basili: string | null = null;

  constructor(private o: PedalOrtami) {}

  birimler(): Birim[] {
    return this.EFEKT?.modVar === true ? [KART, ...PEDALLAR] : PEDALLAR;
  }

  birim(): Birim {
    return this.birimler()[this.efPedal];
  }

  deger(k: string): unknown {
    return Object.hasOwn(this.efYerel, k) ? this.efYerel[k] : this.EFEKT?.[k];
  }

  simdikiMod(): string {
    return this.EFEKT?.motor === true ? 'engine' : 'standard';
  }

  geciliyor(): boolean {
    return this.efSesIstek !== null || this.EFEKT?.gecis === true;
  }

  ac(): void {
    this.acik = true;
    this.o.ciz();
  }

  komut(k: string): void {
    if (k === 'B') return this.o.kapat();
    if (!this.EFEKT) return this.o.carp();
    const n = this.birimler().length;
    const b = this.birim();
    switch (k) {
      case 'LB':
      case 'RB':
        this.efPedal = (this.efPedal + (k === 'RB' ? 1 : n - 1)) % n;
        this.efKontrol = -1;
        this.o.tik(820);
        this.o.titret(0.25, 25);
        return this.o.ciz();
      case 'yukari': {
        const i = this.efKontrol === -1 ? b.kontroller.length - 1 : this.efKontrol - 1;
        if (i < 0) return this.o.carp();
        this.efKontrol = i;
        this.o.tik(760);
        return this.o.ciz();
      }
      case 'asagi':
        if (this.efKontrol === -1) return this.o.carp();
        this.efKontrol = this.efKontrol + 1 >= b.kontroller.length ? -1 : this.efKontrol + 1;
        this.o.tik(760);
        return this.o.ciz();
      case 'sol':
      case 'sag': {
        const yon = k === 'sag' ? 1 : -1;
        if (this.efKontrol >= 0) return this.cevir(yon);
        return this.birimSec(this.efPedal + yon);
      }
      case 'A':
        return this.ayak();
      default:
        return this.o.carp();
    }
  }

  birimSec(i: number): void {
    if (i < 0 || i >= this.birimler().length) return this.o.carp();
    if (i !== this.efPedal) this.o.tik(820);
    this.efPedal = i;
    this.efKontrol = -1;
    this.o.ciz();
  }

  cevir(yon: number, kontrol = this.birim().kontroller[this.efKontrol]): void {
    if (!kontrol || !this.EFEKT) return this.o.carp();
    if (kontrol.tur === 'yol') {
      if (this.geciliyor()) return this.o.carp();
      const simdiki = this.simdikiMod();
      const i = SES_MODLARI.indexOf((this.efModTaslak ?? simdiki) as (typeof SES_MODLARI)[number]) + yon;
      if (i < 0 || i >= SES_MODLARI.length) return this.o.carp();
      this.efModTaslak = SES_MODLARI[i] === simdiki ? null : SES_MODLARI[i];
      this.o.tik(700);
      this.o.titret(0.2, 25);
      return this.o.ciz();
    }
    if (kontrol.tur !== 'dugme') {
      const i = kontrol.secenekler.findIndex(([v]) => v === this.deger(kontrol.anahtar)) + yon;
      if (i < 0 || i >= kontrol.secenekler.length) return this.o.carp();
      this.gonder(kontrol.anahtar, kontrol.secenekler[i][0]);
      this.o.tik(700);
      this.o.titret(0.2, 25);
      return;
    }
    const a = EF_ARALIK[kontrol.anahtar];
    const eski = Number(this.deger(kontrol.anahtar));
    const yeni = kis(iki(eski + yon * kontrol.adim), a.alt, a.ust);
    if (yeni === eski) return this.o.carp();
    this.gonder(kontrol.anahtar, yeni);
    this.o.tik(480 + (520 * (yeni - a.alt)) / (a.ust - a.alt));
    this.o.titret(0.12, 15);
  }

  // A chip of a selector: that option (for the path, only chosen).
  secenekSec(kontrol: Kontrol, deger: string): void {
    if (kontrol.tur === 'dugme') return;
    const simdiki = kontrol.tur === 'yol' ? (this.efModTaslak ?? this.simdikiMod()) : this.deger(kontrol.anahtar);
    const i = kontrol.secenekler.findIndex(([v]) => v === simdiki);
    const j = kontrol.secenekler.findIndex(([v]) => v === deger);
    if (j < 0 || i === j) return;
    this.cevir(j - i, kontrol);
  }

  ayak(): void {
    const b = this.birim();
    if (!b.anahtar) return this.kartBas();
    const v = this.deger(b.anahtar) !== true;
    this.gonder(b.anahtar, v);
    this.o.tik(v ? 940 : 380);
    this.o.titret(0.55, 70);
    const id = b.id;
    this.basili = id;
    this.o.sonra(140, () => {
      if (this.basili === id) this.basili = null;
      this.o.ciz();
    });
    this.o.ciz();
  }

  gonder(anahtar: string, deger: unknown): void {
    const no = ++this.efNo;
    this.efYerel[anahtar] = deger;
    this.efBekleyen.set(no, anahtar);
    this.o.post('sahne-efekt', { anahtar, deger, no });
    this.o.ciz();
  }

  kartDugmesi(): string {
    if (this.geciliyor()) return 'Geçiliyor';
    if (this.efModTaslak) return this.efModTaslak === 'engine' ? "ASIO'ya geç" : 'Sistem sesine geç';
    return 'Sesi yenile';
  }

  kartBas(): void {
    if (this.geciliyor()) return this.o.carp();
    const mod = this.efModTaslak;
    const no = ++this.efNo;
    const anahtar = mod ? 'sesModu' : 'sesYenile';
    this.efSesIstek = { tur: mod ? 'mod' : 'yenile', hedef: mod, no, zaman: this.o.simdi() };
    this.efBekleyen.set(no, anahtar);
    this.efGecisGoruldu = false;
    this.efModTaslak = null;
    this.o.post('sahne-efekt', { anahtar, deger: mod ?? true, no });
    this.o.tik(mod ? 300 : 600);
    this.o.titret(0.6, 120);
    if (mod) this.o.akor();
    this.o.ciz();
  }

  sonuc(no: unknown, ok: unknown): void {
    const k = typeof no === 'number' ? this.efBekleyen.get(no) : undefined;
    if (k === undefined) return;
    this.efBekleyen.delete(no as number);
    if (ok === true) return;
    if (this.efSesIstek?.no === no) {
      this.efSesIstek = null;
      this.o.bildir('Ses yolu şu an değiştirilemiyor');
      this.o.carp();
    } else if (![...this.efBekleyen.values()].includes(k)) {
      delete this.efYerel[k];
      this.o.bildir('Efekt uygulanamadı');
      this.o.carp();
    }
    this.o.ciz();
  }

  geldi(kayit: unknown): void {
    const k = kayit && typeof kayit === 'object' ? (kayit as Kayit) : null;
    const istek = this.efSesIstek;
    if (istek && k) {
      if (k.gecis === true) this.efGecisGoruldu = true;
      else if (this.efGecisGoruldu) {
        this.efSesIstek = null;
        const mod = k.motor === true ? 'engine' : 'standard';
        if (istek.tur === 'yenile') this.o.bildir('Ses yeniden kuruldu');
        else if (mod === istek.hedef) this.o.bildir(mod === 'engine' ? 'ASIO açık' : 'Sistem sesine geçildi');
        else {
          this.o.bildir('ASIO açılamadı, sistem sesinde kalındı');
          this.o.carp();
        }
      }
    }
    if (!k) {
      this.efSesIstek = null;
      this.efModTaslak = null;
    }
    this.EFEKT = k;
    this.efPedal = Math.min(this.efPedal, this.birimler().length - 1);
    const kapsanan = new Set(this.efBekleyen.values());
    for (const a of Object.keys(this.efYerel)) if (!kapsanan.has(a)) delete this.efYerel[a];
    if (!this.acik) return;
    if (!k) this.o.kapat();
    else this.o.ciz();
  }

  // Once a second while the room screen is open: a path request whose switch never showed.
  bekci(): void {
    const i = this.efSesIstek;
    if (!i || this.efGecisGoruldu || !this.EFEKT || this.EFEKT.gecis === true) return;
    if (this.o.simdi() - i.zaman < BEKCI_MS) return;
    this.efSesIstek = null;
    this.o.ciz();
  }
}
