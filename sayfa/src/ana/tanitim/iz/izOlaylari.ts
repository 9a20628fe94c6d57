// The trace story's timed sounds (story seconds) and the rule that fires them: only events the
// story passed forwards by less than 1.5 s in one frame, so jumps and scrolling back stay silent.

export type IzOlayi =
  | { t: number; tur: 'nota'; ad: NotaAdi; seviye: number; alcak?: number; gonder?: number }
  | { t: number; tur: 'patlama'; f: number; q: number; sure: number; seviye: number; filtre?: BiquadFilterType; gonder?: number }
  | { t: number; tur: 'nefes'; sure: number; seviye: number; ic: boolean }
  | { t: number; tur: 'damla'; seviye: number };

export const NOTALAR = { A3: 220, Bb3: 233.1, B3: 246.9, C4: 261.6, D4: 293.7, E4: 329.6, G4: 392 } as const;
export type NotaAdi = keyof typeof NOTALAR;

function olaylar(): IzOlayi[] {
  const l: IzOlayi[] = [];
  const ilk: NotaAdi[] = ['A3', 'C4', 'E4', 'D4', 'C4', 'B3', 'Bb3'];
  [0, 0.42, 0.84, 1.26, 1.68, 2.1, 2.6].forEach((d, i) => l.push({ t: 15.2 + 0.9 * d, tur: 'nota', ad: ilk[i], seviye: ilk[i] === 'Bb3' ? 0.18 : 0.32 }));
  const ikinci: NotaAdi[] = ['A3', 'C4', 'E4', 'G4'];
  [0, 0.42, 0.84, 1.3].forEach((d, i) => l.push({ t: 18.1 + 0.9 * d, tur: 'nota', ad: ikinci[i], seviye: 0.34 }));
  l.push({ t: 30.35, tur: 'patlama', f: 900, q: 2, sure: 0.08, seviye: 0.25 });
  l.push({ t: 31.1, tur: 'nefes', sure: 1.1, seviye: 0.12, ic: false });
  l.push({ t: 32.5, tur: 'nefes', sure: 2.6, seviye: 0.14, ic: true });
  l.push({ t: 37.9, tur: 'patlama', f: 2000, q: 3, sure: 0.07, seviye: 0.5 });
  let b = 37.9 + 0.18;
  for (let k = 0; k < 9; k++) {
    l.push({ t: b, tur: 'patlama', f: 1500 + ((k * 263) % 600), q: 4, sure: 0.03, seviye: 0.18 * (1 - k / 10) });
    b += 0.09 + 0.03 * k;
  }
  l.push({ t: 40.0, tur: 'patlama', f: 2600, q: 5, sure: 0.03, seviye: 0.2 });
  l.push({ t: 40.3, tur: 'patlama', f: 2400, q: 6, sure: 0.04, seviye: 0.45 });
  l.push({ t: 40.35, tur: 'patlama', f: 1800, q: 6, sure: 0.03, seviye: 0.25 });
  l.push({ t: 49.4, tur: 'damla', seviye: 0.35 });
  l.push({ t: 57.4, tur: 'damla', seviye: 0.4 });
  l.push({ t: 61.4, tur: 'patlama', f: 2200, q: 0.8, sure: 0.7, seviye: 0.07, gonder: 0.1 });
  l.push({ t: 77.9, tur: 'patlama', f: 300, q: 1, sure: 0.18, seviye: 0.4, filtre: 'lowpass', gonder: 0.2 });
  l.push({ t: 102.4, tur: 'damla', seviye: 0.5 });
  l.push({ t: 114.2, tur: 'nota', ad: 'A3', seviye: 0.3, alcak: 420, gonder: 1.4 });
  l.push({ t: 115.6, tur: 'nota', ad: 'C4', seviye: 0.26, alcak: 420, gonder: 1.4 });
  return l.sort((a, b) => a.t - b.t);
}

export const IZ_OLAYLARI: readonly IzOlayi[] = olaylar();

export function calacaklar(onceki: number, simdi: number, liste: readonly IzOlayi[] = IZ_OLAYLARI): IzOlayi[] {
  if (!(simdi > onceki) || simdi - onceki >= 1.5) return [];
  return liste.filter((o) => o.t > onceki && o.t <= simdi);
}

// Karplus–Strong pluck: noise smoothed into the first period, then the averaging loop.
export function telSesi(f: number, oran: number, rastgele: () => number, sure = 2.6): Float32Array {
  const n = Math.round(oran * sure);
  const y = new Float32Array(n);
  const L = Math.max(2, Math.round(oran / f));
  let r = 0;
  for (let i = 0; i < Math.min(L, n); i++) {
    r = 0.5 * r + 0.5 * (rastgele() * 2 - 1);
    y[i] = r;
  }
  for (let i = L; i < n; i++) y[i] = 0.4985 * (y[i - L] + (i - L - 1 >= 0 ? y[i - L - 1] : 0));
  return y;
}
