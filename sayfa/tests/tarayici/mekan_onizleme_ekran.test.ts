// The venue preview (?mekan) in Chromium under a frozen clock: every venue draws a lit, non-blank
// picture; the same frame drawn twice is the same to the byte; an unknown venue shows the bar;
// K and P each fire one confetti and one pyro burst; the ghost stage meets its local writer.
// Screenshots of every venue with the house lights up and under a show, to look at; small
// goldens of both, compared within one Chromium major.
import { describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { KOKEN, ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import { altinlaKarsilastir } from './mekan_altinlari';

const MEKANLAR = ['bar', 'kulup', 'salon', 'arena', 'kamp', 'karaoke'];
// Rainbow and purple mixed, moving heads, house at 20, wave chase, haze 45, a fan of lasers.
const SOV = '1.6.100.1.0.1.20.3.1.2.50.2.120.90.45.0.60.255.0.1.4.0.0';
const T0 = Date.UTC(2026, 0, 5, 21, 0, 0);
// An open patch of the bar's floor on the preview canvas, and its colour there.
const ZEMIN_NOKTASI = [368, 360] as const;
const ZEMIN_RENGI = [58, 36, 27];

type Ac = () => Promise<Page>;

// Each view in a browser context of its own: the fake clock belongs to the context.
async function ac(yeni: Ac, arama: string): Promise<Page> {
  const sayfa = await yeni();
  const hatalar: string[] = [];
  sayfa.on('pageerror', (e) => hatalar.push(String(e)));
  await sayfa.clock.install({ time: T0 });
  await sayfa.goto(`${KOKEN}/?mekan&${arama}`);
  await sayfa.locator('canvas[data-mekan][data-kare]').waitFor({ timeout: 60_000 });
  // Frozen a minute in: later than the slowest load on a busy machine, which the clock runs through.
  await sayfa.clock.pauseAt(T0 + 60_000);
  expect(hatalar).toEqual([]);
  return sayfa;
}

// Redraws at the frozen time and returns a digest of the canvas and a few statistics.
async function yenidenCiz(sayfa: Page): Promise<{ ozet: string; renkler: number; karanlik: number }> {
  return sayfa.evaluate(async () => {
    const c = document.querySelector('canvas[data-mekan]') as HTMLCanvasElement;
    const once = Number(c.dataset.kare);
    window.dispatchEvent(new Event('resize'));
    if (Number(c.dataset.kare) <= once) throw new Error('no redraw');
    const v = c.getContext('2d')!.getImageData(0, 0, c.width, c.height).data;
    let h = 2166136261;
    const renkler = new Set<number>();
    let karanlik = 0;
    for (let i = 0; i < v.length; i += 4) {
      h = Math.imul(h ^ v[i] ^ (v[i + 1] << 8) ^ (v[i + 2] << 16), 16777619);
      if (i % 64 === 0) renkler.add((v[i] << 16) | (v[i + 1] << 8) | v[i + 2]);
      if (v[i] + v[i + 1] + v[i + 2] < 30) karanlik++;
    }
    return { ozet: (h >>> 0).toString(16) + ':' + v.length, renkler: renkler.size, karanlik: karanlik / (v.length / 4) };
  });
}

describe.skipIf(!rigVar)('venue preview', () => {
  const rig = ekranSuitesi({}, 600_000);
  const ilk: Ac = () => rig.ac('https-uyarisi', { genislik: 1280, yukseklik: 800 });

  test.each(MEKANLAR)('%s draws, the same frame twice alike, under two light states', async (id) => {
    for (const [ad, arama] of [['genel', `genel=${id}`], ['sov', `isik=${SOV}&genel=${id}&gizle`]]) {
      const sayfa = await ac(ilk, arama);
      expect(await sayfa.locator('canvas').getAttribute('data-mekan')).toBe(id);
      // The live stage capture refreshes every third frame: after three draws it shows this time.
      for (let i = 0; i < 3; i++) await yenidenCiz(sayfa);
      const a = await yenidenCiz(sayfa);
      const b = await yenidenCiz(sayfa);
      expect(b.ozet, `${id} ${ad}`).toBe(a.ozet);
      expect(a.renkler, `${id} ${ad}`).toBeGreaterThan(200);
      expect(a.karanlik, `${id} ${ad}`).toBeLessThan(0.7);
      await ekranGoruntusu(sayfa, `mekan-${id}-${ad}`);
      const altin = await altinlaKarsilastir(sayfa, 'canvas[data-mekan]', `${id}-${ad}`);
      if (altin.tur === 'karsilastirildi') expect(altin.farkli, `${id} ${ad} against its golden`).toBeLessThan(0.005);
      else console.log(altin.neden);
      await sayfa.close();
    }
  }, 180_000);

  test('an unknown venue shows the bar', async () => {
    const sayfa = await ac(ilk, 'genel=yok-boyle');
    expect(await sayfa.locator('canvas').getAttribute('data-mekan')).toBe('bar');
    await sayfa.close();
  }, 60_000);

  test('K and P each fire once on the concert stage', async () => {
    const sayfa = await ac(ilk, `isik=1.0.100.1.0.0.100&genel=salon&gizle`);
    const once = await yenidenCiz(sayfa);
    await sayfa.keyboard.press('k');
    await sayfa.keyboard.press('p');
    const kok = sayfa.locator('[data-konfeti]');
    await sayfa.locator('[data-konfeti="1"][data-pyro="1"]').waitFor({ state: 'attached', timeout: 10_000 });
    await yenidenCiz(sayfa); // the frame that sees the change starts both effects
    await sayfa.clock.runFor(300);
    const sonra = await yenidenCiz(sayfa);
    expect(sonra.ozet).not.toBe(once.ozet);
    await ekranGoruntusu(sayfa, 'mekan-salon-konfeti-pyro');
    // A held key repeats; the counters do not.
    await sayfa.keyboard.down('k');
    await sayfa.keyboard.down('k');
    await sayfa.keyboard.up('k');
    await sayfa.locator('[data-konfeti="2"]').waitFor({ state: 'attached', timeout: 10_000 });
    expect(await kok.getAttribute('data-pyro')).toBe('1');
  }, 120_000);

  test('a known floor pixel: the bar\'s boards under the house lights', async () => {
    const sayfa = await ac(ilk, 'genel=bar');
    await yenidenCiz(sayfa);
    const renk = await sayfa.evaluate(([x, y]) => {
      const c = document.querySelector('canvas[data-mekan]') as HTMLCanvasElement;
      return [...c.getContext('2d')!.getImageData(x, y, 1, 1).data.slice(0, 3)];
    }, ZEMIN_NOKTASI);
    ZEMIN_RENGI.forEach((v, i) => expect(Math.abs(renk[i] - v), `channel ${i} of ${renk}`).toBeLessThanOrEqual(3));
    await sayfa.close();
  }, 60_000);

  test('the ghost stage walks the club with the room and two more ghosts', async () => {
    const sayfa = await ilk();
    const hatalar: string[] = [];
    sayfa.on('pageerror', (e) => hatalar.push(String(e)));
    await sayfa.goto(`${KOKEN}/?mekan&hayalet&genel=arena`);
    const tuval = sayfa.locator('canvas[data-mekan="kulup"]');
    await tuval.waitFor({ timeout: 60_000 });
    await expect.poll(() => sayfa.locator('[data-hayalet-ust]').textContent()).toBe('Hayaletsin: seni yalnızca diğer hayaletler görüyor · 3 hayalet');
    expect(await sayfa.getByText('WASD ya da oklarla gez · teker ile yakınlaş').count()).toBe(1);
    // No light state in the club: no warning.
    expect(await sayfa.locator('.qv-isik-uyarisi').count()).toBe(0);
    await sayfa.waitForTimeout(500);
    await ekranGoruntusu(sayfa, 'mekan-hayalet');
    const once = await tuval.screenshot();
    await sayfa.keyboard.down('w');
    await sayfa.waitForTimeout(600);
    await sayfa.keyboard.up('w');
    expect((await tuval.screenshot()).equals(once)).toBe(false);
    await sayfa.mouse.move(640, 400);
    await sayfa.mouse.wheel(0, 300);
    await sayfa.waitForTimeout(400);
    await ekranGoruntusu(sayfa, 'mekan-hayalet-uzak');
    expect(hatalar).toEqual([]);
    await sayfa.close();
  }, 120_000);
});
