import { describe, expect, test } from 'vitest';
import { toplulukKaydi, type Topluluk } from './anaDurumu';
import { katilimToplulugu, konserKanaliMi, kontrolluKatilimKarari, sesLinkiKanalAdi, sunucuZorlamasi } from './sesKatilimi';
import { kartMetni, mikrofonSecenekleri } from '../cagri/AramaPanelleri';
import { eylemSesiAdresleri } from './sesIpuclari';

const c = (id: string, v: Record<string, unknown>) => toplulukKaydi(id, { name: id.toUpperCase(), ...v }) as Topluluk;
const benim = c('c1', { ownerId: 'o', members: ['ben'], channels: [{ id: 'v1', name: 'Prova', type: 'voice' }, { id: 'k1', name: 'Sahne', type: 'voice', konser: true }] });
const yabanci = c('c2', { ownerId: 'o', members: ['x'], serverMuted: ['ben'], serverDeafened: [] });

describe('joining with checks', () => {
  test.each([
    ['no channel', '', 'c1', { tur: 'yok' }],
    ['home joins directly', 'v9', 'home', { tur: 'katil', toplulukId: 'home' }],
    ['no community joins directly', 'v9', null, { tur: 'katil', toplulukId: 'home' }],
    ['a member joins', 'v1', 'c1', { tur: 'katil', toplulukId: 'c1' }],
    ['a community not in the list', 'v1', 'c3', { tur: 'hata', mesaj: 'Bu topluluğa erişimin yok. Davet eden kişiden seni topluluğa eklemesini iste.' }],
    ['listed but not a member', 'v1', 'c2', { tur: 'hata', mesaj: '"C2" topluluğunun üyesi değilsin.', aciklama: 'Ses kanalına katılmak için önce topluluğa katılman gerekiyor.' }],
  ] as const)('%s', (_, kanal, topluluk, beklenen) => {
    expect(kontrolluKatilimKarari(kanal, topluluk, [benim, yabanci], 'ben')).toEqual(beklenen);
  });

  test.each([
    ['own community', 'c1', false, 'c1'],
    ['unknown without membership flag', 'c9', false, 'home'],
    ['unknown joined without membership', 'c9', true, 'c9'],
  ])('the join community: %s', (_, verilen, uyeOlmadan, beklenen) => {
    expect(katilimToplulugu(verilen, [benim], uyeOlmadan)).toBe(beklenen);
  });

  test('concert channels and link names', () => {
    expect(konserKanaliMi('k1', [benim])).toBe(true);
    expect(konserKanaliMi('v1', [benim])).toBe(false);
    expect(konserKanaliMi('v1', [benim], 'v1')).toBe(true);
    expect(sesLinkiKanalAdi(null, 'v1', 'c1', [benim])).toBe('Prova');
    expect(sesLinkiKanalAdi('Verilen', 'v1', 'c1', [benim])).toBe('Verilen');
    expect(sesLinkiKanalAdi(null, 'yok', 'c1', [benim])).toBe('Ses Kanalı');
  });
});

test.each([
  ['server muted, microphone open', yabanci, false, false, 'sustur'],
  ['server muted, already muted', yabanci, true, false, null],
  ['server deafened wins', c('c4', { serverMuted: ['ben'], serverDeafened: ['ben'] }), false, false, 'sagirlastir'],
  ['nothing listed', benim, false, false, null],
  ['no community', null, false, false, null],
] as const)('server enforcement: %s', (_, top, sessiz, sagir, beklenen) => {
  expect(sunucuZorlamasi(top, 'ben', sessiz, sagir)).toBe(beklenen);
});

test('the sidebar call card', () => {
  expect(kartMetni('outgoing', 'Ayşe', 'Ben')).toBe('Ayşe aranıyor...');
  expect(kartMetni('incoming', 'Ayşe', 'Ali')).toBe('Ali arıyor...');
  expect(kartMetni('connected', 'Ayşe', 'Ali')).toBe('Ayşe ile sesli');
  expect(mikrofonSecenekleri([{ deviceId: 'default', label: 'Default' }, { deviceId: 'abcdef123', label: '' }, { deviceId: 'x', label: 'USB' }])).toEqual([
    { deviceId: 'default', label: 'Sistem Varsayılanı' },
    { deviceId: 'abcdef123', label: 'Mikrofon (abcde)' },
    { deviceId: 'x', label: 'USB' },
  ]);
});

test('action sounds are tried from the page, then the site, then the bare path', () => {
  const l = eylemSesiAdresleri('/sfx/mic_mute.wav', 'http://127.0.0.1:5173');
  expect(l[0]).toBe('http://127.0.0.1:5173/sfx/mic_mute.wav');
  expect(l[l.length - 1]).toBe('/sfx/mic_mute.wav');
});
