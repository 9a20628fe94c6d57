// @vitest-environment jsdom
import { beforeEach, expect, test } from 'vitest';
import { mekanBul, tumMekanlar, zoomAdimi } from '../../mekan';
import { cercevele, enAzZoom, istenenZoom, kipOku, otomatikZoom, sahneCercevesi, sonrakiKip, yakinlikOku, yakinlikYaz, zoomBol } from './kamera';
import { mekanListesi, mekanSec } from './mekanSecimi';
import { kolCikisi } from './SahneCubuklari';

beforeEach(() => localStorage.clear());

test('C cycles the modes; a stored mode or zoom that is not one of ours reads as the default', () => {
  expect(['ben', 'harita', 'sahne'].map((k) => sonrakiKip(k as 'ben'))).toEqual(['harita', 'sahne', 'ben']);
  localStorage.setItem('quvana_sahne_kamera', 'uzay');
  localStorage.setItem('quvana_sahne_yakinlik', '2.5');
  expect([kipOku(), yakinlikOku()]).toEqual(['ben', null]);
});

test('a wheel step moves one level from the least zoom up and survives a reload', () => {
  const resim = { x: 0, y: 0, w: 2000, h: 1500 };
  const enAz = enAzZoom(1200, 800, resim);
  expect(enAz).toBeCloseTo(0.48);
  expect(istenenZoom(1200, 800, resim, null)).toBe(otomatikZoom(1200));
  const z = zoomAdimi(istenenZoom(1200, 800, resim, null), enAz, 1);
  yakinlikYaz(z);
  expect(yakinlikOku()).toBe(4);
  expect(zoomAdimi(0.55, enAz, -1)).toBe(0.55);
});

test.each([
  [200, 2], [1000, 2], [1200, 3], [1440, 3], [3000, 4],
])('the automatic zoom for width %d is %d', (W, z) => expect(otomatikZoom(W)).toBe(z));

test('framing: whole pixel scales up to 6 when the rectangle fits, else a smooth zoom below 1; zooms split', () => {
  expect(cercevele(1000, 600, { x: 0, y: 0, w: 300, h: 200 })).toMatchObject({ piksel: 3, olcek: 1 });
  expect(cercevele(1000, 600, { x: 0, y: 0, w: 100, h: 50 }).piksel).toBe(6);
  expect(cercevele(1000, 600, { x: 0, y: 0, w: 2000, h: 600 })).toMatchObject({ piksel: 1, olcek: 0.5 });
  expect(zoomBol(2.5)).toEqual({ piksel: 2, olcek: 1.25 });
  expect(zoomBol(0.7)).toEqual({ piksel: 1, olcek: 0.7 });
  // a venue without a stage frames its whole picture
  const kamp = mekanBul('kamp')!;
  const resim = { x: 1, y: 2, w: 3, h: 4 };
  expect(sahneCercevesi({ ...kamp, bolumler: kamp.bolumler.map((b) => ({ ...b, alanlar: b.alanlar.filter((a) => a.tur !== 'sahne') })) }, resim)).toBe(resim);
});

test('the venue: the event\'s, the room\'s last, the arena in concerts, the stored one, else by capacity', () => {
  const liste = mekanListesi(false);
  expect(liste.some((m) => m.id === 'arena')).toBe(false);
  expect(mekanListesi(true)).toHaveLength(tumMekanlar.length);
  const g = { liste, etkinlikMekani: null, onbellek: null, konserKanali: false, saklanan: null, kisi: 3 };
  expect(mekanSec({ ...g, etkinlikMekani: 'kamp', onbellek: 'bar' })).toBe('kamp');
  expect(mekanSec({ ...g, etkinlikMekani: 'yok', onbellek: 'bar' })).toBe('bar');
  expect(mekanSec({ ...g, liste: mekanListesi(true), konserKanali: true, saklanan: 'kamp' })).toBe('arena');
  expect(mekanSec({ ...g, saklanan: 'arena' })).toBe('bar');
  expect(mekanSec({ ...g, saklanan: 'kamp' })).toBe('kamp');
});

test.each([
  [0, 0, 0, 0], [8, 0, 0, 0], [46, 0, 1, 0], [0, -23, 0, -(0.5 - 0.18) / 0.82], [100, 0, 1, 0],
])('the joystick at (%d, %d) gives (%d, %d)', (dx, dy, x, y) => {
  const v = kolCikisi(dx, dy, 46);
  expect(v.x).toBeCloseTo(x);
  expect(v.y).toBeCloseTo(y);
});
