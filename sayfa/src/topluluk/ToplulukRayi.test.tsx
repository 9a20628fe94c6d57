// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { AvatarResmi, BUYUT_OLAYI } from '../ortak/kit/AvatarResmi';
import { DEFAULT_AVATAR } from '../ortak/kit/marka';
import { okunmamisRozeti, ToplulukRayi } from './ToplulukRayi';

afterEach(cleanup);

test('unread badge text', () => {
  expect(okunmamisRozeti({ okunmamis: 12 })).toBe('9+');
  expect(okunmamisRozeti({ okunmamis: 3 })).toBe('3');
  expect(okunmamisRozeti({ okunmadiIsareti: true })).toBe('!');
  expect(okunmamisRozeti({})).toBeNull();
});

test('avatar: empty address shows the default picture; a real one offers "Fotoğrafı Görüntüle"', () => {
  const { container, rerender } = render(<AvatarResmi src="" />);
  expect(container.querySelector('img')!.getAttribute('src')).toBe(DEFAULT_AVATAR);
  rerender(<AvatarResmi src="https://baska.com/uploads/a.png" />);
  const img = container.querySelector('img')!;
  expect(img.getAttribute('src')).toMatch(/\/dosya\/uploads\/a\.png$/);
  expect(img.getAttribute('referrerpolicy')).toBe('no-referrer');
  const olay = vi.fn();
  window.addEventListener(BUYUT_OLAYI, (e) => olay((e as CustomEvent).detail));
  fireEvent.contextMenu(img, { clientX: 10, clientY: 20 });
  fireEvent.click(screen.getByText('Fotoğrafı Görüntüle'));
  expect(olay).toHaveBeenCalledWith(img.getAttribute('src'));
  expect(screen.queryByRole('menu')).toBeNull();
});

test('rail: selection bar, friend requests, pinned conversations and their menus', () => {
  const sohbet = vi.fn();
  const menu = vi.fn();
  const { container, rerender } = render(
    <ToplulukRayi
      seciliTopluluk="home"
      sekme="home"
      istekSayisi={2}
      onHome={() => undefined}
      arkadaslar={{ onClick: () => undefined, mesajIzi: true }}
      bekleyenSabitler={2}
      sabitler={[{ id: 'c1', ad: 'Ayşe', durum: 'jamming', okunmamis: 4 }]}
      onSohbet={sohbet}
      onSohbetMenusu={menu}
    />,
  );
  expect(container.querySelector('#tour-community-rail')).not.toBeNull();
  expect(container.querySelector('[data-secim-cubugu]')).not.toBeNull();
  expect(screen.getByLabelText('2 arkadaşlık isteği')).toBeTruthy();
  expect(screen.getByLabelText('4 okunmamış mesaj')).toBeTruthy();
  expect(container.querySelector('[data-mesaj-izi]')).not.toBeNull();
  expect(container.querySelectorAll('[data-bekleyen]')).toHaveLength(2);
  const dugme = screen.getByLabelText('Ayşe');
  expect(dugme.getAttribute('style')).toContain('#0a0a0a'); // jamming ring
  fireEvent.click(dugme);
  fireEvent.contextMenu(dugme);
  expect(sohbet).toHaveBeenCalledWith('c1');
  expect(menu).toHaveBeenCalledWith(expect.anything(), 'c1', 'Ayşe');
  rerender(
    <ToplulukRayi seciliTopluluk="home" sekme="mesajlar" istekSayisi={0} onHome={() => undefined} arkadaslar={{ onClick: () => undefined, mesajIzi: true }} sabitler={[]} onSohbet={sohbet} onSohbetMenusu={menu} />,
  );
  expect(container.querySelector('[data-secim-cubugu]')).toBeNull();
  expect(container.querySelector('[data-mesaj-izi]')).toBeNull();
});
