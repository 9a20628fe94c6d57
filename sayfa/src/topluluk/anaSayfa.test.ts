import { describe, expect, test } from 'vitest';
import { arkadasKaydi } from '../ana/arkadaslar';
import type { Topluluk } from '../ana/anaDurumu';
import {
  acikOdaAdaylari, acikOdaAranir, acikOdaCumlesi, acikOdalar, akisAltligi, akisEkleri, akisIlanlari, odaAvatarlari, odaKisileri, arkadasAra, arkadasOdaCumlesi, arkadasOdalari, bulunmaEki, gecenSure, ilanYasi, kimler,
  kullaniciAdiGirdisi, odaEtiketi, olanlar, vitrinSec, type AnaGirdiler,
} from './anaSayfa';

test.each([
  ['Jam Odası', 'Jam Odası’nda'],
  ['Rock', 'Rock’ta'],
  ['Lobi', 'Lobi’de'],
  ['Stüdyo', 'Stüdyo’da'],
  ['Sahne', 'Sahne’de'],
  ['  Caz  ', 'Caz’da'],
  ['Ev', 'Ev’de'],
  ['Oda 2', null],
  ['   ', null],
  ['Psst', null],
])('locative of %j', (ad, ek) => expect(bulunmaEki(ad)).toBe(ek));

test('sentences, who, elapsed time and ad age', () => {
  expect(kimler(['Ayşe Yılmaz'])).toBe('Ayşe');
  expect(kimler(['Ayşe', 'Bora'])).toBe('Ayşe ve Bora');
  expect(kimler(['Ayşe', 'Bora', 'Can'])).toBe('Ayşe ve 2 kişi');
  expect(kimler([], 3)).toBe('3 kişi');
  expect(arkadasOdaCumlesi(['Ayşe'], 'Jam Odası')).toBe('Ayşe Jam Odası’nda çalıyor');
  expect(arkadasOdaCumlesi(['Ayşe'], 'Oda 2')).toBe('Ayşe çalıyor');
  expect(acikOdaCumlesi('Blues', 4)).toBe('Blues’te 4 kişi çalıyor');
  expect(acikOdaCumlesi('42', 4)).toBe('4 kişi çalıyor');
  const dk = 60_000;
  expect([0, 59_999, dk, 59 * dk, 60 * dk, 75 * dk].map((d) => gecenSure(1000, 1000 + d))).toEqual(['az önce', 'az önce', '1 dk', '59 dk', '1 sa', '1 sa 15 dk']);
  expect([0, 5 * dk, 120 * dk, 30 * 60 * dk, 72 * 60 * dk].map((d) => ilanYasi(0, d))).toEqual(['az önce', '5 dk önce', '2 sa önce', 'Dün', '3 gün önce']);
  expect(akisAltligi(3, 2)).toBe('3 bekleyen daha · Gönderdiğin 2 istek yanıt bekliyor');
  expect(akisAltligi(0, 0)).toBe('');
  expect(kullaniciAdiGirdisi('@Ayşe')).toBe('ayşe');
});

const kanal = (id: string, name: string, gorunurluk: Topluluk['channels'][number]['gorunurluk'] = null) => ({ id, name, type: 'voice', gorunurluk });
const topluluk = (id: string, name: string, channels: Topluluk['channels']): Topluluk =>
  ({ id, name, shortName: '', color: '', avatar: '', ownerId: 'sahip', purpose: '', type: '', channels, members: ['ben'], admins: [], bannedUsers: {} }) as unknown as Topluluk;
const cs = [
  topluluk('c1', 'Blues', [kanal('k1', 'Jam Odası'), kanal('k2', 'Gizli', { kim: 'yonetici' }), kanal('k3', 'Lobi')]),
];
const arkadas = (id: string, name: string, oda: unknown, durum = 'online') => arkadasKaydi(id, { name }, durum, 0, oda);

describe('friends’ rooms', () => {
  test('grouping, access and labels', () => {
    const l = arkadasOdalari(
      [
        arkadas('a', 'Ayşe', { c: 'c1', k: 'k1', t: 500 }),
        arkadas('b', 'Bora', { c: 'c1', k: 'k1', t: 300 }),
        arkadas('g', 'Gül', { c: 'c1', k: 'k2', t: 10 }),
        arkadas('x', 'Xe', { c: 'baska', k: 'k9', t: 10 }),
        arkadas('y', 'Yol', { t: 0 }),
        arkadas('z', 'Zor', { c: 'c1', k: 'k1', t: 5 }, 'offline'),
      ],
      cs, null, 'ben',
    );
    expect(l.map((g) => [g.anahtar, g.erisim, g.arkadaslar.map((a) => a.id).join(), g.baslangic, odaEtiketi(g)])).toEqual([
      ['k:k1', 'katilabilir', 'a,b', 300, 'Jam Odası · Blues'],
      ['a:g', 'gizli-kanal', 'g', 10, 'Ses kanalında'],
      ['a:x', 'baska', 'x', 10, 'Başka bir toplulukta'],
      ['a:y', 'baska', 'y', 0, 'Başka bir toplulukta'],
    ]);
    expect(arkadasOdaCumlesi(l[0].arkadaslar.map((a) => a.name), l[0].kanalAdi)).toBe('Ayşe ve Bora Jam Odası’nda çalıyor');
  });

  test('the last voice channel ranks above a busier room', () => {
    const l = arkadasOdalari(
      [arkadas('a', 'A', { c: 'c1', k: 'k1', t: 1 }), arkadas('b', 'B', { c: 'c1', k: 'k1', t: 1 }), arkadas('c', 'C', { c: 'c1', k: 'k3', t: 1 })],
      cs, 'k3', 'ben',
    );
    expect(l.map((g) => [g.anahtar, g.sonKanal])).toEqual([['k:k3', true], ['k:k1', false]]);
  });
});

describe('spotlight and feed', () => {
  const bos: AnaGirdiler = { odalar: [], istekler: [], davetler: [], acikOdalar: [], toplulukSayisi: 0, arkadasSayisi: 0 };
  const acik = (kanalId: string, kisiSayisi: number) => ({ toplulukId: 'c', kanalId, kanalAdi: 'K', toplulukAdi: 'T', kisiSayisi, baslangic: 0 });
  test.each([
    [{}, 'topluluga-katil'],
    [{ toplulukSayisi: 1 }, 'arkadas-ekle'],
    [{ toplulukSayisi: 1, arkadasSayisi: 2 }, 'topluluga-katil'],
    [{ acikOdalar: [acik('k2', 3), acik('k1', 3)] }, 'acik-oda:k1'],
    [{ davetler: [{ id: 'd' }], acikOdalar: [acik('k1', 3)] }, 'davet:d'],
    [{ istekler: [{ id: 'i' }], davetler: [{ id: 'd' }] }, 'istek:i'],
  ])('%j → %s', (g, beklenen) => {
    const v = vitrinSec({ ...bos, ...g });
    expect(v.tur === 'istek' || v.tur === 'davet' ? `${v.tur}:${v.id}` : v.tur === 'acik-oda' ? `${v.tur}:${v.oda.kanalId}` : v.tur).toBe(beklenen);
  });

  test('5 requests and 2 invitations with a request in the spotlight: 3 in the feed, 3 more pending', () => {
    const g = { ...bos, istekler: [1, 2, 3, 4, 5].map((i) => ({ id: `i${i}` })), davetler: [{ id: 'd1' }, { id: 'd2' }] };
    const v = vitrinSec(g);
    const a = olanlar(g, v);
    expect(a.ogeler.map((o) => (o.tur === 'istek' || o.tur === 'davet' ? o.id : o.tur))).toEqual(['i2', 'i3', 'i4']);
    expect(akisAltligi(a.bekleyenDaha, 0)).toBe('3 bekleyen daha');
  });

  test('the feed orders joinable rooms, pending items, other rooms and at most two open rooms', () => {
    const odalar = arkadasOdalari(
      [arkadas('a', 'A', { c: 'c1', k: 'k1', t: 1 }), arkadas('c', 'C', { c: 'c1', k: 'k3', t: 1 }), arkadas('x', 'X', { t: 1 })],
      cs, null, 'ben',
    );
    const g = { ...bos, odalar, davetler: [{ id: 'd1' }], acikOdalar: [acik('k7', 1), acik('k8', 5), acik('k9', 0), acik('k6', 2)] };
    const v = vitrinSec(g);
    expect(v.tur === 'arkadas-oda' && v.oda.anahtar).toBe('k:k1');
    expect(olanlar(g, v).ogeler.map((o) => (o.tur === 'arkadas-oda' ? o.oda.anahtar : o.tur === 'acik-oda' ? o.oda.kanalId : o.id))).toEqual(['k:k3', 'd1', 'a:x', 'k8', 'k6']);
  });
});

test('searching friends by name, instrument or user name', () => {
  const l = [arkadasKaydi('a', { fullName: 'Ayşe', instrument: 'Keman', username: 'ayse' }, 'online'), arkadasKaydi('b', { fullName: 'Bora', username: 'bdrum' }, 'online')];
  expect(arkadasAra(l, 'KEM').map((a) => a.id)).toEqual(['a']);
  expect(arkadasAra(l, 'drum').map((a) => a.id)).toEqual(['b']);
  expect(arkadasAra(l, ' ').length).toBe(2);
});

describe('open rooms', () => {
  test('people counted once per account, leaving entries skipped, earliest join time', () => {
    const d = odaKisileri({
      p1: { accountId: 'u1', userName: 'Ayşe', timestamp: 500 },
      p2: { accountId: 'u1', userName: 'Ayşe', timestamp: 300 },
      p3: { userName: 'Misafir', timestamp: -4 },
      p4: { accountId: 'u2', ayriliyor: true, timestamp: 100 },
      p5: 'bozuk',
    });
    expect(d).toEqual({ kisiler: [{ id: 'u1', ad: 'Ayşe', avatar: '' }, { id: 'p3', ad: 'Misafir', avatar: '' }], baslangic: 300 });
    expect(odaKisileri(null)).toEqual({ kisiler: [], baslangic: 0 });
  });

  test('candidates: first 6 communities, visible non-concert voice channels, at most 12', () => {
    const ses = (id: string, ek: object = {}) => ({ id, name: id, type: 'voice', ...ek });
    const l = [
      topluluk('a', 'A', [ses('a1'), ses('a2', { konser: true }), ses('a3', { gorunurluk: { kim: 'yonetici' } }), { id: 'a4', name: 'x', type: 'text' }]),
      ...[1, 2, 3, 4, 5, 6].map((i) => topluluk(`c${i}`, `C${i}`, [ses(`c${i}x`), ses(`c${i}y`), ses(`c${i}z`)])),
    ];
    const ad = acikOdaAdaylari(l).map((a) => a.kanalId);
    expect(ad).toEqual(['a1', 'c1x', 'c1y', 'c1z', 'c2x', 'c2y', 'c2z', 'c3x', 'c3y', 'c3z', 'c4x', 'c4y']);
    const odalar = acikOdalar(acikOdaAdaylari(l).slice(0, 3), { a1: odaKisileri({ p: { accountId: 'u', timestamp: 9 } }), c1x: odaKisileri({}) });
    expect(odalar.map((o) => [o.kanalId, o.kisiSayisi, o.baslangic])).toEqual([['a1', 1, 9]]);
  });

  test.each([
    [0, true, true, true],
    [2, false, false, true],
    [2, true, false, false],
    [2, false, true, false],
  ])('friends %i, joinable room %s, pending %s → searched %s', (n, oda, bekleyen, beklenen) => expect(acikOdaAranir(n, oda, bekleyen)).toBe(beklenen));

  test('avatars: friends first, four and the rest counted', () => {
    const k = ['a', 'b', 'c', 'd', 'e', 'f'].map((id) => ({ id, ad: id, avatar: '' }));
    const r = odaAvatarlari(k, new Set(['e']));
    expect([r.gosterilen.map((x) => x.id).join(''), r.fazla]).toEqual(['eabc', 2]);
  });
});

describe('the feed’s ads and suggestions', () => {
  const ilan = (createdAt: number, gerek: string[], ek: object = {}) => ({ title: `t${createdAt}`, creatorId: 'u', creator: 'Can', instrumentsNeeded: gerek, createdAt, durum: 'onayli', ...ek });
  test('the last 15 keys, approved only, newest first', () => {
    const ham = Object.fromEntries(Array.from({ length: 18 }, (_, i) => [`k${String(i).padStart(2, '0')}`, ilan(i, ['Davul'], i === 17 ? { durum: 'bekliyor' } : i === 16 ? { creatorId: '' } : {})]));
    expect(akisIlanlari(ham).map((i) => i.id)).toEqual(['k15', 'k14', 'k13', 'k12', 'k11', 'k10', 'k09', 'k08', 'k07', 'k06', 'k05', 'k04', 'k03']);
    expect(akisIlanlari({ x: ilan(1, [], { title: '' }) })[0].title).toBe('İlan');
  });

  // newest key first: c, b, a
  const ilanlar = akisIlanlari({ a: ilan(3, ['Bas']), b: ilan(2, ['gitar']), c: ilan(1, ['Keman']) });
  const kesfedilebilir = [{ id: 'c1' }, { id: 'c2' }, { id: 'c3' }];
  const ozet = (l: ReturnType<typeof akisEkleri<{ id: string }>>) =>
    l.map((e) => (e.tur === 'ilan' ? `${e.ilan.id}${e.eslesir ? '!' : ''}` : e.tur === 'topluluk' ? e.topluluk.id : 'kulak')).join(' ');
  test.each([
    [true, 'Bas', false, 'a! b'],
    [true, '', false, 'b a'],
    [false, 'GİTAR', true, 'b! c2 kulak a c3'],
    [false, 'Gitar', false, 'b! c2 a c3'],
  ])('with friends %s, instrument %j, ear training %s → %s', (arkadasVar, enstruman, kulak, beklenen) =>
    expect(ozet(akisEkleri({ ilanlar: ilanlar.slice(1), enstruman, arkadasVar, kesfedilebilir, gosterilenTopluluklar: new Set(['c1']), kulak }))).toBe(beklenen),
  );
});
