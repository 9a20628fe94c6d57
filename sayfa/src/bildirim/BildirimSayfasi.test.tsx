// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { BildirimSayfasi } from './BildirimSayfasi';
import { SayfaIciYigin } from './SayfaIciYigin';
import { SAYFA_OLAYI } from './gonderici';
import type { BildirimKarti } from './yigin';

type Kancali = Window & { __qvBildirimEkle?: (k: unknown) => void };

const kart = (id: string, fark: Partial<BildirimKarti> = {}): BildirimKarti => ({
  id,
  tur: 'dm',
  baslik: 'Başlık ' + id,
  govde: 'Gövde ' + id,
  siyahBeyaz: false,
  sureSn: 6,
  zaman: 0,
  ...fark,
});

function sayfa() {
  const cagrilar: [string, unknown][] = [];
  const komut = vi.fn(async (k: string, a?: Record<string, unknown>) => {
    cagrilar.push([k, a]);
    return null;
  });
  render(<BildirimSayfasi komut={komut} />);
  const ekle = async (k: unknown) => {
    await act(async () => (window as Kancali).__qvBildirimEkle!(k));
  };
  const kutular = () => cagrilar.filter(([k]) => k === 'bildirim_kutusu').map(([, a]) => a);
  return { cagrilar, ekle, kutular };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  document.documentElement.removeAttribute('data-theme');
});

test('the page reports ready once, sizes the window before each card and shrinks after the exit', async () => {
  const s = sayfa();
  expect(s.cagrilar.filter(([k]) => k === 'bildirim_hazir')).toHaveLength(1);
  await s.ekle(kart('a', { tema: 'gece' }));
  expect(document.documentElement.getAttribute('data-theme')).toBe('gece');
  // Sized before the card goes in, and again when the stack reports its new count.
  expect(s.kutular()).toEqual([
    { yukseklik: 126, gorunur: true },
    { yukseklik: 126, gorunur: true },
  ]);
  expect(screen.getByText('Gövde a')).toBeTruthy();

  for (const id of ['b', 'c', 'd']) await s.ekle(kart(id));
  // The fourth card closes the oldest; the window shrinks only once it has gone.
  expect(document.querySelector('[data-bildirim-id="a"]')?.hasAttribute('data-kapaniyor')).toBe(true);
  expect(s.kutular().at(-1)).toEqual({ yukseklik: 408, gorunur: true });
  await act(async () => vi.advanceTimersByTime(339));
  expect(document.querySelector('[data-bildirim-id="a"]')).not.toBeNull();
  await act(async () => vi.advanceTimersByTime(1));
  expect(document.querySelector('[data-bildirim-id="a"]')).toBeNull();
  expect(s.kutular().at(-1)).toEqual({ yukseklik: 314, gorunur: true });
});

test('click, Enter, close button and countdown each close a card; only click and Enter report it', async () => {
  const s = sayfa();
  for (const id of ['a', 'b', 'c']) await s.ekle(kart(id));
  fireEvent.click(screen.getByText('Gövde a'));
  fireEvent.keyDown(document.querySelector('[data-bildirim-id="b"]')!, { key: 'Enter' });
  fireEvent.click(document.querySelector('[data-bildirim-id="c"] button[aria-label="Kapat"]')!);
  expect(s.cagrilar.filter(([k]) => k === 'bildirimden_ac').map(([, a]) => a)).toEqual([{ id: 'a' }, { id: 'b' }]);
  await act(async () => vi.advanceTimersByTime(340));
  expect(document.querySelectorAll('[data-bildirim-id]')).toHaveLength(0);
  expect(s.kutular().at(-1)).toEqual({ yukseklik: 0, gorunur: false });

  await s.ekle(kart('d', { sureSn: 3 }));
  await act(async () => vi.advanceTimersByTime(2999));
  expect(document.querySelector('[data-bildirim-id="d"]')?.hasAttribute('data-kapaniyor')).toBe(false);
  await act(async () => vi.advanceTimersByTime(1));
  expect(document.querySelector('[data-bildirim-id="d"]')?.hasAttribute('data-kapaniyor')).toBe(true);
});

test("other users' text shows as text", async () => {
  const s = sayfa();
  const govde = 'a"b\'c </script><script>window.kotu=1</script> <img src=x onerror="window.kotu=2"> \u0000\u0007\u001b[31m';
  const baslik = '"}); window.kotu=3; ({"';
  await s.ekle(kart('x', { govde, baslik, baglam: '</script>' }));
  const k = document.querySelector('[data-bildirim-id="x"]')!;
  expect(k.querySelector('script, img')).toBeNull();
  expect(k.textContent).toContain(govde);
  expect(k.textContent).toContain(baslik);
  expect(k.textContent).toContain('</script>');
  expect((window as unknown as { kotu?: number }).kotu).toBeUndefined();
  // Without a picture the avatar is the title's first letter.
  expect(k.textContent?.startsWith('"')).toBe(true);
});

test('the hook goes away with the page', () => {
  const { unmount } = render(<BildirimSayfasi komut={async () => null} />);
  expect(typeof (window as Kancali).__qvBildirimEkle).toBe('function');
  unmount();
  expect((window as Kancali).__qvBildirimEkle).toBeUndefined();
});

test('the in-page stack takes cards from the window event and reports clicks', async () => {
  const tikla = vi.fn();
  render(<SayfaIciYigin onTikla={tikla} />);
  const kutu = document.querySelector<HTMLElement>('[data-bildirim-yigini="sayfa"]')!;
  expect([kutu.style.width, kutu.style.height, kutu.style.zIndex]).toEqual(['392px', '408px', '1200']);
  await act(async () => window.dispatchEvent(new CustomEvent(SAYFA_OLAYI, { detail: kart('p') })));
  fireEvent.click(screen.getByText('Gövde p'));
  expect(tikla).toHaveBeenCalledWith('p');
});
