// The profile's public parts in Chromium against quvana-sunucu: the web card published from the
// edit dialog and opened signed out, a name another account cannot take over; the voice card
// recorded from a fake microphone until its limit, uploaded and played back; a track added and
// removed; a concert badge listed and removed for good.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import type { Arka } from '../../src/arka';
import { kartBelgeYolu } from '../../src/ortak/uzak/kart';
import { ekranGoruntusu, ekranOlarak, hesapAc, KOKEN, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import { tonDosyasi } from './ses_kosumu';

const BEKLE = { timeout: 30_000 };
const EPOSTA = 'kartci@quvana.test';

describe.skipIf(!rigVar)('profile card, voice card, tracks and badges', () => {
  const rig = ekranSuitesi({ mikrofonTonu: 440 }, 240_000);
  let a: Arka;
  let uid: string;
  let b: Arka;
  let bUid: string;
  let sayfa: Page;
  const rozetId = 'r' + Date.now().toString(36) + 'abc';

  beforeAll(async () => {
    ({ a, uid } = await hesapAc(rig, EPOSTA, {
      username: 'kartci', fullName: 'Kart Ci', instrument: 'Gitar, Bas Gitar', bio: 'Gece çalarım.\nCaz.', profilEfekti: 'nabiz', isConfigured: true,
    }));
    ({ a: b, uid: bUid } = await hesapAc(rig, 'kartin-rakibi@quvana.test', { username: 'rakip', fullName: 'Rakip' }));
    await a.belgeler.doc(`users/${uid}/rozetler/${rozetId}`).set({
      ad: 'Gece Konseri', topluluk: 'Caz Kulübü', toplulukId: 't', kanal: 'k', tarih: Date.UTC(2026, 10, 3, 20), rol: 'muzisyen',
      muzisyenler: ['Kart Ci', 'Rakip'], mekan: 'Bodrum', kisi: 14,
    });
    sayfa = await ekranOlarak(rig, EPOSTA, 'profil', { yukseklik: 900 });
    await sayfa.locator('[data-profil-sekmesi]').waitFor(BEKLE);
  }, 240_000);
  afterAll(async () => {
    a?.kapat();
    b?.kapat();
  });

  const profil = async () => (await a.belgeler.doc(`users/${uid}`).get()).data() ?? {};

  test('the web card: published from the edit dialog, opened signed out, kept from another account', async () => {
    const ad = `kart.${Math.random().toString(36).slice(2, 8)}`;
    // a retry may find the dialog its first run left open
    if (await sayfa.locator('[data-profil-duzenleme]').count()) await sayfa.keyboard.press('Escape');
    await sayfa.locator('[data-profil-duzenleme]').waitFor({ state: 'detached', ...BEKLE });
    await sayfa.locator('[data-profil-sekmesi]').getByRole('button', { name: 'Profili Düzenle' }).click();
    const k = sayfa.locator('[data-web-karti]');
    await k.waitFor(BEKLE);
    const girdi = k.getByLabel('Kart Adı');
    await girdi.fill('Quvana Fan!');
    expect(await girdi.inputValue()).toBe('quvanafan');
    await k.getByText('Bu ad ayrılmış, başka bir ad seç.').waitFor(BEKLE);
    const yayinla = k.getByRole('button', { name: /^Kartı (Yayınla|Güncelle)$/ });
    expect(await yayinla.isDisabled()).toBe(true);

    await girdi.fill(ad);
    await k.getByRole('button', { name: 'Okyanus' }).click();
    await k.locator('[data-kart-baglanti="youtube"]').fill('http://youtube.com/@kartci');
    await yayinla.click();
    await k.getByText('YouTube bağlantısı geçerli değil (https://youtube.com/@…).').waitFor(BEKLE);
    await k.locator('[data-kart-baglanti="youtube"]').fill('https://www.youtube.com/@kartci');
    await k.locator('[data-kart-baglanti="site"]').fill('https://kartci.example/');
    await yayinla.click();
    await k.locator('[data-kart-adresi]').getByText(`/?kart=${encodeURIComponent(ad)}`).waitFor(BEKLE);
    await ekranGoruntusu(sayfa, 'profil-web-karti');
    const kayit = (await b.belgeler.doc(kartBelgeYolu(ad)).get()).data();
    expect(kayit).toMatchObject({
      uid, ad: 'Kart Ci', tema: 'okyanus', efekt: 'nabiz', enstrumanlar: ['Gitar', 'Bas Gitar'],
      baglantilar: { youtube: 'https://www.youtube.com/@kartci', site: 'https://kartci.example/' },
    });
    expect((await profil()).kartAdi).toBe(ad);
    // another account can neither take the name over nor remove the card
    await expect(b.belgeler.doc(kartBelgeYolu(ad)).set({ uid: bUid, ad: 'Sahte' })).rejects.toBeTruthy();
    await expect(b.belgeler.doc(kartBelgeYolu(ad)).delete()).rejects.toBeTruthy();
    await sayfa.keyboard.press('Escape');

    // light mode is off in these contexts: the page would start in it on this software renderer
    const hafifKapali = () => localStorage.setItem('quvana_hafif_mod_v2', 'kapali');
    const baglam = await rig.tarayici.newContext({ viewport: { width: 1100, height: 900 } });
    await baglam.addInitScript(hafifKapali);
    try {
      const p = await baglam.newPage();
      await p.goto(`${KOKEN}/?kart=${encodeURIComponent(ad)}`);
      const s = p.locator(`[data-kart-sayfasi="${ad}"]`);
      await s.waitFor(BEKLE);
      await expect.poll(() => p.title(), BEKLE).toBe('Kart Ci · Quvana');
      expect(await s.locator('h1').innerText()).toBe('Kart Ci');
      await s.getByText(`@${ad}`).waitFor(BEKLE);
      await expect.poll(() => s.locator('[data-kart-hype]').innerText(), BEKLE).toMatch(/^0\s*Hype$/);
      await s.getByText('Kıvılcım seviyesine 10 Hype').waitFor(BEKLE);
      await expect.poll(() => s.locator('[data-kart-bio]').innerText(), BEKLE).toBe('Gece çalarım.\nCaz.');
      const yt = s.locator('[data-kart-link="youtube"]');
      expect([await yt.getAttribute('href'), await yt.getAttribute('rel'), await yt.getAttribute('target')])
        .toEqual(['https://www.youtube.com/@kartci', 'noopener noreferrer nofollow', '_blank']);
      expect(await s.locator('[data-kart-link]').evaluateAll((l) => l.map((e) => e.getAttribute('data-kart-link')))).toEqual(['youtube', 'site']);
      await ekranGoruntusu(p, 'profil-karti-sayfasi');
      // a mouse over the page tilts the card
      const kartKutusu = s.locator('[data-kart]');
      const r = (await kartKutusu.boundingBox())!;
      await p.mouse.move(r.x + r.width * 0.9, r.y + r.height * 0.1);
      await expect.poll(() => kartKutusu.evaluate((e) => (e as HTMLElement).style.transform), BEKLE).toMatch(/^perspective\(900px\) rotateX\(2\.\d+deg\) rotateY\(3\.\d+deg\)$/);

      await p.goto(`${KOKEN}/?kart=yok-${Date.now().toString(36)}`);
      await p.getByText('Bu kart bulunamadı').waitFor(BEKLE);
      await expect.poll(() => p.title(), BEKLE).toBe('Kart Bulunamadı · Quvana');
    } finally {
      await baglam.close();
    }

    // with reduced motion the bio shows whole at once and the card does not tilt
    const sakin = await rig.tarayici.newContext({ viewport: { width: 1100, height: 900 }, reducedMotion: 'reduce' });
    await sakin.addInitScript(hafifKapali);
    try {
      const p = await sakin.newPage();
      await p.goto(`${KOKEN}/?kart=${encodeURIComponent(ad)}`);
      const bio = p.locator('[data-kart-bio]');
      await bio.waitFor(BEKLE);
      expect(await bio.innerText()).toBe('Gece çalarım.\nCaz.');
      const r = (await p.locator('[data-kart]').boundingBox())!;
      await p.mouse.move(r.x + 10, r.y + 10);
      await p.mouse.move(r.x + r.width - 10, r.y + r.height - 10);
      expect(await p.locator('[data-kart]').evaluate((e) => (e as HTMLElement).style.transform)).toBe('');
    } finally {
      await sakin.close();
    }
  });

  test('the voice card records until its limit by itself, is uploaded and plays back', async () => {
    const once = Date.now();
    const f = sayfa.locator('[data-kartvizit-formu]');
    await f.getByRole('button', { name: /^(15 saniye kaydet|Yeniden kaydet)$/ }).click();
    await f.locator('[data-kartvizit-sure]').getByText('0:02 / 0:15').waitFor(BEKLE);
    await ekranGoruntusu(sayfa, 'profil-kartvizit-kayit');
    // nobody presses "Bitir": the fifteenth second ends the recording and saves it
    await expect.poll(async () => ((await profil()).sesKartviziti as { at?: number } | undefined)?.at ?? 0, { timeout: 60_000 }).toBeGreaterThan(once);
    const kv = (await profil()).sesKartviziti as { url: string; sure: string };
    expect(kv.sure).toBe('0:15');
    expect(kv.url).toMatch(/^https?:\/\//);
    await f.locator('[data-kartvizit-kayit]').waitFor({ state: 'detached', ...BEKLE });
    await f.getByRole('button', { name: 'Oynat' }).click();
    await expect.poll(() => f.locator('audio').evaluate((e) => (e as HTMLAudioElement).currentTime), BEKLE).toBeGreaterThan(0.2);
    await f.getByRole('button', { name: 'Duraklat' }).click();
  }, 90_000);

  test('a track is added with its title and removed again', async () => {
    const klasor = mkdtempSync(join(tmpdir(), 'quvana-parca-'));
    const wav = readFileSync(tonDosyasi(join(klasor, 'ton.wav'), 330, 0.3, 2));
    const l = sayfa.locator('[data-parca-listesi]');
    await l.locator('[data-parca-dosya]').setInputFiles({ name: 'Demo.MP3', mimeType: 'audio/mpeg', buffer: wav });
    await expect.poll(async () => ((await profil()).drafts as { title: string }[] | undefined)?.some((p) => p.title === 'Demo') ?? false, BEKLE).toBe(true);
    const id = ((await profil()).drafts as { id: string; title: string }[]).find((p) => p.title === 'Demo')!.id;
    const satir = l.locator(`[data-parca="${id}"]`);
    await satir.getByText('Demo', { exact: true }).waitFor(BEKLE);
    await l.scrollIntoViewIfNeeded();
    await ekranGoruntusu(sayfa, 'profil-projelerim');
    await satir.getByTitle('Kaldır').click();
    await satir.waitFor({ state: 'detached', ...BEKLE });
    expect(((await profil()).drafts as { id: string }[]).some((p) => p.id === id)).toBe(false);
  });

  test('a concert badge is listed with its tooltip and removed for good', async () => {
    const satir = sayfa.locator(`[data-rozet="${rozetId}"]`);
    await satir.waitFor(BEKLE);
    expect(await satir.innerText()).toContain('Caz Kulübü · 3 Kasım 2026');
    await satir.hover();
    const ipucu = satir.getByRole('tooltip');
    await ipucu.getByText('Katılım: Müzisyen · 14 kişiydiniz').waitFor(BEKLE);
    expect(await ipucu.innerText()).toContain('Kart Ci, Rakip');
    await ekranGoruntusu(sayfa, 'profil-rozetler');
    await satir.getByTitle('Profilimden kaldır').click();
    await sayfa.getByText('"Gece Konseri" rozeti profilinden kaldırılsın mı? Geri getirilemez.').waitFor(BEKLE);
    await sayfa.getByRole('button', { name: 'Kaldır', exact: true }).click();
    await satir.waitFor({ state: 'detached', ...BEKLE });
    expect((await profil()).gizliRozetler).toContain(rozetId);
    expect((await a.belgeler.doc(`users/${uid}/rozetler/${rozetId}`).get()).exists()).toBe(false);
  });
});
