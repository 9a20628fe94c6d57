// @vitest-environment jsdom
import { afterEach, expect, test, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { sahteKopru } from '../sahte/kopru';
import { testUygulamasi } from '../sahte/uygulama';
import { UygulamaSaglayici } from '../uygulama';
import { GuncellemeSimgesi } from './GuncellemeSimgesi';

afterEach(cleanup);

function kur(yanitlar: Record<string, unknown>) {
  const kopru = sahteKopru(yanitlar);
  const u = testUygulamasi({ kopru });
  render(
    <UygulamaSaglayici deger={u}>
      <GuncellemeSimgesi />
    </UygulamaSaglayici>,
  );
  return kopru;
}

test('hidden without a pending update; the event shows it, the panel lists the notes', async () => {
  const kopru = kur({ guncelleme_bekleyen: null });
  await waitFor(() => expect(kopru.cagrilar.map((c) => c[0])).toContain('guncelleme_bekleyen'));
  expect(screen.queryByRole('button')).toBeNull();
  act(() => kopru.olay('guncelleme-var', { surum: '2.6.630', notlar: ['Odalar hızlandı.', ' '], elle: false }));
  const dugme = await screen.findByRole('button', { name: 'Yeni sürüm hazır: 2.6.630' });
  expect(dugme.getAttribute('title')).toBe('Quvana 2.6.630 hazır');
  fireEvent.click(dugme);
  expect(dugme.getAttribute('aria-expanded')).toBe('true');
  screen.getByText('Yeni Sürüm Hazır');
  screen.getByText('Odalar hızlandı.');
  screen.getByText('Quvana kapanıp güncellenecek ve yeniden açılacak. Ses odasındaysan bağlantın kopar.');
  fireEvent.click(screen.getByText('Sonra'));
  expect(screen.queryByText('Yeni Sürüm Hazır')).toBeNull();
});

test('"Güncelle" runs the installer; a failure clears busy and opens the download page', async () => {
  let reddet: (e: unknown) => void = () => undefined;
  const kopru = kur({
    guncelleme_bekleyen: { surum: '2.6.630', notlar: [], elle: false },
    simdi_guncelle: () => new Promise((_, r) => (reddet = r)),
  });
  // Outside the shell the link opener is a new tab.
  const acilan = vi.spyOn(window, 'open').mockReturnValue(null);
  fireEvent.click(await screen.findByRole('button', { name: 'Yeni sürüm hazır: 2.6.630' }));
  screen.getByText('Bu sürümde düzeltmeler ve iyileştirmeler var.');
  fireEvent.click(screen.getByText('Güncelle'));
  const mesgul = await screen.findByText('İndiriliyor…');
  expect((mesgul as HTMLButtonElement).disabled).toBe(true);
  await act(async () => reddet('the package signature is invalid'));
  await screen.findByText('Güncelle');
  await waitFor(() => expect(acilan).toHaveBeenCalled());
  expect(acilan.mock.calls[0]![0]).toMatch(/\/indir\/$/);
  expect(kopru.cagrilar.map((c) => c[0])).toEqual(['guncelleme_bekleyen', 'simdi_guncelle']);
});

test('a record from the command does not replace one that came through the event', async () => {
  let ver: (v: unknown) => void = () => undefined;
  const kopru = sahteKopru({ guncelleme_bekleyen: () => new Promise((r) => (ver = r)) });
  render(
    <UygulamaSaglayici deger={testUygulamasi({ kopru })}>
      <GuncellemeSimgesi />
    </UygulamaSaglayici>,
  );
  await waitFor(() => expect(kopru.cagrilar.length).toBe(1));
  act(() => kopru.olay('guncelleme-var', { surum: '2.6.631', notlar: [] }));
  await act(async () => ver({ surum: '2.6.630', notlar: [] }));
  screen.getByRole('button', { name: 'Yeni sürüm hazır: 2.6.631' });
});
