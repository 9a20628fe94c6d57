// The music-service link in Chromium against a real quvana-sunucu: the sign-in through the
// shell's command seam, the now-playing publisher against a local stand-in of the service's
// Web API, listen-along followers and unlinking.
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { birlikteDinlemeBaslat } from '../../src/ayarlar/spotify/birlikteDinleme';
import { ekranGoruntusu, hesapAc, kabukOlayi, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import type { Arka } from '../../src/arka/index';

const ISTEMCI = '3c1e5a07d9b24f68a0e2c4b6d8f01357';
const YETKI = 'http://127.0.0.1:9/authorize';

// The currently-playing endpoint as far as the publisher reads it.
function apiSunucusu(): Promise<{ adres: string; sunucu: Server; istekler: string[] }> {
  const istekler: string[] = [];
  const sunucu = createServer((i, c) => {
    c.setHeader('Access-Control-Allow-Origin', '*');
    c.setHeader('Access-Control-Allow-Headers', 'Authorization');
    if (i.method === 'OPTIONS') return void c.writeHead(204).end();
    istekler.push(`${i.url} ${i.headers.authorization ?? ''}`);
    if (i.url !== '/v1/me/player/currently-playing') return void c.writeHead(404).end();
    if (i.headers.authorization !== 'Bearer erisim-1') return void c.writeHead(401).end();
    c.writeHead(200, { 'content-type': 'application/json' }).end(
      JSON.stringify({
        is_playing: true,
        progress_ms: 42_000,
        item: { name: 'Gece Yarısı', duration_ms: 215_000, artists: [{ name: 'Deniz' }, { name: 'Ada' }], album: { images: [] }, external_urls: { spotify: 'https://acik.example/track/1' } },
      }),
    );
  });
  return new Promise((r) => sunucu.listen(0, '127.0.0.1', () => r({ adres: `http://127.0.0.1:${(sunucu.address() as AddressInfo).port}`, sunucu, istekler })));
}

describe.skipIf(!rigVar)('music-service link', () => {
  let api: Awaited<ReturnType<typeof apiSunucusu>>;
  let dinleyen: { a: Arka; uid: string };
  let takipci: { a: Arka; uid: string };
  // the page is built against the stand-in service started first
  const rig = ekranSuitesi(async () => {
    api = await apiSunucusu();
    return { sayfaOrtami: { VITE_QUVANA_SPOTIFY_YETKI: YETKI, VITE_QUVANA_SPOTIFY_API: api.adres, VITE_QUVANA_SPOTIFY_ISTEMCI: ISTEMCI } };
  }, 600_000);

  beforeAll(async () => {
    dinleyen = await hesapAc(rig, 'dinleyen@ornek.com', { username: 'dinleyen', fullName: 'Dinleyen Deniz' });
    takipci = await hesapAc(rig, 'takipci@ornek.com', { username: 'takipci', fullName: 'Takipçi Tuna' });
  }, 600_000);
  afterAll(async () => {
    await dinleyen?.a.auth.signOut().catch(() => undefined);
    await takipci?.a.auth.signOut().catch(() => undefined);
    api?.sunucu.close();
  });

  const ac = async (): Promise<Page> => {
    const sayfa = await rig.ac('https-uyarisi', { kabuk: { start_spotify_oauth_server: null, 'plugin:opener|open_url': null } });
    await sayfa.evaluate(() => {
      localStorage.clear();
      localStorage.setItem('quvana_gelistirme_hesabi', JSON.stringify({ email: 'dinleyen@ornek.com', parola: 'gizli-sifre-1' }));
    });
    await sayfa.goto(sayfa.url().replace('ekran=https-uyarisi', 'ekran=ayarlar-entegrasyonlar'));
    await sayfa.getByText('Spotify Hesabınızı Bağlayın').waitFor({ timeout: 60_000 });
    return sayfa;
  };
  const cagrilar = (ad: string) => rig.kabukCagrilari.filter(([k]) => k === ad).map(([, a]) => a as Record<string, string>);

  test('signs in through the shell, publishes what plays, shows followers, unlinks', async () => {
    const sayfa = await ac();
    await ekranGoruntusu(sayfa, 'entegrasyonlar');

    // A refusal from the service is explained.
    await sayfa.getByRole('button', { name: 'Spotify Hesabını Yetkilendir' }).click();
    await sayfa.getByText('Spotify giriş sayfası tarayıcınızda açıldı.').first().waitFor();
    await kabukOlayi(sayfa, 'spotify-auth-error', { error: 'access_denied' });
    await sayfa.getByText('İzin verilmedi.', { exact: false }).waitFor();

    await sayfa.getByRole('button', { name: 'Spotify Hesabını Yetkilendir' }).click();
    await expect.poll(() => cagrilar('plugin:opener|open_url').length, { timeout: 30_000 }).toBe(2);
    const basla = cagrilar('start_spotify_oauth_server').at(-1)!;
    expect(basla.clientId).toBe(ISTEMCI);
    expect(basla.codeVerifier).toMatch(/^[A-Za-z0-9_-]{43}$/);
    expect(basla.state).toMatch(/^[A-Za-z0-9_-]{22}$/);
    const adres = new URL(cagrilar('plugin:opener|open_url').at(-1)!.url);
    expect(adres.origin + adres.pathname).toBe(YETKI);
    expect(adres.searchParams.get('state')).toBe(basla.state);
    expect(adres.searchParams.get('redirect_uri')).toBe('http://127.0.0.1:7842');
    expect(adres.searchParams.get('code_challenge')).toMatch(/^[A-Za-z0-9_-]{43}$/);

    await kabukOlayi(sayfa, 'spotify-token-received', { access_token: 'erisim-1', expires_in: 3600, refresh_token: 'yenileme-1' });
    await sayfa.getByText('Spotify hesabı başarıyla bağlandı!').first().waitFor();
    expect(await sayfa.evaluate(() => localStorage.getItem('spotify_refresh_token'))).toBe('yenileme-1');
    // The publisher's next round reads the service and writes the profile; the card follows it.
    await sayfa.getByText('Şu An Dinliyorsun (Gerçek Zamanlı)').waitFor({ timeout: 30_000 });
    await sayfa.getByText('Gece Yarısı').waitFor();
    await sayfa.getByText('Deniz, Ada').waitFor();
    await expect
      .poll(async () => ((await dinleyen.a.belgeler.doc(`users/${dinleyen.uid}`).get()).data() as Record<string, any>)?.spotifyStatus?.trackName) // eslint-disable-line @typescript-eslint/no-explicit-any
      .toBe('Gece Yarısı');

    await birlikteDinlemeBaslat(takipci.a, takipci.uid, { uid: dinleyen.uid, name: 'Dinleyen Deniz' });
    await sayfa.getByText('1 kişi seninle dinliyor').waitFor({ timeout: 30_000 });
    await sayfa.getByText('Takipçi Tuna').waitFor();
    await ekranGoruntusu(sayfa, 'entegrasyonlar-bagli');

    await sayfa.getByRole('button', { name: 'Bağlantıyı Kes' }).click();
    await sayfa.getByText('Spotify bağlantısını kesmek istediğinize emin misiniz?').waitFor();
    await sayfa.getByRole('dialog').getByRole('button', { name: 'Bağlantıyı Kes' }).click();
    await sayfa.getByText('Spotify bağlantısı kesildi.').first().waitFor();
    await sayfa.getByText('Spotify Hesabınızı Bağlayın').waitFor();
    expect(await sayfa.evaluate(() => localStorage.getItem('spotify_access_token'))).toBeNull();
    await sayfa.context().close();
  }, 180_000);
});
