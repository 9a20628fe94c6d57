import { describe, expect, test } from 'vitest';
import { sahteKapi } from '../sahte/kapi';
import { Aktarmalar, aktarmaListesiniOku, ortakSunucu, turnSunuculariniSuz, yakinligaGoreSirala, yoklamaHedefi, type AktarmaSunucusu } from './aktarma';

const B56 = 'a'.repeat(56);
const turn = (h: string) => ({ urls: [`turn:${h}:3478`], username: 'u', credential: 'c' });

describe('relay list', () => {
  test.each<[string, unknown, unknown]>([
    ['nothing', {}, null],
    ['a server with neither turn nor udp is dropped', { bitis: 9, sunucular: [{ ad: 'x' }] }, null],
    [
      'a 55-digit ticket drops the UDP relay, and the server without TURN',
      { bitis: 9, sunucular: [{ ad: 'a', udp: { adres: 'h:1', bilet: 'a'.repeat(55) } }, { ad: 'b', turn: turn('b'), udp: { adres: 'h:1', bilet: 'b'.repeat(55) } }] },
      { bitis: 9, sunucular: [{ ad: 'b', turn: turn('b') }] },
    ],
    [
      'names default to s{n}; a bad WebTransport address is left out',
      { bitis: 9, sunucular: [{ udp: { adres: '127.0.0.1:3479', bilet: B56 }, wt: 'https://Kotu/x' }, { turn: turn('t'), wt: 'https://r.ornek:4433/wt' }] },
      { bitis: 9, sunucular: [{ ad: 's1', udp: { adres: '127.0.0.1:3479', bilet: B56 } }, { ad: 's2', turn: turn('t'), wt: 'https://r.ornek:4433/wt' }] },
    ],
    ['top-level turn/udp is one server "ana"', { bitis: 5, udp: { adres: 'h:2', bilet: B56 } }, { bitis: 5, sunucular: [{ ad: 'ana', udp: { adres: 'h:2', bilet: B56 } }] }],
  ])('%s', (_ad, govde, beklenen) => expect(aktarmaListesiniOku(govde)).toEqual(beklenen));

  const s = (ad: string): AktarmaSunucusu => ({ ad, turn: turn(ad) });
  test.each<[Record<string, number | null>, string[]]>([
    [{ a: 10, b: 9 }, ['a', 'b', 'c']],
    [{ a: 10, b: 7.9 }, ['b', 'a', 'c']],
    [{ a: null, b: null, c: 1 }, ['c', 'a', 'b']],
    [{ a: 50, b: 20, c: 10 }, ['c', 'a', 'b']],
  ])('proximity %j', (olcum, sira) => expect(yakinligaGoreSirala([s('a'), s('b'), s('c')], olcum).map((x) => x.ad)).toEqual(sira));

  test.each<[Record<string, number | null>, Record<string, number | null>, string | null]>([
    [{ a: 10, b: 30 }, { a: 50, b: 20 }, 'b'],
    [{ a: 10, b: 30 }, { a: 41, b: 20 }, 'a'],
    [{ a: 10, b: null }, { a: null, b: 20 }, null],
    [{ a: -1, b: 5 }, { a: 1, b: 5 }, 'b'],
  ])('common relay %j + %j', (kendi, es, secim) => expect(ortakSunucu([s('a'), s('b')], kendi, es)).toBe(secim));

  test.each<[AktarmaSunucusu, string | null]>([
    [{ ad: 'a', turn: { urls: ['turns:r.ornek:5349?transport=tcp'] } }, 'r.ornek:5349'],
    [{ ad: 'a', turn: { urls: ['turn:r.ornek'] } }, 'r.ornek:3478'],
    [{ ad: 'a', udp: { adres: '127.0.0.1:3479', bilet: B56 } }, '127.0.0.1:3478'],
  ])('probe target %j', (sunucu, h) => expect(yoklamaHedefi(sunucu)).toBe(h));

  test('TURN answer: URLs on port 53 are dropped, and entries left empty; ports that only begin with 53 stay', () => {
    expect(
      turnSunuculariniSuz({
        iceServers: [
          { urls: ['turn:t.ornek:53?transport=udp', 'turn:t.ornek:3478?transport=udp'], username: 'u', credential: 'c' },
          { urls: 'turns:t.ornek:53' },
          { urls: ['stun:s.ornek:3478'] },
          { urls: ['turns:t.ornek:5349?transport=tcp', 'turn:127.0.0.1:53318?transport=udp'], username: 'u', credential: 'c' },
        ],
      }),
    ).toEqual([
      { urls: ['turn:t.ornek:3478?transport=udp'], username: 'u', credential: 'c' },
      { urls: ['stun:s.ornek:3478'] },
      { urls: ['turns:t.ornek:5349?transport=tcp', 'turn:127.0.0.1:53318?transport=udp'], username: 'u', credential: 'c' },
    ]);
  });
});

describe('relay list fetch and ICE configuration', () => {
  const liste = (bitis: number) => ({
    bitis,
    sunucular: [
      { ad: 'ankara', turn: turn('10.0.0.1'), udp: { adres: '10.0.0.1:3479', bilet: B56 } },
      { ad: 'istanbul', turn: turn('10.0.0.2') },
    ],
  });

  test('404 pauses for 10 minutes; the answer is cached and ordered by the probes', async () => {
    let durum = 404;
    const k = sahteKapi((yol) => (yol === '/aktarma' ? { durum, govde: liste(k.zaman / 1000 + 7200) } : { durum: 500 }));
    const yoklamalar: string[] = [];
    const a = new Aktarmalar(k, async (h) => (yoklamalar.push(h), h.startsWith('10.0.0.2') ? 5 : 30), () => '0011223344556677');
    expect(await a.aktarmaListesi()).toBeNull();
    expect(await a.aktarmaListesi()).toBeNull();
    expect(k.istekler).toHaveLength(1);
    k.zaman += 600_000;
    durum = 200;
    const l = await a.aktarmaListesi();
    expect(l?.sunucular.map((s) => s.ad)).toEqual(['istanbul', 'ankara']);
    expect(k.istekler.at(-1)?.govde).toEqual({ jeton: 'kimlik-jetonu', aktarma: '0011223344556677' });
    expect(yoklamalar.sort()).toEqual(['10.0.0.1:3478', '10.0.0.1:3478', '10.0.0.2:3478', '10.0.0.2:3478']);
    expect(k.satirlar).toContain('>>> [aktarma] yakinlik olcumu (ms): {"ankara":30,"istanbul":5}');
    expect(a.yayinlanacakOlcum()).toEqual({ ankara: 30, istanbul: 5 });
    expect(a.siteler.get('10.0.0.1')).toBe('ANK');
    await a.aktarmaListesi();
    expect(k.istekler).toHaveLength(2);
    k.zaman += 1_800_001;
    expect(a.yayinlanacakOlcum()).toEqual({});
  });

  test.each<[string, (yol: string) => { durum: number; govde?: unknown } | 'ag-hatasi', number, string[]]>([
    ['relays then the credentials', (y) => (y === '/turn' ? { durum: 200, govde: { iceServers: [{ urls: ['turn:t:53'] }, { urls: ['stun:s:3478'] }] } } : { durum: 200, govde: liste(9e9) }), 2, ['turn:10.0.0.1:3478', 'turn:10.0.0.2:3478', 'stun:s:3478']],
    ['no relay and no TURN answer: the fallback STUN', (y) => (y === '/turn' ? 'ag-hatasi' : { durum: 404 }), 1, ['stun:127.0.0.1:3478']],
  ])('%s', async (_ad, cevap, _n, beklenen) => {
    const k = sahteKapi(cevap);
    const a = new Aktarmalar(k, async () => 1);
    const ice = await a.iceAyari();
    expect(ice.iceServers.flatMap((s) => s.urls)).toEqual(beklenen);
  });

  test('the pair puts the common relay first and logs it', async () => {
    const k = sahteKapi((y) => (y === '/turn' ? { durum: 200, govde: { iceServers: [] } } : { durum: 200, govde: liste(9e9) }));
    const a = new Aktarmalar(k, async (h) => (h.startsWith('10.0.0.1') ? 10 : 30));
    const ice = await a.iceAyari({ ankara: 50, istanbul: 20 });
    expect(ice.iceServers.flatMap((s) => s.urls)).toEqual(['turn:10.0.0.2:3478', 'turn:10.0.0.1:3478']);
    expect(k.satirlar).toContain('>>> [aktarma] esle ortak sunucu: istanbul (tek basima ankara secerdim)');
  });
});
