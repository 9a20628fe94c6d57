import { expect, test } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import { efektleriOku } from '../ses/efektZinciri';
import { SesDurumu } from './sesDurumu';
import { bulutAyarlariniUygula, yerelSesAyarlari } from './sesAyarlariBulutu';

test('a saved copy applied on another device reads back the same', () => {
  const a = bellekDeposu({ quvana_input_mode: 'mono-left', quvana_mic_gain: '1.5', quvana_compressor_enabled: 'true', quvana_monitor_settings: '{"enabled":true,"volume":0.7}' });
  const sa = new SesDurumu(a);
  sa.sagirAyarla(true);
  const kayit = JSON.parse(JSON.stringify(yerelSesAyarlari(a, sa)));
  expect(kayit).toMatchObject({
    isMuted: true, isDeafened: true, inputMode: 'mono-left', micGain: 1.5, compressorEnabled: true,
    monitorSettings: { enabled: true, volume: 0.7 }, noiseGateSettings: { enabled: false }, delaySettings: { enabled: false }, reverbSettings: { enabled: false },
  });
  kayit.delaySettings = { ...kayit.delaySettings, enabled: true, time: 0.5 };
  kayit.noiseGateSettings = { enabled: true, threshold: -40 };

  const b = bellekDeposu();
  const sb = new SesDurumu(b);
  expect(bulutAyarlariniUygula(b, sb, kayit)).toBe(true);
  expect(yerelSesAyarlari(b, sb)).toEqual(kayit);
  expect(efektleriOku(b)).toMatchObject({ dly_acik: true, dly_ms: 500, gate_acik: true, gate_esik_db: -40 });
  // undeafening after a loaded deafen leaves the loaded microphone as it was
  sb.sagirAyarla(false);
  expect(sb.durum).toEqual({ sessiz: true, sagir: false });
});

test.each([
  ['no copy', null, false, {}],
  ['not an object', 'x', false, {}],
  ['only present, well-formed fields', { isMuted: true, inputMode: 'mono', micGain: 'loud', compressorEnabled: 1, monitorSettings: { volume: 9 } }, true,
    { quvana_is_muted: 'true', quvana_is_deafened: 'false', quvana_monitor_settings: '{"enabled":false,"volume":4}' }],
] as const)('%s', (_, v, sonuc, yazilan) => {
  const d = bellekDeposu();
  expect(bulutAyarlariniUygula(d, new SesDurumu(d), v)).toBe(sonuc);
  const hepsi = ['quvana_is_muted', 'quvana_is_deafened', 'quvana_input_mode', 'quvana_mic_gain', 'quvana_compressor_enabled', 'quvana_monitor_settings'];
  expect(Object.fromEntries(hepsi.filter((k) => d.oku(k) != null).map((k) => [k, d.oku(k)]))).toEqual(yazilan);
});
