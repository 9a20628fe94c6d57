// @vitest-environment jsdom
import { cleanup, fireEvent, render, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, expect, test } from 'vitest';
import { testUygulamasi } from '../../sahte';
import { UygulamaSaglayici } from '../../uygulama';
import { TemaKarti, ZeminKarti } from './TemaKartlari';

const kok = document.documentElement;

beforeEach(() => {
  localStorage.clear();
  kok.removeAttribute('data-theme');
  kok.removeAttribute('data-zemin-aktif');
  kok.removeAttribute('style');
});
afterEach(cleanup);

async function kur() {
  const u = testUygulamasi();
  const uid = (await u.arka.auth.createUserWithEmailAndPassword('ali@ornek.com', 'gizli-parola-1')).uid;
  const profil = async () => (await u.arka.belgeler.doc(`users/${uid}`).get()).data() as Record<string, unknown> | undefined;
  const r = render(
    <UygulamaSaglayici deger={u}>
      <TemaKarti />
      <ZeminKarti />
    </UygulamaSaglayici>,
  );
  const dugme = (secici: string) => r.container.querySelector<HTMLButtonElement>(secici)!;
  return { profil, dugme };
}

test('a theme tile applies the theme on the root and writes it to the profile', async () => {
  const { profil, dugme } = await kur();
  expect(dugme('[data-tema-karti="obsidian"]').getAttribute('aria-pressed')).toBe('true');
  fireEvent.click(dugme('[data-tema-karti="quantum"]'));
  expect(kok.dataset.theme).toBe('quantum');
  expect(dugme('[data-tema-karti="quantum"]').getAttribute('aria-pressed')).toBe('true');
  await waitFor(async () => expect((await profil())?.theme).toBe('quantum'));
});

test('a background swatch applies, stores and writes the background; the active one does nothing', async () => {
  const { profil, dugme } = await kur();
  fireEvent.click(dugme('[data-zemin-karti="tema"]'));
  expect(localStorage.getItem('quvana_zemin')).toBeNull();
  fireEvent.click(dugme('[data-zemin-karti="orkide"]'));
  expect(kok.getAttribute('data-zemin-aktif')).toBe('orkide');
  expect(kok.style.getPropertyValue('--zemin-degrade')).toContain('linear-gradient(150deg, #150a1c 0%');
  expect(localStorage.getItem('quvana_zemin')).toBe('orkide');
  await waitFor(async () => expect((await profil())?.zemin).toBe('orkide'));
  fireEvent.click(dugme('[data-zemin-karti="yok"]'));
  expect(kok.getAttribute('data-zemin-aktif')).toBe('yok');
});
