// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { UygulamaSaglayici, type Uygulama } from '../uygulama';
import type { Kullanici } from '../arka';
import { DogrulamaEkrani } from './DogrulamaEkrani';
import { DOGRULAMA_OTURUM_ANAHTARI, TEKRAR_GONDERME_SN, dogrulamaPostasiGonder } from './dogrulama';

beforeEach(() => {
  vi.useFakeTimers();
  sessionStorage.clear();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function kur(dogrulanmaAni: number) {
  const sendEmailVerification = vi.fn(async () => undefined);
  let cagri = 0;
  const user = {
    email: 'a@b.co',
    emailVerified: false,
    reload: vi.fn(async () => {
      if (++cagri >= dogrulanmaAni) user.emailVerified = true;
    }),
    getIdToken: vi.fn(async () => 't'),
  } as unknown as Kullanici;
  const u = { arka: { auth: { sendEmailVerification, signOut: vi.fn() } } } as unknown as Uygulama;
  const yenile = vi.fn();
  const ciz = () =>
    render(
      <UygulamaSaglayici deger={u}>
        <DogrulamaEkrani user={user} yenile={yenile} />
      </UygulamaSaglayici>,
    );
  return { sendEmailVerification, user, yenile, ciz };
}

test('the 5-second check keeps running through the resend countdown and reloads once verified', async () => {
  const k = kur(2);
  k.ciz();
  await act(async () => void (await vi.advanceTimersByTimeAsync(0)));
  expect(k.sendEmailVerification).toHaveBeenCalledTimes(1);
  expect(screen.getByText(/Tekrar gönder \(\d+\)/)).toBeTruthy();
  for (let i = 0; i < 11; i++) await act(async () => void (await vi.advanceTimersByTimeAsync(1000)));
  expect(k.user.reload).toHaveBeenCalledTimes(2);
  expect(k.user.getIdToken).toHaveBeenCalledWith(true);
  expect(k.yenile).toHaveBeenCalledTimes(1);
  // The countdown's ticks sent nothing more.
  expect(k.sendEmailVerification).toHaveBeenCalledTimes(1);
});

test('a reload within the same browser session sends no second e-mail', async () => {
  const k = kur(99);
  k.ciz();
  await act(async () => void (await vi.advanceTimersByTimeAsync(0)));
  expect(sessionStorage.getItem(DOGRULAMA_OTURUM_ANAHTARI)).not.toBeNull();
  cleanup();
  k.ciz();
  await act(async () => void (await vi.advanceTimersByTimeAsync(0)));
  expect(k.sendEmailVerification).toHaveBeenCalledTimes(1);
});

test('after a sign-up sent the e-mail the screen sends none; its resend button sends the next once the countdown ends', async () => {
  const k = kur(99);
  await dogrulamaPostasiGonder({ sendEmailVerification: k.sendEmailVerification }); // the sign-up's
  await act(async () => void (await vi.advanceTimersByTimeAsync(10_000)));
  k.ciz();
  await act(async () => void (await vi.advanceTimersByTimeAsync(0)));
  expect(k.sendEmailVerification).toHaveBeenCalledTimes(1);
  expect(screen.getByText(`Tekrar gönder (${TEKRAR_GONDERME_SN - 10})`)).toBeTruthy();
  for (let i = 0; i < TEKRAR_GONDERME_SN - 10; i++) await act(async () => void (await vi.advanceTimersByTimeAsync(1000)));
  await act(async () => screen.getByText('Bağlantıyı tekrar gönder').click());
  expect(k.sendEmailVerification).toHaveBeenCalledTimes(2);
  expect(screen.getByText(`Tekrar gönder (${TEKRAR_GONDERME_SN})`)).toBeTruthy();
});
