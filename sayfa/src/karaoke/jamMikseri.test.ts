import { describe, expect, test } from 'vitest';
import { connectDb, connectFader, dbKutusuCoz, dbKutusuIlk, panEtiketi, sifirlamaIslemleri } from './jamMikseri';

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
