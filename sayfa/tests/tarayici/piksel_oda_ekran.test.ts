// The pixel room preview (?pixelroom) in Chromium: the tile atlas draws the lawn; without it the
// room falls back to a plain floor with one log line; the guitarist on stage is heard at full
// volume wherever one walks, the listener on the lawn fades with distance.
import { describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { KOKEN, ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

const UYARI = '>>> [oyun] karo atlasi yuklenemedi, duz zemine dusuluyor:';

async function ac(sayfa: Page, atlassiz: boolean): Promise<string[]> {
  const gunluk: string[] = [];
  sayfa.on('console', (m) => gunluk.push(m.text()));
  sayfa.on('pageerror', (e) => gunluk.push('HATA ' + String(e)));
  if (atlassiz) await sayfa.route('**/game/tiny-town.png', (r) => r.abort());
  await sayfa.goto(`${KOKEN}/?pixelroom`);
  await sayfa.locator('canvas[data-piksel-oda]').waitFor({ timeout: 60_000 });
  await expect.poll(() => sayfa.locator('[data-oda-durumu]').textContent(), { timeout: 20_000 }).not.toBe('Oda hazırlanıyor…');
  return gunluk;
}

// Room pixel (x, y) as RGB.
const piksel = (sayfa: Page, x: number, y: number) =>
  sayfa.evaluate(([x, y]) => {
    const c = document.querySelector('canvas[data-piksel-oda]') as HTMLCanvasElement;
    return [...c.getContext('2d')!.getImageData(x, y, 1, 1).data.slice(0, 3)];
  }, [x, y] as const);

const ses = async (sayfa: Page, id: string) => {
  const t = (await sayfa.locator(`[data-ses="${id}"]`).innerText()).replace(/\s+/g, ' ');
  const m = /ses (\d+)% denge (-?\d+\.\d\d)/.exec(t);
  if (!m) throw new Error(t);
  return { ses: Number(m[1]), denge: Number(m[2]) };
};

describe.skipIf(!rigVar)('pixel room preview', () => {
  const rig = ekranSuitesi({}, 600_000);
  const yeni = () => rig.ac('https-uyarisi', { genislik: 1100, yukseklik: 900 });

  test('the atlas draws the lawn; without it a plain floor and one log line', async () => {
    const tamam = await yeni();
    const g1 = await ac(tamam, false);
    // A grass tile, not the plain floor.
    expect(await piksel(tamam, 20, 590)).not.toEqual([0x17, 0x18, 0x21]);
    expect(g1.filter((s) => s.startsWith(UYARI))).toEqual([]);
    await ekranGoruntusu(tamam, 'piksel-oda');
    await tamam.close();

    const duz = await yeni();
    const g2 = await ac(duz, true);
    expect(await piksel(duz, 20, 590)).toEqual([0x17, 0x18, 0x21]);
    expect(await piksel(duz, 48, 590)).not.toEqual([0x17, 0x18, 0x21]); // a faint grid line
    await duz.waitForTimeout(500);
    expect(g2.filter((s) => s.startsWith(UYARI))).toEqual([`${UYARI} /game/tiny-town.png`]);
    expect(g2.filter((s) => s.startsWith('HATA'))).toEqual([]);
    await ekranGoruntusu(duz, 'piksel-oda-duz-zemin');
    await duz.close();
  }, 120_000);

  test('the guitarist on stage stays at full volume while the listener fades with distance', async () => {
    const sayfa = await yeni();
    await ac(sayfa, false);
    // Own character at (480, 420), the listener at (250, 460): 233 px, gain about 0.72, panned hard left.
    await expect.poll(() => ses(sayfa, 'demo-dinleyici')).toEqual({ ses: 72, denge: -0.85 });
    expect(await ses(sayfa, 'demo-gitar')).toEqual({ ses: 100, denge: 0 });
    await sayfa.keyboard.down('d');
    await sayfa.waitForTimeout(1500);
    await sayfa.keyboard.up('d');
    await sayfa.waitForTimeout(300);
    const gitar = await ses(sayfa, 'demo-gitar');
    expect(gitar.ses).toBe(100);
    expect(gitar.denge).toBeLessThan(0); // now to the left, at 0.35 of the full pan at most
    expect(gitar.denge).toBeGreaterThanOrEqual(-0.3);
    expect((await ses(sayfa, 'demo-dinleyici')).ses).toBe(0);
    await ekranGoruntusu(sayfa, 'piksel-oda-yuruyus');
    await sayfa.close();
  }, 120_000);
});
