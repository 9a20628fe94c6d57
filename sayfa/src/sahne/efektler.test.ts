// @vitest-environment jsdom
import { expect, test, vi } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import { efektEsitleyiciKur } from '../ses/efektEsitleyici';
import { efektDegisikligiDenetle, efektHamOku, efektleriKur, efektYaz } from './efektler';

const yol = { motor: false, modVar: true, gecis: false, olcum: null };

test('the pedal record exists only while connected; ranges are clamped and rounded, bad values take the default', () => {
  expect(efektleriKur(null)).toBeNull();
  expect(efektleriKur({ bagli: false, efektler: {} })).toBeNull();
  const k = efektleriKur({
    bagli: true,
    efektler: {
      micGain: 3.456, inputMode: 'mono-left', noiseGate: { threshold: -120, reduction: 'x', enabled: true },
      delay: { time: 9, feedback: NaN }, reverb: { decay: 0.1 }, monitor: { volume: 2.345 },
      motor: true, motorOlcumu: { latency_ms: 5.678, underruns: 3.9 },
    },
  })!;
  expect(k).toMatchObject({
    giris: 3.46, kanal: 'mono-left', esik: -80, bastirma: 0.8, kapi: true, delayZaman: 1.5, delayTekrar: 0.4,
    reverbDecay: 0.4, monitorSeviye: 2.35, motor: true, gecikme: 5.7, kesinti: 3, kompresor: false,
  });
  // Without the engine path, no latency and no dropouts.
  expect(efektleriKur({ bagli: true, efektler: { motorOlcumu: { latency_ms: 5, underruns: 2 } } })).toMatchObject({ gecikme: null, kesinti: 0, kanal: 'stereo' });
});

test.each<[string, unknown, Record<string, unknown> | null, unknown]>([
  ['giris', 4, {}, 4],
  ['giris', 4.2, {}, null],
  ['esik', -50.004, {}, -50],
  ['esik', 0.5, {}, null],
  ['delayZaman', '0.3', {}, null],
  ['kanal', 'mono-right', {}, 'mono-right'],
  ['kanal', 'sol', {}, null],
  ['reverb', 1, {}, null],
  ['reverb', false, {}, false],
  ['sesModu', 'engine', { modVar: true, motor: false }, 'engine'],
  ['sesModu', 'standard', { modVar: true, motor: false }, null],
  ['sesModu', 'engine', { modVar: false }, null],
  ['sesModu', 'engine', { modVar: true, gecis: true }, null],
  ['sesYenile', true, { modVar: true }, true],
  ['sesYenile', 1, { modVar: true }, null],
  ['sesYenile', true, null, null],
  ['__proto__', 1, {}, null],
])('change %s = %s', (anahtar, deger, kayit, beklenen) => {
  const d = efektDegisikligiDenetle(anahtar, deger, kayit as never);
  expect(d === null ? null : d.deger).toEqual(beklenen);
});

test('stored settings read back as the board keys after a write, and an effect write reaches the engine', async () => {
  vi.useFakeTimers();
  const depo = bellekDeposu();
  const istek = vi.fn(async () => ({}));
  const bitir = efektEsitleyiciKur({ motor: { connected: true, istek: istek as never }, kopru: null, depo, telefonVar: () => false });
  await vi.advanceTimersByTimeAsync(100);
  istek.mockClear();
  for (const [k, v] of [['delay', true], ['delayZaman', 0.5], ['reverbDecay', 4], ['esik', -40], ['giris', 3.5], ['kanal', 'mono-right'], ['bastirma', 0.3], ['monitorSeviye', 2], ['kompresor', true]] as const) {
    expect(efektYaz(depo, k, v)).toBe(true);
  }
  expect(efektYaz(depo, 'bilinmeyen', 1)).toBe(false);
  const kayit = efektleriKur({ bagli: true, efektler: efektHamOku(depo, yol) })!;
  // The decay is kept in the table's 1 % size steps, so it reads back within one of them.
  expect(kayit).toMatchObject({ delay: true, delayZaman: 0.5, reverbDecay: expect.closeTo(4, 1), esik: -40, giris: 3.5, kanal: 'mono-right', bastirma: 0.3, monitorSeviye: 2, kompresor: true, modVar: true });
  await vi.advanceTimersByTimeAsync(100);
  expect(istek).toHaveBeenCalledWith('efekt_ayarla', { alanlar: expect.objectContaining({ dly_acik: true, dly_ms: 500, gate_esik_db: -40 }) });
  bitir();
  vi.useRealTimers();
});
