import { expect, test } from 'vitest';
import { ANLAR, aracZamani, bolum1Karesi, cizimSirasi, dusenKalem, ilerlemeler, KAMERA, kameraZamani, monotonHermite, notalarKur, PORTEL, sayfaAnahtari } from './bolum1';

test('76 notes, each on its page and stave, the same on every run', () => {
  const n = notalarKur();
  expect(n).toHaveLength(76);
  expect(notalarKur()).toEqual(n);
  for (const not of n) {
    const [a, b] = not.portel >= 6 ? PORTEL.sag : PORTEL.sol;
    expect(not.u).toBeGreaterThan(a);
    expect(not.u).toBeLessThan(b);
    const ust = 0.1 + 0.125 * (not.portel % 6);
    expect(Math.abs(not.v - (ust + 2 * PORTEL.aralik))).toBeLessThan(5 * PORTEL.aralik);
  }
});

test('the camera passes every key and never overshoots between two keys', () => {
  const alanlar = [(k: (typeof KAMERA)[number]) => k[1][1], (k: (typeof KAMERA)[number]) => k[1][2], (k: (typeof KAMERA)[number]) => k[2][0], (k: (typeof KAMERA)[number]) => k[3]];
  const ts = KAMERA.map((k) => k[0]);
  for (const al of alanlar) {
    const vs = KAMERA.map(al);
    for (let i = 0; i < ts.length - 1; i++) {
      expect(monotonHermite(ts, vs, ts[i])).toBeCloseTo(vs[i], 9);
      for (let s = 0.05; s < 1; s += 0.05) {
        const v = monotonHermite(ts, vs, ts[i] + s * (ts[i + 1] - ts[i]));
        expect(v).toBeGreaterThanOrEqual(Math.min(vs[i], vs[i + 1]) - 1e-9);
        expect(v).toBeLessThanOrEqual(Math.max(vs[i], vs[i + 1]) + 1e-9);
      }
    }
  }
  // the hand-held wobble is gone once the dive has ended
  expect(kameraZamani(60)).toEqual({ konum: [3.74, 5.5, 13.06], hedef: [3.74, 0.8, 10.86], tan: 0.4 });
});

test('scrolling back un-draws: the page is a function of time and still between the beats', () => {
  const anahtar = (t: number) => sayfaAnahtari(ilerlemeler(t));
  const ileri = [10, 22, 26.5, 35.5].map(anahtar);
  expect([35.5, 26.5, 22, 10].map(anahtar).reverse()).toEqual(ileri);
  expect(anahtar(15.2)).toBe(anahtar(19.5));
  expect(anahtar(27.5)).toBe(anahtar(34.1));
  expect(anahtar(0)).toBe('0/0/0/0');
  expect(anahtar(52)).toBe(`${76 * 24}/900/160/240`);
  expect(anahtar(10)).not.toBe(anahtar(10.1));
});

test('the figures sequence walks every part of both figures after a gap each', () => {
  const { sira, toplam } = cizimSirasi();
  expect(sira.map((s) => s.kimin).filter((k) => k === 'kendi')).toHaveLength(13);
  expect(sira.filter((s) => s.kimin === 'arkadas')).toHaveLength(11);
  const son = sira[sira.length - 1];
  expect(son.bas + son.parca.boy).toBeCloseTo(toplam, 9);
});

test('the tool: on the page while a beat draws, away between beats, the eraser while erasing', () => {
  for (const t of [10, 22, 26, 36]) {
    const a = aracZamani(t);
    expect(a.gorunur, `t=${t}`).toBe(1);
    expect(a.uc[1]).toBeGreaterThanOrEqual(0.83);
    expect(a.uc[1]).toBeLessThan(0.83 + 0.5);
  }
  expect(aracZamani(17).gorunur).toBe(0);
  expect(aracZamani(31).gorunur).toBe(0);
  expect([aracZamani(26).silgi, aracZamani(36).silgi, aracZamani(38.5).silgi]).toEqual([false, true, false]);
  // while fading the tip is pulled back and up from the page
  expect(aracZamani(7).uc[1]).toBeGreaterThan(aracZamani(10).uc[1] + 3);
});

test('the dropped pencil bounces three times and comes to rest on the desk', () => {
  const ys: number[] = [];
  for (let t = ANLAR.kalemDuser; t < 41; t += 0.0005) ys.push(dusenKalem(t).uc[1]);
  const tepeler = ys.filter((y, i) => i > 0 && i < ys.length - 1 && y > ys[i - 1] && y > ys[i + 1]);
  expect(tepeler).toHaveLength(3);
  const dur = dusenKalem(45);
  expect(dur.uc[1]).toBeCloseTo(0.38, 9);
  expect(dur.uc[0]).toBeCloseTo(7 + (9 / 1.9) * 0.75, 3);
  expect(dusenKalem(37).gorunur).toBe(false);
});

test('lights and fades: the lamp goes out at 40.3, darkness until 42.4, the moon and dust after', () => {
  const k = (t: number) => bolum1Karesi(t);
  expect([k(0).karartma, k(10).karartma, k(41).karartma, k(45).karartma]).toEqual([1, 0, 1, 0]);
  expect([k(30).lamba, k(40.31).lamba, k(45).lamba]).toEqual([1, 0, 0]);
  expect(k(30).ay).toBe(0.18);
  expect(k(40).toz).toBe(0);
  expect(k(49.5).toz).toBe(1);
  expect(k(29).telefon.ekran).toBeGreaterThan(0);
  expect(k(31).telefon.kalk).toBe(60);
  expect([k(49).islak.var, k(50).islak.var]).toEqual([false, true]);
  expect(k(50.6).sutun.guc).toBeGreaterThan(0.5);
  expect(k(52.6).sutun.guc).toBe(0);
});
