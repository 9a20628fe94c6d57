// A direct call in Chromium against a real quvana-sunucu, two people in two pages: one calls
// from the conversation, the other's page rings with the incoming-call card and answers, and
// both end up in the call's room; hanging up leaves one completed call-log line.
import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 300_000;
const rig = ekranSuitesi({ tarayiciArgumanlari: ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream', '--autoplay-policy=no-user-gesture-required'] }, SURE);

const KABUK = { 'plugin:window|is_maximized': false, baslatici_gorunumu_yaz: null, update_tray_menu: null, update_global_shortcuts: null };

const sohbetiAc = async (s: Page, es: string) => {
  await s.locator('nav[aria-label="Topluluklar"]').getByRole('button', { name: 'Arkadaşlar' }).click();
  await s.locator(`[data-dm="${es}"]`).click();
};

rigTesti('a call rings the other page, is answered there and puts both in the call room', async () => {
  const A = await hesapAc(rig, 'arama-a@quvana.test', { username: 'ayse', fullName: 'Ayşe Yılmaz', instrument: 'Keman' });
  const B = await hesapAc(rig, 'arama-b@quvana.test', { username: 'bora', fullName: 'Bora Demir', instrument: 'Bas' });
  const oda = [A.uid, B.uid].sort().join('_');
  await A.a.db.ref(`recent_dms/${A.uid}/${B.uid}`).set(Date.now());
  await B.a.db.ref(`recent_dms/${B.uid}/${A.uid}`).set(Date.now());

  const sa = await anaEkranOlarak(rig, 'arama-a@quvana.test', { kabuk: KABUK, genislik: 1280, yukseklik: 760 });
  const sb = await anaEkranOlarak(rig, 'arama-b@quvana.test', { kabuk: KABUK, genislik: 1280, yukseklik: 760 });
  await sohbetiAc(sa, B.uid);
  await sa.locator('[data-arama-baslat]').click();
  await sa.locator('[data-arama-gorunumu="outgoing"]').waitFor({ timeout: 30_000 });
  await sa.getByText('Karşı tarafın cevabı bekleniyor…').waitFor();
  await sa.locator('[data-arama-cipi="outgoing"]').getByText('Arıyor').waitFor();

  // the callee's page opens the caller's conversation on the call tab and rings
  const kart = sb.locator('[data-arama-gorunumu="incoming"]');
  await kart.waitFor({ timeout: 30_000 });
  await kart.getByRole('heading', { name: 'Ayşe Yılmaz' }).waitFor();
  await kart.getByText('Ayşe Yılmaz seni sesli aramaya davet ediyor').waitFor();
  await kart.getByText('Gelen sesli arama').waitFor();
  await sb.locator('[data-arama-cipi="incoming"]').waitFor();
  await ekranGoruntusu(sb, 'gelen-arama');

  await kart.locator('[data-arama-cevapla]').click();
  for (const s of [sa, sb]) await s.locator('[data-arama-gorunumu="connected"]').waitFor({ timeout: 60_000 });
  await expect
    .poll(async () => Object.keys(((await A.a.db.ref(`rooms/${oda}/ses_hesaplari`).get()).val() as object | null) ?? {}).sort(), { timeout: 60_000 })
    .toEqual([A.uid, B.uid].sort());
  await expect.poll(async () => ((await A.a.db.ref(`calls/${oda}/status`).get()).val()), { timeout: 30_000 }).toBe('connected');
  await sb.locator('[data-arama-cipi="connected"]').getByText(/^\d\d:\d\d$/).waitFor();
  await ekranGoruntusu(sb, 'arama-bagli');

  await sa.locator('[data-arama-kapat]').click();
  await sb.getByText('Arama sonlandırıldı.').waitFor({ timeout: 30_000 });
  await expect.poll(async () => (await A.a.db.ref(`calls/${oda}`).get()).val(), { timeout: 30_000 }).toBeNull();
  const kayitlar = async () =>
    Object.values(((await B.a.db.ref(`dms/${oda}/messages`).get()).val() as Record<string, { type?: string; content?: string }> | null) ?? {})
      .filter((m) => m.type === 'call_log')
      .map((m) => m.content);
  await expect.poll(kayitlar, { timeout: 30_000 }).toHaveLength(1);
  expect((await kayitlar())[0]).toMatch(/^Ayşe Yılmaz bir arama başlattı, .* sürdü\.$/);
}, SURE);
