// @vitest-environment jsdom
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { sahneYayinlari } from '../ana/sahneYayini';
import SahneVideolari from './SahneVideolari';
import { sahneVideolari } from './videolar';

const akis = {} as MediaStream;
afterEach(() => act(() => sahneYayinlari.ayarla([])));

test('tiles: own streams while they run, a peer\'s only while on with its stream arrived', () => {
  const es = (id: string, k: boolean, e: boolean) => ({ id, userName: id === 'p2' ? '' : 'Ece', cameraEnabled: k, screenShareEnabled: e });
  const l = sahneVideolari({
    localCameraStream: akis, localScreenStream: null, peerCameraStreams: { p1: akis, p2: akis }, peerScreenStreams: { p2: akis },
    peers: [es('p1', false, true), es('p2', true, true), es('p3', true, true)],
  });
  expect(l.map((v) => [v.id, v.ad])).toEqual([['ben:kamera', 'Sen'], ['p2:kamera', 'Müzisyen'], ['p2:ekran', 'Müzisyen']]);
});

test('someone else\'s screen waits for a click; a tile enlarges and shrinks; marks go with their tiles', () => {
  render(<SahneVideolari />);
  expect(document.querySelector('[data-sahne-videolari]')).toBeNull();
  const ekran = { id: 'p1:ekran', ad: 'Ece', tur: 'ekran' as const, akis, ben: false };
  act(() => sahneYayinlari.ayarla([ekran]));
  const kutu = screen.getByRole('button', { name: 'Ece · Ekran' });
  expect(kutu.title).toBe('İzlemek için tıkla');
  expect(kutu.querySelector('video')).toBeNull();
  fireEvent.click(kutu);
  expect(kutu.querySelector('video')).not.toBeNull();
  fireEvent.click(kutu);
  expect(kutu.title).toBe('Küçült');
  act(() => sahneYayinlari.ayarla([]));
  act(() => sahneYayinlari.ayarla([ekran]));
  expect(screen.getByRole('button', { name: 'Ece · Ekran' }).title).toBe('İzlemek için tıkla');
});
