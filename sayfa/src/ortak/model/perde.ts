// Pitch of a block of microphone samples and the nearest equal-tempered note. Pure: the tuner,
// the room and the ear-training coach all read pitch through this one detector.

export const NOTA_ADLARI = ['C', 'C#', 'D', 'D#', 'E', 'F', 'F#', 'G', 'G#', 'A', 'A#', 'B'] as const;
export const LA_FREKANSI = 440;
const LA_MIDI = 69;
export const EN_DUSUK_HZ = 60;
export const EN_YUKSEK_HZ = 2_000;
export const NETLIK_ESIGI = 0.5;
export const AKORT_TOLERANSI = 5;
// A peak this close to the best one is taken at the shortest lag: overtones repeat the
// period at 2T, 3T…, so the first strong peak is the fundamental, not a sub-octave.
const TEPE_ORANI = 0.9;

export interface Nota {
  nota: string;
  oktav: number;
  sent: number;
  hz: number;
}

// Energy prefix sums so that the normaliser is one subtraction per lag.
function enerjiOnekleri(x: ArrayLike<number>): Float64Array {
  const o = new Float64Array(x.length + 1);
  for (let i = 0; i < x.length; i++) o[i + 1] = o[i] + x[i] * x[i];
  return o;
}

/** The fundamental of a block in Hz, or null when there is no clear pitch. */
export function perdeBul(ornekler: ArrayLike<number>, ornekHizi: number): number | null {
  return perdeVeNetlik(ornekler, ornekHizi)?.hz ?? null;
}

/** The fundamental and its clarity (the normalised autocorrelation at that lag, 0..1),
 *  searched between enAz and enCok Hz; null when there is no clear pitch. */
export function perdeVeNetlik(
  x: ArrayLike<number>,
  sr: number,
  enAz: number = EN_DUSUK_HZ,
  enCok: number = EN_YUKSEK_HZ,
): { hz: number; netlik: number } | null {
  const n = x.length;
  const lMin = Math.max(1, Math.floor(sr / enCok));
  const lMax = Math.floor(sr / enAz);
  if (n <= lMax + 2) return null;
  const e = enerjiOnekleri(x);
  if (e[n] <= 1e-9) return null;
  const r = new Float64Array(lMax + 2);
  let enIyi = -Infinity;
  for (let L = lMin; L <= lMax; L++) {
    let t = 0;
    for (let i = 0; i < n - L; i++) t += x[i] * x[i + L];
    const kok = Math.sqrt(e[n - L] * (e[n] - e[L]));
    r[L] = kok <= 1e-12 ? 0 : t / kok;
    if (r[L] > enIyi) enIyi = r[L];
  }
  if (enIyi < NETLIK_ESIGI) return null;
  for (let L = lMin + 1; L < lMax; L++) {
    if (r[L] >= TEPE_ORANI * enIyi && r[L] > r[L - 1] && r[L] >= r[L + 1]) {
      if (r[L] < NETLIK_ESIGI) return null;
      const d = 2 * r[L] - r[L - 1] - r[L + 1];
      const kayma = d === 0 ? 0 : (r[L + 1] - r[L - 1]) / (2 * d);
      return { hz: sr / (L + kayma), netlik: Math.min(1, Math.max(0, r[L])) };
    }
  }
  return null;
}

/** The nearest equal-tempered note of a frequency; null outside the detection range. */
export function notaBul(hz: number): Nota | null {
  if (!Number.isFinite(hz) || hz < EN_DUSUK_HZ || hz > EN_YUKSEK_HZ) return null;
  const p = 12 * Math.log2(hz / LA_FREKANSI) + LA_MIDI;
  const k = Math.round(p);
  return { nota: NOTA_ADLARI[((k % 12) + 12) % 12], oktav: Math.floor(k / 12) - 1, sent: (p - k) * 100, hz };
}

export const akorttaMi = (sent: number) => Math.abs(sent) <= AKORT_TOLERANSI;
