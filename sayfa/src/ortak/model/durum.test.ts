import { describe, expect, test } from 'vitest';
import {
  bostaMi,
  menuValueOf,
  normalizeStatus,
  otomatikUzaktaCoz,
  otomatikUzaktaOku,
  presenceGlowClass,
  presenceGlowVars,
  presenceLabel,
  presenceOf,
  presenceRingColor,
  type DurumGirdisi,
} from './durum';

describe('presenceOf', () => {
  const cevrimici = { baglanti: 'online' };
  test.each<[DurumGirdisi, string]>([
    [{ baglanti: 'offline', elle: 'dnd', profil: 'jamming' }, 'offline'],
    [{ elle: 'dnd' }, 'offline'],
    [{ ...cevrimici, elle: 'dnd', profil: 'jamming' }, 'dnd'],
    [{ ...cevrimici, elle: 'away', profil: 'jamming' }, 'away'],
    [{ ...cevrimici, profil: 'jamming', bosta: true, muzik: true }, 'jamming'],
    [{ ...cevrimici, profil: 'away' }, 'away'],
    [{ ...cevrimici, profil: 'online', bosta: true, muzik: true }, 'away'],
    [{ ...cevrimici, profil: 'online', muzik: true }, 'listening'],
    [{ ...cevrimici, elle: 'none', profil: 'online' }, 'online'],
  ])('%j -> %s', (girdi, beklenen) => {
    expect(presenceOf(girdi)).toBe(beklenen);
  });
});

test.each([
  ['jamming', 'jamming'], ['in-voice', 'jamming'], ['listening', 'listening'], ['spotify', 'listening'],
  ['dnd', 'dnd'], ['busy', 'dnd'], ['away', 'away'], ['idle', 'away'], ['online', 'online'],
  ['Online', 'offline'], ['', 'offline'], [null, 'offline'],
])('normalizeStatus(%j) = %s', (ham, beklenen) => {
  expect(normalizeStatus(ham)).toBe(beklenen);
});

test('menu value, label and ring colour', () => {
  expect([menuValueOf('away'), menuValueOf('dnd'), menuValueOf('busy'), menuValueOf(null)]).toEqual(['away', 'dnd', 'none', 'none']);
  expect(presenceLabel('listening')).toBe('Müzik Dinliyor');
  expect(presenceLabel('toString')).toBe('Çevrimdışı');
  expect(presenceRingColor('jamming')).toBe('#0a0a0a');
  expect(presenceRingColor('away')).toBe('hsl(var(--primary))');
});

test('glow variables scale with the avatar and fade more when offline', () => {
  expect(presenceGlowVars('away')).toEqual({
    '--presence-color': '#f59e0b',
    '--presence-ring': '2px',
    '--presence-halo': '11px',
    '--presence-halo-soft': 'color-mix(in srgb, #f59e0b 55%, transparent)',
  });
  const kucuk = presenceGlowVars('offline', 16);
  expect(kucuk['--presence-ring']).toBe('1.5px');
  expect(kucuk['--presence-halo']).toBe('5px');
  expect(kucuk['--presence-halo-soft']).toBe('color-mix(in srgb, #6b7280 22%, transparent)');
  expect([presenceGlowClass('listening'), presenceGlowClass('jamming'), presenceGlowClass('dnd')]).toEqual([
    'presence-glow presence-wave',
    'presence-glow presence-breathe',
    'presence-glow',
  ]);
});

describe('automatic away', () => {
  test.each([
    [null, { acik: true, dk: 10 }],
    ['bozuk{', { acik: true, dk: 10 }],
    ['[1]', { acik: true, dk: 10 }],
    ['{"acik":false,"dk":30}', { acik: false, dk: 30 }],
    ['{"acik":false,"dk":7}', { acik: false, dk: 10 }],
    ['{"acik":"evet","dk":5}', { acik: true, dk: 5 }],
    ['{"dk":"15"}', { acik: true, dk: 10 }],
  ])('setting %j reads %j', (ham, beklenen) => {
    expect(otomatikUzaktaCoz(ham)).toEqual(beklenen);
  });

  test('reader uses the stored key and survives a throwing storage', () => {
    const depo = new Map([['quvana_otomatik_uzakta', '{"acik":true,"dk":5}']]);
    expect(otomatikUzaktaOku({ getItem: (k) => depo.get(k) ?? null })).toEqual({ acik: true, dk: 5 });
    const hatali = { getItem: (): string | null => { throw new Error('engelli'); } };
    expect(otomatikUzaktaOku(hatali)).toEqual({ acik: true, dk: 10 });
  });

  test.each([
    [600, { acik: true, dk: 10 }, true],
    [599, { acik: true, dk: 10 }, false],
    [3600, { acik: false, dk: 5 }, false],
    [Infinity, { acik: true, dk: 5 }, false],
    [NaN, { acik: true, dk: 5 }, false],
    [null, { acik: true, dk: 5 }, false],
  ])('idle %s s with %j -> %s', (sn, ayar, beklenen) => {
    expect(bostaMi(sn, ayar)).toBe(beklenen);
  });
});
