import { describe, expect, test } from 'vitest';
import type { Alan, Bolum } from '../model';
import { alanIsiklari, alanUstRengi, onYuzu, sahneHalisi } from './alanlar';
import { dansPistiKaresi, DANS_PALETI } from './hareketli';
import { sahneDonanimi } from './sahneDonanimi';
import type { IsikNoktasi, Parlak } from './duvarOgeleri';

const alan = (o: Partial<Alan>): Alan => ({ tur: 'sahne', x: 2, y: 1, w: 8, h: 4, yukseklik: 1, engel: false, ...o });

describe('areas', () => {
  test.each([
    ['a wooden stage of 6 x 3', { w: 6, h: 3 }, true],
    ['a stage 5 tiles wide', { w: 5, h: 4 }, false],
    ['a stage 2 rows deep', { w: 8, h: 2 }, false],
    ['a black stage', { w: 12, h: 5, kaplama: 'siyah' }, false],
  ])('%s: carpet %s', (_ad, o, var_) => expect(sahneHalisi(alan(o)) !== null).toBe(var_));

  test('the carpet is inset 1.6 tiles at the sides, 0.8 at the back, 0.55 at the front', () => {
    const h = sahneHalisi(alan({ x: 2, y: 1, w: 8, h: 4 }))!;
    expect(h.x).toBeCloseTo(3.6);
    expect(h.y).toBeCloseTo(1.8);
    expect(h.x + h.w).toBeCloseTo(8.4);
    expect(h.y + h.h).toBeCloseTo(4.45);
    const a = alan({});
    const ic = alanUstRengi(a, 6 * 32, 3 * 24 + 24);
    expect(['#6e4527', '#76492a', '#664023', '#7a4e2d', '#6a4225', '#2e1b0e']).not.toContain(ic);
    expect(['#6e4527', '#76492a', '#664023', '#7a4e2d', '#6a4225', '#2e1b0e']).toContain(alanUstRengi(a, 2 * 32 + 10, 3 * 24 + 24));
  });

  test('a ground-level dance floor shows only its edge line; a raised one and other areas a front face', () => {
    expect(onYuzu(alan({ tur: 'dansPisti', yukseklik: 0 }))).toBe('kenar');
    expect(onYuzu(alan({ tur: 'dansPisti', yukseklik: 0.5 }))).toBe('yuz');
    expect(onYuzu(alan({ tur: 'platform', yukseklik: 0.5 }))).toBe('yuz');
    expect(onYuzu(alan({ tur: 'deniz' }))).toBe('yok');
    expect(onYuzu(alan({ tur: 'yol' }))).toBe('yok');
  });

  test('dance floor tiles: steps of 470 ms, three schemes of eight steps, half the tiles lit', () => {
    expect(dansPistiKaresi(0, 0, 0)).toEqual({ renk: DANS_PALETI[0], yanik: true });
    expect(dansPistiKaresi(1, 0, 469)).toEqual(dansPistiKaresi(1, 0, 0));
    expect(dansPistiKaresi(0, 0, 470).renk).toBe(DANS_PALETI[1]);
    // Scheme 1 (steps 8..15): distance from tile (3, 2).
    expect(dansPistiKaresi(3, 2, 8 * 470).renk).toBe(DANS_PALETI[8 % 6]);
    expect(dansPistiKaresi(0, 0, 8 * 470).renk).toBe(DANS_PALETI[(3 + 2 + 8) % 6]);
    let yanik = 0;
    for (let x = 0; x < 8; x++) for (let y = 0; y < 8; y++) if (dansPistiKaresi(x, y, 5000).yanik) yanik++;
    expect(yanik).toBe(32);
  });

  test('area lights: stage footlights every fourth brighter, ticket point glowing, balcony lamps every 64 pixels', () => {
    const isiklar: IsikNoktasi[] = [];
    const parlaklar: Parlak[] = [];
    alanIsiklari(alan({ w: 4 }), isiklar, parlaklar);
    expect(isiklar).toEqual([{ x: 2 * 32 + 64, y: 5 * 24 - 24, r: 0.35 * 128, renk: '#ff9a4a', guc: 0.3 }]);
    expect(parlaklar.slice(0, 4).map((p) => p.renk)).toEqual(['#ffb84a', '#ffb84a', '#ffb84a', '#ffe2a0']);
    const b: IsikNoktasi[] = [];
    alanIsiklari(alan({ tur: 'balkon', w: 5 }), b, []);
    expect(b.map((l) => l.x)).toEqual([2 * 32 + 24, 2 * 32 + 88, 2 * 32 + 152]);
  });
});

describe('stage cables and set lists', () => {
  const sahne = alan({ x: 0, y: 0, w: 10, h: 4, yukseklik: 1 });
  const bolum = {
    dekor: [{ tur: 'mikrofon', x: 2, y: 1 }, { tur: 'amfi', x: 7, y: 1 }, { tur: 'bitki', x: 5, y: 1 }, { tur: 'gitar', x: 14, y: 1 }],
  } as unknown as Bolum;

  test('each instrument on the stage runs a cable to the front and the nearer side; microphones get a set list', () => {
    const d = sahneDonanimi(bolum, sahne);
    const on = 4 * 24 - 24;
    expect(d.kagit).toHaveLength(1);
    // Cables end near the front edge and reach each side, 6 + 3i pixels in.
    const xs = d.kablo.map(([x]) => x);
    expect(Math.min(...xs)).toBe(6);
    expect(Math.max(...xs)).toBe(320 - 9);
    for (const [, y] of d.kablo) expect(y).toBeLessThan(on);
    expect(sahneDonanimi(bolum, sahne)).toEqual(d);
    expect(sahneDonanimi({ dekor: [{ tur: 'gitar', x: 14, y: 1 }] } as unknown as Bolum, sahne)).toEqual({ kablo: [], kagit: [] });
  });
});
