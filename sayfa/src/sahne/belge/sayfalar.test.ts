import { expect, test } from 'vitest';
import type { Topluluk, Veri } from '../mod/veriKaydi';
import { cevrimdisiAyraci, izgaraAdimi, sayfaOdalari, sayfaSayaclari } from './sayfalar';
import { rafOgeleri, secimKoru } from './raflar';

// A grid of 4 columns, 100 px apart, rows 100 px apart.
const izgara = (n: number, sutun = 4) => Array.from({ length: n }, (_, i) => ({ x: (i % sutun) * 100, y: Math.floor(i / sutun) * 100 }));

test.each([
  [3, 'asagi', 5],
  [5, 'asagi', null],
  [0, 'asagi', 4],
  [5, 'yukari', 1],
  [1, 'yukari', 'sekme'],
  [3, 'sag', null],
  [4, 'sol', null],
  [4, 'sag', 5],
] as const)('in a grid of 4 columns with 6 items, from %i %s goes to %s', (i, yon, beklenen) => expect(izgaraAdimi(izgara(6), i, yon)).toBe(beklenen));

test('when the cards and items differ, directions step by one', () => {
  expect(izgaraAdimi(izgara(3), 2, 'asagi', 5)).toBe(3);
  expect(izgaraAdimi(izgara(3), 0, 'yukari', 5)).toBe('sekme');
  expect(izgaraAdimi(izgara(3), 4, 'sag', 5)).toBeNull();
});

const topluluk = (id: string, kanallar: Topluluk['obekler'][number]['kanallar']): Topluluk => ({
  id, ad: `T ${id}`, uye: 3, amac: '', tur: '', renk: ['#112233', '#445566'], desen: 'cizgi', foto: '', obekler: [{ baslik: null, kanallar }], canli: 0, sahip: true,
});
const kanal = (id: string, ad: string, n: number) => ({ id, ad, tur: 'voice' as const, kisiler: Array.from({ length: n }, () => ({ ad: 'x', enstruman: '', avatar: '' })), dinleyici: 0 });

test('rooms page: every voice channel once, connected first, more people first, then Turkish name order', () => {
  const v: Veri = {
    odalar: [], parcalar: [], arkadaslar: [], kesfet: [],
    topluluklar: [topluluk('t1', [kanal('c1', 'Zil', 1), kanal('c2', 'Çalgı', 1), kanal('c3', 'Cura', 1), { ...kanal('m', 'metin', 0), tur: 'text' }]), topluluk('t2', [kanal('c4', 'Ana', 0), kanal('c1', 'Zil', 1)])],
  };
  expect(sayfaOdalari(v, null).map((o) => o.ad)).toEqual(['Cura', 'Çalgı', 'Zil', 'Ana']);
  expect(sayfaOdalari(v, 'c4')[0].id).toBe('c4');
  expect(sayfaSayaclari(v, 1, null)).toEqual(['3 canlı', '4 ses kanalı']);
});

test('a friend going offline leaves the shelf but stays on the page under the divider', () => {
  const a = (id: string, durum: string) => ({ id, ad: id, avatar: '', durum, durumYazi: '', enstruman: '', etkinlik: '', renk: ['#112233', '#445566'] as [string, string] });
  const v: Veri = { odalar: [], topluluklar: [], parcalar: [], kesfet: [], arkadaslar: [a('x', 'jamming'), a('y', 'offline')] };
  expect(rafOgeleri(v, 3).map((o) => o.id)).toEqual(['x']);
  expect(sayfaSayaclari(v, 4, null)).toEqual(['1 çevrimiçi', '1 çevrimdışı', '1 seste']);
  expect(cevrimdisiAyraci(['jamming', 'offline'])).toBe(1);
  expect(cevrimdisiAyraci(['offline', 'offline'])).toBe(0);
  expect(cevrimdisiAyraci(['online'])).toBe(-1);
});

test.each([
  [['a', 'b', 'c'], 0, 'c', 2],
  [['a', 'b'], 5, 'z', 1],
  [[], 3, 'a', 0],
])('the selection stays on its item: %j from %i (%s)', (ids, konum, sonId, beklenen) =>
  expect(secimKoru(ids.map((id) => ({ id })), konum, sonId).konum).toBe(beklenen));
