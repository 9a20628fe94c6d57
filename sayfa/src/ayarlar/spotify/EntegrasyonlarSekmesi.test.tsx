// @vitest-environment jsdom
// A build without the music service's addresses says so instead of offering the sign-in.
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { testUygulamasi } from '../../sahte';
import { UygulamaSaglayici } from '../../uygulama';
import { EntegrasyonlarSekmesi } from './EntegrasyonlarSekmesi';

afterEach(cleanup);

test('not configured: no sign-in button, the reason shown', async () => {
  render(
    <UygulamaSaglayici deger={testUygulamasi()}>
      <EntegrasyonlarSekmesi />
    </UygulamaSaglayici>,
  );
  expect(await screen.findByText('Spotify bağlantısı bu sürümde yapılandırılmamış.')).toBeTruthy();
  expect(screen.queryByRole('button', { name: /Spotify Hesabını Yetkilendir/ })).toBeNull();
  expect(screen.getByText('Spotify Entegrasyonu')).toBeTruthy();
});
