// The effect chain of the user's own sound: the parameter table (its keys, order, ranges and
// defaults come from the table the engine reads, testdata/ses/efektler.json, so the two
// cannot drift), the rules that make any input a valid value, display texts, storage,
// the older four-member state and the conversions between the two shapes.
import tablo from '../../../testdata/ses/efektler.json';
import { depoJsonOku, type AyarDeposu } from '../ortak/depo';

export type EfektGrubuId = 'gate' | 'komp' | 'lim' | 'eq' | 'dly' | 'rev';

export interface EfektGrubu {
  grup: EfektGrubuId;
  ad: string;
  acik: string;
}

export const EFEKT_GRUPLARI: readonly EfektGrubu[] = [
  { grup: 'gate', ad: 'Noise Gate', acik: 'gate_acik' },
  { grup: 'komp', ad: 'Kompresör', acik: 'komp_acik' },
  { grup: 'lim', ad: 'Limiter', acik: 'lim_acik' },
  { grup: 'eq', ad: 'EQ', acik: 'eq_acik' },
  { grup: 'dly', ad: 'Delay', acik: 'dly_acik' },
  { grup: 'rev', ad: 'Reverb', acik: 'rev_acik' },
];

export interface EfektParametresi {
  ad: string;
  grup: EfektGrubuId;
  etiket: string;
  aralik?: { alt: number; ust: number; adim: number };
  birim?: string;
}

export type EfektAyarlari = Record<string, boolean | number>;

// What the page adds to each row of the shared table: label, step and unit.
const SAYFA_SUTUNLARI: Record<string, { etiket: string; adim?: number; birim?: string }> = {
  gate_acik: { etiket: 'Açık' },
  gate_esik_db: { etiket: 'Eşik', adim: 1, birim: 'dB' },
  komp_acik: { etiket: 'Açık' },
  komp_esik_db: { etiket: 'Eşik', adim: 0.5, birim: 'dB' },
  komp_oran: { etiket: 'Oran', adim: 0.1, birim: ':1' },
  komp_kazanc_db: { etiket: 'Kazanç', adim: 0.5, birim: 'dB' },
  komp_atak_ms: { etiket: 'Atak', adim: 0.5, birim: 'ms' },
  komp_birakma_ms: { etiket: 'Bırakma', adim: 5, birim: 'ms' },
  lim_acik: { etiket: 'Açık' },
  lim_tavan_db: { etiket: 'Tavan', adim: 0.1, birim: 'dB' },
  lim_birakma_ms: { etiket: 'Bırakma', adim: 5, birim: 'ms' },
  eq_acik: { etiket: 'Açık' },
  lowcut_hz: { etiket: 'Low Cut', adim: 1, birim: 'Hz' },
  eq_bas_db: { etiket: 'Bas', adim: 0.5, birim: 'dB' },
  eq_bas_hz: { etiket: 'Bas Frekans', adim: 1, birim: 'Hz' },
  eq_orta_db: { etiket: 'Orta', adim: 0.5, birim: 'dB' },
  eq_orta_hz: { etiket: 'Orta Frekans', adim: 10, birim: 'Hz' },
  eq_orta_q: { etiket: 'Genişlik (Q)', adim: 0.05 },
  eq_tiz_db: { etiket: 'Tiz', adim: 0.5, birim: 'dB' },
  eq_tiz_hz: { etiket: 'Tiz Frekans', adim: 50, birim: 'Hz' },
  dly_acik: { etiket: 'Açık' },
  dly_ms: { etiket: 'Zaman', adim: 5, birim: 'ms' },
  dly_geri_besleme: { etiket: 'Tekrar', adim: 1, birim: '%' },
  dly_ton_hz: { etiket: 'Ton', adim: 50, birim: 'Hz' },
  dly_mix: { etiket: 'Mix', adim: 1, birim: '%' },
  rev_acik: { etiket: 'Açık' },
  rev_boyut: { etiket: 'Boyut', adim: 1, birim: '%' },
  rev_sonum: { etiket: 'Sönüm', adim: 1, birim: '%' },
  rev_genislik: { etiket: 'Genişlik', adim: 1, birim: '%' },
  rev_mix: { etiket: 'Mix', adim: 1, birim: '%' },
};

interface TabloSatiri {
  anahtar: string;
  min: number;
  max: number;
  varsayilan: number;
  anahtar_mi: boolean;
}

const SATIRLAR = tablo.satirlar as TabloSatiri[];

export const EFEKT_PARAMETRELERI: readonly EfektParametresi[] = SATIRLAR.map((s) => {
  const ek = SAYFA_SUTUNLARI[s.anahtar];
  if (!ek) throw new Error('efekt tablosunda sayfanin bilmedigi anahtar: ' + s.anahtar);
  const p: EfektParametresi = { ad: s.anahtar, grup: s.anahtar.split('_')[0] as EfektGrubuId, etiket: ek.etiket };
  if (s.anahtar === 'lowcut_hz') p.grup = 'eq';
  if (!s.anahtar_mi) p.aralik = { alt: s.min, ust: s.max, adim: ek.adim! };
  if (ek.birim) p.birim = ek.birim;
  return p;
});

export const EFEKT_VARSAYILAN: Readonly<EfektAyarlari> = Object.freeze(
  Object.fromEntries(SATIRLAR.map((s) => [s.anahtar, s.anahtar_mi ? s.varsayilan !== 0 : s.varsayilan])),
);

const SATIR = new Map(EFEKT_PARAMETRELERI.map((p) => [p.ad, p]));

export function efektParametresi(ad: string): EfektParametresi | undefined {
  return SATIR.get(ad);
}

// Any input to a valid value of the row, or null for an unknown key or a non-number.
export function efektDegeriDuzelt(ad: string, deger: unknown): boolean | number | null {
  const p = SATIR.get(ad);
  if (!p) return null;
  if (!p.aralik) return typeof deger === 'boolean' ? deger : Boolean(deger);
  // only numbers and number texts: Number() would read '', '  ', [] and false as 0
  const v = typeof deger === 'number' ? deger : typeof deger === 'string' && deger.trim() !== '' ? Number(deger) : NaN;
  if (!Number.isFinite(v)) return null;
  const { alt, ust, adim } = p.aralik;
  const kisik = Math.min(ust, Math.max(alt, v));
  // nearest multiple of the step counted from 0; halves go up
  const yuvarlak = Math.floor(kisik / adim + 0.5) * adim;
  return Number(yuvarlak.toFixed(10));
}

function sayiYazi(v: number): string {
  return String(Math.round(v * 10) / 10);
}

export function efektDegeriYazi(ad: string, deger: unknown): string {
  const p = SATIR.get(ad);
  if (!p || deger === null || deger === undefined) return '';
  if (typeof deger === 'boolean') return deger ? 'Açık' : 'Kapalı';
  const v = Number(deger);
  if (!Number.isFinite(v)) return '';
  if (ad === 'lowcut_hz' && v < 20) return 'Kapalı';
  let metin: string;
  if (p.birim === 'Hz' && v >= 1000) metin = (v / 1000).toFixed(1) + 'k';
  else if (Math.abs(v) < 10 && !Number.isInteger(v)) metin = v.toFixed(1);
  else metin = sayiYazi(v);
  if (!p.birim) return metin;
  return p.birim === ':1' ? metin + p.birim : metin + ' ' + p.birim;
}

// Merges a batch over a base: every entry normalised, invalid ones dropped silently.
export function efektBirlestir(taban: EfektAyarlari, degisim: Record<string, unknown>): EfektAyarlari {
  const sonuc = { ...taban };
  for (const [ad, deger] of Object.entries(degisim ?? {})) {
    const d = efektDegeriDuzelt(ad, deger);
    if (d !== null) sonuc[ad] = d;
  }
  return sonuc;
}

// The normalised changes that really differ from the current set (within a step).
export function efektFarki(mevcut: EfektAyarlari, degisim: Record<string, unknown>): EfektAyarlari {
  const fark: EfektAyarlari = {};
  for (const [ad, deger] of Object.entries(degisim ?? {})) {
    const d = efektDegeriDuzelt(ad, deger);
    if (d === null) continue;
    const p = SATIR.get(ad)!;
    const m = mevcut[ad];
    const tolerans = p.aralik ? p.aralik.adim * 1.01 : 0;
    const esit = typeof d === 'number' && typeof m === 'number' ? Math.abs(d - m) <= tolerans : d === m;
    if (!esit) fark[ad] = d;
  }
  return fark;
}

// ---------------------------------------------------------------- older shape

export interface EskiGate {
  enabled?: boolean;
  threshold?: number;
  [alan: string]: unknown;
}
export interface EskiDelay {
  enabled?: boolean;
  time?: number;
  feedback?: number;
  mix?: number;
  ton?: number;
  senkron?: string | null;
}
export interface EskiReverb {
  enabled?: boolean;
  mix?: number;
  decay?: number;
  ton?: number;
  genislik?: number;
}
export interface EskiEfektDurumu {
  gate?: EskiGate;
  komp?: boolean;
  delay?: EskiDelay;
  reverb?: EskiReverb;
}

const kis01 = (x: number) => Math.min(1, Math.max(0, x));

// Only the members and fields that are present.
export function eskidenTabloya(e: EskiEfektDurumu): Record<string, unknown> {
  const t: Record<string, unknown> = {};
  const varsa = (ad: string, d: unknown, f: (x: number) => unknown = (x) => x) => {
    if (d === undefined) return;
    t[ad] = typeof d === 'number' ? f(d) : d;
  };
  if (e.gate) {
    varsa('gate_acik', e.gate.enabled);
    varsa('gate_esik_db', e.gate.threshold);
  }
  if (typeof e.komp === 'boolean') t.komp_acik = e.komp;
  if (e.delay) {
    varsa('dly_acik', e.delay.enabled);
    varsa('dly_ms', e.delay.time, (x) => x * 1000);
    varsa('dly_geri_besleme', e.delay.feedback, (x) => x * 100);
    varsa('dly_mix', e.delay.mix, (x) => x * 100);
    varsa('dly_ton_hz', e.delay.ton, (x) => 1000 * Math.pow(16, kis01(x)));
  }
  if (e.reverb) {
    varsa('rev_acik', e.reverb.enabled);
    varsa('rev_mix', e.reverb.mix, (x) => x * 100);
    varsa('rev_boyut', e.reverb.decay, (x) => (100 * Math.log(Math.max(0.4, x) / 0.4)) / Math.log(20));
    varsa('rev_sonum', e.reverb.ton, (x) => (1 - x) * 100);
    varsa('rev_genislik', e.reverb.genislik, (x) => x * 100);
  }
  return t;
}

// All four members; a missing key takes its default.
export function tablodanEskiye(a: EfektAyarlari): Required<Pick<EskiEfektDurumu, 'komp'>> & {
  gate: { enabled: boolean; threshold: number };
  delay: { enabled: boolean; time: number; feedback: number; mix: number; ton: number };
  reverb: { enabled: boolean; mix: number; decay: number; ton: number; genislik: number };
} {
  const v = { ...EFEKT_VARSAYILAN, ...a };
  const s = (ad: string) => Number(v[ad]);
  return {
    gate: { enabled: Boolean(v.gate_acik), threshold: s('gate_esik_db') },
    komp: Boolean(v.komp_acik),
    delay: {
      enabled: Boolean(v.dly_acik),
      time: s('dly_ms') / 1000,
      feedback: s('dly_geri_besleme') / 100,
      mix: s('dly_mix') / 100,
      ton: Math.log(Math.max(1000, s('dly_ton_hz')) / 1000) / Math.log(16),
    },
    reverb: {
      enabled: Boolean(v.rev_acik),
      mix: s('rev_mix') / 100,
      decay: 0.4 * Math.pow(20, s('rev_boyut') / 100),
      ton: 1 - s('rev_sonum') / 100,
      genislik: s('rev_genislik') / 100,
    },
  };
}

// ---------------------------------------------------------------- storage

export const EFEKT_ANAHTARI = 'quvana_efekt_v1';
export const EFEKT_OLAYI = 'quvana-efekt-degisti';
export const ESKI_ANAHTARLAR = {
  gate: 'quvana_noisegate_settings',
  delay: 'quvana_delay_settings',
  reverb: 'quvana_reverb_settings',
} as const;

// The current set of each store, after its first read.
const onbellek = new WeakMap<AyarDeposu, EfektAyarlari>();

const nesneMi = (v: unknown): v is Record<string, unknown> => v !== null && typeof v === 'object' && !Array.isArray(v);

export function efektleriOku(depo: AyarDeposu): EfektAyarlari {
  const var_ = onbellek.get(depo);
  if (var_) return var_;
  const kayitli = depoJsonOku(depo, EFEKT_ANAHTARI);
  let set: EfektAyarlari;
  if (nesneMi(kayitli)) {
    set = efektBirlestir(EFEKT_VARSAYILAN, kayitli);
  } else {
    // Carried over from the older keys; written back only with the first change.
    const eski: EskiEfektDurumu = {};
    for (const uye of ['gate', 'delay', 'reverb'] as const) {
      const d = depoJsonOku(depo, ESKI_ANAHTARLAR[uye]);
      if (nesneMi(d)) (eski as Record<string, unknown>)[uye] = d;
    }
    set = efektBirlestir(EFEKT_VARSAYILAN, eskidenTabloya(eski));
  }
  onbellek.set(depo, set);
  return set;
}

export function efektleriYaz(depo: AyarDeposu, degisim: Record<string, unknown>): EfektAyarlari {
  const set = efektBirlestir(efektleriOku(depo), degisim);
  onbellek.set(depo, set);
  try {
    depo.yaz(EFEKT_ANAHTARI, JSON.stringify(set));
  } catch {
    // the set still applies for this run
  }
  if (typeof window !== 'undefined') window.dispatchEvent(new Event(EFEKT_OLAYI));
  return set;
}
