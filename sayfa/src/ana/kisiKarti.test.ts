import { describe, expect, test } from 'vitest';
import { arkadaslikHali, kisiKartiOku, spotifyIlerleme, type KartSpotify } from './kisiKarti';

describe('what the person card reads of a profile', () => {
  test.each([
    ['full name first', { fullName: ' Ayşe Kaya ', name: 'ayse', username: 'ayse' }, 'Ayşe Kaya'],
    ['then the name', { name: 'Bora' }, 'Bora'],
    ['then the user name', { username: 'cem' }, 'cem'],
    ['nothing usable', { fullName: '  ', name: 3 }, 'Müzisyen'],
    ['no document', null, 'Müzisyen'],
  ])('%s', (_, p, ad) => expect(kisiKartiOku(p as Record<string, unknown> | null).ad).toBe(ad));

  test('inventory keeps the four filled gear fields in order; skills merge without repeats', () => {
    const k = kisiKartiOku({ microphone: 'SM7B', daw: ' Reaper ', soundCard: '', headphones: 'HD 650', specialties: ['Mix', ''], skills: ['Mix', 'Slap', 7] });
    expect(k.envanter).toEqual([
      { ad: 'DAW (Yazılım)', deger: 'Reaper' },
      { ad: 'Dinleme', deger: 'HD 650' },
      { ad: 'Mikrofon', deger: 'SM7B' },
    ]);
    expect(k.uzmanlik).toEqual(['Mix', 'Slap']);
  });

  test('voice card and tracks go through their readers', () => {
    const k = kisiKartiOku({ sesKartviziti: { url: 'https://f/k.webm', sure: '0:12', at: 5 }, drafts: [{ id: 'd1', url: 'https://f/1.mp3', title: 'Demo' }, { id: 2 }, 'x'] });
    expect(k.kartvizit).toEqual({ url: 'https://f/k.webm', sure: '0:12', at: 5 });
    expect(k.taslaklar.map((t) => t.id)).toEqual(['d1']);
    expect(kisiKartiOku({ sesKartviziti: { url: '' } }).kartvizit).toBeNull();
  });

  test.each([
    ['playing', { isPlaying: true, trackName: 'Şarkı', artistName: 'Grup', progressMs: 1000, durationMs: 5000, updatedAt: 9 },
      { sarki: 'Şarkı', sanatci: 'Grup', ilerlemeMs: 1000, sureMs: 5000, guncel: 9 }],
    ['playing without names', { isPlaying: true, progressMs: -3 }, { sarki: 'Bilinmeyen Şarkı', sanatci: 'Bilinmeyen Sanatçı', ilerlemeMs: 0, sureMs: 0, guncel: 0 }],
    ['paused', { isPlaying: false, trackName: 'Şarkı' }, null],
    ['absent', null, null],
  ])('music service block: %s', (_, spotifyStatus, beklenen) => expect(kisiKartiOku({ spotifyStatus }).spotify).toEqual(beklenen));
});

test.each([
  [1000, 3000, 4000],
  [1000, 9000, 5000], // stops at the track's length
  [1000, -50, 1000],
])('progress from %i after %i ms', (ilerlemeMs, gecen, beklenen) => {
  const s: KartSpotify = { sarki: '', sanatci: '', ilerlemeMs, sureMs: 5000, guncel: 0 };
  expect(spotifyIlerleme(s, gecen)).toBe(beklenen);
  expect(spotifyIlerleme({ ...s, sureMs: 0 }, 9000)).toBe(ilerlemeMs + 9000); // unknown length: no cap
});

test.each([
  ['own card', 'a', false, [], 'ben'],
  ['a friend', 'b', true, ['b'], 'arkadas'],
  ['a request out', 'b', false, ['c', 'b'], 'istendi'],
  ['nothing yet', 'b', false, ['c'], 'yok'],
] as const)('friend state: %s', (_, hedef, arkadas, giden, hal) => expect(arkadaslikHali('a', hedef, arkadas, giden)).toBe(hal));
