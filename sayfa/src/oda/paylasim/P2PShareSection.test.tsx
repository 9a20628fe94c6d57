// @vitest-environment jsdom
import { afterEach, expect, test, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { toast } from 'sonner';
import { testUygulamasi } from '../../sahte/uygulama';
import { UygulamaSaglayici } from '../../uygulama';
import { METIN } from './p2pAktarim';
import { P2P_YOK, P2PShareSection } from './P2PShareSection';

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const ciz = () =>
  render(
    <UygulamaSaglayici deger={testUygulamasi()}>
      <P2PShareSection friends={[]} />
    </UygulamaSaglayici>,
  );

test('without WebRTC (the desktop window) the view says so and offers nothing', () => {
  vi.stubGlobal('RTCPeerConnection', undefined);
  ciz();
  expect(screen.getByText('P2P Güvenli Paylaşım')).toBeTruthy();
  expect(screen.getByText(P2P_YOK)).toBeTruthy();
  expect(screen.queryByRole('button', { name: 'Dosya Gönder' })).toBeNull();
});

test('the code field reads a pasted invitation; a short code is refused before anything connects', () => {
  vi.stubGlobal('RTCPeerConnection', function () {});
  const hata = vi.spyOn(toast, 'error').mockImplementation(() => 0);
  ciz();
  fireEvent.click(screen.getByRole('button', { name: 'Dosya Al' }));
  const alan = screen.getByPlaceholderText('Örn: abcd-efgh-jkmn') as HTMLInputElement;
  fireEvent.change(alan, { target: { value: 'Sana "a.wav" dosyasını göndermek istiyorum. P2P bağlantı kodu: ABCD-EFGH-JKMN' } });
  expect(alan.value).toBe('abcd-efgh-jkmn');
  fireEvent.change(alan, { target: { value: 'abc234' } });
  fireEvent.click(screen.getByRole('button', { name: 'Bağlan ve İndir' }));
  expect(hata).toHaveBeenCalledWith(METIN.kodHatali);
  expect(screen.queryByText('Odaya bağlanılıyor...')).toBeNull();
});
