// The relay list, the ICE configuration and the visit summary upload against a real
// quvana-sunucu: without a TURN server /turn answers its STUN responder only.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { Aktarmalar } from '../../src/oda/aktarma';
import type { KapiOrtami } from '../../src/oda/kapiOrtami';
import { OzetGonderici } from '../../src/oda/olcumOzeti';
import { sunucuBaslat, sunucuVar, type TestSunucusu } from './arka_sunucu';

// Relay ids are bound to the account that asked first: each case takes its own.
let sayac = 0;
const kimlikYap = () => (++sayac).toString(16).padStart(16, '0');

async function kapiOrtami(s: TestSunucusu): Promise<KapiOrtami> {
  const r = await fetch(`${s.adres}/hesap/kayit`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email: `oda${Math.random().toString(36).slice(2)}@ornek.com`, password: 'gizli-sifre' }),
  });
  const jeton = ((await r.json()) as { idToken: string }).idToken;
  return {
    simdi: () => Date.now(),
    kapi: () => s.adres,
    api: () => s.adres,
    jeton: async () => jeton,
    // Without the routes' time limits: a loaded machine may answer slowly, which is not what these cases test.
    istek: (a, i) => fetch(a, { ...i, signal: undefined }),
    gunluk: () => undefined,
  };
}

describe.skipIf(!sunucuVar)('relays and ICE configuration from quvana-sunucu', () => {
  const sunucular: Record<string, TestSunucusu> = {};
  beforeAll(async () => {
    sunucular.duz = await sunucuBaslat();
    sunucular.turnlu = await sunucuBaslat([], ['--turn=127.0.0.1:3480']);
  }, 60_000);
  afterAll(async () => {
    for (const s of Object.values(sunucular)) await s.kapat();
  });

  test.each<[string, string | null, RegExp[], boolean]>([
    ['no TURN server: the STUN responder only', 'duz', [/^stun:127\.0\.0\.1:\d+$/], false],
    ['with TURN: the STUN responder, then TURN with time-limited credentials', 'turnlu', [/^stun:127\.0\.0\.1:\d+$/, /^turn:127\.0\.0\.1:3480\?transport=udp$/], true],
  ])('%s', async (_ad, hangi, beklenen, kimlikli) => {
    const a = new Aktarmalar(await kapiOrtami(sunucular[hangi!]), async () => null, () => kimlikYap());
    const ice = await a.iceAyari();
    const adresler = ice.iceServers.flatMap((s) => [s.urls].flat());
    expect(adresler).toHaveLength(beklenen.length);
    adresler.forEach((u, i) => expect(u).toMatch(beklenen[i]));
    const turn = ice.iceServers.find((s) => [s.urls].flat()[0].startsWith('turn:'));
    expect(Boolean(turn?.credential && /^\d+:/.test(String(turn.username)))).toBe(kimlikli);
  });

  test.each<[string, string | null, boolean]>([
    ['a relay id gets the list of the server\'s own relay', 'fedcba9876543210', true],
    ['no relay id: no list', null, false],
  ])('%s', async (_ad, kimlik, var_) => {
    const a = new Aktarmalar(await kapiOrtami(sunucular.duz), async () => null, () => kimlik);
    const l = await a.aktarmaListesi();
    if (!var_) return expect(l).toBeNull();
    expect(l?.bitis).toBeGreaterThan(Date.now() / 1000);
    expect(l?.sunucular).toEqual([
      {
        ad: 'ana',
        udp: { adres: expect.stringMatching(/^127\.0\.0\.1:\d+$/), bilet: expect.stringMatching(/^[0-9a-f]{56}$/) },
        wt: expect.stringMatching(/^ws:\/\/127\.0\.0\.1:\d+\/aktarici$/),
      },
    ]);
  });

  test('the visit summary is accepted as text', async () => {
    const g = new OzetGonderici(await kapiOrtami(sunucular.duz), () => false, null);
    expect(await g.gonder({ v: 1, oturum: 'abc', esler: { a: { ornek: 3 } } }, { ana: 1.5 }, false)).toBe(true);
  });
});
