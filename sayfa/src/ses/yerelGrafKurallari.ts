// The local audio graph's rules as plain functions: channel mapping, effect parameters,
// monitor and peer gains.
import type { EfektAyarlari } from './efektZinciri';
import type { DinamikAyari } from './sesEfektleri';

export type GrafKipi = 'standard' | 'engine' | 'vst';
export type KanalKipi = 'stereo' | 'mono-left' | 'mono-right';

// [splitter output, merger input] links.
export function kanalBaglari(kip: KanalKipi, kaynakKanal: number): [number, number][] {
  if (kaynakKanal < 2 || kip === 'mono-left') return [[0, 0], [0, 1]];
  if (kip === 'mono-right') return [[1, 0], [1, 1]];
  return [[0, 0], [1, 1]];
}

export interface FiltreAyari {
  tur: BiquadFilterType;
  frekans?: number;
  q?: number;
  kazanc: number;
}

const sayi = (v: unknown, varsayilan: number) => (typeof v === 'number' && Number.isFinite(v) ? v : varsayilan);
const HIGHPASS_Q = -3.0103;

// The four EQ filters for an effect set; flat in engine mode (the engine runs its own chain).
export function eqFiltreleri(set: EfektAyarlari, kip: GrafKipi, hiz: number): FiltreAyari[] {
  const tavan = 0.45 * hiz;
  const acik = set.eq_acik === true && kip !== 'engine';
  const lowcut = sayi(set.lowcut_hz, 0);
  const f1: FiltreAyari =
    acik && lowcut >= 19.5
      ? { tur: 'highpass', frekans: Math.min(lowcut, tavan), q: HIGHPASS_Q, kazanc: 0 }
      : { tur: 'peaking', kazanc: 0 };
  return [
    f1,
    { tur: 'lowshelf', frekans: Math.min(sayi(set.eq_bas_hz, 100), tavan), kazanc: acik ? sayi(set.eq_bas_db, 0) : 0 },
    {
      tur: 'peaking',
      frekans: Math.min(sayi(set.eq_orta_hz, 1000), tavan),
      q: Math.min(10, Math.max(0.2, sayi(set.eq_orta_q, 0.7))),
      kazanc: acik ? sayi(set.eq_orta_db, 0) : 0,
    },
    { tur: 'highshelf', frekans: Math.min(sayi(set.eq_tiz_hz, 10000), tavan), kazanc: acik ? sayi(set.eq_tiz_db, 0) : 0 },
  ];
}

export function dinamikMesaji(set: EfektAyarlari, kompAcik: boolean, kip: GrafKipi): DinamikAyari {
  const motorda = kip === 'engine';
  return {
    komp: kompAcik && !motorda,
    esik: sayi(set.komp_esik_db, -18),
    oran: sayi(set.komp_oran, 4),
    kazanc: sayi(set.komp_kazanc_db, 0),
    atak: sayi(set.komp_atak_ms, 10),
    birakma: sayi(set.komp_birakma_ms, 150),
    lim: set.lim_acik === true && !motorda,
    tavan: sayi(set.lim_tavan_db, -1),
    limBirakma: sayi(set.lim_birakma_ms, 80),
  };
}

// The browser's own compressor works only when the dynamics node could not be made.
export function natifKompresor(kompAcik: boolean, kip: GrafKipi, dinamikVar: boolean): { esik: number; oran: number } {
  return kompAcik && kip !== 'engine' && !dinamikVar ? { esik: -24, oran: 12 } : { esik: 0, oran: 1 };
}

export interface MonitorAyari {
  enabled: boolean;
  volume: number;
}

// [browser monitor gain, wet monitor gain].
export function monitorKazanclari(kip: GrafKipi, m: MonitorAyari, arka: string): [number, number] {
  const ses = m.enabled ? m.volume : 0;
  return [kip === 'standard' ? ses : 0, kip === 'engine' && arka !== 'connect' ? ses : 0];
}

// [normal path, walkie-talkie path] gains of a peer's browser copy.
export function esKazanclari(kazanc: number, telsiz: boolean, udpde: boolean): [number, number] {
  return [telsiz || udpde ? 0 : kazanc, telsiz ? kazanc * 1.6 : 0];
}
