import { describe, expect, test } from 'vitest';
import { bellekDeposu } from '../../ortak/depo';
import { birlikteDinlemeOku, dinleyiciListesi } from './birlikteDinleme';
import {
  dakikaSaniye,
  pkceOzeti,
  pkceRastgele,
  SPOTIFY_ANAHTARLARI as A,
  spotifyBagliMi,
  spotifyHataAciklamasi,
  spotifyJetonKaydet,
  spotifyJetonu,
  spotifyKimligi,
  spotifyKimligiAlani,
  spotifyKimligiBul,
  spotifyKimligiGecerli,
  yetkiAdresi,
  type SpotifyAyari,
} from './spotify';

const REDDEDILEN = 'e6b20d4f9a1c83750fb6a2d9c4e17b58';
const VARSAYILAN = '3c1e5a07d9b24f68a0e2c4b6d8f01357';
const ayar: SpotifyAyari = { yetki: 'https://hesap.example/authorize', api: 'https://api.example', panel: '', istemci: VARSAYILAN, reddedilen: REDDEDILEN };
const KENDI = 'aabbccddeeff00112233445566778899';

describe('client id', () => {
  test.each([
    [` ${KENDI} `, true],
    [KENDI.toUpperCase(), true],
    [KENDI.slice(1), false],
    [KENDI + '0', false],
    ['g'.repeat(32), false],
  ])('valid %s', (t, v) => expect(spotifyKimligiGecerli(t)).toBe(v));

  test.each([
    [`Client ID: ${KENDI.toUpperCase()}`, KENDI],
    ['a'.repeat(40), null],
    [`${REDDEDILEN} ve ${KENDI}`, KENDI],
    [`x${KENDI}y`, KENDI],
    [`1${KENDI}`, null],
    ['yok', null],
  ])('found in %s', (t, v) => expect(spotifyKimligiBul(t, ayar)).toBe(v));

  test.each([
    [null, VARSAYILAN, ''],
    [KENDI, KENDI, KENDI],
    [REDDEDILEN, VARSAYILAN, ''],
    [REDDEDILEN.toUpperCase(), VARSAYILAN, ''],
    ['bozuk', VARSAYILAN, 'bozuk'],
  ])('stored %s -> used %s, field %s', (kayitli, kullanilan, alan) => {
    const depo = bellekDeposu(kayitli ? { [A.istemci]: kayitli } : {});
    expect(spotifyKimligi(depo, ayar)).toBe(kullanilan);
    expect(spotifyKimligiAlani(depo, ayar)).toBe(alan);
  });
});

describe('PKCE', () => {
  test('the S256 challenge of the published example verifier', async () => {
    expect(await pkceOzeti('dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk')).toBe('E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM');
  });
  test('random values are base64url without padding', () => {
    expect(pkceRastgele(32)).toMatch(/^[A-Za-z0-9_-]{43}$/);
    expect(pkceRastgele(16)).toMatch(/^[A-Za-z0-9_-]{22}$/);
    expect(pkceRastgele()).not.toBe(pkceRastgele());
  });
  test('authorisation address: parameter order and blanks as %20', () => {
    expect(yetkiAdresi(ayar.yetki, { istemci: KENDI, ozet: 'oz+et', durum: 'd/1' })).toBe(
      `https://hesap.example/authorize?client_id=${KENDI}&response_type=code&redirect_uri=http%3A%2F%2F127.0.0.1%3A7842` +
        '&code_challenge_method=S256&code_challenge=oz%2Bet&state=d%2F1&scope=user-read-currently-playing%20user-read-playback-state',
    );
  });
});

describe('tokens', () => {
  test.each([
    [{ access_token: 'e', expires_in: 120, refresh_token: 'r2' }, 'e', 1000 + 120_000, 'r2'],
    [{ access_token: 'e', expires_in: 0 }, 'e', 1000 + 3_600_000, 'r1'],
    [{ access_token: 'e', expires_in: '60' }, 'e', 1000 + 3_600_000, 'r1'],
    [{ expires_in: 60 }, null, null, 'r1'],
  ])('%j', (yanit, erisim, bitis, yenileme) => {
    const depo = bellekDeposu({ [A.yenileme]: 'r1' });
    expect(spotifyJetonKaydet(depo, yanit, 1000)).toBe(erisim);
    expect(depo.oku(A.bitis)).toBe(bitis == null ? null : String(bitis));
    expect(depo.oku(A.yenileme)).toBe(yenileme);
  });

  const cagrilar: unknown[] = [];
  const ortam = (depo: ReturnType<typeof bellekDeposu>, simdi: number, web = false, hata = false) => ({
    depo,
    web,
    ayar,
    simdi: () => simdi,
    cagir: async (k: string, a: Record<string, unknown>) => {
      cagrilar.push([k, a]);
      if (hata) throw 'Spotify 400: {"error":"invalid_grant"}';
      return { access_token: 'taze', expires_in: 3600 };
    },
  });
  test.each([
    ['fresh token used as is', { [A.erisim]: 'eski', [A.bitis]: '200000', [A.yenileme]: 'r' }, 100_000, false, false, 'eski', 0],
    ['59 s left: refreshed', { [A.erisim]: 'eski', [A.bitis]: '159000', [A.yenileme]: 'r' }, 100_000, false, false, 'taze', 1],
    ['no refresh token', { [A.erisim]: 'eski', [A.bitis]: '1' }, 100_000, false, false, null, 0],
    ['web host cannot refresh', { [A.erisim]: 'eski', [A.bitis]: '1', [A.yenileme]: 'r' }, 100_000, true, false, null, 0],
    ['refresh refused keeps tokens', { [A.erisim]: 'eski', [A.bitis]: '1', [A.yenileme]: 'r' }, 100_000, false, true, null, 1],
  ])('%s', async (_, kayit, simdi, web, hata, beklenen, cagri) => {
    cagrilar.length = 0;
    const depo = bellekDeposu(kayit);
    expect(await spotifyJetonu(ortam(depo, simdi, web, hata))).toBe(beklenen);
    expect(cagrilar.length).toBe(cagri);
    if (cagri) expect(cagrilar[0]).toEqual(['spotify_refresh_token', { clientId: VARSAYILAN, refreshToken: 'r' }]);
    expect(spotifyBagliMi(depo)).toBe(true);
  });
});

test.each([
  ['Spotify 403: User not registered in the Developer Dashboard', 'Development mode'],
  ['INVALID CLIENT: Failed to get client', 'Client ID'],
  ['missing client_id', 'Client ID'],
  ['INVALID_CLIENT: Invalid redirect URI', 'Tam olarak'],
  ['Illegal redirect_uri', 'Tam olarak http://127.0.0.1:7842 yazmalı.'],
  ['access_denied', '"Agree"'],
  ['Spotify 400: {"error":"invalid_grant"}', 'süresi geçmiş'],
  ['bağlantı koptu', 'bağlantı koptu'],
])('explanation of %s', (hata, parca) => expect(spotifyHataAciklamasi(hata)).toContain(parca));

test.each([
  [0, '0:00'],
  [61_000, '1:01'],
  [599_999, '9:59'],
])('%d ms is %s', (ms, m) => expect(dakikaSaniye(ms)).toBe(m));

describe('listen along', () => {
  const simdi = 100 * 3_600_000;
  test.each([
    [{ hostUid: 'h', hostName: 'Ali', startedAt: simdi - 12 * 3_600_000 }, true],
    [{ hostUid: 'h', startedAt: simdi - (12 * 60 + 1) * 60_000 }, false],
    [{ hostName: 'Ali', startedAt: simdi }, false],
    [null, false],
  ])('%j present: %s', (v, var_) => expect(birlikteDinlemeOku(v, simdi) != null).toBe(var_));

  test('followers: stale dropped, names, oldest first', () => {
    const kayit = (startedAt: number) => ({ listenAlong: { hostUid: 'h', startedAt } });
    expect(
      dinleyiciListesi(
        [
          { id: 'b', data: { ...kayit(simdi - 10), username: 'bb' } },
          { id: 'a', data: { ...kayit(simdi - 20), fullName: 'Ayşe', avatar: 'x.png' } },
          { id: 'c', data: { ...kayit(simdi - 13 * 3_600_000) } },
          { id: 'd', data: kayit(simdi) },
        ],
        simdi,
      ),
    ).toEqual([
      { uid: 'a', name: 'Ayşe', avatar: 'x.png', startedAt: simdi - 20 },
      { uid: 'b', name: 'bb', avatar: '', startedAt: simdi - 10 },
      { uid: 'd', name: 'Müzisyen', avatar: '', startedAt: simdi },
    ]);
  });
});
