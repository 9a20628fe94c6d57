import { afterEach, describe, expect, test, vi } from 'vitest';
import {
  ANA_KAPI,
  baslaticiYazici,
  cikarilmaDurumu,
  ekranKapisi,
  kanalOnarimi,
  kenarGenisligi,
  konumBasligi,
  kullaniciTopluluklari,
  menuKonumu,
  mesajYolu,
  panelTuru,
  siraTasi,
  sonCagriSirasi,
  surukluKenarGenisligi,
  toplulukKaydi,
  topluluklariBirlestir,
  type KapiGirdisi,
  type Topluluk,
} from './anaDurumu';

const temel = ANA_KAPI;

describe('screen gates', () => {
  test.each<[Partial<KapiGirdisi>, string]>([
    [{}, 'ana'],
    [{ cevrimici: false, yasakVar: true }, 'cevrimdisi'],
    [{ yasakVar: true, masaustuGiris: true }, 'hesap-kilidi'],
    [{ oturum: false, yasakVar: true, masaustuGiris: true }, 'masaustu-giris'],
    [{ oturum: false, sozlesmeOnizleme: true }, 'sozlesme-onizleme'],
    [{ sozlesmeOnizleme: true }, 'ana'], // the preview is for signed-out visitors only
    [{ dogrulamaGerekli: true, defterYukleniyor: true }, 'dogrulama'],
    [{ defterYukleniyor: true, defterKabulGerekli: true }, 'yukleniyor'],
    [{ defterKabulGerekli: true, inisModu: true }, 'sozlesme'],
    [{ oturum: false, inisModu: true, hizliKayit: true }, 'hizli-kayit'],
    [{ oturum: false, inisModu: true }, 'inis'],
    [{ oturum: false, acilisBitti: false }, 'acilis'],
    [{ oturum: false }, 'giris'],
    [{ oturum: false, dogrulamaGerekli: true, defterKabulGerekli: true }, 'giris'],
  ])('%j -> %s', (g, b) => expect(ekranKapisi({ ...temel, ...g })).toBe(b));
});

test('only the newest session callback applies its result', async () => {
  const s = sonCagriSirasi();
  const uygulanan: string[] = [];
  const geri = (ad: string, gecikme: number) => {
    const n = s.al();
    return new Promise<void>((r) =>
      setTimeout(() => {
        if (s.gecerli(n)) uygulanan.push(ad);
        r();
      }, gecikme),
    );
  };
  // a slow first callback (a user) is overtaken by a sign-out
  await Promise.all([geri('kullanici', 30), geri('cikis', 0)]);
  expect(uygulanan).toEqual(['cikis']);
});

const t = (id: string, v: Partial<Record<string, unknown>> = {}): Topluluk =>
  toplulukKaydi(id, { name: id.toUpperCase(), ownerId: 'o', members: ['o', 'u'], ...v })!;

describe('communities', () => {
  test('records take their defaults; the lobby is not listed', () => {
    expect(toplulukKaydi('l', { name: 'Quvana Lobisi' })).toBeNull();
    const c = toplulukKaydi('x', { channels: [{ id: 'k' }, 'bozuk', { name: 'adsiz' }], bannedUsers: [] })!;
    expect(c).toMatchObject({ name: '', davetAyari: 'herkes', memberCount: 1, isDiscoverable: false, bannedUsers: {} });
    expect(c.channels).toEqual([{ id: 'k', name: '', type: 'text', categoryId: null, gorunurluk: null }]);
    expect(toplulukKaydi('y', { members: ['a', 'b'] })!.memberCount).toBe(2);
  });

  test.each<[string[] | null, string[]]>([
    [null, ['a', 'b', 'c']],
    [['c', 'a'], ['c', 'a', 'b']],
    [['z', 'b'], ['b', 'a', 'c']],
  ])('order %j', (sira, b) => {
    const hepsi = [t('a'), t('b'), t('x', { members: ['o'] }), t('c', { ownerId: 'u', members: [] })];
    expect(kullaniciTopluluklari(hepsi, 'u', sira).map((c) => c.id)).toEqual(b);
  });

  test.each<[string, string, string[]]>([
    ['a', 'c', ['b', 'c', 'a', 'd']],
    ['d', 'a', ['d', 'a', 'b', 'c']],
    ['a', 'a', ['a', 'b', 'c', 'd']],
    ['q', 'a', ['a', 'b', 'c', 'd']],
  ])('moving %s onto %s', (x, y, b) => expect(siraTasi(['a', 'b', 'c', 'd'], x, y)).toEqual(b));

  test.each<[Partial<Record<string, unknown>>, string | null]>([
    [{}, null],
    [{ bannedUsers: { u: true } }, 'yasaklandi'],
    [{ members: ['o'] }, 'cikarildi'],
    [{ ownerId: 'u', members: [] }, null],
  ])('removal %j', (v, b) => expect(cikarilmaDurumu(t('a', v), 'u')).toBe(b));

  test('own records stand in for their summaries; the others are summaries, banned where the own list says', () => {
    const ozet = (id: string) => t(id, { members: undefined, memberCount: 4, ownerId: undefined });
    const kendi = [t('b', { roles: [] }), t('yeni')];
    const hepsi = topluluklariBirlestir(kendi, [ozet('a'), ozet('b'), ozet('c')], new Set(['c']), 'u');
    expect(hepsi.map((c) => [c.id, c.members.length, cikarilmaDurumu(c, 'u')])).toEqual([
      ['a', 0, 'cikarildi'],
      ['b', 2, null],
      ['c', 0, 'yasaklandi'],
      ['yeni', 2, null], // written a moment ago: no summary yet
    ]);
    expect(kullaniciTopluluklari(hepsi, 'u').map((c) => c.id)).toEqual(['b', 'yeni']);
  });
});

describe('selected channel repair', () => {
  const kanallar = [
    { id: 'ses', name: 'Prova', type: 'voice' },
    { id: 'y1', name: 'duyurular', type: 'text' },
    { id: 'gizli', name: 'yonetim', type: 'text', gorunurluk: { kim: 'yonetici' } },
    { id: 'g', name: 'Genel', type: 'text' },
    { id: 'sesG', name: 'Gizli ses', type: 'voice', gorunurluk: { kim: 'yonetici' } },
  ];
  const c = t('a', { channels: kanallar });
  test.each<[string, string, string, ReturnType<typeof kanalOnarimi>]>([
    ['u', '', 'home', { kanal: 'g', gunluk: null }],
    ['u', 'silindi', 'home', { kanal: 'g', gunluk: '>>> [kanal] secili kanal toplulukta yok, genel sohbete geciliyor:' }],
    ['u', '', 'dashboard', null],
    ['u', 'y1', 'home', null],
    ['o', 'gizli', 'home', null],
    ['u', 'gizli', 'home', { kanal: 'y1', gunluk: '>>> [kanal] gorunurluk kaybedildi, cikiliyor:' }],
    ['u', 'sesG', 'jam-room', { kanal: 'ses', gunluk: '>>> [kanal] gorunurluk kaybedildi, cikiliyor:' }],
  ])('%s selecting %j in %s', (uid, kanal, gorunum, b) =>
    expect(kanalOnarimi(c, uid, kanal, gorunum as never)).toEqual(b),
  );

  test('the general channel deleted: the first visible text channel', () => {
    const silinmis = t('b', { channels: kanallar.filter((k) => k.id !== 'g') });
    expect(kanalOnarimi(silinmis, 'u', 'g', 'home')?.kanal).toBe('y1');
    expect(kanalOnarimi(t('c', { channels: [] }), 'u', 'g', 'home')?.kanal).toBe('');
  });
});

describe('navigation', () => {
  test.each<[string, string, string, string]>([
    ['dm', 'home', '', 'sohbet'],
    ['dashboard', 'a', 'k', 'arkadaslar'],
    ['home', 'home', '', 'arkadaslar'],
    ['home', 'home', 'h-shared-jams', 'sohbet'],
    ['home', 'a', 'k', 'sohbet'],
    ['projects', 'a', 'k', 'diger'],
  ])('panel of %s/%s/%s', (g, c, k, b) => expect(panelTuru(g as never, c, k)).toBe(b));

  test.each<[string, string | null, string]>([
    ['dm', 'b', 'dms/a_b'],
    ['dm', 'Z', 'dms/Z_a'],
    ['dm', 'g_1', 'dms/g_1'],
    ['dm', null, 'channels/k'],
    ['home', 'b', 'channels/k'],
  ])('message path %s %s', (g, es, b) => expect(mesajYolu(g as never, 'a', es, 'k')).toBe(b));

  const c = t('a', { name: 'Caz', channels: [{ id: 'k', name: 'genel' }] });
  test.each<[string, Topluluk | null, string, string]>([
    ['jam-room', c, 'yok', 'Caz · Ses Kanalı'],
    ['home', c, 'k', 'Caz · #genel'],
    ['home', c, 'h-shared-jams', 'Caz · Kayıt Arşivi'],
    ['home', c, '', 'Caz'],
    ['projects', c, '', 'Proje Bul'],
    ['dm', null, '', 'Mesajlar'],
    ['dashboard', null, '', 'Ana Sayfa'],
  ])('title of %s', (g, top, k, b) => expect(konumBasligi(g as never, top, k)).toBe(b));
});

describe('sidebar width', () => {
  test.each<[string | null, number]>([
    [null, 272],
    ['400', 272],
    ['abc', 272],
    ['', 272],
    ['180', 180],
    ['360', 360],
    ['250.5', 250.5],
    ['179', 272],
  ])('stored %j', (k, b) => expect(kenarGenisligi(k)).toBe(b));
  test.each([
    [100, 180],
    [300, 240],
    [900, 360],
  ])('dragged to x=%i', (x, b) => expect(surukluKenarGenisligi(x)).toBe(b));
});

describe('menu position', () => {
  test.each<[number, number, number, number, Partial<ReturnType<typeof menuKonumu>>]>([
    [100, 100, 200, 300, { left: 100, top: 100, koken: 'top left' }],
    [1260, 700, 200, 300, { left: 1060, top: 412, koken: 'bottom right' }],
    [1200, 100, 200, 300, { left: 1000, top: 100, koken: 'top right' }],
    [100, 600, 200, 300, { left: 100, top: 412, koken: 'bottom left' }],
    [150, 100, 200, 300, { left: 150 }],
    [100, 10, 200, 900, { top: 8, maxHeight: 704 }],
    [3, 3, 1300, 100, { left: 8 }], // wider than the window: kept at the left margin
  ])('pointer %i,%i menu %ix%i', (x, y, g, h, b) => expect(menuKonumu(x, y, g, h, 1280, 720)).toMatchObject(b));

  test('a menu opened near the bottom-right corner is fully visible', () => {
    const k = menuKonumu(1260, 700, 220, 340, 1280, 720);
    expect(k.left + 220).toBeLessThanOrEqual(1272);
    expect(k.top + 340).toBeLessThanOrEqual(712);
  });
});

describe('launcher view file', () => {
  afterEach(() => vi.useRealTimers());
  test('a burst writes once, an unchanged record not again, a failure lets the next try', async () => {
    vi.useFakeTimers();
    const yazilan: string[] = [];
    let hata = false;
    const y = baslaticiYazici(async (s) => {
      if (hata) throw new Error('yok');
      yazilan.push(s);
    });
    const kayit = (tema: string) => () => ({ tema, vurgu: '#f00', arkaPlan: '#000', zemin: null });
    y.iste(kayit('a'));
    await vi.advanceTimersByTimeAsync(500);
    y.iste(kayit('b'));
    await vi.advanceTimersByTimeAsync(799);
    expect(yazilan).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(yazilan.map((s) => JSON.parse(s).tema)).toEqual(['b']);
    y.iste(kayit('b'));
    await vi.advanceTimersByTimeAsync(800);
    expect(yazilan).toHaveLength(1);
    hata = true;
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    y.iste(kayit('c'));
    await vi.advanceTimersByTimeAsync(800);
    hata = false;
    y.iste(kayit('c'));
    await vi.advanceTimersByTimeAsync(800);
    expect(yazilan.map((s) => JSON.parse(s).tema)).toEqual(['b', 'c']);
  });
});
