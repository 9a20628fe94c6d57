import { expect, test } from 'vitest';
import {
  ekranAdi, ekranAyrintisi, ekranIstegi, kaynakAyarla, monitorleriOku, paylasimSesiOku, pencereleriOku, seviyeYuzdesi, yeniOgrenilenler, type PaylasimSesi,
} from './ekranPaylasimi';

const m = (o: Partial<{ index: number; name: string; width: number; height: number }>) => ({ index: 0, name: '', width: 0, height: 0, is_primary: false, ...o });

test.each([
  [m({ name: '\\\\.\\DISPLAY2', index: 0 }), 'Ekran 2'],
  [m({ name: 'HDMI-1', index: 1 }), 'Ekran HDMI-1'],
  [m({ index: 2 }), 'Ekran 3'],
])('monitor %j is "%s"', (mon, ad) => expect(ekranAdi(mon)).toBe(ad));

test('monitor list, detail line and the shell window list', () => {
  expect(monitorleriOku(undefined)).toEqual([{ index: 0, name: '', width: 0, height: 0, is_primary: true }]);
  expect(monitorleriOku([{ index: 1, name: 'screen', width: 1920, height: 1080, is_primary: true }, 'x'])).toEqual([
    { index: 1, name: 'screen', width: 1920, height: 1080, is_primary: true },
  ]);
  expect(ekranAyrintisi(m({ width: 1920, height: 1080 }))).toBe('1920x1080 · sistem sesiyle birlikte');
  expect(ekranAyrintisi(m({}))).toBe('Ekranın tamamı ve sistem sesi');
  expect(pencereleriOku([])).toEqual([]);
  expect(pencereleriOku([{ title: 'DAW', hwnd: 5, pid: 9, process_name: 'daw.exe' }, null])).toEqual([{ title: 'DAW', hwnd: 5, pid: 9, process_name: 'daw.exe' }]);
});

test.each([
  [null, { kip: 'akilli', haric: [], dahil: [], ogrenilen: [] }],
  ['{bozuk', { kip: 'akilli', haric: [], dahil: [], ogrenilen: [] }],
  [JSON.stringify({ kip: 'kapali', haric: [' Zoom.EXE ', 'zoom', 3, ''], dahil: 'x', ogrenilen: ['Discord'] }), { kip: 'kapali', haric: ['zoom'], dahil: [], ogrenilen: ['discord'] }],
  [JSON.stringify({ kip: 'baska' }), { kip: 'akilli', haric: [], dahil: [], ogrenilen: [] }],
])('stored share audio %s', (ham, beklenen) => {
  expect(paylasimSesiOku({ oku: () => ham })).toEqual(beklenen);
});

test('switching a source and names the engine learned', () => {
  const p: PaylasimSesi = { kip: 'akilli', haric: ['spotify'], dahil: [], ogrenilen: ['zoom'] };
  expect(kaynakAyarla(p, 'Zoom.exe', true)).toEqual({ kip: 'akilli', haric: ['spotify'], dahil: ['zoom'], ogrenilen: [] });
  expect(kaynakAyarla(p, 'Spotify', true).haric).toEqual([]);
  expect(kaynakAyarla(p, 'obs', false)).toMatchObject({ haric: ['spotify', 'obs'], dahil: [] });
  expect(yeniOgrenilenler({ ...p, dahil: ['teams'] }, ['Zoom', 'Teams', 'Voicemeeter.exe', 7])).toEqual(['voicemeeter']);
});

test.each([[0, 0], [0.001, 0], [0.0011, 1.1], [0.01, 33.3], [0.1, 66.7], [1, 100], [4, 100], [NaN, 0]])('level %s -> %s %%', (s, y) => {
  expect(seviyeYuzdesi(s)).toBeCloseTo(y, 0);
});

test.each([
  ['akilli', true],
  ['sistem', true],
  ['kapali', false],
] as const)("the browser's share with sound %s", (kip, sesli) => {
  const r = ekranIstegi({ kip }) as DisplayMediaStreamOptions & Record<string, unknown>;
  expect(r.video).toEqual({ width: { ideal: 1920 }, height: { ideal: 1080 }, frameRate: { ideal: 60, max: 60 } });
  if (!sesli) return expect(r.audio).toBe(false);
  expect(r.audio).toMatchObject({ echoCancellation: true, echoCancellationType: 'system', noiseSuppression: false, autoGainControl: false, channelCount: 2, sampleRate: 48000 });
  expect(r.systemAudio).toBe('include');
});
