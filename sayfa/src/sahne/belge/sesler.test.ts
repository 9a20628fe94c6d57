import { afterEach, expect, test, vi } from 'vitest';
import { akorKoku, Sesler } from './sesler';

afterEach(() => vi.unstubAllGlobals());

test.each([
  ['Fa♯ minör', 349.2, 1.1892],
  ['Fa# Minör', 349.2, 1.1892],
  ['Hicaz', 440, 1.1892],
  ['Re minör', 293.7, 1.1892],
  ['Sol majör', 392, 1.2599],
  ['C#', 277.2, 1.2599],
  ['B♭', 493.9, 1.2599],
  ['Bb', 440, 1.2599],
  ['', 440, 1.2599],
])('chord root of %j', (ton, kok, ucuncu) => expect(akorKoku(ton)).toEqual({ kok, ucuncu }));

test('sounds off: no click, chord or needle drop, and no audio context; rumble follows its own switch', () => {
  const Ctx = vi.fn();
  vi.stubGlobal('window', { AudioContext: Ctx });
  const playEffect = vi.fn(async () => undefined);
  const s = new Sesler(() => ({ vibrationActuator: { playEffect } }));
  s.ayar.sesAcik = false;
  s.tik(700);
  s.akor('La', true);
  s.igneDusur();
  expect(Ctx).not.toHaveBeenCalled();
  s.titret(0.5, 100);
  expect(playEffect).toHaveBeenCalledWith('dual-rumble', { duration: 100, strongMagnitude: 0.3, weakMagnitude: 0.5 });
  s.ayar.titresimAcik = false;
  s.titret();
  expect(playEffect).toHaveBeenCalledTimes(1);
});

test('no controller, or one without an actuator or that throws: rumble does nothing and raises nothing', () => {
  expect(() => new Sesler(() => null).titret()).not.toThrow();
  expect(() => new Sesler(() => ({ vibrationActuator: null })).titret()).not.toThrow();
  const bozuk = { vibrationActuator: { playEffect: () => Promise.reject(new Error('x')) } };
  expect(() => new Sesler(() => bozuk).titret()).not.toThrow();
  const atan = { get vibrationActuator(): never { throw new Error('x'); } };
  expect(() => new Sesler(() => atan).titret()).not.toThrow();
});

test('an audio context that cannot be made skips sounds silently, and is not tried again', () => {
  const Ctx = vi.fn(() => {
    throw new Error('yok');
  });
  vi.stubGlobal('window', { AudioContext: Ctx });
  const s = new Sesler(() => null);
  expect(() => s.tik(700)).not.toThrow();
  s.akor();
  expect(Ctx).toHaveBeenCalledTimes(1);
});
