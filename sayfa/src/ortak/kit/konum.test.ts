import { expect, test } from 'vitest';
import { popoverKonumu, type KonumGirdisi } from './konum';

const ekran = { ekranG: 1000, ekranY: 800 };
const capa = (left: number, top: number, w = 40, h = 30) => ({ left, top, right: left + w, bottom: top + h });

test.each<[string, Partial<KonumGirdisi>, object]>([
  ['below, aligned to the end', { capa: capa(500, 100) }, { left: 220, top: 138, maxHeight: 800 - 146 }],
  ['aligned to the start', { capa: capa(500, 100), hiza: 'start' }, { left: 500, top: 138 }],
  ['near the right edge never past the margin', { capa: capa(960, 100), hiza: 'start' }, { left: 1000 - 320 - 8 }],
  ['end-aligned near the left edge starts at 8 px', { capa: capa(0, 100) }, { left: 8 }],
  ['above', { capa: capa(500, 400), yon: 'top' }, { bottom: 800 - 400 + 8, maxHeight: 800 - 416 }],
  ['right side, falls back to the left when it overflows', { capa: capa(900, 100), yon: 'right' }, { left: 900 - 320 - 8, top: 100 }],
  ['right side, pushed up to fit', { capa: capa(100, 700), yon: 'right', icerikY: 300 }, { left: 148, top: 800 - 8 - 300, maxHeight: 784 }],
  ['bottom near the bottom edge flips above when more room there', { capa: capa(500, 700), icerikY: 200 }, { bottom: 108 }],
  ['bottom near the top keeps below even when it overflows', { capa: capa(500, 50, 40, 600), icerikY: 400 }, { top: 658 }],
])('%s', (_, g, beklenen) => {
  const sonuc = popoverKonumu({ genislik: 320, bosluk: 8, yon: 'bottom', hiza: 'end', ...ekran, capa: capa(0, 0), ...g });
  expect(sonuc).toMatchObject(beklenen);
});
