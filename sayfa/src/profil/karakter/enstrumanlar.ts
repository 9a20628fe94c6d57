// Held things of the gestures as letter grids over a small palette: the three guitars
// (generated once per kind), the microphone, the keyboard and the lighter.
import type { PikselIzgara } from '../../ortak/piksel/izgara';
import type { EnstrumanAdi } from './hareketler';

const PALET: Record<string, string> = {
  k: '#1a1014', r: '#c8343a', R: '#8a1e24', w: '#f2efe6', s: '#c8c8d0', n: '#b5773a', N: '#6e4628',
  b: '#2f6fb0', B: '#1c4878', g: '#3a3a42', y: '#ffd24a', o: '#ff8a2a',
};

interface GitarTuru {
  govde: string;
  golge: string;
  bas: readonly [number, number];
  alt: readonly [number, number];
  ust: readonly [number, number];
  delik?: true;
  pena?: true;
}

const GITARLAR: Record<'elektro' | 'akustik' | 'bas', GitarTuru> = {
  elektro: { govde: 'r', golge: 'R', bas: [4, 19], alt: [5, 3.6], ust: [3.6, 2.6], pena: true },
  akustik: { govde: 'n', golge: 'N', bas: [4, 19], alt: [6, 4.2], ust: [4.5, 3.2], delik: true },
  bas: { govde: 'b', golge: 'B', bas: [2, 16], alt: [5.4, 3.8], ust: [3.8, 2.8], pena: true },
};

const EN = 32;
const BOY = 48;

function gitarUret(t: GitarTuru): string[] {
  const h: string[][] = Array.from({ length: BOY }, () => new Array<string>(EN).fill('.'));
  const koy = (x: number, y: number, c: string) => {
    if (x >= 0 && y >= 0 && x < EN && y < BOY) h[y][x] = c;
  };
  const icinde = (x: number, y: number) =>
    ((x - 19) / t.alt[0]) ** 2 + ((y - 31) / t.alt[1]) ** 2 <= 1 || ((x - 16) / t.ust[0]) ** 2 + ((y - 28) / t.ust[1]) ** 2 <= 1;
  const [hx, hy] = t.bas;
  const adim = Math.max(Math.abs(16 - hx), Math.abs(28 - hy)) + 1;
  for (let i = 0; i < adim; i++) {
    const u = adim === 1 ? 0 : i / (adim - 1);
    const x = Math.round(hx + (16 - hx) * u);
    const y = Math.round(hy + (28 - hy) * u);
    koy(x, y, 'N');
    koy(x, y + 1, 'N');
  }
  koy(hx - 1, hy, 'g');
  koy(hx, hy - 1, 'g');
  koy(hx - 1, hy - 1, 'g');
  for (let y = 0; y < BOY; y++) for (let x = 0; x < EN; x++) if (icinde(x, y)) koy(x, y, icinde(x + 1, y + 1) ? t.govde : t.golge);
  if (t.delik) for (const [x, y] of [[16, 29], [17, 29], [16, 30], [17, 30]]) koy(x, y, 'k');
  if (t.pena) for (const [x, y] of [[20, 32], [21, 32], [21, 31], [20, 33]]) koy(x, y, 'w');
  for (const x of [18, 19, 20]) koy(x, 32, 'k');
  const kenar: [number, number][] = [];
  for (let y = 0; y < BOY; y++)
    for (let x = 0; x < EN; x++)
      if (h[y][x] === '.' && [[0, -1], [0, 1], [-1, 0], [1, 0]].some(([dx, dy]) => (h[y + dy]?.[x + dx] ?? '.') !== '.')) kenar.push([x, y]);
  for (const [x, y] of kenar) h[y][x] = 'k';
  return h.map((s) => s.join(''));
}

// Made on first use, kept for the page's life.
const gitarlar = new Map<string, string[]>();
function gitar(tur: 'elektro' | 'akustik' | 'bas'): string[] {
  let g = gitarlar.get(tur);
  if (!g) gitarlar.set(tur, (g = gitarUret(GITARLAR[tur])));
  return g;
}

const MIKROFON = ['.kk.', 'kssk', 'kssk', '.kk.', '.kg.', '.kg.', '.kg.'];
const KLAVYE = [
  'k'.repeat(20), 'k' + 'g'.repeat(19), 'kwkwwkwkwwkwkwkwwkwk', 'kwkwwkwkwwkwkwkwwkwk', 'kwwwwwwwwwwwwwwwwwwk', 'k'.repeat(20),
  '.kk..............kk.', '.kk..............kk.',
];
const ALEVLER = [['.y.', 'yoy', '.o.'], ['..y', '.yo', '.o.'], ['.y.', 'yoy', 'yo.'], ['y..', 'oy.', '.o.']];

function harflerle(izgara: PikselIzgara, x0: number, y0: number, satirlar: readonly string[]): void {
  satirlar.forEach((s, y) => {
    for (let x = 0; x < s.length; x++) if (s[x] !== '.') izgara.koy(x0 + x, y0 + y, PALET[s[x]]);
  });
}

// The keyboard stands on its own; everything held moves with the body offset.
export function enstrumanCiz(izgara: PikselIzgara, tur: EnstrumanAdi, ust: number, alev = 0): void {
  switch (tur) {
    case 'elektro':
    case 'akustik':
    case 'bas':
      return harflerle(izgara, 0, ust, gitar(tur));
    case 'mikrofon':
      return harflerle(izgara, 18, 17 + ust, MIKROFON);
    case 'klavye':
      return harflerle(izgara, 6, 32, KLAVYE);
    case 'cakmak':
      return harflerle(izgara, 23, 5 + ust, [...ALEVLER[((alev % 4) + 4) % 4], 'ksk', 'ksk']);
  }
}
