// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { UygulamaSaglayici, type Uygulama } from '../uygulama';
import type { Kullanici } from '../arka';
import { OturumKapisi } from './OturumKapisi';

afterEach(cleanup);

test('a session callback whose token repair ends late does not replace a newer one', async () => {
  let bildir: (k: Kullanici | null) => void = () => undefined;
  let jetonBitti: (v: { claims: Record<string, unknown> }) => void = () => undefined;
  const okunan: string[] = [];
  const yavas = {
    uid: 'eski',
    emailVerified: true,
    providerData: [{ providerId: 'password' }],
    getIdTokenResult: () => new Promise((r) => (jetonBitti = r)),
    getIdToken: vi.fn(async () => 't'),
  } as unknown as Kullanici;
  const yeni = { uid: 'yeni', emailVerified: true, providerData: [{ providerId: 'google.com' }] } as unknown as Kullanici;
  const u = {
    arka: {
      auth: {
        currentUser: null,
        onAuthStateChanged: (cb: (k: Kullanici | null) => void) => ((bildir = cb), () => undefined),
      },
      belgeler: {
        doc: (yol: string) => ({
          get: async () => {
            okunan.push(yol);
            return { exists: () => false, data: () => undefined };
          },
        }),
      },
    },
  } as unknown as Uygulama;

  render(
    <UygulamaSaglayici deger={u}>
      <OturumKapisi>
        <p>ana ekran</p>
      </OturumKapisi>
    </UygulamaSaglayici>,
  );
  await act(async () => {
    bildir(yavas);
    bildir(yeni);
  });
  // A new account meets the terms first.
  await screen.findByText('Devam Etmeden Önce');
  await act(async () => jetonBitti({ claims: { email_verified: true } }));

  expect(screen.getByText('Devam Etmeden Önce')).toBeTruthy();
  expect(okunan).toContain('banned_users/yeni');
  expect(okunan.filter((y) => y.includes('eski'))).toEqual([]);
});

test('the splash: the title bar above it, the audio bridge while the session loads, then the update check and the sign-in', async () => {
  let bildir: (k: Kullanici | null) => void = () => undefined;
  const u = {
    arka: { auth: { currentUser: null, onAuthStateChanged: (cb: (k: Kullanici | null) => void) => ((bildir = cb), () => undefined) } },
  } as unknown as Uygulama;
  render(
    <UygulamaSaglayici deger={u}>
      <OturumKapisi baslikCubugu={<header data-testid="baslik" />}>
        <p>ana ekran</p>
      </OturumKapisi>
    </UygulamaSaglayici>,
  );
  expect(screen.getByText('Ses köprüsü yükleniyor…')).toBeTruthy();
  expect(screen.getByTestId('baslik')).toBeTruthy();
  await act(async () => bildir(null));
  expect(screen.getByText('Güncellemeler denetleniyor…')).toBeTruthy();
  // the sign-in follows the splash, still under the title bar
  await screen.findByRole('heading', { name: 'Giriş Yap' }, { timeout: 4000 });
  expect(screen.getByTestId('baslik')).toBeTruthy();
  expect(screen.queryByText('ana ekran')).toBeNull();
});

test('a quick registration pending in the tab: a session restored by a reload closes the dialog opened at mount', async () => {
  sessionStorage.setItem('quvana_hizli_kayit', '1');
  let bildir: (k: Kullanici | null) => void = () => undefined;
  const u = {
    arka: {
      auth: { currentUser: null, onAuthStateChanged: (cb: (k: Kullanici | null) => void) => ((bildir = cb), () => undefined) },
      belgeler: { doc: () => ({ get: async () => ({ exists: () => false, data: () => undefined }) }) },
    },
  } as unknown as Uygulama;
  render(
    <UygulamaSaglayici deger={u}>
      <OturumKapisi tanitim={() => <p>tanıtım</p>}>
        <p>ana ekran</p>
      </OturumKapisi>
    </UygulamaSaglayici>,
  );
  expect(screen.getByText('Konsere katılmak için hesabını oluştur')).toBeTruthy();
  const k = { uid: 'misafir', emailVerified: true, providerData: [{ providerId: 'google.com' }] } as unknown as Kullanici;
  await act(async () => bildir(k));
  expect(screen.queryByText('Konsere katılmak için hesabını oluştur')).toBeNull();
  expect(screen.queryByText('tanıtım')).toBeNull();
  sessionStorage.clear();
});
