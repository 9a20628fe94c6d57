import { afterEach, describe, expect, test, vi } from 'vitest';
import { alanVeMesaj } from './alan';
import { argumanlariBirlestir } from './bicim';
import { gizle, imza, tuzluOzet } from './gizle';
import { Gunlukcu, type GunlukOrtami } from './gunlukcu';
import { Nabiz, type NabizOrtami } from './nabiz';
import { GUNLUK_RAPOR_SINIRI, raporSay } from './ozet';

const TUZ = '0123456789abcdef0123456789abcdef';

function bellekDepo(ilk: Record<string, string> = {}) {
  const m = new Map(Object.entries(ilk));
  return {
    getItem: (k: string) => m.get(k) ?? null,
    setItem: (k: string, v: string) => void m.set(k, v),
    removeItem: (k: string) => void m.delete(k),
    m,
  };
}

function sahteOrtam(o: Partial<NabizOrtami> = {}) {
  let simdi = new Date(2026, 11, 16, 12, 0, 0).getTime();
  const cagrilar: { komut: string; argumanlar: Record<string, unknown> }[] = [];
  const yuklenen: { adres: string; govde: string }[] = [];
  const depo = bellekDepo({ quvana_gunluk_tuz: TUZ });
  const ortam: NabizOrtami = {
    simdi: () => simdi,
    depo,
    kabukVar: () => true,
    invoke: async (komut, argumanlar) => {
      cagrilar.push({ komut, argumanlar });
      if (komut === 'gunluk_motor_kuyrugu') return ['[1] [ENGINE] motor satiri'];
      return null;
    },
    gonder: async (adres, govde) => {
      yuklenen.push({ adres, govde: String(govde) });
      return true;
    },
    sikistir: async (m) => m,
    webMi: false,
    platformKodu: 'masaustu',
    surum: () => '0.1.0',
    isletim: () => 'linux',
    siteAdresi: () => 'http://site',
    gecikmeKipi: () => 'normal',
    rastgeleHex: (n) => 'ab'.repeat(n),
    gateBase: () => 'http://kapi',
    tema: () => null,
    hafif: () => false,
    cekirdek: () => 8,
    bellek: () => null,
    ...o,
  };
  return { ortam, depo, cagrilar, yuklenen, ilerlet: (ms: number) => (simdi += ms) };
}

afterEach(() => vi.useRealTimers());

describe('lines', () => {
  test.each([
    ['>>> [Ses Yolu] baglandi', 'ses-yolu', 'baglandi'],
    ['   >>> [udp] paket geldi', 'udp', 'paket geldi'],
    ['[acilis]hazir', 'acilis', 'hazir'],
    ['>>> hello', 'genel', 'hello'],
    [`>>> [${'a'.repeat(33)}] x`, 'genel', `[${'a'.repeat(33)}] x`],
    ['>>> [-kotu] x', 'genel', '[-kotu] x'],
    ['[2026-12-16T10:00:00Z @arka/agac]: dinleyici iptal', 'arka-agac', '[2026-12-16T10:00:00Z @arka/agac]: dinleyici iptal'],
  ])('%j -> area %s', (satir, alan, mesaj) => expect(alanVeMesaj(satir)).toEqual({ alan, mesaj }));

  test('console arguments become one bounded line', () => {
    const dongu: Record<string, unknown> = { a: 1 };
    dongu.ben = dongu;
    expect(argumanlariBirlestir(['a', 2, new TypeError('kotu'), new Float32Array(3)])).toBe(
      'a 2 TypeError: kotu [Float32Array 3]',
    );
    expect(argumanlariBirlestir([dongu])).toBe('{"a":1,"ben":"[dongu]"}');
    expect(argumanlariBirlestir([{ v: new Uint8Array(9) }])).toBe('{"v":"[ikili 9]"}');
    expect(argumanlariBirlestir([Array.from({ length: 52 }, (_, i) => i)])).toContain('49,"…+2"]');
    expect(argumanlariBirlestir(['x'.repeat(9000)])).toHaveLength(8001);
    expect(argumanlariBirlestir([{ s: 'y'.repeat(2500) }]).length).toBe(2000 + 1 + 8);
    expect(argumanlariBirlestir([undefined, 10n])).toBe('undefined 10');
  });
});

describe('redaction', () => {
  test.each([
    ['{"email": "ali@x.com", "n": 1}', '{"email":"[gizli]", "n": 1}'],
    ["{ name: 'Ali Veli', id: 3 }", "{ name:'[gizli]', id: 3 }"],
    ['yetki Bearer abc.def-ghi', 'yetki Bearer [jeton]'],
    ['GET /x?token=abc&mode=1', 'GET /x?token=[gizli]&mode=1'],
    ['yazan ali.veli@ornek.com.tr', 'yazan [e-posta]'],
    ['C:\\Users\\ali\\Music', 'C:\\Users\\[k]\\Music'],
    ['/home/ali/.local', '/home/[k]/.local'],
    ['https://ornek.com/a/b?q=1#x son', 'https://ornek.com/a/b?[..] son'],
    ['katil quvana://g/ABCDEFGHJK', 'katil quvana://g/[kod]'],
    ['jeton eyJhbGciOi.eyJzdWIiOiIx.c2lnbmF0dXJl', 'jeton [jeton]'],
    [`anahtar ${'aB3'.repeat(14)}==`, 'anahtar [anahtar]'],
    ['from 192.168.1.20:5000', 'from [ip]:5000'],
    ['v6 2001:db8:0:0:1:0:1 ok', 'v6 [ip] ok'],
    ['v6 fe80::1 ok', 'v6 [ip] ok'],
    ['c++ std::vector ok', 'c++ std::vector ok'],
  ])('%j', (girdi, cikti) => expect(gizle(girdi, TUZ)).toBe(cikti));

  test('ids become salted hashes that differ between machines', () => {
    const uid = 'a1b2c3d4e5f6g7h8i9j0k1l2m3n4';
    expect(gizle(`kullanici ${uid}`, TUZ)).toBe(`kullanici u:${tuzluOzet(TUZ, uid)}`);
    expect(gizle(`kullanici ${uid}`, 'f'.repeat(32))).not.toBe(gizle(`kullanici ${uid}`, TUZ));
    expect(gizle('oda custom-1234567890123-ch-1234567890', TUZ)).toMatch(/^oda oda:[0-9a-f]{8}$/);
    expect(gizle('anahtar Nabc123XYZ0987654abc', TUZ)).toMatch(/b:[0-9a-f]{8}/);
    expect(gizle('sadeceharflerdenolusanyirmis', TUZ)).toBe('sadeceharflerdenolusanyirmis');
    expect(tuzluOzet('', 'a')).toBe('e40c292c'); // FNV-1a of "a"
  });

  test('signatures ignore numbers, hex, long quotes and ids', () => {
    expect(imza('udp', 'peer_ab12 rtt 12.5 ms 0xFF "' + 'q'.repeat(30) + '"')).toBe('udp|peer_# rtt # ms # "#"');
    expect(imza('x', 'u:0a0b0c0d geldi')).toBe('x|# geldi');
  });
});

describe('recording', () => {
  test('ten equal errors in a second pass three times; the window end writes one summary of 7', async () => {
    const { ortam, cagrilar, ilerlet } = sahteOrtam();
    const g = new Gunlukcu(ortam);
    for (let i = 0; i < 10; i++) {
      g.kaydet('hata', '>>> [udp] soket kapandi');
      ilerlet(50);
    }
    expect(g.sonKayitlar).toHaveLength(3);
    ilerlet(10_000);
    await g.bosalt();
    const satirlar = cagrilar.find((c) => c.komut === 'gunluk_yaz')!.argumanlar.satirlar as { m: string }[];
    expect(satirlar).toHaveLength(4);
    expect(satirlar[3].m).toBe('(onceki satir 7 kez daha tekrarlandi) soket kapandi');
    expect(g.sonKayitlar[3].n).toBe(7);
    expect(g.gunOzeti.seviye.hata).toBe(10);
  });

  test('two user ids in otherwise equal lines are repetitions', () => {
    const { ortam } = sahteOrtam();
    const g = new Gunlukcu(ortam);
    for (let i = 0; i < 5; i++) g.kaydet('uyari', `>>> [oda] katildi ${String(i).repeat(4)}a1b2c3d4e5f6g7h8i9j0k1l2`);
    expect(g.sonKayitlar).toHaveLength(3);
  });

  test('secrets never reach the local log files', async () => {
    const { ortam, cagrilar } = sahteOrtam();
    const g = new Gunlukcu(ortam);
    g.kaydet('bilgi', '>>> [giris] Authorization: Bearer abc.def ?password=hunter2 ali@x.com');
    await g.bosalt();
    const [satir] = cagrilar[0].argumanlar.satirlar as { m: string }[];
    expect(satir.m).toBe('Authorization: Bearer [jeton] ?password=[gizli] ali@x.com');
  });

  test('after one rejection of gunluk_yaz the batches go to console_log, at most 200 lines', async () => {
    const { ortam, cagrilar } = sahteOrtam();
    ortam.invoke = async (komut, argumanlar) => {
      cagrilar.push({ komut, argumanlar });
      if (komut === 'gunluk_yaz') throw 'yok';
    };
    const g = new Gunlukcu(ortam);
    for (let i = 0; i < 250; i++) g.kaydet('bilgi', `>>> [a${i}] satir\nikinci`);
    await g.bosalt();
    g.kaydet('uyari', '>>> [b] sonra');
    await g.bosalt();
    expect(cagrilar.map((c) => c.komut)).toEqual(['gunluk_yaz', 'console_log', 'console_log']);
    const ilk = String(cagrilar[1].argumanlar.msg).split('\n');
    expect(ilk).toHaveLength(200);
    expect(ilk[0]).toBe('[LOG] >>> [a50] satir ikinci');
    expect(cagrilar[2].argumanlar.msg).toBe('[WARN] >>> [b] sonra');
  });
});

describe('error reports', () => {
  test('a report carries redacted context, recent records and the engine tail', async () => {
    vi.useFakeTimers();
    const { ortam, yuklenen } = sahteOrtam();
    const g = new Gunlukcu(ortam);
    g.kaydet('bilgi', '>>> [oda] mail ali@x.com');
    g.kaydet('hata', '>>> [udp] baglanti koptu 10.0.0.1', 'Error: x\n at /home/ali/a.js');
    await vi.advanceTimersByTimeAsync(4000);
    expect(yuklenen).toHaveLength(1);
    const r = JSON.parse(yuklenen[0].govde);
    expect(yuklenen[0].adres).toBe('http://site/gunluk');
    expect(r).toMatchObject({
      tur: 'hata',
      platform: 'masaustu',
      surum: '0.1.0',
      isletim: 'linux',
      alan: 'udp',
      mesaj: 'baglanti koptu [ip]',
      imza: 'udp|baglanti koptu [ip]',
      yigin: 'Error: x\n at /home/[k]/a.js',
      motor: ['[#] [ENGINE] motor satiri'.replace('#', '1')],
    });
    expect(r.son.map((k: { m: string }) => k.m)).toEqual(['mail [e-posta]', 'baglanti koptu [ip]']);
  });

  test('with reports off the lines still reach the shell but nothing is uploaded', async () => {
    vi.useFakeTimers();
    const { ortam, depo, yuklenen, cagrilar } = sahteOrtam();
    depo.setItem('quvana_gunluk_kapali', '1');
    const g = new Gunlukcu(ortam);
    g.kaydet('hata', '>>> [x] bozuk');
    await g.bosalt();
    await vi.advanceTimersByTimeAsync(5000);
    expect(yuklenen).toHaveLength(0);
    expect(cagrilar.some((c) => c.komut === 'gunluk_yaz')).toBe(true);
  });

  test('in a browser no report and no ping leaves before a sign-in', async () => {
    vi.useFakeTimers();
    const { ortam, yuklenen } = sahteOrtam({ webMi: true, kabukVar: () => false });
    const g = new Gunlukcu(ortam);
    const n = new Nabiz(ortam, g);
    g.kaydet('hata', '>>> [x] bozuk');
    await vi.advanceTimersByTimeAsync(5000);
    expect(await n.gonder('acilis')).toBe(false);
    expect(yuklenen).toHaveLength(0);
    g.kullanimAyarla({ giris: true });
    expect(await n.gonder('acilis')).toBe(true);
    expect(yuklenen[0].adres).toBe('http://kapi/studio/nabiz');
  });

  test('the 31st report of a day is refused; the next day starts again', () => {
    let c = null;
    for (let i = 0; i < GUNLUK_RAPOR_SINIRI; i++) {
      c = raporSay(c, '2026-12-16', `x|${i}`);
      expect(c).not.toBeNull();
    }
    expect(raporSay(c, '2026-12-16', 'x|yeni')).toBeNull();
    expect(raporSay(c, '2026-12-17', 'x|yeni')).toMatchObject({ gun: '2026-12-17', toplam: 1 });
    let d = null;
    for (let i = 0; i < 3; i++) d = raporSay(d, '2026-12-16', 'ayni');
    expect(raporSay(d, '2026-12-16', 'ayni')).toBeNull();
  });
});

describe('day summary', () => {
  test('a new day sends the finished summary; a failed upload waits and is retried', async () => {
    const { ortam, depo, yuklenen, ilerlet } = sahteOrtam();
    let basarili = false;
    ortam.gonder = async (adres, govde) => {
      yuklenen.push({ adres, govde: String(govde) });
      return basarili;
    };
    const g = new Gunlukcu(ortam);
    g.kaydet('uyari', '>>> [a] uyari 1');
    g.kaydet('bilgi', '>>> [a] bilgi');
    ilerlet(24 * 3600_000);
    await g.gunDenetle();
    expect(JSON.parse(yuklenen[0].govde)).toMatchObject({
      tur: 'ozet',
      gun: '2026-12-16',
      seviye: { bilgi: 1, uyari: 1, hata: 0 },
      imzalar: [{ i: 'a|uyari #', s: 'uyari', n: 1 }],
    });
    expect(depo.getItem('quvana_gunluk_ozet_bekleyen')).not.toBeNull();
    basarili = true;
    await g.gunDenetle();
    expect(yuklenen).toHaveLength(2);
    expect(depo.getItem('quvana_gunluk_ozet_bekleyen')).toBeNull();
  });
});

describe('usage pings', () => {
  test('acilis first, then nabiz; the body carries the room figures', async () => {
    const { ortam, yuklenen, ilerlet } = sahteOrtam();
    const g = new Gunlukcu(ortam);
    const n = new Nabiz(ortam, g);
    g.kullanimAyarla({ giris: true, yol: '/oda', oda: true, kisi: 80, sekme: 'jam-room' });
    n.durumDegisti();
    ilerlet(60_000);
    await n.zamanli();
    await n.zamanli();
    const [a, b] = yuklenen.map((y) => JSON.parse(y.govde));
    expect(a).toMatchObject({ v: 1, olay: 'acilis', k: 'ab'.repeat(16), sure: 60, kisi: 64, odaSure: 60, enCokKisi: 64, oda: true });
    expect(a.iz.sort()).toEqual(['jam-room', 'oda']);
    expect(b.olay).toBe('nabiz');
  });

  test('no ping when switched off, without a gate or a version', async () => {
    for (const o of [{ gateBase: () => null }, { surum: () => null }] as Partial<NabizOrtami>[]) {
      const { ortam, yuklenen } = sahteOrtam(o);
      expect(await new Nabiz(ortam, new Gunlukcu(ortam)).gonder('acilis')).toBe(false);
      expect(yuklenen).toHaveLength(0);
    }
    const { ortam, depo } = sahteOrtam();
    depo.setItem('quvana_istatistik_kapali', '1');
    expect(await new Nabiz(ortam, new Gunlukcu(ortam)).gonder('acilis')).toBe(false);
  });
});

test('a missing or malformed salt is replaced and stored', () => {
  const { ortam, depo } = sahteOrtam();
  depo.setItem('quvana_gunluk_tuz', 'kisa');
  expect(new Gunlukcu(ortam as GunlukOrtami).tuz).toBe('ab'.repeat(16));
  expect(depo.getItem('quvana_gunluk_tuz')).toBe('ab'.repeat(16));
});
