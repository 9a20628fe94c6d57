import { afterEach, expect, test, vi } from 'vitest';
import { testUygulamasi } from '../sahte';
import { TEST_HESABI_ANAHTARI, TOHUM_ANAHTARI, gelistirmeTohumu, testKullanicisiylaGir } from './testKullanicisi';

afterEach(() => vi.restoreAllMocks());

test('the test user is made once, kept in the settings store and signed in again later', async () => {
  const ilk = testUygulamasi();
  const getir = vi.fn(async () => new Response(null, { status: 404 }));
  await Promise.all([testKullanicisiylaGir(ilk, getir), testKullanicisiylaGir(ilk, getir)]);
  const k = ilk.arka.auth.currentUser!;
  const hesap = JSON.parse(ilk.depo.oku(TEST_HESABI_ANAHTARI)!);
  expect(k.email).toBe(hesap.email);
  expect(hesap.parola).toMatch(/^[0-9a-f]{32}$/);
  expect(getir).toHaveBeenCalledTimes(1); // asked the server's test route to verify it
  await ilk.arka.auth.signOut();

  // A later run with the same store signs in to the same account.
  const sonra = testUygulamasi({ arka: ilk.arka, depo: ilk.depo });
  await testKullanicisiylaGir(sonra, getir);
  expect(sonra.arka.auth.currentUser?.uid).toBe(k.uid);
  ilk.arka.kapat();
});

test('only the account the route made itself asks for the development seed', async () => {
  const u = testUygulamasi();
  const getir = vi.fn(async (_adres: RequestInfo | URL, _i?: RequestInit) => new Response(null, { status: 404 }));
  await testKullanicisiylaGir(u, getir);
  await gelistirmeTohumu(u, getir);
  expect(getir.mock.calls.map((c) => String(c[0]).replace(/^.*\/test\//, ''))).toEqual(['dogrula', 'tohum']);

  // an account made elsewhere and only signed in to here
  u.depo.yaz(TOHUM_ANAHTARI, 'baska');
  await gelistirmeTohumu(u, getir);
  expect(getir).toHaveBeenCalledTimes(2);
  u.arka.kapat();
});
