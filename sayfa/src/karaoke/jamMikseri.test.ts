import { describe, expect, test } from 'vitest';
import { fxHarfleri } from '../oda/odaKurallari';
import {
  DURUM_RENGI,
  yolGecisi,
  EFEKT_HARFLERI,
  efektHarfleri,
  baglantiMetni,
  bluetoothSecili,
  cihazSecenekleri,
  cikisSecilebilir,
  connectDb,
  connectFader,
  dbKutusuCoz,
  dbKutusuIlk,
  girisKaynagi,
  kartSesi,
  kartSesiKazanci,
  panEtiketi,
  sifirlamaIslemleri,
} from './jamMikseri';

describe('typed dB box', () => {
  test.each<[string, number | null]>([
    ['3', 10 ** (3 / 20)],
    ['-6 dB', 10 ** (-6 / 20)],
    ['+6db', 10 ** (6 / 20)],
    ['12', 2], // capped at 200 %
    ['-60', 0],
    ['-75', 0],
    ['80%', 0.8],
    ['%150', 1.5],
    ['250%', 2],
    ['-3,5', 10 ** (-3.5 / 20)],
    ['yüksek', null],
    ['', null],
  ])('%j', (g, b) => (b === null ? expect(dbKutusuCoz(g)).toBeNull() : expect(dbKutusuCoz(g)).toBeCloseTo(b, 4)));

  test('a peer typed to 3 dB is at about 1.41; the box starts at the value rounded to 0.1 dB', () => {
    expect(dbKutusuCoz('3')).toBeCloseTo(1.41, 2);
    expect(dbKutusuIlk(1)).toBe('0');
    expect(dbKutusuIlk(0.5)).toBe('-6');
    expect(dbKutusuIlk(0)).toBe('-inf');
  });
});

test.each<[number, number]>([
  [0, -60],
  [0.001, -60],
  [1, 0],
  [2, 20 * Math.log10(2)],
])('companion fader %s sends %s dB', (g, db) => expect(connectDb(g)).toBeCloseTo(db, 4));

test('companion fader shows the strip level back, capped at 200 %', () => {
  expect(connectFader(0)).toBe(1);
  expect(connectFader(12)).toBe(2);
  expect(connectFader(-6)).toBeCloseTo(0.501, 3);
});

test.each<[number, string]>([
  [0, 'ORTA'],
  [-0.25, 'S25'],
  [0.5, 'G50'],
  [-0.001, 'ORTA'],
])('pan %s reads %s', (p, b) => expect(panEtiketi(p)).toBe(b));

test('reset touches only what is off', () => {
  expect(
    sifirlamaIslemleri([
      { id: 'a', kazanc: 1, denge: 0, sessiz: false },
      { id: 'b', kazanc: 0.4, denge: 0.3, sessiz: true },
      { id: 'c', kazanc: 1, denge: -0.5, sessiz: false },
    ]),
  ).toEqual([
    { id: 'b', kazanc: 1, denge: 0, sessiz: false },
    { id: 'c', denge: 0 },
  ]);
});

describe('own audio panel', () => {
  test.each<[{ eklenti: boolean; yol: string }, string]>([
    [{ eklenti: true, yol: 'wasapi' }, 'daw'],
    [{ eklenti: false, yol: 'asio' }, 'asio'],
    [{ eklenti: false, yol: 'wasapi' }, 'motor'],
    [{ eklenti: false, yol: 'connect' }, 'motor'],
    [{ eklenti: false, yol: 'tarayici' }, 'liste'],
  ])('input source for %j is %s', (o, b) => expect(girisKaynagi(o)).toBe(b));

  test.each<[Partial<Parameters<typeof cikisSecilebilir>[0]>, boolean]>([
    [{}, true],
    [{ eklenti: true }, false],
    [{ yol: 'asio' }, false],
    [{ cikisSayisi: 0 }, false],
    [{ yonlendirir: false }, false],
  ])('output list offered with %j: %s', (o, b) =>
    expect(cikisSecilebilir({ eklenti: false, yol: 'tarayici', cikisSayisi: 2, yonlendirir: true, ...o })).toBe(b));

  test('device lists start with the system default and name unnamed devices by their id', () => {
    expect(cihazSecenekleri([{ deviceId: 'default', label: 'Default' }, { deviceId: 'abcdef123', label: '' }, { deviceId: 'x', label: 'USB Mic' }], 'Mikrofon')).toEqual([
      { id: 'default', ad: 'Sistem Varsayılanı' },
      { id: 'abcdef123', ad: 'Mikrofon (abcde)' },
      { id: 'x', ad: 'USB Mic' },
    ]);
    expect(cihazSecenekleri([{ deviceId: '98765xyz', label: '' }], 'Kulaklık')[1].ad).toBe('Kulaklık (98765)');
  });

  test.each<[(string | null)[], boolean]>([
    [['usb', 'dahili'], false],
    [['usb', 'buds'], true], // by name
    [['bayrak', null], true], // by the engine's flag
    [['yok', 'yok2'], false], // chosen devices that are not listed
  ])('bluetooth among %j: %s', (secilen, b) =>
    expect(bluetoothSecili(secilen, [
      { id: 'usb', ad: 'Focusrite USB' },
      { id: 'dahili', ad: 'Built-in Audio' },
      { id: 'buds', ad: 'Galaxy Buds2' },
      { id: 'bayrak', ad: 'Kulaklık', bluetooth: true },
    ])).toBe(b));
});

describe('grid card and companion strip', () => {
  test('the card volume is the level until a gain is set; 700 % drives the element at most to 1', () => {
    expect(kartSesi(undefined, 80)).toBe(80);
    expect(kartSesi(3.5, 80)).toBe(350);
    expect(kartSesiKazanci(700)).toEqual({ kazanc: 7, eleman: 1 });
    expect(kartSesiKazanci(40)).toEqual({ kazanc: 0.4, eleman: 0.4 });
  });
  test.each([
    ['connected', 'Bağlandı (UDP)'],
    ['connecting', 'Bağlanıyor...'],
    ['failed', 'Bağlantı Kesildi'],
  ])('link %s', (s, b) => expect(baglantiMetni(s, 'UDP')).toBe(b));
  test.each([
    ['tarayici', 'wasapi', 'motor'],
    ['asio', 'tarayici', 'standart'],
    ['wasapi', 'asio', 'yenile'],
    ['asio', 'connect', 'yenile'],
    ['asio', 'asio', null],
  ])('path %s to %s: %s', (a, b, g) => expect(yolGecisi(a, b)).toBe(g));
  test.each([
    ['connected', 'bg-emerald-500'],
    ['connecting', 'bg-amber-400'],
    ['disconnected', 'bg-red-500'],
    ['failed', 'bg-red-500'],
  ] as const)('a %s link or room is %s', (s, renk) => expect(DURUM_RENGI[s]).toBe(renk));
  test.each([
    [{ rev_acik: true, komp_acik: true, dly_acik: false, lim_acik: true }, 'RK'],
    [{ gate_acik: true, dly_acik: true, rev_acik: true, komp_acik: true }, 'RDGK'],
    [{ eq_acik: true }, ''],
  ])('effects %j give the letters "%s", read back in order', (e, harfler) => {
    expect(fxHarfleri(e)).toBe(harfler);
    expect(efektHarfleri(harfler + 'X').map((h) => EFEKT_HARFLERI[h])).toEqual([...harfler].map((h) => EFEKT_HARFLERI[h]));
  });
});
