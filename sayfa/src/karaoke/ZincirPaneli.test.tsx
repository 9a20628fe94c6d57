// @vitest-environment jsdom
// The sing-over chain section: candidates, the absent choice, the chain's state lines.
import { afterEach, expect, test, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { ZincirPaneli, type ZincirAdayi } from './ZincirPaneli';
import { ZincirYoneticisi, type ZincirMotoru } from './zincir';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const kisi = (id: string, ad: string, o: Partial<ZincirAdayi> = {}): ZincirAdayi => ({ id, accountId: `u-${id}`, ad, dinleyici: false, isMuted: false, zincir: null, ...o });

function kur(durum: Record<string, unknown>) {
  const motor: ZincirMotoru = {
    connected: true,
    istek: vi.fn(async (ad: string, arg: { kaynak?: unknown }) => ({ type: 'zincir_durum', durum: { kaynak: ad === 'zincir_durum' ? 'b' : arg.kaynak, ...durum } })) as ZincirMotoru['istek'],
  };
  return new ZincirYoneticisi({ motor, duyur: () => undefined, depo: { oku: () => null, yaz: () => undefined } });
}

test.each([
  [{ acik: true, kaynakBagli: false }, "Bora sana Quvana motoruyla bağlı değil, sesi karışıma giremiyor. İkinizin de Ayarlar > Ses'te Düşük Gecikme, Ses Kartı ya da Quvana Connect yolunda olması gerekiyor."],
  [{ acik: true, kaynakBagli: true, karisiyor: true }, 'Bora sesinle birlikte seyirciye gidiyor.'],
  [{ acik: true, kaynakBagli: true, karisiyor: false }, 'Bağlanıyor…'],
])('engine chain %j reads "%s"', async (durum, metin) => {
  vi.useFakeTimers();
  const y = kur(durum);
  const kisiler = [kisi('a', 'Ayşe', { zincir: 'ben' }), kisi('b', 'Bora'), kisi('c', 'Cem', { dinleyici: true })];
  render(<ZincirPaneli yonetici={y} kisiler={kisiler} kendiId="ben" motorKipi />);
  // Ayşe sings over the user and Cem only listens: Bora is the one candidate
  expect(screen.getAllByRole('radio').map((r) => r.textContent)).toEqual(['Bora']);
  fireEvent.click(screen.getByRole('radio', { name: 'Bora' }));
  await act(() => vi.advanceTimersByTimeAsync(0));
  expect(screen.getByRole('radio', { name: 'Bora' }).getAttribute('aria-checked')).toBe('true');
  expect(document.querySelector('[data-zincir-durumu]')!.textContent).toBe(metin);
  y.kapat();
});

test('nobody to sing over; a chosen player who left', async () => {
  const y = kur({});
  const { rerender } = render(<ZincirPaneli yonetici={y} kisiler={[kisi('b', 'Bora')]} kendiId="ben" motorKipi={false} />);
  fireEvent.click(screen.getByRole('radio', { name: 'Bora' }));
  rerender(<ZincirPaneli yonetici={y} kisiler={[]} kendiId="ben" motorKipi={false} />);
  expect(screen.getByText('Odada üstüne söyleyebileceğin kimse yok.')).toBeTruthy();
  expect(screen.getByText('Seçtiğin kişi odada değil; dönünce zincir kendiliğinden kurulur.')).toBeTruthy();
  fireEvent.click(screen.getByText('Kapat'));
  expect(screen.queryByText(/odada değil/)).toBeNull();
  y.kapat();
});
