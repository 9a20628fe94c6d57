// The shared metronome in two Chromium pages against a real quvana-sunucu: one starts it,
// the other retimes it, and both place every click at the same moment of the one machine
// clock, within what their own clock samples can tell apart.
import { expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import { sunucuVar } from './arka_sunucu';

const SURE = 180_000;

interface Tik {
  no: number;
  olcudeki: number;
  sunucu: number;
  yerel: number;
}

const tikler = async (s: Page): Promise<Tik[]> => JSON.parse((await s.locator('[data-metronom]').getAttribute('data-tikler')) ?? '[]');
const belirsizlik = async (s: Page): Promise<number> => Number(await s.locator('[data-metronom]').getAttribute('data-belirsizlik'));

// Both pages own clock samples, then clicks with common beats.
async function ortakTikler(a: Page, b: Page, kosul: (t: Tik) => boolean): Promise<[Tik, Tik][]> {
  for (let i = 0; i < 300; i++) {
    const [ta, tb] = [await tikler(a), await tikler(b)];
    const ortak = ta.filter(kosul).flatMap((x) => {
      const y = tb.find((t) => t.no === x.no && t.sunucu === x.sunucu);
      return y ? [[x, y] as [Tik, Tik]] : [];
    });
    if (ortak.length >= 3) return ortak;
    await a.waitForTimeout(100);
  }
  throw new Error('iki sayfada ortak tik yok');
}

async function ac(): Promise<Page> {
  const s = await rig.ac('metronom');
  await s.locator('[data-metronom]:not([data-belirsizlik=""])').waitFor({ timeout: 60_000 });
  const sesiAc = s.locator('[data-sesi-ac]');
  if (await sesiAc.isVisible()) await sesiAc.click();
  return s;
}

const rig = ekranSuitesi({ tarayiciArgumanlari: ['--autoplay-policy=no-user-gesture-required'] }, SURE, sunucuVar);

test.skipIf(!sunucuVar)(
  'two pages click on the same server-time grid; a tempo change by the other user carries to both',
  async () => {
    const [a, b] = [await ac(), await ac()];
    await a.getByRole('button', { name: 'Herkes için başlat' }).click();
    await a.getByText('Çalıyor · Sen ayarladı').waitFor();
    await b.getByText('Çalıyor · Biri ayarladı').waitFor();

    // Each page's offset lies within its round trip of the true one, and both pages share
    // this machine's clock: the same beat is due at local times no further apart than that.
    const esle = async (kosul: (t: Tik) => boolean) => {
      const ortak = await ortakTikler(a, b, kosul);
      const sinir = (await belirsizlik(a)) + (await belirsizlik(b)) + 2;
      for (const [x, y] of ortak) expect(Math.abs(x.yerel - y.yerel)).toBeLessThanOrEqual(sinir);
      return ortak;
    };
    const ilk = await esle(() => true);
    expect(ilk.map(([x]) => x.sunucu).every((t, i, l) => i === 0 || t - l[i - 1] === 500 * (ilk[i][0].no - ilk[i - 1][0].no))).toBe(true);

    // The second user sets 90 bpm: both pages follow the new grid.
    const alan = b.getByLabel('Tempo (BPM)');
    await alan.fill('90');
    await alan.press('Enter');
    await a.locator('[aria-label="Tempo (BPM)"][value="90"]').waitFor();
    const sonra = await esle((t) => t.sunucu > Math.max(...ilk.map(([x]) => x.sunucu)) + 1000);
    const [[x0], [x1]] = sonra;
    expect((x1.sunucu - x0.sunucu) / (x1.no - x0.no)).toBeCloseTo(60_000 / 90, 2);

    await ekranGoruntusu(a, 'metronom');
    await a.getByRole('button', { name: 'Herkes için durdur' }).click();
    await b.getByText('Odadaki herkes aynı ızgarada duyar').waitFor();
  },
  SURE,
);
