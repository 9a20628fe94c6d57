// @vitest-environment jsdom
import { beforeAll, describe, expect, it, test } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import { EkranSesleri, ekranSesiKapali, ekranSesiSeviyesi } from './ekranSesleri';

beforeAll(() => {
  // jsdom has neither streams nor playback
  (globalThis as unknown as { MediaStream: unknown }).MediaStream = class {
    constructor(readonly izler: unknown[]) {}
  };
  HTMLMediaElement.prototype.play = () => Promise.resolve();
});

test.each([
  [null, 0.8],
  ['', 0.8],
  ['abc', 0.8],
  ['0.35', 0.35],
  ['0', 0],
  ['1.7', 1],
  ['-0.2', 0],
])('stored volume %j reads %s', (v, s) => expect(ekranSesiSeviyesi(v)).toBe(s));

test.each([
  [true, false, false, false],
  [false, false, false, true],
  [true, true, false, true],
  [true, false, true, true],
])('watched %s, muted %s, engine capture %s → silent %s', (izleniyor, sessiz, motorYakaliyor, kapali) =>
  expect(ekranSesiKapali({ izleniyor, sessiz, motorYakaliyor })).toBe(kapali));

describe('the elements', () => {
  const kur = (ilk: Record<string, string> = {}) => {
    const depo = bellekDeposu(ilk);
    const izlenen = new Set<string>();
    let motor = false;
    const s = new EkranSesleri({ depo, izlenenler: () => izlenen, motorYakaliyor: () => motor });
    return { s, depo, izlenen, motorAc: (m: boolean) => ((motor = m), s.uygula()) };
  };
  const oge = (es: string) => document.getElementById(`audio_screen_${es}`) as HTMLAudioElement | null;
  const iz = { id: 't1', kind: 'audio' } as unknown as MediaStreamTrack;

  it('made on the first track, at the stored volume, silent until watched; mute and the engine capture silence it', () => {
    const { s, depo, izlenen, motorAc } = kur({ quvana_screen_vol_p1: '0.4' });
    expect(oge('p1')).toBeNull();
    s.iz('p1', iz);
    const a = oge('p1')!;
    expect(a.hidden).toBe(true);
    expect(a.srcObject).not.toBeNull();
    expect([a.volume, a.muted]).toEqual([0.4, true]);
    izlenen.add('p1');
    s.uygula();
    expect(a.muted).toBe(false);
    s.sessizAyarla('p1', true);
    expect([a.muted, depo.oku('quvana_screen_mute_p1')]).toEqual([true, '1']);
    s.sessizAyarla('p1', false);
    expect([a.muted, depo.oku('quvana_screen_mute_p1')]).toEqual([false, null]);
    motorAc(true);
    expect(a.muted).toBe(true);
    motorAc(false);
    s.seviyeAyarla('p1', 0.25);
    expect([a.volume, depo.oku('quvana_screen_vol_p1')]).toEqual([0.25, '0.25']);
    s.iz('p1', null);
    expect(a.srcObject).toBeNull();
    s.kapat();
    expect(oge('p1')).toBeNull();
  });

  it('a peer without a track gets no element; a stored mute holds from the start', () => {
    const { s, izlenen } = kur({ quvana_screen_mute_p2: '1' });
    s.iz('p3', null);
    expect(oge('p3')).toBeNull();
    izlenen.add('p2');
    s.iz('p2', iz);
    expect(oge('p2')!.muted).toBe(true);
    expect(oge('p2')!.volume).toBe(0.8);
    s.kapat();
  });
});
