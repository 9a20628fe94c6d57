import { expect, test } from 'vitest';
import { SabitAdim } from './sabitAdim';
import { Oyuncu, varsayilanPoz, yuruyusAyari, yuruyusPozu } from './oyuncu';

// A scene in miniature: an actor walks, falls at 1.3 s and gets up at 2 s; one event fires
// the first step at or after 0.9 s.
function sahne() {
  const o = new Oyuncu({ x: 0, y: 0 });
  let olay = 0;
  const saat = new SabitAdim();
  const adim = (n: number) => {
    const t = n / 120;
    if (t >= 0.9 && olay === 0) olay = n;
    if (t < 1.3 || t >= 2) o.pozAdimi({ hedef: yuruyusPozu(t * 1.7, yuruyusAyari, varsayilanPoz()), zemin: 0 }, 1 / 120);
    else o.fizikAdimi({ cevre: { en: 5000, taban: 0 } }, 1 / 120);
  };
  return {
    ilerle: (dt: number) => saat.ilerle(dt, adim),
    kare: () => ({ adimlar: saat.adimlar, olay, iskelet: o.iskelet, yay: o.yay }),
  };
}

function rastgele(tohum: number) {
  let s = tohum >>> 0 || 1;
  return () => {
    s ^= s << 13;
    s ^= s >>> 17;
    s ^= s << 5;
    return (s >>> 0) / 2 ** 32;
  };
}

test('seeking equals playing with any frame sizes', () => {
  const r = rastgele(120);
  for (let dene = 0; dene < 25; dene++) {
    const T = 0.5 + r() * 2.5;
    const arama = sahne();
    arama.ilerle(T);
    const oynatma = sahne();
    let kalan = T;
    // frame sizes from tiny to 0.1 s, the last one exactly what is left
    while (kalan > 0) {
      const dt = Math.min(kalan, r() < 0.2 ? r() * 0.001 : r() * 0.1);
      oynatma.ilerle(dt);
      kalan -= dt;
      if (kalan < 1e-12) break;
    }
    expect(oynatma.kare()).toEqual(arama.kare());
  }
});

test('a frame of exactly n steps runs n steps; zero and negative frames run none', () => {
  const s = new SabitAdim();
  const n: number[] = [];
  expect(s.ilerle(1 / 60, (k) => n.push(k))).toBe(2);
  expect(s.ilerle(0, () => n.push(-1))).toBe(0);
  expect(s.ilerle(-1, () => n.push(-1))).toBe(0);
  for (let i = 0; i < 60; i++) s.ilerle(1 / 60, (k) => n.push(k));
  expect(n).toEqual(Array.from({ length: 122 }, (_, i) => i + 1));
  expect(s.zaman).toBeCloseTo(122 / 120, 12);
});
