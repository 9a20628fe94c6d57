import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Browser } from 'playwright-core';
import { statikSunucu, tarayiciAc } from './rig';

let tarayici: Browser;
let sunucu: Awaited<ReturnType<typeof statikSunucu>>;

beforeAll(async () => {
  tarayici = await tarayiciAc();
  sunucu = await statikSunucu();
});
afterAll(async () => {
  await tarayici?.close();
  await sunucu?.kapat();
});

test('the built page renders in Chromium', async () => {
  const sayfa = await tarayici.newPage();
  await sayfa.goto(sunucu.adres + '/');
  await expect(sayfa.locator('h1').textContent()).resolves.toBe('Quvana Studio');
  await sayfa.close();
});
