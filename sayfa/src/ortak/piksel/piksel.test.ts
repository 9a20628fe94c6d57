import { describe, expect, test } from 'vitest';
import {
  PikselIzgara, cizgiCiz, dikdortgen, elips, golgeliDoldur, kenarCiz, rgbaDizisi, satirSekli, yuvarlakDikdortgen, type Sekil,
} from './izgara';
import { hexRgb, kenarRengi, renkRampasi, rgbHsl } from './renk';

const TONLAR = ['0', '1', '2', '3'] as const;
const harita = (iz: PikselIzgara) =>
  Array.from({ length: iz.h }, (_, y) => Array.from({ length: iz.w }, (_, x) => iz.al(x, y) ?? '.').join(''));
const kapsam = (s: Sekil) => {
  const satirlar: string[] = [];
  for (let y = s.y0; y <= s.y1; y++) {
    let r = '';
    for (let x = s.x0; x <= s.x1; x++) r += s.ic(x, y) ? '#' : '.';
    satirlar.push(r);
  }
  return satirlar;
};

describe('colour ramps', () => {
  test.each(['#2a2a30', '#ece6da', '#c8343a', '#3d5a8c', '#e9e1d2', '#101010'])('%s: base kept, lighter highlight, darker shades, never black', (hex) => {
    const r = renkRampasi(hex.toUpperCase());
    expect(r[1]).toBe(hex);
    const l = r.map((c) => rgbHsl(...hexRgb(c))[2]);
    expect(l[0]).toBeGreaterThan(l[1]);
    expect(l[2]).toBeLessThan(l[1]);
    expect(l[3]).toBeLessThanOrEqual(l[2]);
    expect(r[3]).not.toBe('#000000');
    for (const c of r) expect(c).toMatch(/^#[0-9a-f]{6}$/);
  });

  test('dark bases bottom out at fixed shade and deep lightness', () => {
    const [, , u, o] = renkRampasi('#2a2a30').map((c) => rgbHsl(...hexRgb(c))[2]);
    expect(u).toBeCloseTo(0.11, 2);
    expect(o).toBeCloseTo(0.075, 2);
  });

  test.each([
    ['#ffffff', '#433636'],
    ['#000000', '#060303'],
    ['#c8343a', '#360d0f'],
  ])('outline of %s is %s', (renk, kenar) => expect(kenarRengi(renk)).toBe(kenar));
});

describe('shapes', () => {
  test('ellipse, rounded rectangle and row shape cover the expected pixels', () => {
    expect(kapsam(elips(3.5, 2.5, 3, 2))).toEqual(['...#....', '.#####..', '#######.', '.#####..', '...#....', '........']);
    expect(kapsam(yuvarlakDikdortgen(0, 0, 5, 3, 1))).toEqual(['.####.', '######', '######', '.####.']);
    expect(kapsam(yuvarlakDikdortgen(0, 0, 5, 3, 2))).toEqual(['..##..', '.####.', '.####.', '..##..']);
    const s = satirSekli(4, [[2, 3], [1, 5]]);
    expect([s.x0, s.y0, s.x1, s.y1]).toEqual([1, 4, 5, 5]);
    expect(kapsam(s)).toEqual(['.##..', '#####']);
  });
});

describe('shaded fill', () => {
  test.each([
    [1, dikdortgen(0, 0, 3, 2), ['0002', '0112', '2222']],
    [2, dikdortgen(0, 0, 5, 3), ['000022', '011122', '222222', '222222']],
    [1, satirSekli(0, [[1, 2], [0, 3], [0, 3]]), ['.02.', '0112', '2222']],
  ] as const)('band %i: light from the top left, shade on the right and bottom', (bant, sekil, beklenen) => {
    const iz = new PikselIzgara(sekil.x1 + 1, sekil.y1 + 1);
    golgeliDoldur(iz, sekil, TONLAR, { bant });
    expect(harita(iz)).toEqual(beklenen);
  });

  test('a tone override may skip pixels; seams darken only where the shape meets paint', () => {
    const iz = new PikselIzgara(4, 4);
    iz.koy(1, 3, 'x');
    golgeliDoldur(iz, dikdortgen(0, 0, 3, 2), TONLAR, { icKontur: true, ton: (x, y, t) => (x === 3 && y === 0 ? -1 : t) });
    expect(harita(iz)).toEqual(['000.', '0112', '2322', '.x..']);
    const alt = new PikselIzgara(4, 4);
    alt.koy(3, 1, 'x');
    alt.koy(0, 3, 'x');
    golgeliDoldur(alt, dikdortgen(0, 0, 2, 2), TONLAR, { icKontur: 'alt' });
    expect(harita(alt)).toEqual(['002.', '012x', '322.', 'x...']);
  });
});

describe('lines', () => {
  test.each([
    [0, 0, 4, 2],
    [4, 2, 0, 0],
    [0, 4, 2, 0],
    [1, 1, 1, 1],
    [0, 0, 4, 4],
  ])('(%i, %i) to (%i, %i): both ends, one pixel per step of the longer axis', (x0, y0, x1, y1) => {
    const iz = new PikselIzgara(6, 6);
    cizgiCiz(iz, x0, y0, x1, y1, '#');
    expect(iz.al(x0, y0)).toBe('#');
    expect(iz.al(x1, y1)).toBe('#');
    expect(iz.p.filter((c) => c !== null).length).toBe(Math.max(Math.abs(x1 - x0), Math.abs(y1 - y0)) + 1);
  });
});

describe('outline and RGBA', () => {
  test('the outline is one pixel wide, each pixel a darkened copy of a neighbour found above, below, left, right', () => {
    const iz = new PikselIzgara(9, 9);
    golgeliDoldur(iz, elips(4.5, 4.5, 2.5, 3), renkRampasi('#3f6fb5'));
    iz.koy(4, 0, '#ffffff');
    const once = iz.p.slice();
    kenarCiz(iz);
    const boyali = (x: number, y: number) => x >= 0 && y >= 0 && x < 9 && y < 9 && once[y * 9 + x] !== null;
    for (let y = 0; y < 9; y++)
      for (let x = 0; x < 9; x++) {
        if (boyali(x, y)) {
          expect(iz.al(x, y)).toBe(once[y * 9 + x]);
          continue;
        }
        const komsu = ([[0, -1], [0, 1], [-1, 0], [1, 0]] as const).find(([dx, dy]) => boyali(x + dx, y + dy));
        expect(iz.al(x, y)).toBe(komsu ? kenarRengi(once[(y + komsu[1]) * 9 + x + komsu[0]]!) : null);
      }
  });

  test('painted cells are opaque, empty ones transparent, mirrored rows read right to left', () => {
    const iz = new PikselIzgara(3, 1);
    iz.koy(0, 0, '#102030');
    expect([...rgbaDizisi(iz)]).toEqual([16, 32, 48, 255, 0, 0, 0, 0, 0, 0, 0, 0]);
    expect([...rgbaDizisi(iz, true)]).toEqual([0, 0, 0, 0, 0, 0, 0, 0, 16, 32, 48, 255]);
  });
});
