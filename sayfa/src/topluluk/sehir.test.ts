import { expect, test } from 'vitest';
import { ILLER, enYakinIl, konumdanIl, kutucukSatiri, mesafeKm, yakindakiler } from './sehir';

test('81 provinces, Hakkâri with its circumflex', () => {
  expect(ILLER).toHaveLength(81);
  expect(ILLER.map(([a]) => a)).toContain('Hakkâri');
});

test.each([
  [41.0, 29.0, 'İstanbul'],
  [39.93, 32.86, 'Ankara'],
  [48.2, 16.37, null],
  [NaN, 30, null],
  [91, 30, null],
  [40, 181, null],
])('%s, %s is in %s', (e, b, il) => expect(enYakinIl(e, b)).toBe(il));

test('the great-circle distance', () => {
  expect(mesafeKm(41.01, 28.97, 39.93, 32.86)).toBeCloseTo(350.2, 1);
  expect(mesafeKm(0, 0, 0, 180)).toBeCloseTo(Math.PI * 6371, 3);
});

test('the device position becomes a province or a reason', async () => {
  const geo = (f: (ok: PositionCallback, hata: PositionErrorCallback) => void) => ({ getCurrentPosition: f }) as unknown as Geolocation;
  await expect(konumdanIl(geo((ok) => ok({ coords: { latitude: 41, longitude: 29 } } as GeolocationPosition)))).resolves.toBe('İstanbul');
  await expect(konumdanIl(geo((ok) => ok({ coords: { latitude: 48.2, longitude: 16.4 } } as GeolocationPosition)))).rejects.toThrow('Konumun Türkiye şehirlerine uzak; şehri elle seçebilirsin.');
  await expect(konumdanIl(geo((_, h) => h({ code: 1 } as GeolocationPositionError)))).rejects.toThrow('Konum izni verilmedi.');
  await expect(konumdanIl(geo((_, h) => h({ code: 3 } as GeolocationPositionError)))).rejects.toThrow('Konum alınamadı.');
  await expect(konumdanIl(undefined)).rejects.toThrow('Bu cihaz konum bilgisi vermiyor.');
});

test('nearby: self, friends and hidden people are left out; sorted by name', () => {
  const l = yakindakiler([
    ['ben', { fullName: 'Ben' }],
    ['a', { fullName: 'Zeynep' }],
    ['b', { username: 'cem' }],
    ['c', { fullName: 'Gizli', sehirGizli: true }],
    ['d', { fullName: 'Arkadaş' }],
    ['e', {}],
  ], 'ben', ['d']);
  expect(l.map((x) => x.ad)).toEqual(['cem', 'Müzisyen', 'Zeynep']);
});

test.each([
  [{ username: 'cem', vitrin: ['Bas', 'Davul'], instrument: 'Gitar' }, 'Bas • Davul'],
  [{ username: 'cem', instrument: 'Gitar, Keman' }, 'Gitar • Keman'],
  [{ username: 'cem' }, 'cem'],
])('a tile shows the showcase instruments, else the user name: %j', (d, satir) =>
  expect(kutucukSatiri(yakindakiler([['x', d]], 'ben', [])[0])).toBe(satir),
);
