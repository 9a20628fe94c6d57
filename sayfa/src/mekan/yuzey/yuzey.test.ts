import { describe, expect, test, vi } from 'vitest';
import type { Bolum, DuvarOgesi } from '../model';
import { kareHash, karis } from './hash';
import { zeminRengi, zeminTurleri } from './zemin';
import { duvarPikselleri, ufukYildizlari } from './duvar';
import { neonHarfleri, tupHarfiMi } from './neon';
import { duvarOgesiCiz, duvarOgesiCizilirMi, HER_ZAMAN_CIZILENLER, type IsikNoktasi, type NeonKaydi, type Parlak } from './duvarOgeleri';

// A context that accepts every call and keeps nothing: the items' records are what is read.
const sessizCtx = () => new Proxy({}, { get: (_h, ad) => (ad === 'canvas' ? {} : () => undefined), set: () => true }) as CanvasRenderingContext2D;

const ornekle = (f: (x: number, y: number) => string) => {
  const out: string[] = [];
  for (let y = -40; y < 200; y += 3) for (let x = -50; x < 400; x += 5) out.push(f(x, y));
  return out.join();
};

describe('surfaces', () => {
  test('the coordinate hash: fixed values in [0, 1), and colour mixing per channel', () => {
    const v = [kareHash(0, 0), kareHash(1, 0), kareHash(0, 1), kareHash(123, -45)];
    for (const h of v) expect(h >= 0 && h < 1).toBe(true);
    expect(kareHash(0, 0)).toBe(0);
    expect(kareHash(1, 0)).toBe(kareHash(1, 0));
    expect(new Set(v).size).toBe(4);
    expect(karis('#000000', '#ffffff', 0.5)).toBe('#808080');
    expect(karis('#102030', '#203040', 0)).toBe('#102030');
  });

  test('two module instances draw every floor and wall the same, pixel for pixel', async () => {
    const a = await import('./zemin');
    const da = await import('./duvar');
    vi.resetModules();
    const b = await import('./zemin');
    const db = await import('./duvar');
    expect(a.zeminRengi).not.toBe(b.zeminRengi);
    for (const z of zeminTurleri) expect(ornekle((x, y) => b.zeminRengi(z, x, y)), z).toBe(ornekle((x, y) => a.zeminRengi(z, x, y)));
    for (const d of ['tugla', 'akustik', 'lambri', 'beton', 'ufuk']) expect(Array.from(db.duvarPikselleri(d, 96, 160, 120)), d).toEqual(Array.from(da.duvarPikselleri(d, 96, 160, 120)));
  });

  test('every floor has texture: several colours, all of them opaque hex', () => {
    for (const z of zeminTurleri) {
      const renkler = new Set(ornekle((x, y) => zeminRengi(z, x, y)).split(','));
      expect(renkler.size, z).toBeGreaterThan(3);
      for (const r of renkler) expect(r).toMatch(/^#[0-9a-f]{6}$/);
    }
    expect(zeminRengi('ahsap', 5, 7)).toBe('#2c1b0f'); // the seam row of the first plank
    expect(zeminRengi('karo', 15, 3)).toBe('#18181d');
  });

  test('the horizon scatters width x height / 260 stars in its upper 62 %, the same every time', () => {
    const y = ufukYildizlari(320, 120);
    expect(y).toHaveLength(Math.floor((320 * 120) / 260));
    expect(Math.max(...y.map((s) => s.y))).toBeLessThan(120 * 0.62);
    expect(ufukYildizlari(320, 120)).toEqual(y);
    expect(duvarPikselleri('ufuk', 0, 320, 120)).toEqual(duvarPikselleri('ufuk', 5000, 320, 120));
  });
});

describe('neon tubes', () => {
  test('a single short line bends into tubes; several or long lines are plain lettering', () => {
    expect(tupHarfiMi(['VIP'])).toBe(true);
    expect(tupHarfiMi(['CANLI', 'MÜZİK', '♪'])).toBe(false);
    expect(tupHarfiMi(['KARAOKE'])).toBe(false);
  });

  test('neighbours join straight, diagonals only without a straight path, lone pixels stay dots', () => {
    // "." is a 2 x 2 block: four straight tubes, no diagonals.
    expect(neonHarfleri('.', 1).filter(([a, b, c, d]) => a !== c && b !== d)).toEqual([]);
    expect(neonHarfleri('.', 1)).toHaveLength(4);
    // "V" ends in a diagonal step: joined by one diagonal tube.
    const v = neonHarfleri('V', 2);
    expect(v.some(([a, b, c, d]) => Math.abs(a - c) === 2 && Math.abs(b - d) === 2)).toBe(true);
    // "!" has a lone dot under its stem.
    expect(neonHarfleri('!', 1)).toContainEqual([2.5, 6.5, 2.5, 6.5]);
  });
});

describe('wall items', () => {
  const bolum = { id: 'b', duvarTuru: 'tugla' } as Bolum;
  const ciz = (oge: DuvarOgesi, duvarVar: boolean) => {
    const r = { isiklar: [] as IsikNoktasi[], parlaklar: [] as Parlak[], neonlar: [] as NeonKaydi[], dolular: [] as [number, number][] };
    duvarOgesiCiz(sessizCtx(), bolum, oge, 0, 120, () => duvarVar, r.isiklar, r.parlaklar, r.neonlar, r.dolular);
    return r;
  };

  test('without a wall in its column an item is skipped, except the seven always drawn', () => {
    expect([...HER_ZAMAN_CIZILENLER].sort()).toEqual(['ampulZinciri', 'boyaYazi', 'cikis', 'dart', 'kapi', 'lineArray', 'pencere']);
    for (const tur of ['perde', 'neonLogo', 'neon', 'asili', 'poster', 'plaklar', 'raf', 'sarmasik', 'rafBitki', 'galeri', 'ekran'])
      expect(ciz({ tur, x: 2, w: 2, satirlar: ['A'] }, false).dolular, tur).toEqual([]);
    for (const tur of HER_ZAMAN_CIZILENLER) expect(ciz({ tur, x: 2, w: 2 }, false).dolular, tur).toHaveLength(1);
    const duvarSutunu = vi.fn((s: number) => s === 4);
    expect(duvarOgesiCizilirMi({ tur: 'perde', x: 3, w: 3 }, duvarSutunu)).toBe(true);
    expect(duvarSutunu).toHaveBeenCalledWith(4);
  });

  test('lights, spans and neon records follow each kind', () => {
    expect(ciz({ tur: 'perde', x: 1, w: 6 }, true)).toMatchObject({ dolular: [[32, 224]], isiklar: [{ x: 128, y: 120 - 48, r: 0.55 * 192, renk: '#ff9a5a', guc: 0.35 }] });
    expect(ciz({ tur: 'cikis', x: 3 }, true).isiklar).toEqual([{ x: 96, y: 17, r: 34, renk: '#5aff9a', guc: 0.5 }]);
    expect(ciz({ tur: 'kapi', x: 5 }, true).dolular).toEqual([[(5 - 0.2) * 32, 6 * 32]]);
    expect(ciz({ tur: 'lineArray', x: 5 }, true).dolular).toEqual([[(5 - 0.6) * 32, (5 + 0.6) * 32]]);
    const vip = ciz({ tur: 'neon', x: 3, satirlar: ['VIP'], renk: 'mavi' }, true);
    expect(vip.neonlar).toHaveLength(1);
    expect(vip.isiklar).toEqual([expect.objectContaining({ r: 48, renk: '#4fb8ff', guc: 0.35 })]);
    const canli = ciz({ tur: 'neon', x: 9, satirlar: ['CANLI', 'MÜZİK', '♪'], renk: 'pembe' }, true);
    expect(canli.neonlar).toEqual([]);
    expect(canli.parlaklar.length).toBeGreaterThan(20);
    expect(canli.dolular).toEqual([[288 - 14.5, 288 + 14.5]]);
    expect(ciz({ tur: 'neonLogo', x: 10 }, true).isiklar).toEqual([expect.objectContaining({ r: 130, renk: '#ff8a3a', guc: 0.75 })]);
    expect(ciz({ tur: 'ampulZinciri', x: 0, w: 7 }, true).isiklar).toHaveLength(16);
    expect(ciz({ tur: 'rafBitki', x: 0, w: 2 }, true).isiklar).toHaveLength(0);
    expect(ciz({ tur: 'rafBitki', x: 0, w: 3 }, true).isiklar).toEqual([expect.objectContaining({ r: 34, renk: '#ffc070', guc: 0.65 })]);
    expect(ciz({ tur: 'bilinmeyen', x: 0 }, true).dolular).toEqual([]);
  });
});

describe('rugs', () => {
  test('each pattern stays inside its rectangle; round ones leave the corners bare', async () => {
    const { haliRengi, HALI_TAKIMLARI } = await import('./hali');
    for (const d of ['iran', 'yuvarlak', 'toprak', 'paspas']) {
      expect(haliRengi(d, -1, 10, 60, 40), d).toBeNull();
      expect(haliRengi(d, 60, 10, 60, 40), d).toBeNull();
      expect(haliRengi(d, 30, 20, 60, 40), d).toMatch(/^#[0-9a-f]{6}$/);
    }
    expect(haliRengi('yuvarlak', 0, 0, 60, 40)).toBeNull();
    expect(haliRengi('toprak', 0, 0, 60, 40)).toBeNull();
    // Fringes at the ends of a bordered carpet, and a shadow line under it.
    expect([haliRengi('iran', 0, 4, 60, 40), haliRengi('iran', 0, 5, 60, 40)]).toEqual(['#e2cfa4', '#bfae88']);
    expect(haliRengi('iran', 30, 40, 60, 40)).toMatch(/^#000000/);
    // Colour sets change only the field, border and pink.
    const k = HALI_TAKIMLARI.kirmizi;
    const l = HALI_TAKIMLARI.lacivert;
    expect({ ...l, zemin: k.zemin, zeminKoyu: k.zeminKoyu, kenar: k.kenar, kenarAcik: k.kenarAcik, pembe: k.pembe }).toEqual(k);
    const farkli = [...Array(60 * 40)].filter((_, i) => haliRengi('iran', i % 60, Math.floor(i / 60), 60, 40, l) !== haliRengi('iran', i % 60, Math.floor(i / 60), 60, 40, k));
    expect(farkli.length).toBeGreaterThan(300);
  });
});
