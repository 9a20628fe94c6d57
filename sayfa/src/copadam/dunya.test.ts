import { describe, expect, test } from 'vitest';
import { ayakBasilir, dunyaKur, gecisBul, gecisGrafi, kacisYolu, noktayaYol, yolBul, zeminYuksekligi, type Kutu, type Merdiven } from './dunya';

const TABAN = 600;
const EN = 1000;
const engel = (sol: number, sag: number, ust: number, alt: number): Kutu => ({ sol, sag, ust, alt, engel: true });
const platform = (sol: number, sag: number, ust: number): Kutu => ({ sol, sag, ust, alt: ust + 30, engel: false });

// The transition from the first obstacle top to the second, by their gap and rise.
function gecis(bosluk: number, yukselis: number, ortusme = false, merdivenler: Merdiven[] = [], ikinciGecirgen = false) {
  const a = engel(100, 300, 400, 420);
  const sol = ortusme ? 200 : 300 + bosluk;
  const b = ikinciGecirgen ? platform(sol, sol + 200, 400 - yukselis) : engel(sol, sol + 200, 400 - yukselis, 400 - yukselis + 20);
  const d = dunyaKur([a, b], TABAN, EN, merdivenler);
  const ai = d.yuzeyler.findIndex((y) => y.y === 400 && y.sol === 100);
  const bi = d.yuzeyler.findIndex((y) => y.y === 400 - yukselis && y.sol === sol);
  return gecisBul(d, ai, bi);
}

describe('move graph', () => {
  test.each([
    ['1 apart, 40 up: a step', 1, 40, 'basamak', 26],
    ['1 apart, 46 up: still a step', 1, 46, 'basamak', 26],
    ['1 apart, 50 up: a jump', 1, 50, 'atlama', 95],
    ['120 apart, 120 up: a jump', 120, 120, 'atlama', 95],
    ['1 apart, 40 down: a step', 1, -40, 'basamak', 26],
    ['60 apart, level: a jump', 60, 0, 'atlama', 95],
    ['1 apart, 200 down: a jump across', 1, -200, 'dusme', 44],
  ])('%s', (_, bosluk, yukselis, tur, maliyet) => {
    const g = gecis(bosluk, yukselis);
    expect(g?.tur).toBe(tur);
    expect(g?.maliyet).toBe(maliyet);
  });

  test('1 apart and 130 up needs a ladder', () => {
    expect(gecis(1, 130)).toBeNull();
    const g = gecis(1, 130, false, [{ x: 300, ust: 250, alt: 420 }]);
    expect(g).toMatchObject({ tur: 'tirmanma', x: 300, varisX: 316 });
    expect(g!.maliyet).toBeCloseTo(156 + 0.02 * 130, 9);
  });

  test('a gap above 120 without a ladder has no way across', () => {
    expect(gecis(121, 0)).toBeNull();
    expect(gecis(121, -100)).toBeNull();
  });

  test('onto a pass-through platform only 8 units count as a step', () => {
    expect(gecis(1, 8, false, [], true)?.tur).toBe('basamak');
    expect(gecis(1, 9, false, [], true)?.tur).toBe('atlama');
  });

  test('a drop of 300 over overlapping spans is a climb, not a fall', () => {
    const d = dunyaKur([engel(100, 400, 300, 320)], TABAN, EN);
    const ust = d.yuzeyler.findIndex((y) => y.y === 300);
    const taban = d.yuzeyler.findIndex((y) => y.y === TABAN);
    expect(gecisBul(d, ust, taban)).toMatchObject({ tur: 'tirmanma', maliyet: 260, x: 100 });
    // and back up the same way, landing 15 inside the edge
    expect(gecisBul(d, taban, ust)).toMatchObject({ tur: 'tirmanma', x: 100, varisX: 115 });
    // 710 high is beyond any climb
    const yuksek = dunyaKur([engel(100, 400, -110, -90)], TABAN, EN);
    expect(gecisBul(yuksek, 0, 1) ?? gecisBul(yuksek, 1, 0)).toBeNull();
  });

  test('obstacles cut the surfaces under them; pieces narrower than 30 vanish', () => {
    const d = dunyaKur([platform(100, 300, 400), engel(129, 280, 330, 390)], TABAN, EN);
    const ust = d.yuzeyler.filter((y) => y.y === 400);
    // 100..129 is 29 wide and gone; 280..300 is 20 wide and gone
    expect(ust).toEqual([]);
    const d2 = dunyaKur([platform(100, 300, 400), engel(130, 200, 330, 390)], TABAN, EN);
    expect(d2.yuzeyler.filter((y) => y.y === 400).map((y) => [y.sol, y.sag])).toEqual([[100, 130], [200, 300]]);
    // an obstacle whose bottom is more than the crouched height above does not cut
    const d3 = dunyaKur([platform(100, 300, 400), engel(130, 200, 200, 303)], TABAN, EN);
    expect(d3.yuzeyler.filter((y) => y.y === 400)).toHaveLength(1);
  });

  test('ground height takes the highest surface the feet reach', () => {
    const d = dunyaKur([engel(100, 200, 560, 600), platform(150, 400, 500)], TABAN, EN);
    expect(zeminYuksekligi(d.yuzeyler, 120, TABAN, 600, 46)).toBe(560);
    expect(zeminYuksekligi(d.yuzeyler, 120, TABAN, 600, 0)).toBe(600);
    // a pass-through platform is reached only from 8 units below its line
    expect(zeminYuksekligi(d.yuzeyler, 300, TABAN, 509, 46)).toBe(600);
    expect(zeminYuksekligi(d.yuzeyler, 300, TABAN, 508, 46)).toBe(500);
    expect(zeminYuksekligi(d.yuzeyler, 300, TABAN, 480, 0)).toBe(500);
  });

  test('headroom: free, crouched only, blocked', () => {
    const d = dunyaKur([engel(200, 300, 460, 470), engel(400, 500, 540, 560)], TABAN, EN);
    expect(ayakBasilir(d, 100, TABAN)).toBe(false);
    expect(ayakBasilir(d, 250, TABAN)).toBe(true);
    expect(ayakBasilir(d, 450, TABAN)).toBeNull();
  });
});

describe('path finding', () => {
  // floor, a step at 560, a platform at 480 reached by a jump from the step, and a far shelf
  const d = dunyaKur([engel(100, 200, 560, 600), engel(260, 420, 480, 500), engel(700, 900, 300, 320)], TABAN, EN);
  const graf = gecisGrafi(d);
  const yuzey = (y: number, sol?: number) => d.yuzeyler.findIndex((s) => s.y === y && (sol === undefined || s.sol === sol));

  test('same inputs give the same path; a path ends on the target at the asked x', () => {
    const a = yolBul(d, graf, yuzey(TABAN), 20, yuzey(480), 300);
    expect(a).toEqual(yolBul(d, graf, yuzey(TABAN), 20, yuzey(480), 300));
    expect(a![0].yuzey).toBe(yuzey(TABAN));
    expect(a!.at(-1)).toEqual({ yuzey: yuzey(480), x: 300 });
    expect(a!.slice(0, -1).every((s) => s.gecis)).toBe(true);
  });

  test('the cheaper way wins: step up then jump, not a climb', () => {
    const a = yolBul(d, graf, yuzey(TABAN), 20, yuzey(480), 300)!;
    expect(a.map((s) => s.gecis?.tur ?? '.')).toEqual(['basamak', 'atlama', '.']);
  });

  test('the same surface is a one-step path; an unreachable one is none', () => {
    expect(yolBul(d, graf, yuzey(TABAN), 20, yuzey(TABAN), 500)).toEqual([{ yuzey: yuzey(TABAN), x: 500 }]);
    // 800 above the floor: beyond any climb
    const kopuk = dunyaKur([engel(500, 700, -200, -190)], TABAN, EN);
    expect(yolBul(kopuk, gecisGrafi(kopuk), 0, 20, kopuk.yuzeyler.findIndex((s) => s.y === -200), 600)).toBeNull();
  });

  test('going to a point picks the nearest reachable surface', () => {
    const a = noktayaYol(d, graf, yuzey(TABAN), 20, 320, 470)!;
    expect(a.at(-1)).toEqual({ yuzey: yuzey(480), x: 320 });
  });

  test('fleeing prefers places far from the pointer, and hiding places', () => {
    // under the table only a crouched body fits: worth 160
    const saklanma = dunyaKur([engel(600, 700, 460, 500)], TABAN, 800);
    expect(ayakBasilir(saklanma, 650, TABAN)).toBe(true);
    expect(kacisYolu(saklanma, gecisGrafi(saklanma), 0, 400, 400)!.at(-1)!.x).toBe(650);
    // a pointer over there sends it to the far floor end instead
    expect(kacisYolu(saklanma, gecisGrafi(saklanma), 0, 400, 650)!.at(-1)!.x).toBe(30);
  });
});
