// @vitest-environment jsdom
// The sync mounted in a screen: the context's engine gets the whole stored set, and again
// after it comes back.
import { render, waitFor } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import { testUygulamasi } from '../sahte';
import { UygulamaSaglayici } from '../uygulama';
import { useEfektMotorEsitleyici } from './efektEsitleyici';
import { EFEKT_VARSAYILAN, efektleriYaz } from './efektZinciri';

function Esitleyici() {
  useEfektMotorEsitleyici();
  return null;
}

test('the mounted sync sends the set to the context’s engine, on changes and after a reconnect', async () => {
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  const u = testUygulamasi({ senaryo: { efekt_ayarla: (a) => ({ type: 'efekt_durum', alanlar: a.alanlar }) } });
  await u.motor.connect(7849);
  const efektler = () => u.sahneMotoru.gelenler.filter((k) => k.type === 'efekt_ayarla');
  const { unmount } = render(
    <UygulamaSaglayici deger={u}>
      <Esitleyici />
    </UygulamaSaglayici>,
  );
  await waitFor(() => expect(efektler()).toHaveLength(1));
  expect(efektler()[0]).toEqual({ type: 'efekt_ayarla', alanlar: EFEKT_VARSAYILAN });
  efektleriYaz(u.depo, { rev_acik: true, rev_mix: 40 });
  await waitFor(() => expect(efektler()).toHaveLength(2));
  expect(efektler()[1]).toMatchObject({ alanlar: { rev_acik: true, rev_mix: 40 } });
  u.sahneMotoru.kop();
  await waitFor(() => expect(u.motor.connected).toBe(false));
  await u.motor.connect(7849);
  await waitFor(() => expect(efektler()).toHaveLength(3), { timeout: 5000 });
  unmount();
  u.motor.close();
  vi.restoreAllMocks();
});
