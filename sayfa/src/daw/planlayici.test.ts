import { describe, expect, test } from 'vitest';
import { klip } from './deneme';
import { yeniProje, type Proje } from './model';
import { izEkle } from './izler';
import {
  bittiMi,
  donguGecerliMi,
  gecisKlipleri,
  gecisler,
  konumHesapla,
  metronomTikleri,
  pencereyiPlanla,
  sesDuzeyi,
  zamanCizelgesiDegisti,
  zarf,
  zirveAraligi,
  zirveTablosu,
} from './planlayici';

const yakin = (x: number) => Math.round(x * 1e9) / 1e9;
const DONGU = { bas: 2, son: 4 };

function proje(...klipler: ReturnType<typeof klip>[]): Proje {
  return { ...izEkle(izEkle(yeniProje(4), { id: 'a' }), { id: 'b', kazanc: 0.5, pan: 3 }), klipler };
}

describe('position', () => {
  test.each<[string, number, number, typeof DONGU | null, number]>([
    ['no loop', 3, 2.5, null, 5.5],
    ['loop, first pass', 3, 0.5, DONGU, 3.5],
    ['loop, at the end it goes back', 3, 1, DONGU, 2],
    ['loop, later pass', 3, 4.25, DONGU, 3.25],
    ['started at the loop end ignores it', 4, 3, DONGU, 7],
    ['a loop shorter than 0.05 s is none', 3, 2, { bas: 3, son: 3.04 }, 5],
    ['negative run time counts as 0', 3, -1, DONGU, 3],
  ])('%s', (_, s, r, d, beklenen) => expect(yakin(konumHesapla(s, r, d))).toBe(beklenen));

  test.each([
    [{ bas: 0, son: 0.05 }, true],
    [{ bas: -1, son: 2 }, false],
    [{ bas: 1, son: Infinity }, false],
    [null, false],
  ])('loop %j valid: %s', (d, v) => expect(donguGecerliMi(d)).toBe(v));
});

describe('passes', () => {
  const yuvarla = (l: ReturnType<typeof gecisler>) => l.map((g) => [yakin(g.t0), yakin(g.t1), g.q, yakin(g.kayma)]);
  test.each<[string, number, typeof DONGU | null, number, number, number[][]]>([
    ['without a loop one pass', 1, null, 0.3, 0.45, [[1.3, 1.45, 1, -1]]],
    ['inside the first pass', 3, DONGU, 0, 0.15, [[3, 3.15, 3, -3]]],
    ['across the loop end', 3, DONGU, 0.9, 1.05, [[3.9, 4, 3, -3], [2, 2.05, 2, -1]]],
    ['in the third pass', 3, DONGU, 3.1, 3.25, [[2.1, 2.25, 2, 1]]],
    ['a window longer than the loop', 3, DONGU, 0, 4, [[3, 4, 3, -3], [2, 4, 2, -1], [2, 3, 2, 1]]],
    ['started after the loop', 5, DONGU, 0, 0.15, [[5, 5.15, 5, -5]]],
  ])('%s', (_, s, d, a, b, beklenen) => expect(yuvarla(gecisler(s, d, a, b))).toEqual(beklenen));

  test('at most 200 passes are looked at', () => {
    expect(gecisler(0, { bas: 0, son: 0.05 }, 0, 100)).toHaveLength(200);
  });
});

describe('clips of a pass', () => {
  const p = proje(klip('1', { baslangic: 1, uzunluk: 4, kaynakOfset: 0.5 }), klip('0', { izId: 'b', baslangic: 3, uzunluk: 1 }), klip('x', { izId: 'yok' }));

  test('a clip across the loop sounds from the start point, then again from the loop start on every pass', () => {
    const alinan = (a: number, b: number) =>
      pencereyiPlanla(p, 3, DONGU, a, b, false).flatMap((pl) => pl.klipler.map((c) => [c.klip.id, yakin(c.calma), yakin(c.kaynakOfset), yakin(c.sure)]));
    expect(alinan(0, 0.15)).toEqual([
      ['0', 0, 0, 1],
      ['1', 0, 2.5, 1],
    ]);
    expect(alinan(0.15, 0.9)).toEqual([]);
    expect(alinan(0.9, 1.05)).toEqual([['1', 1, 1.5, 2]]);
    expect(alinan(2.9, 3.05)).toEqual([['1', 3, 1.5, 2]]);
    const tekGecis = pencereyiPlanla(p, 1.5, null, 0, 0.15, false)[0].klipler;
    expect(tekGecis.map((c) => [c.klip.id, c.sure])).toEqual([['1', 3.5]]);
  });

  test('gain, pan, audibility and the fade envelope from the playing point', () => {
    const q = { ...p, izler: p.izler.map((i) => (i.id === 'a' ? { ...i, sessiz: true } : i)) };
    const c = gecisKlipleri(
      { ...q, klipler: [klip('f', { izId: 'b', baslangic: 1, uzunluk: 4, kazanc: 2, girisSure: 2, cikisSure: 1 }), ...q.klipler] },
      { t0: 2, t1: 4, q: 2, kayma: 0, son: Infinity },
    );
    expect(c.map((x) => x.klip.id)).toEqual(['1', 'f', '0']); // same moment: by id
    expect(c[1]).toMatchObject({ P: 2, kazanc: 1, pan: 1, duyulur: true, zarf: [{ ofset: 0, deger: 0.5 }, { ofset: 1, deger: 1 }, { ofset: 2, deger: 1 }, { ofset: 3, deger: 0 }] });
    expect(c[0].duyulur).toBe(false);
  });

  test.each<[number, number, number, number, [number, number][]]>([
    [0, 4, 0, 0, [[0, 1]]],
    [0, 4, 1, 1, [[0, 0], [1, 1], [3, 1], [4, 0]]],
    [2, 4, 1, 1, [[0, 1], [1, 1], [2, 0]]],
    [0.5, 4, 1, 0, [[0, 0.5], [0.5, 1], [3.5, 1]]],
    [0, 2, 1, 1, [[0, 0], [1, 1], [2, 0]]],
  ])('envelope from %d of a %d s clip with fades %d / %d', (x, n, a, b, beklenen) => {
    expect(zarf(x, n, a, b).map((z) => [yakin(z.ofset), yakin(z.deger)])).toEqual(beklenen);
  });
});

describe('metronome', () => {
  const p = { bpm: 120, vurusSayisi: 4 };
  test.each<[number, number, number, [number, boolean, number][]]>([
    [0, 2.1, 0, [[0, true, 1600], [0.5, false, 1000], [1, false, 1000], [1.5, false, 1000], [2, true, 1600]]],
    [0.25, 1, 0, [[0.5, false, 1000]]],
    [1.5000000001, 1.6, 0, [[1.5, false, 1000]]],
    [-1, 0.1, 0, [[0, true, 1600]]],
  ])('clicks in [%d, %d)', (t0, t1, kayma, beklenen) => {
    expect(metronomTikleri(p, { t0, t1, q: 0, kayma, son: Infinity }).map((t) => [t.zaman, t.guclu, t.frekans])).toEqual(beklenen);
  });
  test('levels, run time and at most 5000 beats', () => {
    const [t] = metronomTikleri(p, { t0: 2, t1: 2.1, q: 2, kayma: -1, son: Infinity });
    expect(t).toMatchObject({ calma: 1, tepe: 0.5 });
    expect(metronomTikleri({ bpm: 6000, vurusSayisi: 4 }, { t0: 0, t1: 1e6, q: 0, kayma: 0, son: Infinity })).toHaveLength(5000);
    expect(metronomTikleri({ bpm: 0, vurusSayisi: 4 }, { t0: 0, t1: 2, q: 0, kayma: 0, son: Infinity })).toEqual([]);
  });
});

describe('project changes and end', () => {
  const p = proje(klip('1'), klip('2', { izId: 'b' }));
  test.each<[string, Proje, boolean]>([
    ['a gain change', { ...p, klipler: [{ ...p.klipler[0], kazanc: 0.3 }, p.klipler[1]] }, false],
    ['muting a track', { ...p, izler: [{ ...p.izler[0], sessiz: true }, p.izler[1]] }, false],
    ['moving a clip', { ...p, klipler: [{ ...p.klipler[0], baslangic: 2 }, p.klipler[1]] }, true],
    ['a new fade', { ...p, klipler: [{ ...p.klipler[0], girisSure: 1 }, p.klipler[1]] }, true],
    ['a tempo change', { ...p, bpm: 90 }, true],
    ['a replaced clip id', { ...p, klipler: [{ ...p.klipler[0], id: 'y' }, p.klipler[1]] }, true],
  ])('%s restarts the run: %s', (_, yeni, beklenen) => expect(zamanCizelgesiDegisti(p, yeni)).toBe(beklenen));

  test('a playing voice follows gain, mute and removal', () => {
    expect(sesDuzeyi(p, '2')).toEqual({ kazanc: 0.5, pan: 1 });
    expect(sesDuzeyi({ ...p, izler: [p.izler[0], { ...p.izler[1], sessiz: true }] }, '2').kazanc).toBe(0);
    expect(sesDuzeyi(p, 'yok')).toEqual({ kazanc: 0, pan: 0 });
  });

  test('a project without clips never ends by itself; a loop keeps it going', () => {
    expect(bittiMi(proje(), 1e6, null)).toBe(false);
    expect(bittiMi(p, 5, null)).toBe(true);
    expect(bittiMi(p, 4.9, null)).toBe(false);
    expect(bittiMi(p, 9, DONGU)).toBe(false);
  });
});

describe('peaks', () => {
  test('bins of 256 over every channel, non-finite samples ignored', () => {
    const a = new Float32Array(600);
    const b = new Float32Array(300);
    a[10] = 0.5;
    b[20] = -0.75;
    a[300] = NaN;
    a[599] = 0.25;
    const t = zirveTablosu([a, b], 48000);
    expect(t.min.length).toBe(3);
    expect([...t.min]).toEqual([-0.75, 0, 0]);
    expect([...t.max]).toEqual([0.5, 0, 0.25]);
    const nan = zirveTablosu([Float32Array.from([NaN, Infinity])], 48000);
    expect([nan.min[0], nan.max[0]]).toEqual([0, 0]);
  });

  test('pixels cover at least one bin; bins outside the table give 0', () => {
    const t = { min: Float32Array.from([-1, -0.5, -0.25, 0]), max: Float32Array.from([1, 0.5, 0.25, 0.125]), kutu: 256, ornekHizi: 256 };
    expect(zirveAraligi(t, 0, 4, 2)).toEqual({ min: [-1, -0.25], max: [1, 0.25] });
    expect(zirveAraligi(t, 1, 1, 4)).toEqual({ min: [-0.5, -0.5, -0.5, -0.5], max: [0.5, 0.5, 0.5, 0.5] });
    expect(zirveAraligi(t, 3, 4, 2)).toEqual({ min: [0, 0], max: [0.125, 0] });
  });
});
