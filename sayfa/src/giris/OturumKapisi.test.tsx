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
