import { expect, test } from 'vitest';
import { sahneVerisiKur, type VeriGirdisi } from './sahneVerisi';
import { bpmOku, desenSec, fnv1a, kirp, renkSec, resimAdresi, sesAdresi } from './mod/metin';
import { muzikAdresleri } from './mod/mesajlar';

test.each<[unknown, number, string]>([
  ['  Merhaba  ', 10, 'Merhaba'],
  ['abcdef', 4, 'abc…'],
  ['abcd', 4, 'abcd'],
  [42, 4, ''],
  [null, 4, ''],
  ['a\u0000b\u001fc\u007fd', 10, 'abcd'],
  ['\u202eevil\u2066x\u2069', 10, 'evilx'],
  // A surrogate pair counts as one and is never split.
  ['🎸🎸🎸🎸', 3, '🎸🎸…'],
  ['a🎸b', 3, 'a🎸b'],
  ['ab🎸c', 3, 'ab…'],
  ['a🎸🎸c', 3, 'a🎸…'],
])('kirp(%j, %i) = %j', (x, n, b) => {
  const k = kirp(x, n);
  expect(k).toBe(b);
  expect(k).not.toMatch(/[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/);
});

const buyukResim = 'data:image/png;base64,' + 'A'.repeat(250_000);
test.each<[unknown, string]>([
  ['https://cdn.example.com/a.png', 'https://cdn.example.com/a.png'],
  ['http://cdn.example.com/a.png', ''],
  ['https://cdn.example.com/a b.png', ''],
  ['https://x/"onerror=', ''],
  ['javascript:alert(1)', ''],
  ['data:image/png;base64,AAAA', 'data:image/png;base64,AAAA'],
  ['data:text/html;base64,AAAA', ''],
  [buyukResim, ''],
  [7, ''],
])('picture address %#', (x, b) => expect(resimAdresi(x)).toBe(b));

test('track audio takes no data addresses', () => expect(sesAdresi('data:image/png;base64,AAAA')).toBe(''));

test.each<[unknown, number | null]>([[120, 120], ['96.6', 97], [30, 30], [300, 300], [29, null], [301, null], ['x', null], ['', null], [null, null]])(
  'bpm %j', (x, b) => expect(bpmOku(x)).toBe(b),
);

test('FNV-1a colours and patterns', () => {
  expect(fnv1a('')).toBe(2166136261);
  expect(fnv1a('a')).toBe(0xe40c292c);
  expect(renkSec('a')).toEqual(['#ff4b3e', '#2a0707']); // 0xe40c292c % 8 = 4
  expect(desenSec('a')).toBe(['cizgi', 'daire', 'dalga'][(0xe40c292c >>> 5) % 3]);
});

test.each<[unknown, string[]]>([
  [['https://quvana.app/sfx/sahne-acilis.opus', 'http://127.0.0.1:1420/sfx/sahne-acilis.m4a'], ['https://quvana.app/sfx/sahne-acilis.opus', 'http://127.0.0.1:1420/sfx/sahne-acilis.m4a']],
  // The desktop page's own scheme is accepted: the only host with stage mode serves the page from it.
  [['qvapp://localhost/sfx/sahne-acilis.opus', 'QVAPP://LOCALHOST/SFX/SAHNE-ACILIS.M4A'], ['qvapp://localhost/sfx/sahne-acilis.opus', 'QVAPP://LOCALHOST/SFX/SAHNE-ACILIS.M4A']],
  [['file:///sfx/a.opus', 'https://x/sfx/a.wav', 'https://x/sfx/../a.opus', 'https://x/y/sfx/a.opus', 'https://user@x/sfx/a.opus', 7], []],
  ['https://x/sfx/a.opus', []],
])('splash music addresses %#', (x, b) => expect(muzikAdresleri(x)).toEqual(b));

const es = (ad: string, ek: Record<string, unknown> = {}) => ({ userName: ad, instrument: 'Gitar', ...ek });
const temel = (ek: Partial<NonNullable<VeriGirdisi['kaynak']>> = {}, g: Partial<VeriGirdisi> = {}): VeriGirdisi => ({
  kaynak: { benimId: 'ben', bagliOdaId: null, topluluklar: [], arkadaslar: [], kesfet: [], ...ek },
  esler: {}, muzik: {}, parcalar: [], ...g,
});

test('no source record: five empty lists', () => {
  expect(sahneVerisiKur({ kaynak: null, esler: {}, muzik: {}, parcalar: [] })).toEqual({ odalar: [], topluluklar: [], parcalar: [], arkadaslar: [], kesfet: [] });
});

test('a voice channel in a hidden category is neither listed nor live; a crowded stage', () => {
  const kalabalik = Array.from({ length: 15 }, (_, i) => es(`K${i}`, { timestamp: 2000 + i }));
  const v = sahneVerisiKur(temel({
    topluluklar: [{
      id: 'c1', name: 'Caz', ownerId: 'baska', admins: [], members: ['ben', 'x'], channels: [
        { id: 'gizli', name: 'Yönetim', type: 'category', gorunurluk: { kim: 'yonetici' } },
        { id: 'ses-gizli', name: 'Gizli Oda', type: 'voice', categoryId: 'gizli' },
        { id: 'kat', name: 'Sahne', type: 'category' },
        { id: 'ses1', name: 'Büyük Sahne', type: 'voice', categoryId: 'kat' },
        { id: 'y1', name: 'genel', type: 'text' },
      ],
    }],
  }, { esler: { 'ses-gizli': [es('A')], ses1: [...kalabalik, es('Dinleyen', { dinleyici: true })] }, muzik: { ses1: { bpm: '128', ton: 'La minör' } } }));
  const c = v.topluluklar[0];
  expect(c).toMatchObject({ ad: 'Caz', uye: 2, canli: 1, sahip: false });
  expect(c.obekler.map((o) => [o.baslik, o.kanallar.map((k) => k.id)])).toEqual([[null, ['y1']], ['Sahne', ['ses1']]]);
  expect(c.obekler[1].kanallar[0].kisiler).toHaveLength(12);
  expect(c.obekler[1].kanallar[0].dinleyici).toBe(1);
  expect(v.odalar.map((o) => o.id)).toEqual(['ses1']);
  expect(v.odalar[0]).toMatchObject({ bpm: 128, ton: 'La minör', baslangic: 2000, bagli: false, topluluk: 'Caz' });
  expect(v.odalar[0].kisiler).toHaveLength(15);
  expect(v.odalar[0].dinleyiciler.map((k) => k.ad)).toEqual(['Dinleyen']);
});

test.each<[unknown[], number | null]>([
  [[es('a', { timestamp: 1000 }), es('b', { timestamp: 500 }), es('c')], 500],
  [[es('a'), es('b', { timestamp: 0 }), es('c', { timestamp: '9' })], null],
])('room start from the join times %#', (esler, b) => {
  const v = sahneVerisiKur(temel({ topluluklar: [{ id: 'c', channels: [{ id: 's', type: 'voice' }] }] }, { esler: { s: esler } }));
  expect(v.odalar[0].baslangic).toBe(b);
});

test('rooms: the connected one first, then more people on stage, then the earlier start; communities by live count then Turkish name', () => {
  const kanal = (id: string) => ({ id, name: id, type: 'voice' });
  const v = sahneVerisiKur(temel({
    bagliOdaId: 'd',
    topluluklar: [
      { id: 'c1', name: 'Zil', channels: [kanal('a'), kanal('b')] },
      { id: 'c2', name: 'Çalgı', channels: [kanal('c'), kanal('d')] },
      { id: 'c3', name: 'Davul', channels: [] },
      { id: 'c4', name: 'Ceviz', channels: [] },
    ],
  }, { esler: { a: [es('1', { timestamp: 50 })], b: [es('1', { timestamp: 10 })], c: [es('1'), es('2')], d: [es('1')] } }));
  expect(v.odalar.map((o) => o.id)).toEqual(['d', 'c', 'b', 'a']);
  expect(v.topluluklar.map((c) => c.ad)).toEqual(['Çalgı', 'Zil', 'Ceviz', 'Davul']);
});

test('persons: names and instruments clamped, "none" instruments emptied, oversized pictures dropped', () => {
  const v = sahneVerisiKur(temel({ topluluklar: [{ id: 'c', channels: [{ id: 's', type: 'voice' }] }] }, {
    esler: { s: [es('', { instrument: '(Yok)', userAvatar: buyukResim }), es('Ayşe', { instrument: '—' }), es('Can', { instrument: 'Bas', userAvatar: 'https://x/a.png' })] },
  }));
  expect(v.odalar[0].kisiler).toEqual([
    { ad: 'Müzisyen', enstruman: '', avatar: '' },
    { ad: 'Ayşe', enstruman: '', avatar: '' },
    { ad: 'Can', enstruman: 'Bas', avatar: 'https://x/a.png' },
  ]);
});

test('friends: known statuses only, ordered by status, ties keep their order; instruments from the showcase', () => {
  const v = sahneVerisiKur(temel({
    arkadaslar: [
      { id: 'f1', name: 'Ece', status: 'offline' },
      { id: 'f2', name: 'Ali', status: 'online', vitrin: ['Gitar', 'none', 'Vokal'] },
      { id: 'f3', name: 'Bora', status: 'jamming', instrument: 'yok' },
      { id: 'f4', name: 'Cem', status: 'online', instrument: 'Davul' },
      { id: 'f5', name: 'Gizli', status: 'invisible' },
      { name: 'Kimliksiz', status: 'online' },
    ],
  }));
  expect(v.arkadaslar.map((a) => [a.ad, a.durumYazi, a.enstruman])).toEqual([
    ['Bora', 'Seste', ''],
    ['Ali', 'Çevrimiçi', 'Gitar · Vokal'],
    ['Cem', 'Çevrimiçi', 'Davul'],
    ['Ece', 'Çevrimdışı', ''],
  ]);
});

test('tracks and discover', () => {
  const v = sahneVerisiKur(temel({ kesfet: [{ id: 'k', name: '', members: ['a', 'b', 'c'], purpose: 'p'.repeat(100), avatar: 'https://x/k.png' }] }, {
    parcalar: [{ id: 12, title: '', duration: '3:20', likes: 2.7, url: 'https://x/p.mp3' }, { id: 'b', title: 'Ada', likes: -3, url: 'http://x/p.mp3' }, { title: 'kimliksiz' }],
  }));
  expect(v.parcalar.map((p) => [p.id, p.ad, p.sure, p.begeni, p.ses])).toEqual([
    ['12', 'Adsız parça', '3:20', 2, 'https://x/p.mp3'],
    ['b', 'Ada', '', 0, ''],
  ]);
  expect(v.kesfet[0]).toMatchObject({ ad: 'Topluluk', uye: 3, foto: 'https://x/k.png' });
  expect(Array.from(v.kesfet[0].amac)).toHaveLength(90);
});
