import { afterEach, expect, test, vi } from 'vitest';
import { testUygulamasi } from '../sahte';
import { TEST_HESABI_ANAHTARI, testKullanicisiylaGir } from './testKullanicisi';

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
