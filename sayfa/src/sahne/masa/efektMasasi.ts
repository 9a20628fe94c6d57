// The effect desk as plain functions: the six pedals over the own voice's effect chain, where
// their knobs and foot switches sit, how a knob's turn maps to its field (evenly in octaves for
// frequencies), and what a drag writes.
import { EFEKT_VARSAYILAN, efektDegeriYazi, efektParametresi, type EfektAyarlari } from '../../ses/efektZinciri';
import { sinirla, type Kutu } from './olcek';

export interface PedalDugmesi {
  alan: string;
  etiket: string;
}

export interface Pedal {
  ad: string;
  acik: string;
  baslik: string;
  govde: string;
  koyuYazi?: boolean;
  dugmeler: readonly PedalDugmesi[];
}

const d = (alan: string, etiket: string): PedalDugmesi => ({ alan, etiket });

export const PEDALLAR: readonly Pedal[] = [
  { ad: 'GATE', acik: 'gate_acik', baslik: 'Gate', govde: '#3f8a4a', dugmeler: [d('gate_esik_db', 'ESIK')] },
  { ad: 'KOMP', acik: 'komp_acik', baslik: 'Kompresör', govde: '#2f6fb0',
    dugmeler: [d('komp_esik_db', 'ESIK'), d('komp_oran', 'ORAN'), d('komp_kazanc_db', 'KAZANC'), d('komp_atak_ms', 'ATAK')] },
  { ad: 'EQ', acik: 'eq_acik', baslik: 'EQ', govde: '#d9cfb2', koyuYazi: true,
    dugmeler: [d('eq_bas_db', 'BAS'), d('eq_orta_db', 'ORTA'), d('eq_tiz_db', 'TIZ'), d('lowcut_hz', 'LOWCUT')] },
  { ad: 'DELAY', acik: 'dly_acik', baslik: 'Delay', govde: '#23888a',
    dugmeler: [d('dly_ms', 'ZAMAN'), d('dly_geri_besleme', 'TEKRAR'), d('dly_ton_hz', 'TON'), d('dly_mix', 'MIX')] },
  { ad: 'REVERB', acik: 'rev_acik', baslik: 'Reverb', govde: '#5a3a9a',
    dugmeler: [d('rev_boyut', 'BOYUT'), d('rev_sonum', 'SONUM'), d('rev_genislik', 'GENIS'), d('rev_mix', 'MIX')] },
  { ad: 'LİMİT', acik: 'lim_acik', baslik: 'Limiter', govde: '#a8303a', dugmeler: [d('lim_tavan_db', 'TAVAN'), d('lim_birakma_ms', 'BIRAK')] },
];

export const TAHTA = { w: 390, h: 170 } as const;
export const PEDAL = { w: 56, h: 132, ust: 22, kenar: 12, ara: 6 } as const;
const DUGME = { w: 19, h: 25, sol: [8, 35], ust: 22, satir: 28 } as const;
export const LAMBA_Y = 82;
export const ANAHTAR_Y = 98;
export const KABLO_RENKLERI = ['#c8343a', '#e8b84a', '#3aa8f0', '#34d399', '#b07aff'];
/** Desk pixels of drag for the whole travel of a knob. */
export const TAM_TUR_PIKSEL = 110;

export const pedalX = (i: number) => PEDAL.kenar + i * (PEDAL.w + PEDAL.ara);

export type EfektBolgesi = Kutu & ({ tur: 'dugme'; pedal: number; dugme: number } | { tur: 'anahtar'; pedal: number });

/** Every knob's and foot switch's hit box on the board. */
export function efektBolgeleri(): EfektBolgesi[] {
  return PEDALLAR.flatMap((p, i) => {
    const x = pedalX(i);
    const dugmeler = p.dugmeler.map((_, j): EfektBolgesi => ({
      tur: 'dugme', pedal: i, dugme: j, w: DUGME.w, h: DUGME.h,
      x: x + (p.dugmeler.length === 1 ? Math.round((PEDAL.w - DUGME.w) / 2) : DUGME.sol[j % 2]),
      y: PEDAL.ust + DUGME.ust + DUGME.satir * Math.floor(j / 2),
    }));
    return [...dugmeler, { tur: 'anahtar', pedal: i, x: x + 4, y: PEDAL.ust + ANAHTAR_Y, w: PEDAL.w - 8, h: 24 }];
  });
}

function aralik(alan: string): { alt: number; ust: number } {
  const a = efektParametresi(alan)?.aralik;
  if (!a) throw new Error('efekt dugmesi olmayan alan: ' + alan);
  return a;
}

// Frequencies turn evenly in octaves, except the low cut, whose range starts at off (0 Hz).
const logMu = (alan: string, alt: number) => alan.endsWith('_hz') && alan !== 'lowcut_hz' && alt > 0;

/** A field's value as a knob position in [0, 1]. */
export function dugmeKonumu(alan: string, v: number): number {
  const { alt, ust } = aralik(alan);
  const x = sinirla(Number.isFinite(v) ? v : alt, alt, ust);
  return logMu(alan, alt) ? Math.log(x / alt) / Math.log(ust / alt) : (x - alt) / (ust - alt);
}

/** The field's value at a knob position. */
export function dugmeDegeri(alan: string, u: number): number {
  const { alt, ust } = aralik(alan);
  const k = sinirla(u, 0, 1);
  return logMu(alan, alt) ? alt * Math.pow(ust / alt, k) : alt + k * (ust - alt);
}

/** The pointer's angle in degrees for a knob position. */
export const dugmeAcisi = (u: number) => -135 + 270 * u;

export interface DugmeSuruklemesi {
  alan: string;
  basY: number;
  basU: number;
}

export const suruklemeBaslat = (alan: string, y: number, ayarlar: EfektAyarlari): DugmeSuruklemesi => ({
  alan, basY: y, basU: dugmeKonumu(alan, Number(ayarlar[alan])),
});

/** The value a knob drag to desk y writes; Shift turns a quarter as far. */
export function suruklenenDeger(s: DugmeSuruklemesi, y: number, ince: boolean): number {
  const u = s.basU + ((s.basY - y) / TAM_TUR_PIKSEL) * (ince ? 0.25 : 1);
  return dugmeDegeri(s.alan, sinirla(u, 0, 1));
}

export const varsayilanDeger = (alan: string) => EFEKT_VARSAYILAN[alan];

/** "{pedal title} · {knob label}: {formatted value}". */
export function dugmeTarifi(pedal: number, dugme: number, ayarlar: EfektAyarlari): string {
  const p = PEDALLAR[pedal];
  const k = p.dugmeler[dugme];
  return `${p.baslik} · ${k.etiket}: ${efektDegeriYazi(k.alan, ayarlar[k.alan])}`;
}

/** The status light's brightness of a pedal that is on. */
export const lambaParlakligi = (zaman: number, pedal: number) => 0.85 + 0.15 * Math.sin(zaman / 300 + pedal);
