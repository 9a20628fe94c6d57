import { expect, test } from 'vitest';
import { basililar, GLIFLER, KumandaYoklayici, kumandaTuru, tusKomutu, type KumandaBenzeri } from './girdi';

const kumanda = (id: string, basili: number[] = [], eksen: number[] = [0, 0]): KumandaBenzeri => ({
  id, connected: true, buttons: Array.from({ length: 17 }, (_, i) => ({ pressed: basili.includes(i) })), axes: eksen,
});

test.each([
  ['ArrowLeft', 'sol'], ['ArrowDown', 'asagi'], ['Enter', 'A'], [' ', 'A'], ['Escape', 'B'], ['Backspace', 'B'],
  ['x', 'X'], ['Y', 'Y'], ['q', 'LB'], ['E', 'RB'], ['m', 'S'], ['G', 'G'], ['a', null], ['Tab', null],
])('key %j -> %j', (k, c) => expect(tusKomutu(k)).toBe(c));

test.each([
  ['Sony Interactive Entertainment Wireless Controller (STANDARD GAMEPAD Vendor: 054c Product: 0ce6)', 'ps'],
  ['DualSense Wireless Controller', 'ps'],
  ['PLAYSTATION(R)3 Controller', 'ps'],
  ['Xbox 360 Controller (XInput STANDARD GAMEPAD)', 'xbox'],
  ['8BitDo Pro 2', 'xbox'],
  ['Xbox Wireless Controller (STANDARD GAMEPAD Vendor: 045e Product: 0b13)', 'xbox'],
])('controller kind of %s', (id, tur) => expect(kumandaTuru(id)).toBe(tur));

test('glyphs per kind', () => {
  expect([GLIFLER.A.ps, GLIFLER.S.xbox, GLIFLER.G.ps, GLIFLER.B.klavye]).toEqual(['✕', 'MENU', 'CREATE', 'ESC']);
});

test.each<[number[], number[], string[]]>([
  [[0, 9], [0, 0], ['A', 'S']],
  [[12, 15], [0, 0], ['yukari', 'sag']],
  [[], [-0.6, 0.7], ['sol', 'asagi']],
  [[], [0.5, -0.5], []],
  [[8, 4, 5], [0, 0], ['G', 'LB', 'RB']],
])('buttons %j and stick %j press %j', (b, e, k) => expect([...basililar(kumanda('x', b, e))].sort()).toEqual([...k].sort()));

// A scripted navigator.getGamepads(): one list per frame at 16 ms steps.
function oynat(kareler: (KumandaBenzeri | null)[][], acilisBitti = true) {
  const y = new KumandaYoklayici();
  return kareler.map((l, i) => {
    const r = y.kare(l, i * 16, acilisBitti);
    return { t: i * 16, olay: r.olay, komutlar: r.sonuc.tur === 'komutlar' ? r.sonuc.komutlar : r.sonuc.tur };
  });
}

test('a held direction: one step, a 380 ms pause, then one every 110 ms; a held A does not repeat', () => {
  const sag = kumanda('Xbox', [15]);
  const a = kumanda('Xbox', [0]);
  const adimlar = oynat(Array.from({ length: 60 }, () => [sag])).filter((k) => Array.isArray(k.komutlar)).map((k) => k.t);
  // 0, then the first frame at or after 380, then every first frame at or after +110.
  expect(adimlar).toEqual([0, 384, 496, 608, 720, 832, 944]);
  expect(oynat(Array.from({ length: 60 }, () => [a])).filter((k) => Array.isArray(k.komutlar)).length).toBe(1);
});

test('connect, press, unplug and reconnect with a PlayStation controller', () => {
  const ps = kumanda('DualSense Wireless Controller', []);
  const psA = kumanda('DualSense Wireless Controller', [0]);
  const k = oynat([[null], [ps], [psA], [psA], [null, null], [psA]]);
  expect(k.map((x) => x.olay)).toEqual([
    null,
    { tur: 'baglandi', kumanda: 'ps', ad: 'PlayStation kumandası' },
    null,
    null,
    { tur: 'ayrildi' },
    { tur: 'baglandi', kumanda: 'ps', ad: 'PlayStation kumandası' },
  ]);
  // The press after reconnecting counts as new.
  expect(k.map((x) => x.komutlar)).toEqual(['yok', 'yok', ['A'], 'yok', 'yok', ['A']]);
});

test('during the splash a controller press only ends it, and only on a fresh press', () => {
  const a = kumanda('Xbox', [0]);
  const k = oynat([[a], [a], [kumanda('Xbox')], [a]], false);
  expect(k.map((x) => x.komutlar)).toEqual(['acilisBitir', 'yok', 'yok', 'acilisBitir']);
});

test('a key pressed while controller glyphs show with no controller returns to the keyboard', () => {
  const y = new KumandaYoklayici();
  y.kare([kumanda('Xbox')], 0, true);
  expect(y.klavyeyeDon(true)).toBe(false);
  expect(y.klavyeyeDon(false)).toBe(true);
  expect(y.tur).toBe('klavye');
});
