// The stage room in Chromium against a real quvana-sunucu: two members of a concert channel open
// its "Sahne Odası" view, make their characters, see each other at the arena's entrance, walk past
// each other, and one sits on a bench, which the other sees. Then the owner starts a ticketed event
// from the top bar and takes the ticket, security and light roles; both rooms show the flashing-lights
// warning, and the light technician's panel opens from the top bar.
import { expect } from 'vitest';
import { resolve } from 'node:path';
import type { Page } from 'playwright-core';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { JAM_KABUK, jamOdasiAc } from './jam_odasi';

const SURE = 240_000;
const rig = ekranSuitesi({ mikrofonTonu: 440, sunucuSecenekleri: [`--kurallar=${resolve(__dirname, '../../../quvana-sunucu/kurallar.json')}`] }, SURE);

type Konum = { x: number; y: number };
const kendim = async (s: Page): Promise<Konum> => {
  const l = s.locator('li[data-oyuncu][data-ben]');
  return { x: Number(await l.getAttribute('data-x')), y: Number(await l.getAttribute('data-y')) };
};
const oteki = async (s: Page): Promise<Konum & { oturuyor: boolean }> => {
  const l = s.locator('li[data-oyuncu]:not([data-ben])');
  return { x: Number(await l.getAttribute('data-x')), y: Number(await l.getAttribute('data-y')), oturuyor: (await l.getAttribute('data-oturuyor')) === '1' };
};

async function yuru(s: Page, tus: string, ms: number) {
  await s.keyboard.down(tus);
  await s.waitForTimeout(ms);
  await s.keyboard.up(tus);
}

// Walks to a point one axis at a time, trying the other axis when stuck.
async function git(s: Page, hedef: Konum) {
  for (let i = 0; i < 80; i++) {
    const p = await kendim(s);
    const dx = hedef.x - p.x;
    const dy = hedef.y - p.y;
    if (Math.abs(dx) < 0.4 && Math.abs(dy) < 0.5) return;
    const yatay = Math.abs(dx) >= 0.4 && (i % 6 < 4 || Math.abs(dy) < 0.5);
    await yuru(s, yatay ? (dx > 0 ? 'd' : 'a') : dy > 0 ? 's' : 'w', Math.min(400, 120 + 250 * Math.abs(yatay ? dx : dy)));
    await s.waitForTimeout(280);
  }
  throw new Error(`hedefe varilamadi: ${JSON.stringify(await kendim(s))}`);
}

rigTesti(
  'two members walk the arena, cross, and one sits down where the other sees it',
  async () => {
    const topluluk = `so${Date.now().toString(36)}`;
    const kanal = `${topluluk}-konser`;
    const { A, B, sayfalar } = await jamOdasiAc(rig, {
      emailler: ['sahne-a@quvana.test', 'sahne-b@quvana.test'],
      topluluk: { id: topluluk, name: 'Sahne Grubu', shortName: 'SAH' },
      kanal: { id: kanal, name: 'Arena', konser: true },
      ekran: { kabuk: JAM_KABUK, genislik: 1360, yukseklik: 860 },
      hazir: '[data-gorunum="sahne"]:not([disabled])',
    });
    const [sa, sb] = sayfalar;
    for (const s of sayfalar) {
      await s.locator('[data-gorunum="sahne"]').click();
      await s.locator('[data-sahne-odasi="arena"]').waitFor({ timeout: 60_000 });
      // a first visit asks for a character
      await s.getByRole('dialog', { name: 'Karakterini Oluştur' }).getByRole('button', { name: 'Sonraki Saç' }).click();
      await s.getByRole('button', { name: 'Kaydet ve Gir' }).click();
    }
    await ekranGoruntusu(sa, 'sahne-odasi-ust-cubuk');
    // both stand at the entrance and each sees the other there
    for (const s of sayfalar) await s.locator('li[data-oyuncu]:not([data-ben])').waitFor({ state: 'attached', timeout: 30_000 });
    const bas = await kendim(sa);
    await expect.poll(async () => Math.abs((await oteki(sb)).x - bas.x), { timeout: 15_000 }).toBeLessThan(0.5);
    expect(await sa.locator('[data-bolum-adi]').textContent()).not.toBe('—');

    // the letter keys walk; the room chat beside the scene does not take them
    for (const s of sayfalar) await s.locator('[data-sahne-odasi] canvas').first().click({ position: { x: 5, y: 5 } });
    // A walks right and B left; then they cross
    await Promise.all([yuru(sa, 'd', 900), yuru(sb, 'a', 900)]);
    await expect.poll(async () => (await oteki(sa)).x < (await kendim(sa)).x - 2, { timeout: 10_000 }).toBe(true);
    await Promise.all([yuru(sa, 'a', 2600), yuru(sb, 'd', 2600)]);
    await expect.poll(async () => (await oteki(sa)).x > (await kendim(sa)).x + 2, { timeout: 10_000 }).toBe(true);
    await expect.poll(async () => Math.abs((await oteki(sb)).x - (await kendim(sa)).x), { timeout: 10_000 }).toBeLessThan(0.5);

    // B walks to a bench beside the entrance and sits with E; A sees them seated
    await git(sb, { x: 23.2, y: 81.8 });
    // the last steps towards the bench in short taps until the hint offers the seat
    const otur = sb.locator('[data-ipucu]').filter({ hasText: 'Otur' });
    for (let i = 0; i < 12 && !(await otur.count()); i++) {
      await yuru(sb, 'w', 50);
      await sb.waitForTimeout(200);
    }
    await otur.waitFor({ timeout: 5_000 });
    await sb.keyboard.press('e');
    await sb.locator('[data-ipucu]').filter({ hasText: 'Kalk' }).waitFor({ timeout: 5_000 });
    await expect.poll(async () => (await oteki(sa)).oturuyor, { timeout: 10_000 }).toBe(true);
    // a seat inside the bench keeps its player
    await sb.waitForTimeout(500);
    expect((await kendim(sb)).x).toBeCloseTo(23.2, 0);

    // a line said shows in the other page's bubble list too
    await sa.locator('[data-sohbet-girdisi]').fill('merhaba arena');
    await sa.keyboard.press('Enter');
    await expect.poll(() => sb.locator('li[data-oyuncu]:not([data-ben])').getAttribute('data-balon'), { timeout: 5_000 }).toBe('merhaba arena');
    await ekranGoruntusu(sa, 'sahne-odasi');
    await ekranGoruntusu(sb, 'sahne-odasi-oturan');

    // the owner opens the event panel from the top bar: a ticketed event, with the ticket and security roles
    await sa.locator('[data-ust-dugme="etkinlik"] button').click();
    const panel = sa.locator('[data-etkinlik-paneli]');
    await panel.getByRole('button', { name: 'Etkinliği Başlat' }).click();
    await panel.getByText('Etkinlik Sürüyor').waitFor({ timeout: 15_000 });
    // the flashing-lights warning shows for a few seconds in both rooms of the concert channel
    for (const s of sayfalar) await s.locator('.qv-isik-uyarisi').waitFor({ timeout: 6_000 });
    await ekranGoruntusu(sb, 'sahne-odasi-isik-uyarisi');
    const biletli = panel.getByRole('checkbox', { name: /Biletli Giriş/ });
    await biletli.click();
    await expect.poll(() => biletli.isChecked(), { timeout: 10_000 }).toBe(true);
    const benSatiri = panel.locator(`[data-ekip-kisi="${A.uid}"]`);
    for (const rol of ['Bilet', 'Güvenlik', 'Işık']) {
      await benSatiri.getByRole('button', { name: rol, exact: true }).click();
      await expect.poll(() => benSatiri.getByRole('button', { name: rol, exact: true }).getAttribute('aria-pressed'), { timeout: 10_000 }).toBe('true');
    }
    await sa.locator('[data-acik-panel]').getByRole('button', { name: 'Kapat' }).click();

    // as the light technician A opens the light panel from the top bar and sets a colour
    await sa.locator('[data-ust-dugme="isik"]').click();
    const isik = sa.locator('[data-isik-paneli]');
    await isik.locator('fieldset:not([disabled])').waitFor({ timeout: 10_000 });
    await isik.getByRole('button', { name: 'Mavi' }).click();
    await expect.poll(() => isik.getByRole('button', { name: 'Mavi' }).getAttribute('aria-pressed'), { timeout: 5_000 }).toBe('true');
    await ekranGoruntusu(sa, 'sahne-odasi-isik-paneli');
    await sa.locator('[data-acik-panel]').getByRole('button', { name: 'Kapat' }).click();

    // the person card's actions are covered over the in-memory backend (kisiKarti.test.tsx)
    // and the rules refuse B giving themself a ticket
    await expect(B.a.belgeler.doc(`communities/${topluluk}/sahneEtkinligi/${kanal}`).update({ biletler: [B.uid] })).rejects.toBeTruthy();
  },
  SURE,
);
