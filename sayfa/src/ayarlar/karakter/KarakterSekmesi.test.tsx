// @vitest-environment jsdom
import { afterEach, expect, test } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { KarakterSekmesi } from './KarakterSekmesi';

afterEach(() => {
  cleanup();
  localStorage.clear();
  document.documentElement.classList.remove('hafif-mod');
});

const anahtar = (ad: string) => screen.getByRole('switch', { name: ad });

test('consent gates the permissions; each switch is stored and the texts follow', () => {
  render(<KarakterSekmesi />);
  const izin = anahtar('Duygu durumlarına ve müdahalelere izin ver');
  expect(izin.getAttribute('aria-checked')).toBe('false');
  expect((anahtar('Mikseri dengelemeyi teklif edebilir') as HTMLButtonElement).disabled).toBe(true);

  fireEvent.click(izin);
  expect(localStorage.getItem('quvana_karakter_duygu_izni')).toBe('evet');
  const mikser = anahtar('Mikseri dengelemeyi teklif edebilir') as HTMLButtonElement;
  expect(mikser.disabled).toBe(false);
  fireEvent.click(mikser);
  expect(JSON.parse(localStorage.getItem('quvana_karakter_mudahale')!)).toEqual({ imlec: true, dinleme: true, mikser: false });

  // withdrawn: stored as a refusal, the permissions greyed out again
  fireEvent.click(anahtar('Duygu durumlarına ve müdahalelere izin ver'));
  expect(localStorage.getItem('quvana_karakter_duygu_izni')).toBe('hayir');
  expect((anahtar('Mikseri dengelemeyi teklif edebilir') as HTMLButtonElement).disabled).toBe(true);
});

test('in light mode the figure is off with its reason; the switch turns it on there too, and off', () => {
  document.documentElement.classList.add('hafif-mod');
  const { container } = render(<KarakterSekmesi />);
  const durum = () => container.querySelector('[data-karakter-durumu]')!;
  expect(durum().getAttribute('data-karakter-durumu')).toBe('hafif');
  fireEvent.click(anahtar('Ekranda göster'));
  expect(localStorage.getItem('quvana_karakter')).toBe('acik');
  expect(durum().textContent).toBe('Çöp adam açık; panellerin üzerinde dolaşıyor.');
  fireEvent.click(anahtar('Ekranda göster'));
  expect(localStorage.getItem('quvana_karakter')).toBe('kapali');
  expect(durum().textContent).toBe('Kapattın. Açarsan hemen geri gelir.');
});

test('with consent the ten feelings show from storage, then live; the reset is asked for', () => {
  localStorage.setItem('quvana_karakter_duygu_izni', 'evet');
  localStorage.setItem('quvana_karakter_duygular_u1', JSON.stringify({ puanlar: { ofke: 70 }, zaman: Date.now() }));
  const { container } = render(<KarakterSekmesi hesap="u1" />);
  const satirlar = () => Array.from(container.querySelectorAll('[data-karakter-duygulari] li')).map((l) => l.textContent);
  expect(satirlar()).toHaveLength(10);
  expect(satirlar()).toContain('Öfkeli70');
  act(() => void window.dispatchEvent(new CustomEvent('quvana-karakter-duygular', { detail: { ...Object.fromEntries(['durgun', 'ofke', 'nese', 'huzun', 'dusunce', 'odak', 'verim', 'enerji', 'sakaci', 'saskinlik'].map((d) => [d, 0])), nese: 55 } })));
  expect(satirlar()).toContain('Neşeli55');
  let sifir = 0;
  const say = () => void sifir++;
  window.addEventListener('quvana-karakter-duygular-sifirla', say);
  fireEvent.click(screen.getByRole('button', { name: 'Duyguları sıfırla' }));
  window.removeEventListener('quvana-karakter-duygular-sifirla', say);
  expect(sifir).toBe(1);
});
