import { describe, expect, test } from 'vitest';
import { LangirtOyunu } from './langirtOyunu';
import { BellekKanali } from './masaKanali';

function masa() {
  let simdi = 0;
  const kanal = new BellekKanali(120, 50, () => simdi);
  const oyunlar = [
    new LangirtOyunu(kanal.baglan('l', 'm.bar.s1.4', { uid: 'ua', ad: 'Ayşe' }, 1000)),
    new LangirtOyunu(kanal.baglan('l', 'm.bar.s1.4', { uid: 'ub', ad: 'Burak' }, 2000)),
  ];
  for (const o of oyunlar) o.otur();
  const kare = (n: number) => {
    for (let i = 0; i < n; i++) {
      simdi += 1000 / 60;
      for (const o of oyunlar) o.kare(1 / 60, simdi);
    }
  };
  return { oyunlar, kare };
}

const kayislar = (o: LangirtOyunu) => o.d!.cubuklar.map((c) => c.kay);

describe('table football over the table link', () => {
  test('the first player hosts; the guest mirrors its rods and the host follows the guest', () => {
    const { oyunlar, kare } = masa();
    const [ev, misafir] = oyunlar;
    kare(10);
    expect([ev.rol, misafir.rol]).toEqual(['ev', 'misafir']);
    ev.kontrolAyarla(0.1);
    misafir.kontrolAyarla(0.9);
    kare(60);
    const a = kayislar(ev);
    const b = kayislar(misafir);
    a.forEach((k, i) => expect(Math.abs(k - b[i]), `rod ${i}`).toBeLessThan(0.2));
    // the guest's rods (the computer's side) sit low, the host's high
    expect(ev.d!.cubuklar[2].kay).toBeGreaterThan(0);
    expect(ev.d!.cubuklar[0].kay).toBeLessThan(0);
  });

  test("the guest's kick is honoured once per counter step", () => {
    const { oyunlar, kare } = masa();
    const [ev, misafir] = oyunlar;
    kare(10);
    misafir.vur();
    kare(40);
    expect(ev.misafirVuruslari).toBe(1);
    misafir.vur();
    misafir.vur();
    kare(40);
    expect(ev.misafirVuruslari).toBe(2);
  });

  test('goals reach the guest with the banner from its side, and the game stops when the opponent leaves', () => {
    const { oyunlar, kare } = masa();
    const [ev, misafir] = oyunlar;
    kare(10);
    ev.d!.skor.bot = 2;
    kare(30);
    expect(misafir.d!.skor).toEqual({ biz: 0, bot: 2 });
    expect(misafir.banner?.metin).toBe('GOOOL!');
    ev.kapat();
    oyunlar.shift();
    kare(20);
    expect(misafir.rakipGitti).toBe(true);
    expect(misafir.banner?.metin).toBe('Rakibin masadan kalktı');
  });
});
