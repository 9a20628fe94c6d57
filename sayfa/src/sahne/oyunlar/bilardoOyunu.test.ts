import { describe, expect, test } from 'vitest';
import { enIyiAtis } from '../../../tests/tarayici/bilardo_nisan';
import { kalanToplar } from './bilardoFizik';
import { BilardoOyunu } from './bilardoOyunu';
import { BellekKanali } from './masaKanali';

const MASA = 'm.bar.s1.3';
const KARE = 1 / 60;

function masa(kisiler: [string, string, number][]) {
  let simdi = 0;
  const kanal = new BellekKanali(120, 50, () => simdi);
  const oyunlar = kisiler.map(([uid, ad, kat]) => new BilardoOyunu(kanal.baglan('b', MASA, { uid, ad }, kat)));
  for (const o of oyunlar) o.otur();
  const kare = (n = 1) => {
    for (let i = 0; i < n; i++) {
      simdi += KARE * 1000;
      for (const o of oyunlar) o.kare(KARE);
    }
  };
  return { oyunlar, kare };
}

describe('billiards over the table link', () => {
  test('two players and a spectator play a match to the end and agree on every ball and the score', () => {
    const { oyunlar, kare } = masa([
      ['ua', 'Ayşe', 1000],
      ['ub', 'Burak', 2000],
      ['uc', 'Cem', 3000],
    ]);
    const [a, b, c] = oyunlar;
    kare(20);
    expect(a.duyuru.metin).toBe('Burak ile maç başladı.');
    expect(b.duyuru.metin).toBe('Ayşe ile maç başladı.');
    expect([a.mac?.benimSiram, b.mac?.benimSiram, c.izleyici]).toEqual([0, 1, true]);
    // the first to arrive breaks; the other may not shoot
    expect([a.sirasi, b.sirasi, c.sirasi]).toEqual([true, false, false]);
    let atislar = 0;
    for (let i = 0; i < 400_000 && !(a.son && b.son && c.son); i++) {
      kare();
      for (const o of [a, b])
        if (o.sirasi) {
          const { aci, guc } = enIyiAtis(o.toplar);
          expect(o.atis(aci, guc)).toBe(true);
          atislar++;
        }
    }
    kare(30);
    expect(a.son?.baslik).toMatch(/^(Kazandın!|Berabere!|Burak Kazandı)$/);
    expect(c.son?.satirlar[0]).toBe(a.son?.satirlar[0]);
    const skor = a.mac!.skor;
    expect(skor[0] + skor[1]).toBe(15);
    expect(b.ozet()).toBe(a.ozet());
    expect(c.ozet()).toBe(a.ozet());
    expect(kalanToplar(a.toplar)).toBe(0);
    expect(atislar).toBeGreaterThan(3);
  });

  test('a weak release shoots nothing and counts no shot', () => {
    const { oyunlar, kare } = masa([
      ['ua', 'Ayşe', 1000],
      ['ub', 'Burak', 2000],
    ]);
    kare(20);
    const once = oyunlar[0].ozet();
    expect(oyunlar[0].atis(0, 0.02)).toBe(false);
    kare(20);
    expect(oyunlar[0].ozet()).toBe(once);
    expect(oyunlar[1].ozet()).toBe(once);
  });

  test('when the opponent leaves, play goes on solo', () => {
    const { oyunlar, kare } = masa([
      ['ua', 'Ayşe', 1000],
      ['ub', 'Burak', 2000],
    ]);
    kare(20);
    oyunlar[1].kapat();
    oyunlar.pop();
    kare(20);
    const [a] = oyunlar;
    expect(a.mac).toBeNull();
    expect(a.duyuru.metin).toBe('Rakibin masadan kalktı; tek başına devam.');
    expect(a.atis(0, 0.5)).toBe(true);
    expect(a.vurus).toBe(1);
  });
});
