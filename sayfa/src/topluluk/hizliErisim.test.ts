import { describe, expect, test } from 'vitest';
import { hizliErisimMenusu, type HizliErisimKaynagi } from './hizliErisim';
import type { HizliErisimOgesi } from '../ana/kisiselTercihler';

const kaynak: HizliErisimKaynagi = {
  topluluklar: [
    { id: 'c1', name: 'Caz Kulübü', channels: [{ id: 'genel', name: 'genel', type: 'text' }, { id: 'prova', name: 'Prova', type: 'voice' }, { id: 'kat', name: 'K', type: 'category' }] },
    { id: 'c2', name: '', channels: [{ id: 'duyuru', name: 'duyuru', type: 'text' }] },
  ],
  kisiler: { ali: { ad: 'Ali Can', avatar: 'a.png' }, ece: { ad: 'Ece' } },
  okunmamisDm: { ali: 2 },
  kanalSon: { genel: 'm5', duyuru: 'm2' },
  kanalGorulen: { genel: 'm5', duyuru: 'm1' },
  kanalEtiket: {},
};
const kanal = (id: string, toplulukId: string): HizliErisimOgesi => ({ tur: 'kanal', id, toplulukId });
const kisi = (id: string): HizliErisimOgesi => ({ tur: 'kisi', id });

describe('quick access menu', () => {
  test('people first, then each community in order; names by nickname; unread marks', () => {
    const m = hizliErisimMenusu(
      { hizliErisim: [kanal('duyuru', 'c2'), kisi('ali'), kanal('prova', 'c1'), kanal('genel', 'c1'), kisi('yok'), kisi('ece')], takmaAdlar: { ece: 'Davulcu Ece' } },
      kaynak,
    );
    expect(m.map((g) => [g.baslik, g.satirlar.map((s) => [s.ad, s.tur, s.okunmamis])])).toEqual([
      ['Kişiler', [['Ali Can', 'kisi', true], ['Müzisyen', 'kisi', false], ['Davulcu Ece', 'kisi', false]]],
      ['Topluluk', [['duyuru', 'text', true]]],
      ['Caz Kulübü', [['Prova', 'voice', false], ['genel', 'text', false]]],
    ]);
  });

  test.each([
    ['a community the user left', kanal('genel', 'gitti')],
    ['a channel gone from its community', kanal('silindi', 'c1')],
    ['a category', kanal('kat', 'c1')],
  ])('%s is left out', (_, oge) => {
    expect(hizliErisimMenusu({ hizliErisim: [oge], takmaAdlar: {} }, kaynak)).toEqual([]);
  });

  test('a mention makes a text channel unread even when its last message was seen', () => {
    const m = hizliErisimMenusu({ hizliErisim: [kanal('genel', 'c1')], takmaAdlar: {} }, { ...kaynak, kanalEtiket: { genel: 1 } });
    expect(m[0].satirlar[0].okunmamis).toBe(true);
  });
});
