import { describe, expect, it, test } from 'vitest';
import type { Kayit } from './odaKurallari';
import { kayitGuncellemesi, sadeceUdpYeterDegisti, temizlikYollari } from './kayitYollari';

describe('temizlikYollari', () => {
  it.each([
    ['guest without address or peers', null, false, [], ['voice_peers/p1']],
    ['account with address', 'u1', true, [], ['voice_peers/p1', 'ses_hesaplari/u1', 'udp_adres/p1']],
    [
      'signal pairs both ways with each peer met',
      'u1',
      false,
      ['p2', 'p3'],
      ['voice_peers/p1', 'ses_hesaplari/u1', 'signals/p1_to_p2', 'signals/p2_to_p1', 'signals/p1_to_p3', 'signals/p3_to_p1'],
    ],
  ])('%s', (_ad, uid, udp, esler, yollar) => {
    const c = temizlikYollari('p1', uid, udp, esler);
    expect(Object.keys(c).sort()).toEqual([...yollar].sort());
    expect(Object.values(c).every((v) => v === null)).toBe(true);
  });
});

it('kayitGuncellemesi names the page in the registration and adds the address only when there is one', () => {
  expect(kayitGuncellemesi('p1', 'u1', null)).toEqual({ 'ses_hesaplari/u1': 'p1' });
  expect(kayitGuncellemesi('p1', 'u1', { udp_ip: '1.2.3.4' })).toEqual({ 'ses_hesaplari/u1': 'p1', 'udp_adres/p1': { udp_ip: '1.2.3.4' } });
});

describe('sadeceUdpYeterDegisti', () => {
  const a = { userName: 'Ada', isMuted: false, udpYeter: null };
  it.each([
    ['same records', { p2: a }, { p2: { ...a } }, true],
    ['only the enough-over-UDP list changed', { p2: a }, { p2: { ...a, udpYeter: { p1: 1 } } }, true],
    ['another field changed', { p2: a }, { p2: { ...a, isMuted: true } }, false],
    ['a peer joined', { p2: a }, { p2: a, p3: a }, false],
    ['a peer replaced by another', { p2: a }, { p3: a }, false],
  ])('%s', (_ad, eski, yeni, beklenen) => {
    expect(sadeceUdpYeterDegisti(eski, yeni)).toBe(beklenen);
  });
});

test.each([
  ['only the enough-over-UDP lists moved', { a: { x: 1, udpYeter: ['b'] } }, { a: { x: 1, udpYeter: ['b', 'c'] } }, true],
  ['nothing moved', { a: { x: 1 } }, { a: { x: 1 } }, true],
  ['a record changed too', { a: { x: 1, udpYeter: [] }, b: { x: 1 } }, { a: { x: 1, udpYeter: ['b'] }, b: { x: 2 } }, false],
  ['a record came', { a: { x: 1 } }, { a: { x: 1 }, b: { x: 1 } }, false],
  ['a record left', { a: { x: 1 }, b: { x: 1 } }, { a: { x: 1 } }, false],
  ['one record replaced by another', { a: { x: 1 } }, { b: { x: 1 } }, false],
] as [string, Record<string, Kayit>, Record<string, Kayit>, boolean][])('a new snapshot: %s', (_ad, eski, yeni, beklenen) => {
  expect(sadeceUdpYeterDegisti(eski, yeni)).toBe(beklenen);
});
