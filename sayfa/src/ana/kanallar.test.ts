import { describe, expect, test } from 'vitest';
import { ayrilanKisiler, bolumGruplari, kazancEtiketi, kanalSil, kanalTasi, SES_ASKI_MS, SesKisiAskisi, sesKisileri, silinemezMi, yeniKanal, yeniKategori } from './kanallar';
import { carkAdimi, yaziciyaGitmeli } from './anaDurumu';
import { kullaniciAdiKontrolu, kullaniciAdiSuzgeci, kurulumKaydi, profilKaydi, studyoKurulumuGerekli } from './profil';
import { rgbaDortlu, yenidenBuyutulmeli } from './pencere';

const kanallar = [
  { id: 'g', name: 'genel', type: 'text' },
  { id: 'kat', name: 'Prova', type: 'category' },
  { id: 'n', name: 'notlar', type: 'text', categoryId: 'kat' },
  { id: 's', name: 'Sahne', type: 'voice' },
  { id: 'p', name: 'Prova 1', type: 'voice', categoryId: 'kat' },
  { id: 'gizli', name: 'yönetim', type: 'text', gorunurluk: { kim: 'yonetici' } },
  { id: 'k', name: 'Konser', type: 'voice', konser: true },
];

describe('sidebar sections', () => {
  test('channels without a category come first, then each category in channel order; hidden ones are left out', () => {
    const uye = { id: 'u', sahip: false, yonetici: false };
    const ozet = (t: 'text' | 'voice' | 'concert', iz = uye) =>
      bolumGruplari(kanallar, iz, t).map((g) => [g.kategori?.id ?? null, g.kanallar.map((k) => k.id)]);
    expect(ozet('text')).toEqual([[null, ['g']], ['kat', ['n']]]);
    expect(ozet('voice')).toEqual([[null, ['s']], ['kat', ['p']]]);
    expect(ozet('concert')).toEqual([[null, ['k']]]);
    expect(ozet('text', { id: 'u', sahip: false, yonetici: true })).toEqual([[null, ['g', 'gizli']], ['kat', ['n']]]);
  });

  test.each([
    ['moves up past other kinds', 'gizli', -1, ['gizli', 'kat', 'n', 's', 'p', 'g', 'k']],
    ['nothing above the first of its group', 'g', -1, null],
    ['nothing below the last inside its category', 'n', 1, null],
  ] as const)('move: %s', (_, id, yon, beklenen) => {
    expect(kanalTasi(kanallar, id, yon)?.map((k) => k.id) ?? null).toEqual(beklenen);
  });

  test('new channels, categories, and the last channel of a kind', () => {
    expect(yeniKanal('c', 'Prova Notları!', 'text', 5)).toEqual({ id: 'c-ch-5', name: 'prova-notlar--', type: 'text' });
    expect(yeniKanal('c', ' Cuma ', 'concert', 5)).toEqual({ id: 'c-ch-5', name: 'Cuma', type: 'voice', konser: true });
    expect(yeniKanal('c', '  ', 'voice')).toBeNull();
    expect(yeniKategori('c', 'x'.repeat(50), 6)).toEqual({ id: 'c-cat-6', name: 'x'.repeat(40), type: 'category' });
    expect(silinemezMi(kanallar, 'g')).toBeNull();
    expect(silinemezMi([{ id: 'a', type: 'text' }, { id: 'b', type: 'voice' }], 'b')).toBe('Son ses kanalını silemezsiniz!');
  });

  test('deleting a category leaves its channels without one', () => {
    const l = kanalSil(kanallar, 'kat');
    expect(l.map((k) => k.id)).not.toContain('kat');
    expect(l.find((k) => k.id === 'n')?.categoryId).toBeNull();
  });

  test('voice people: defaults, leaving entries dropped, sorted by name with Turkish collation', () => {
    const l = sesKisileri({
      a: { accountId: 'x', userName: 'Şule', isMuted: true },
      b: { name: 'Cem', dinleyici: true },
      c: { userName: 'Zeki', ayriliyor: true },
      d: { userName: 'Çağla', latency: 0 },
      e: 'bozuk',
    });
    expect(l.map((k) => k.userName)).toEqual(['Cem', 'Çağla', 'Şule']);
    expect(l[0]).toMatchObject({ accountId: null, dinleyici: true, isMuted: false, latency: null });
    expect(sesKisileri(null)).toEqual([]);
  });
});

test.each([
  ['a burst within 220 ms is one step', 100, 0, null],
  ['a small delta is ignored', 300, -5, null],
  ['negative delta: next', 300, -20, 'c'],
  ['positive delta: previous', 300, 20, 'a'],
] as const)('carousel wheel: %s', (_, simdi, d, beklenen) => {
  expect(carkAdimi(['a', 'b', 'c'], 'b', 0, d || -20, simdi, 0)).toBe(beklenen);
});

test('carousel wheel: no wrap-around and nothing with one community', () => {
  expect(carkAdimi(['a', 'b'], 'b', 0, -30, 1000, 0)).toBe('b');
  expect(carkAdimi(['a'], 'a', 0, -30, 1000, 0)).toBeNull();
});

describe('profile record', () => {
  test('a missing document, and absent fields of a present one, take their defaults', () => {
    const k = { displayName: 'Ada', photoURL: 'https://x/y.png' };
    expect(profilKaydi(null, k)).toMatchObject({ fullName: 'Ada', microphone: 'Varsayılan', avatar: 'https://x/y.png', theme: 'obsidian' });
    expect(profilKaydi({ name: 'Eski Ad', jammingGizli: 'true', zeminFoto: 'javascript:alert(1)', communityOrder: ['a', 3] }, k)).toMatchObject({
      fullName: 'Eski Ad',
      microphone: '(Yok)',
      jammingGizli: false,
      zeminFoto: null,
      zemin: 'tema',
      communityOrder: ['a'],
      avatar: 'https://x/y.png',
    });
  });

  test.each([
    ['Ayşe.Y', 'aye.y'],
    ['Ada Lovelace!', 'adalovelace'],
  ])('username field keeps only the allowed characters: %s', (yazilan, beklenen) => {
    expect(kullaniciAdiSuzgeci(yazilan)).toBe(beklenen);
  });

  test.each([
    ['a named profile waiting for set-up', { username: 'ada', kurulumBekliyor: true }, false, true],
    ['a concert guest after a quick registration', { username: 'ada', kurulumBekliyor: true }, true, false],
    ['no username yet', { username: '', kurulumBekliyor: true }, false, false],
    ['already set up', { username: 'ada', kurulumBekliyor: false }, false, false],
  ])('studio set-up: %s', (_, p, hizli, beklenen) => expect(studyoKurulumuGerekli(p, hizli)).toBe(beklenen));

  test('username check and the record merged on save', () => {
    expect(kullaniciAdiKontrolu('ab').hata).toMatch(/en az/);
    expect(kullaniciAdiKontrolu('  Ada_1 ')).toEqual({ ad: 'ada_1', hata: null });
    const r = kurulumKaydi({ username: 'ada_1', fullName: '  ', displayName: null }, new Date(0));
    expect(r).toMatchObject({ username: 'ada_1', fullName: 'Yeni Müzisyen', microphone: 'Varsayılan', isConfigured: false, avatar: '' });
    expect(r.createdAt).toBe('1970-01-01T00:00:00.000Z');
  });
});

test.each([
  [{ width: 1918, height: 1040 }, false],
  [{ width: 1917, height: 1040 }, true],
  [{ width: 1920, height: 1037 }, true],
])('window size check against a 1920x1040 work area: %o', (ic, beklenen) => {
  expect(yenidenBuyutulmeli(ic, { width: 1920, height: 1040 })).toBe(beklenen);
});

test.each([
  ['rgb(10, 20, 30)', [10, 20, 30, 255]],
  ['rgba(10, 20, 30, 0.5)', [10, 20, 30, 128]],
  ['transparent', null],
])('page background %s', (css, beklenen) => {
  expect(rgbaDortlu(css)).toEqual(beklenen);
});

const tus = { key: 'a', ctrlKey: false, metaKey: false, altKey: false, yaziAlaninda: false, katmanAcik: false };
test.each([
  ['a letter on a channel view', 'home', {}, true],
  ['a letter in a conversation', 'dm', { key: 'ş' }, true],
  ['on the dashboard', 'dashboard', {}, false],
  ['a named key', 'home', { key: 'Enter' }, false],
  ['with Ctrl', 'home', { ctrlKey: true }, false],
  ['while typing elsewhere', 'home', { yaziAlaninda: true }, false],
  ['with a menu open', 'dm', { katmanAcik: true }, false],
] as const)('keyboard focus to the composer: %s', (_, gorunum, ek, beklenen) => {
  expect(yaziciyaGitmeli(gorunum, { ...tus, ...ek })).toBe(beklenen);
});

test.each([
  [1, '0% (Normal)'],
  [0.75, '-25%'],
  [1.4, '+40%'],
  [0, '-100%'],
  [7, '+600%'],
])('peer gain %d reads %s', (g, beklenen) => {
  expect(kazancEtiketi(g)).toBe(beklenen);
});

describe('people in voice channels: the grace of a dropped entry', () => {
  const kayit = (id: string, hesap: string, ek: Record<string, unknown> = {}) => ({ [id]: { accountId: hesap, userName: hesap, ...ek } });
  const uygula = (a: SesKisiAskisi, kanal: string, ham: Record<string, unknown>, t: number) => a.guncelle(kanal, sesKisileri(ham), ayrilanKisiler(ham), t);
  const adlar = (a: SesKisiAskisi, t: number) => Object.fromEntries(Object.entries(a.listeler(t).kanallar).map(([k, l]) => [k, l.map((x) => x.id)]));

  test.each([
    // [steps: channel, snapshot, time], time read, expected lists
    ['a drop stays listed within the grace', [['k1', kayit('p1', 'ali'), 0], ['k1', {}, 1000]], 1000 + SES_ASKI_MS - 1, { k1: ['p1'] }],
    ['and goes once it has run out', [['k1', kayit('p1', 'ali'), 0], ['k1', {}, 1000]], 1000 + SES_ASKI_MS, { k1: [] }],
    ['a return within the grace is one entry', [['k1', kayit('p1', 'ali'), 0], ['k1', {}, 1000], ['k1', kayit('p2', 'ali'), 2000]], 3000, { k1: ['p2'] }],
    ['one marked as leaving goes at once', [['k1', kayit('p1', 'ali'), 0], ['k1', kayit('p1', 'ali', { ayriliyor: true }), 1000]], 1000, { k1: [] }],
    ['the same account in another channel ends the grace', [['k1', kayit('p1', 'ali'), 0], ['k2', {}, 0], ['k1', {}, 1000], ['k2', kayit('p9', 'ali'), 1500]], 1500, { k1: [], k2: ['p9'] }],
  ] as const)('%s', (_, adimlar, t, beklenen) => {
    const a = new SesKisiAskisi();
    for (const [k, ham, z] of adimlar) uygula(a, k, ham, z);
    expect(adlar(a, t)).toEqual(beklenen);
  });

  test('the next end of a grace is reported', () => {
    const a = new SesKisiAskisi();
    uygula(a, 'k1', kayit('p1', 'ali'), 0);
    uygula(a, 'k1', {}, 500);
    expect(a.listeler(600).sonraki).toBe(500 + SES_ASKI_MS);
  });
});
