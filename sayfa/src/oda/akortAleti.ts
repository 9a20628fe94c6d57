// The tuner's arithmetic: fundamental by normalised autocorrelation, the nearest note, smoothing and the needle.

export const NOTA_ADLARI = ['C', 'C#', 'D', 'D#', 'E', 'F', 'F#', 'G', 'G#', 'A', 'A#', 'B'] as const;
export const LA_HZ = 440;
export const LA_MIDI = 69;
export const EN_AZ_HZ = 60;
export const EN_COK_HZ = 2_000;
export const EN_AZ_BENZERLIK = 0.5;
export const TEPE_ORANI = 0.9;
export const AKORT_SENT = 5;
export const CERCEVE = 4_096;
export const YUMUSATMA = 0.1;
export const GOSTERIM_MS = 50;

export interface Nota {
  ad: string;
  oktav: number;
  sent: number;
  hz: number;
}

// Energy prefix sums so that E(a, b) is one subtraction per lag.
function enerjiOnekleri(x: ArrayLike<number>): Float64Array {
  const o = new Float64Array(x.length + 1);
  for (let i = 0; i < x.length; i++) o[i + 1] = o[i] + x[i] * x[i];
  return o;
}

/** The fundamental of one time-domain frame in Hz, or null when there is no clear pitch. */
export function perdeBul(x: ArrayLike<number>, sr: number): number | null {
  return perdeVeNetlik(x, sr)?.hz ?? null;
}

/** The fundamental and its clarity (the normalised autocorrelation at that lag, 0..1),
 *  searched between enAz and enCok Hz; null when there is no clear pitch. */
export function perdeVeNetlik(
  x: ArrayLike<number>,
  sr: number,
  enAz: number = EN_AZ_HZ,
  enCok: number = EN_COK_HZ,
): { hz: number; netlik: number } | null {
  const n = x.length;
  const lMin = Math.max(2, Math.floor(sr / enCok));
  const lMax = Math.floor(sr / enAz);
  if (n <= lMax + 2) return null;
  const e = enerjiOnekleri(x);
  if (e[n] <= 1e-9) return null;
  const E = (a: number, b: number) => e[b] - e[a];
  const r = new Float64Array(lMax + 2);
  let enIyi = -Infinity;
  for (let L = lMin; L <= lMax; L++) {
    let t = 0;
    for (let i = 0; i < n - L; i++) t += x[i] * x[i + L];
    const kok = Math.sqrt(E(0, n - L) * E(L, n));
    r[L] = kok <= 1e-12 ? 0 : t / kok;
    if (r[L] > enIyi) enIyi = r[L];
  }
  if (enIyi < EN_AZ_BENZERLIK) return null;
  for (let L = lMin + 1; L < lMax; L++) {
    if (r[L] >= TEPE_ORANI * enIyi && r[L] > r[L - 1] && r[L] >= r[L + 1]) {
      if (r[L] < EN_AZ_BENZERLIK) return null;
      const payda = 2 * (2 * r[L] - r[L - 1] - r[L + 1]);
      const kayma = payda === 0 ? 0 : (r[L + 1] - r[L - 1]) / payda;
      return { hz: sr / (L + kayma), netlik: Math.min(1, Math.max(0, r[L])) };
    }
  }
  return null;
}

/** The nearest equal-tempered note of a frequency; null outside the detection range. */
export function notaBul(hz: number): Nota | null {
  if (!Number.isFinite(hz) || hz < EN_AZ_HZ || hz > EN_COK_HZ) return null;
  const m = 12 * Math.log2(hz / LA_HZ) + LA_MIDI;
  const k = Math.round(m);
  return { ad: NOTA_ADLARI[((k % 12) + 12) % 12], oktav: Math.floor(k / 12) - 1, sent: (m - k) * 100, hz };
}

/** A new note jumps the needle; the same note eases towards the new reading. */
export function sentYumusat(oncekiNota: string | null, yumusak: number, nota: Nota): number {
  return oncekiNota !== nota.ad ? nota.sent : yumusak + (nota.sent - yumusak) * 0.25;
}

export const akortta = (sent: number) => Math.abs(sent) <= AKORT_SENT;

/** Needle position in percent of the −50..+50 cent scale. */
export const ibreKonumu = (sent: number) => 50 + Math.max(-50, Math.min(50, sent));

export function ibreRengi(sent: number): 'yesil' | 'sari' | 'kirmizi' {
  if (akortta(sent)) return 'yesil';
  return Math.abs(sent) <= 15 ? 'sari' : 'kirmizi';
}

/** The line under the scale for a rounded cent value. */
export function akortMetni(sent: number): string {
  if (akortta(sent)) return 'Akortlu';
  const yon = sent < 0 ? 'Pes — gerginliği artır' : 'Tiz — gerginliği azalt';
  return `${yon} ${sent > 0 ? '+' : ''}${sent} sent`;
}

export interface AkortOkumasi {
  nota: string;
  hz: number;
  sent: number;
  akortlu: boolean;
}

/**
 * Per-frame state of a running tuner: silence and noise keep the last reading,
 * and the shown values change at most every 50 ms.
 */
export class AkortIzleyici {
  private sonNota: string | null = null;
  private yumusak = 0;
  private sonGosterim = -Infinity;
  okuma: AkortOkumasi = { nota: '-', hz: 0, sent: 0, akortlu: false };

  /** Returns the reading when the display should change, else null. */
  cerceve(x: ArrayLike<number>, sr: number, simdi: number): AkortOkumasi | null {
    const hz = perdeBul(x, sr);
    const nota = hz === null ? null : notaBul(hz);
    if (!nota) return null;
    this.yumusak = sentYumusat(this.sonNota, this.yumusak, nota);
    this.sonNota = nota.ad;
    if (simdi - this.sonGosterim < GOSTERIM_MS) return null;
    this.sonGosterim = simdi;
    const sent = Math.round(this.yumusak) || 0; // never show "-0"
    this.okuma = { nota: nota.ad, hz: Math.round(nota.hz * 10) / 10, sent, akortlu: akortta(sent) };
    return this.okuma;
  }
}
