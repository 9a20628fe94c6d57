// The table games' two-player previews in Chromium, served by a real quvana-sunucu: two tables
// joined by the in-memory table channel (120 ms late). Two players play a game of billiards to
// the end with the pointer, both tables agreeing on every ball after every shot; at table
// football the guest mirrors the host's rods and score and its kicks reach the host. Screenshots
// of each game alone and of both two-player tables.
import { expect } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { KOKEN, ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { enIyiAtis } from './bilardo_nisan';
import { konumlariOku } from '../../src/sahne/oyunlar/bilardoFizik';
import { birim, piksel, TUVAL_EN } from '../../src/sahne/oyunlar/bilardoCiz';

const SURE = 900_000;
const rig = ekranSuitesi({}, 240_000);

async function ac(arama: string): Promise<Page> {
  const sayfa = await rig.ac('https-uyarisi', { genislik: 1300, yukseklik: 760 });
  const hatalar: string[] = [];
  sayfa.on('pageerror', (e) => hatalar.push(String(e)));
  await sayfa.goto(`${KOKEN}/?mekan&oyun=${arama}`);
  await sayfa.locator('[data-oyun-katmani]').first().waitFor({ timeout: 60_000 });
  expect(hatalar).toEqual([]);
  return sayfa;
}

const ozet = (l: Locator) => l.getAttribute('data-bilardo-ozet').then((v) => v ?? '');

// Aims with the pointer from the cue ball and holds for the power wanted.
async function vur(sayfa: Page, masa: Locator, toplar: NonNullable<ReturnType<typeof konumlariOku>>) {
  const { aci, guc } = enIyiAtis(toplar);
  const beyaz = toplar[0];
  const kutu = (await masa.locator('canvas').boundingBox())!;
  const olcek = kutu.width / TUVAL_EN;
  // the farthest point along the aim still on the cloth
  let x = 0;
  let y = 0;
  for (const d of [40, 20, 8, 3]) {
    x = beyaz.x + Math.cos(aci) * d;
    y = beyaz.y + Math.sin(aci) * d;
    if (x > -10 && x < 264 && y > -10 && y < 137) break;
  }
  const px = kutu.x + piksel(x) * olcek;
  const py = kutu.y + piksel(y) * olcek;
  expect(Math.hypot(birim(piksel(x)) - beyaz.x, birim(piksel(y)) - beyaz.y)).toBeGreaterThan(1);
  await sayfa.mouse.move(px, py);
  await sayfa.mouse.down();
  await sayfa.waitForTimeout(guc * 1300);
  await sayfa.mouse.up();
}

rigTesti(
  'two players play billiards to the end; both tables agree after every shot',
  async () => {
    const sayfa = await ac('bilardo2');
    const masalar = sayfa.locator('[data-bilardo]');
    await expect.poll(() => masalar.count()).toBe(2);
    const [a, b] = [masalar.nth(0), masalar.nth(1)];
    await sayfa.getByText('Burak ile maç başladı.').waitFor({ timeout: 10_000 });
    await sayfa.getByText('Ayşe ile maç başladı.').waitFor({ timeout: 10_000 });
    await ekranGoruntusu(sayfa, 'bilardo-ikili-acilis');
    // the first to sit breaks
    await expect.poll(() => a.getAttribute('data-sira-bende'), { timeout: 10_000 }).toBe('1');
    expect(await b.getAttribute('data-sira-bende')).toBe('0');
    let atislar = 0;
    const son = Date.now() + SURE - 60_000;
    while ((await a.getAttribute('data-bitti')) !== '1' && Date.now() < son) {
      await expect.poll(async () => (await a.getAttribute('data-sira-bende')) === '1' || (await b.getAttribute('data-sira-bende')) === '1' || (await a.getAttribute('data-bitti')) === '1', { timeout: 30_000 }).toBe(true);
      if ((await a.getAttribute('data-bitti')) === '1') break;
      // both tables at rest on the same message before the next shot
      await expect.poll(async () => (await ozet(a)) === (await ozet(b)), { timeout: 5_000 }).toBe(true);
      const atan = (await a.getAttribute('data-sira-bende')) === '1' ? a : b;
      const toplar = konumlariOku((await ozet(atan)).split('|')[0])!;
      const sira = async (l: Locator) => Number((await ozet(l)).split('|')[1]);
      const s0 = await sira(a);
      await vur(sayfa, atan, toplar);
      atislar++;
      if (atislar === 2) await ekranGoruntusu(sayfa, 'bilardo-ikili');
      // the shot and then the shooter's verdict reach both tables
      await expect.poll(async () => Math.min(await sira(a), await sira(b)), { timeout: 30_000 }).toBeGreaterThanOrEqual(s0 + 2);
    }
    await expect.poll(() => b.getAttribute('data-bitti'), { timeout: 10_000 }).toBe('1');
    const [oa, ob] = [await ozet(a), await ozet(b)];
    expect(ob).toBe(oa);
    // only the cue ball is left; the scores add up to the fifteen balls
    const [konumlar, , skor] = oa.split('|');
    expect(konumlar.split(';')).toHaveLength(1);
    expect(skor.split('-').map(Number).reduce((x, y) => x + y)).toBe(15);
    await expect(a.locator('[data-son]').textContent()).resolves.toContain('Yeni maç için ikiniz de masadan kalkıp yeniden oturun.');
    console.log(`bilardo: ${atislar} vuruş, skor ${skor}`);
    await ekranGoruntusu(sayfa, 'bilardo-ikili-son');
    await sayfa.close();
  },
  SURE,
);

rigTesti(
  'table football: the guest mirrors the host over the link and its kicks reach the host',
  async () => {
    const sayfa = await ac('langirt2');
    const masalar = sayfa.locator('[data-langirt]');
    await expect.poll(() => masalar.count()).toBe(2);
    const [ev, misafir] = [masalar.nth(0), masalar.nth(1)];
    await expect.poll(() => ev.getAttribute('data-rol')).toBe('ev');
    await expect.poll(() => misafir.getAttribute('data-rol')).toBe('misafir');
    const kaydir = async (masa: Locator, oran: number) => {
      const k = (await masa.locator('canvas').boundingBox())!;
      await sayfa.mouse.move(k.x + k.width / 2, k.y + k.height * oran);
    };
    // Each rests its pointer at another height; once the rods stop, both tables show the same.
    for (const [x, y] of [[0.2, 0.8], [0.7, 0.35]]) {
      await kaydir(ev, x);
      await kaydir(misafir, y);
      await sayfa.waitForTimeout(700);
      const oku = async (l: Locator) => ((await l.getAttribute('data-langirt-ozet')) ?? '').split('|');
      await expect
        .poll(async () => {
          const [[sa, ca], [sb, cb]] = [await oku(ev), await oku(misafir)];
          const fark = Math.max(...ca.split(',').map((v, i) => Math.abs(Number(v) - Number(cb.split(',')[i]))));
          return sa === sb && fark < 0.25;
        }, { timeout: 5_000 })
        .toBe(true);
    }
    await ekranGoruntusu(sayfa, 'langirt-ikili');
    // a click on the guest's table is a kick the host honours once
    const once = Number(await ev.getAttribute('data-misafir-vurusu'));
    await misafir.locator('canvas').click();
    await expect.poll(async () => Number(await ev.getAttribute('data-misafir-vurusu')), { timeout: 5_000 }).toBe(once + 1);
    await sayfa.waitForTimeout(500);
    expect(Number(await ev.getAttribute('data-misafir-vurusu'))).toBe(once + 1);
    await sayfa.close();
  },
  SURE,
);

rigTesti(
  'each game alone: billiards racked, table football after a level, note rain running',
  async () => {
    const bilardo = await ac('bilardo');
    await bilardo.getByText('Bilardo · Masayı Temizle').waitFor();
    await bilardo.getByText('Rekor –').waitFor();
    await ekranGoruntusu(bilardo, 'bilardo');
    await bilardo.close();
    const langirt = await ac('langirt');
    await langirt.getByText('Zorluk seç · ilk 5 gol kazanır').waitFor();
    await langirt.getByRole('button', { name: 'Orta' }).click();
    await langirt.getByText('Bilgisayar (Orta)').waitFor();
    await langirt.waitForTimeout(1500);
    await ekranGoruntusu(langirt, 'langirt');
    await langirt.close();
    const nota = await ac('arcade');
    await nota.getByRole('button', { name: 'Başla' }).click();
    await nota.locator('[data-nota-yagmuru="oynuyor"]').waitFor();
    await nota.waitForTimeout(4000);
    await ekranGoruntusu(nota, 'nota-yagmuru');
    await nota.close();
  },
  SURE,
);
