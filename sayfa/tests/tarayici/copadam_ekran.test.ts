// The companion's development page (?copadam) in Chromium: the platform scan leaves out hidden,
// transparent and covered elements; each fixed button sends the figure there and it ends up
// standing on that button; the gallery (?copadam=galeri) shows every pose, instrument, piece
// of clothing and corner item, for the screenshot to be looked at.
import { beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { KOKEN, ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

const OLCEK = 130 / 200;
interface Canli {
  x: number;
  y: number;
  durum: string;
  plan: boolean;
  dayanak: { sol: number; sag: number; y: number } | null;
  ragdoll: boolean;
}
type Hook = { copadamDenemesi: { canli(): Canli; kutular(): { sol: number; sag: number; ust: number; engel: boolean }[] } };

describe.skipIf(!rigVar)('companion figure page', () => {
  const rig = ekranSuitesi({}, 240_000);
  let sayfa: Page;
  const hatalar: string[] = [];
  beforeAll(async () => {
    sayfa = await rig.ac('https-uyarisi', { genislik: 1280, yukseklik: 800 });
    sayfa.on('pageerror', (e) => hatalar.push(String(e)));
    await sayfa.goto(`${KOKEN}/?copadam`);
    await sayfa.locator('svg[data-copadam]').waitFor({ state: 'attached', timeout: 30_000 });
    await sayfa.waitForFunction(() => 'copadamDenemesi' in window);
  }, 240_000);

  test('hidden, transparent and covered elements are no platforms', async () => {
    const kutular = await sayfa.evaluate(() => (window as unknown as Hook).copadamDenemesi.kutular());
    const ustler = kutular.map((k) => Math.round(k.ust * OLCEK));
    expect(ustler.sort((a, b) => a - b)).toEqual([300, 470, 560, 730]);
    expect(kutular.filter((k) => k.engel)).toHaveLength(1);
  });

  test.each([
    ['b', 730, 520, 720],
    ['a', 560, 180, 400],
    ['c', 470, 800, 1060],
    ['b', 730, 520, 720],
  ])('the button "%s" sends the figure onto it', async (ad, ust, sol, sag) => {
    await sayfa.locator(`[data-git="${ad}"]`).dispatchEvent('click');
    const son = await sayfa.waitForFunction(
      ([u, s, g, k]) => {
        const c = (window as unknown as Hook).copadamDenemesi.canli();
        const ustunde = !c.plan && !c.ragdoll && c.dayanak && Math.abs(c.dayanak.y * k - u) < 1 && (c.x + 60) * k >= s && (c.x + 60) * k <= g;
        return ustunde && ['durus', 'bakinma', 'gerinme', 'emote'].includes(c.durum) ? c : null;
      },
      [ust, sol, sag, OLCEK] as const,
      { polling: 'raf', timeout: 60_000 },
    );
    const c = (await son.jsonValue()) as Canli;
    expect(Math.abs(c.y * OLCEK - ust)).toBeLessThan(1);
    expect(hatalar).toEqual([]);
  }, 70_000);

  test('grabbed and thrown, it tumbles as a ragdoll and gets up again', async () => {
    const c = await sayfa.evaluate(() => (window as unknown as Hook).copadamDenemesi.canli());
    const x = (c.x + 60) * OLCEK;
    const y = (c.y - 70) * OLCEK;
    await sayfa.mouse.move(x, y);
    await sayfa.mouse.down();
    for (let i = 1; i <= 8; i++) {
      await sayfa.mouse.move(x - 30 * i, y - 25 * i);
      await sayfa.waitForTimeout(16);
    }
    expect((await sayfa.evaluate(() => (window as unknown as Hook).copadamDenemesi.canli())).durum).toBe('tutuldu');
    await sayfa.mouse.up();
    await sayfa.mouse.move(5, 5);
    await sayfa.waitForFunction(
      () => {
        const c = (window as unknown as Hook).copadamDenemesi.canli();
        return !c.ragdoll && ['durus', 'bakinma', 'gerinme', 'emote', 'yurume'].includes(c.durum);
      },
      undefined,
      { polling: 'raf', timeout: 30_000 },
    );
    expect(hatalar).toEqual([]);
  }, 40_000);

  test('the scene as it stands', async () => {
    await ekranGoruntusu(sayfa, 'copadam-sahne');
  });

  test('the gallery shows every pose, instrument, garment and corner item', async () => {
    await sayfa.setViewportSize({ width: 1280, height: 1240 });
    await sayfa.goto(`${KOKEN}/?copadam=galeri`);
    await sayfa.locator('[data-galeri="notr"]').waitFor({ timeout: 30_000 });
    // neutral and mirrored, 30 gestures, 6 held and 4 carried instruments plus one facing left,
    // 5 garments and all at once, 10 corner items
    expect(await sayfa.locator('[data-galeri]').count()).toBe(2 + 30 + 6 + 4 + 1 + 5 + 1 + 10);
    const bos = await sayfa.locator('[data-galeri] svg').evaluateAll((l) => l.filter((s) => !s.querySelector('path[d^="M"]')).length);
    expect(bos).toBe(0);
    await ekranGoruntusu(sayfa, 'copadam-galeri');
    expect(hatalar).toEqual([]);
  });
});
