import { describe, expect, test } from 'vitest';
import type { Topluluk } from './anaDurumu';
import { bellekDeposu } from '../ortak/depo';
import { afkSuresi, izlemeKazanci, odadakiDurum, sesKanaliVar, sesUyelikKaybiMetni, sonKanalOku, tasimaKarari } from './sesKanali';

const SIMDI = 1_000_000;

describe('moves and removals', () => {
  test.each([
    ['nothing', null, 0, null, { tur: 'yoksay' }],
    ['neither a channel nor a removal', { by: 'Ali', cikar: 'true' }, 0, null, { tur: 'yoksay' }],
    ['removal without a name', { cikar: true }, 0, null, { tur: 'cikar', mesaj: 'Bir yetkili seni ses kanalından çıkardı.' }],
    ['removal even when old', { cikar: true, by: 'Ali', at: 1 }, 0, null, { tur: 'cikar', mesaj: 'Ali seni ses kanalından çıkardı.' }],
    ['a fresh move', { channelId: 'k2', channelName: 'Sahne', by: 'Ali', at: SIMDI - 1000 }, 0, null,
      { tur: 'tasi', kanalId: 'k2', kanalAdi: 'Sahne', mesaj: 'Ali seni "Sahne" kanalına taşıdı.' }],
    ['no name: the default channel name', { channelId: 'k2' }, 0, null,
      { tur: 'tasi', kanalId: 'k2', kanalAdi: 'Ses Kanalı', mesaj: 'Bir yetkili seni "Ses Kanalı" kanalına taşıdı.' }],
    ['older than a minute on the server clock', { channelId: 'k2', at: SIMDI - 61_000 }, 0, null, { tur: 'sil-yoksay' }],
    ['a slow local clock brought to the server', { channelId: 'k2', at: SIMDI - 61_000 }, -2000, null, { tur: 'tasi' }],
    ['the same move again within 5 s', { channelId: 'k2' }, 0, { kanal: 'k2', zaman: SIMDI - 4000 }, { tur: 'sil-yoksay' }],
    ['the same channel later', { channelId: 'k2' }, 0, { kanal: 'k2', zaman: SIMDI - 6000 }, { tur: 'tasi' }],
    ['another channel at once', { channelId: 'k3' }, 0, { kanal: 'k2', zaman: SIMDI - 10 }, { tur: 'tasi' }],
  ])('%s', (_, v, fark, onceki, beklenen) => {
    expect(tasimaKarari(v, SIMDI, fark, onceki)).toMatchObject(beklenen);
  });
});

test.each([
  ['off', {}, null],
  ['on, default', { quvana_afk_timeout_enabled: 'true' }, 3],
  ['on, five', { quvana_afk_timeout_enabled: 'true', quvana_afk_timeout_minutes: '5' }, 5],
  ['on, nonsense', { quvana_afk_timeout_enabled: 'true', quvana_afk_timeout_minutes: '-2' }, 3],
  ['on, a fraction', { quvana_afk_timeout_enabled: 'true', quvana_afk_timeout_minutes: '2.7' }, 2],
] as [string, Record<string, string>, number | null][])('leaving alone: %s', (_, depo, dk) => {
  expect(afkSuresi((k) => depo[k] ?? null)).toBe(dk);
});

test('the last channel and the status in a room', () => {
  expect(sonKanalOku('{"roomId":"k1","channelName":"Oda"}')).toEqual({ roomId: 'k1', channelId: 'k1', channelName: 'Oda', communityId: 'home' });
  for (const bozuk of [null, '', '{', '[]', '{"roomId":3}']) expect(sonKanalOku(bozuk)).toBeNull();
  expect([odadakiDurum(true), odadakiDurum(false)]).toEqual(['online', 'jamming']);
});

test('a stored or clicked channel that is gone, and the texts of a lost membership', () => {
  const c = { id: 'g', channels: [{ id: 'v', name: 'Oda', type: 'voice' }, { id: 't', name: 'genel', type: 'text' }] } as unknown as Topluluk;
  expect([sesKanaliVar([c], 'g', 'v'), sesKanaliVar([c], 'g', 't'), sesKanaliVar([c], 'g', 'x'), sesKanaliVar([], 'g', 'v'), sesKanaliVar([], 'home', 'lobby')])
    .toEqual([true, false, false, false, true]);
  expect(sesUyelikKaybiMetni('Prova', 'yasaklandi')).toBe('"Prova" topluluğundan yasaklandın; ses bağlantın kesildi.');
  expect(sesUyelikKaybiMetni('Prova', 'cikarildi')).toBe('"Prova" topluluğundan çıkarıldın; ses bağlantın kesildi.');
});

test.each([
  ['in a room with monitoring on', true, { quvana_monitor_settings: '{"enabled":true,"volume":0.6}' }, 0.6],
  ['not in a room', false, { quvana_monitor_settings: '{"enabled":true,"volume":0.6}' }, 0],
  ['monitoring off', true, { quvana_monitor_settings: '{"enabled":false,"volume":0.6}' }, 0],
  ['the companion mixer monitors itself', true, { quvana_monitor_settings: '{"enabled":true,"volume":0.6}', quvana_audio_backend: 'connect' }, 0],
])('engine monitor gain: %s', (_, bagli, depo, beklenen) => {
  expect(izlemeKazanci(bagli, bellekDeposu(depo))).toBe(beklenen);
});
