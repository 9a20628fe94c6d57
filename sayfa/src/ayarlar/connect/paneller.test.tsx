// @vitest-environment jsdom
// The companion panels over a scripted engine: listening on with version 1 routes the chosen
// strips to the chosen output, a burst of fader moves goes out as one write, and a refusal
// stops the remaining writes.
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { bellekDeposu } from '../../ortak/depo';
import { testUygulamasi } from '../../sahte';
import type { ConnectDurumu } from '../../ses/sesYoluTercihleri';
import { UygulamaSaglayici } from '../../uygulama';
import { KendiniDuyConnect } from './KendiniDuyConnect';
import { SeritKumandasi } from './SeritKumandasi';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const kurulum = async (senaryo: NonNullable<Parameters<typeof testUygulamasi>[0]>['senaryo'], depo = bellekDeposu()) => {
  const u = testUygulamasi({ senaryo, depo });
  await u.motor.connect(7849);
  return u;
};
const yazimlar = (u: Awaited<ReturnType<typeof kurulum>>) => u.sahneMotoru.gelenler.filter((k) => k.type === 'connect_ayarla');

afterEach(cleanup);

test('version 1, output A2: listening on routes the chosen strip to A2 and takes the other sent strips off', async () => {
  const u = await kurulum({ connect_ayarla: { type: 'connect_tamam' } }, bellekDeposu({ quvana_connect_dinleme: 'A2', quvana_connect_dinleme_kanallari: '["s1"]' }));
  const durum: ConnectDurumu = {
    asama: 'bagli',
    yetenekler: ['dinleme'],
    seritler: [{ kimlik: 's1', ad: 'Vokal', quvana: true }, { kimlik: 's2', ad: 'Gitar', quvana: true, a2: true }],
  };
  render(<UygulamaSaglayici deger={u}><KendiniDuyConnect durum={durum} /></UygulamaSaglayici>);
  fireEvent.click(screen.getByRole('switch', { name: 'Kendi Sesini Duy' }));
  await waitFor(() => expect(yazimlar(u)).toHaveLength(2));
  expect(yazimlar(u)).toEqual([
    { type: 'connect_ayarla', serit: 's1', alanlar: { a2: true } },
    { type: 'connect_ayarla', serit: 's2', alanlar: { a2: false } },
  ]);
  u.motor.close();
});

test('a refusal stops the remaining strip writes', async () => {
  const u = await kurulum({ connect_ayarla: { type: 'connect_tamam', hata: 'Connect meşgul' } });
  const durum: ConnectDurumu = { asama: 'bagli', yetenekler: ['dinleme2'], seritler: [{ kimlik: 's1', quvana: true }, { kimlik: 's2', quvana: true }] };
  render(<UygulamaSaglayici deger={u}><KendiniDuyConnect durum={durum} /></UygulamaSaglayici>);
  fireEvent.click(screen.getByRole('switch', { name: 'Kendi Sesini Duy' }));
  const { toast } = await import('sonner');
  await waitFor(() => expect(toast.error).toHaveBeenCalledWith('Connect meşgul'));
  expect(yazimlar(u)).toHaveLength(1);
  u.motor.close();
});

test('ten fader moves within the batch window produce one write', async () => {
  const u = await kurulum({ connect_ayarla: { type: 'connect_tamam' } });
  render(<UygulamaSaglayici deger={u}><SeritKumandasi serit={{ kimlik: 's3', ad: 'Klavye', seviye_db: 0 }} /></UygulamaSaglayici>);
  const fader = screen.getByRole('slider', { name: 'Fader' });
  for (let i = 1; i <= 10; i++) fireEvent.change(fader, { target: { value: String(-i) } });
  await waitFor(() => expect(yazimlar(u)).toHaveLength(1));
  await new Promise((ok) => setTimeout(ok, 200));
  expect(yazimlar(u)).toEqual([{ type: 'connect_ayarla', serit: 's3', alanlar: { seviye_db: -10 } }]);
  u.motor.close();
});
