import { expect, test } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import { SesDurumu, kisayolTusu, tepsiArgumanlari } from './sesDurumu';

// [start muted, steps, expected {sessiz, sagir} after each]
test.each([
  ['deafen mutes, undeafen opens the microphone it closed', false, ['sagir', 'sagir-kapa'], [[true, true], [false, false]]],
  ['a microphone muted before deafening stays muted', true, ['sagir', 'sagir-kapa'], [[true, true], [true, false]]],
  ['unmuting while deafened, then undeafening', false, ['sagir', 'ac', 'sagir-kapa'], [[true, true], [false, true], [false, false]]],
] as const)('%s', (_, basSessiz, adimlar, beklenen) => {
  const depo = bellekDeposu();
  depo.yaz('quvana_is_muted', String(basSessiz));
  const s = new SesDurumu(depo);
  adimlar.forEach((a, i) => {
    if (a === 'sagir') s.sagirAyarla(true);
    else if (a === 'sagir-kapa') s.sagirAyarla(false);
    else s.sessizAyarla(false);
    expect([s.durum.sessiz, s.durum.sagir]).toEqual(beklenen[i]);
  });
  expect([depo.oku('quvana_is_muted'), depo.oku('quvana_is_deafened')]).toEqual(beklenen.at(-1)!.map(String));
});

test('tray arguments and shortcut keys', () => {
  expect(tepsiArgumanlari(true, { sessiz: true, sagir: false })).toEqual({ isConnected: true, isMuted: true, isDeafened: false });
  expect([kisayolTusu(null, 'F8'), kisayolTusu('mouse4', 'F8'), kisayolTusu('Ctrl+M', 'F8')]).toEqual(['F8', '', 'Ctrl+M']);
});
