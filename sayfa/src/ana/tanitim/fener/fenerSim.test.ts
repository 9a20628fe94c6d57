import { expect, test } from 'vitest';
import { bolumAdi, fenerGucu, fenerSimulasyonuAt, FenerSimulasyonu, figurX, sabitHiz, SURE } from './fenerSim';

function rastgele(tohum: number) {
  let s = tohum;
  return () => {
    s ^= s << 13;
    s ^= s >>> 17;
    s ^= s << 5;
    return (s >>> 0) / 2 ** 32;
  };
}

test('seeking gives the frame that playing with any frame sizes gives', () => {
  const r = rastgele(34);
  for (const T of [3.3, 14.05, 27.9]) {
    const oynatma = new FenerSimulasyonu();
    let kalan = T;
    while (kalan > 1e-12) {
      const dt = Math.min(kalan, r() * 0.05);
      oynatma.ilerlet(dt);
      kalan -= dt;
    }
    expect(oynatma.kare()).toEqual(fenerSimulasyonuAt(T).kare());
  }
});

test('the lamp is hit exactly once per run, whatever the frame size', () => {
  for (const dt of [1 / 30, 1 / 60, 1 / 144, 0.05, 0.0031]) {
    const s = new FenerSimulasyonu();
    while (s.t < 16) s.ilerlet(dt);
    expect(s.lamba.vurus, `dt ${dt}`).toBe(1);
    expect(Math.abs(s.lamba.aci)).toBeGreaterThan(0.001);
  }
});

test('the film reaches its end with the light out and the frame faded', () => {
  const s = fenerSimulasyonuAt(SURE);
  const k = s.kare();
  expect([k.bitti, k.fener.guc, k.karartma]).toEqual([true, 0, 1]);
  expect(k.iskelet.ayak.every((a) => Number.isFinite(a.x) && Number.isFinite(a.y))).toBe(true);
  // the debris dust settles instead of growing without end
  for (const t of [13, 16, 24, 34]) {
    const toz = fenerSimulasyonuAt(t).kare().toz;
    expect(toz.yaricap).toBeLessThanOrEqual(87);
    expect(toz.guc).toBeLessThanOrEqual(1);
  }
});

test('timeline pieces', () => {
  expect([figurX(0), figurX(5), figurX(12.9), figurX(20), figurX(34)]).toEqual([-420, -250, 40, 200, 430]);
  expect([sabitHiz(0), sabitHiz(0.5), sabitHiz(1)]).toEqual([0, 0.5, 1]);
  expect([bolumAdi(0), bolumAdi(14), bolumAdi(30), bolumAdi(33)]).toEqual(['Giriş', 'Irkilme', 'Kepenk', 'Son']);
  expect(fenerGucu(6.61)).toBeCloseTo(0.55, 1);
  expect(fenerGucu(33.3)).toBe(0);
});
