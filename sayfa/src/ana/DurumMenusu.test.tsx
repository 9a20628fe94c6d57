// @vitest-environment jsdom
import { afterEach, expect, test, vi } from 'vitest';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { DurumMenusu, type DurumMenusuProps } from './DurumMenusu';

afterEach(cleanup);

function kur(ek: Partial<DurumMenusuProps> = {}) {
  const onElle = vi.fn();
  const onAyar = vi.fn();
  const props: DurumMenusuProps = {
    gorunum: 'alt',
    gorunen: 'online',
    elle: 'none',
    bosta: false,
    ayar: { acik: true, dk: 10 },
    onElle,
    onAyar,
    ...ek,
  };
  render(<DurumMenusu {...props} />);
  return { onElle, onAyar, dugme: screen.getByRole('button', { name: /Çevrimiçi|Uzakta|Rahatsız|Provalıyor/ }) };
}

test.each([
  [{ elle: 'none', bosta: true, gorunen: 'away' }, 'Hareketsizlik yüzünden otomatik Uzakta · Durumunu değiştir', true],
  [{ elle: 'away', bosta: true, gorunen: 'away' }, 'Durumunu değiştir', false],
  [{ elle: 'none', bosta: true, gorunen: 'jamming' }, 'Durumunu değiştir', false],
  [{ elle: 'none', bosta: false, gorunen: 'away' }, 'Durumunu değiştir', false],
] as const)('%j: title and idle note', (durum, baslik, not) => {
  const { dugme } = kur(durum);
  expect(dugme.getAttribute('title')).toBe(baslik);
  fireEvent.click(dugme);
  expect(screen.queryByText(/Şu an hareketsizlik yüzünden Uzakta görünüyorsun/) !== null).toBe(not);
});

test('choosing another manual status reports it and closes; the current one only closes', () => {
  const { dugme, onElle } = kur({ elle: 'away', gorunen: 'away' });
  fireEvent.click(dugme);
  expect(screen.getByRole('dialog', { name: 'Durum' })).toBeTruthy();
  const secenek = (ad: string) =>
    within(screen.getByRole('dialog')).getByRole('button', { name: new RegExp(`^${ad}`) });
  expect(secenek('Uzakta').getAttribute('aria-pressed')).toBe('true');
  fireEvent.click(secenek('Uzakta'));
  expect(onElle).not.toHaveBeenCalled();
  expect(screen.queryByRole('dialog')).toBeNull();
  fireEvent.click(dugme);
  fireEvent.click(secenek('Rahatsız Etmeyin'));
  expect(onElle).toHaveBeenCalledWith('dnd');
});

test('the automatic-away switch and minutes', () => {
  const { dugme, onAyar } = kur({ ayar: { acik: true, dk: 15 } });
  fireEvent.click(dugme);
  expect(screen.getByText(/Bilgisayara 15 dakika dokunmazsan otomatik Uzakta görünürsün\./)).toBeTruthy();
  expect(screen.getByRole('button', { name: '15 dk' }).getAttribute('aria-pressed')).toBe('true');
  fireEvent.click(screen.getByRole('button', { name: '5 dk' }));
  expect(onAyar).toHaveBeenLastCalledWith({ acik: true, dk: 5 });
  fireEvent.click(screen.getByRole('switch', { name: 'Hareketsizken Uzakta Göster' }));
  expect(onAyar).toHaveBeenLastCalledWith({ acik: false, dk: 15 });
});

test('minutes are hidden while automatic away is off; Escape closes', () => {
  const { dugme } = kur({ ayar: { acik: false, dk: 10 } });
  fireEvent.click(dugme);
  expect(screen.getByRole('switch').getAttribute('aria-checked')).toBe('false');
  expect(screen.queryByRole('button', { name: '10 dk' })).toBeNull();
  fireEvent.keyDown(document, { key: 'Escape' });
  expect(screen.queryByRole('dialog')).toBeNull();
});

test('the card variant shows the label in the status colour', () => {
  const { dugme } = kur({ gorunum: 'kart', gorunen: 'dnd', elle: 'dnd' });
  expect(dugme.textContent).toBe('Rahatsız Etmeyin');
  expect(dugme.style.color).toBe('rgb(239, 68, 68)');
});
