import { describe, expect, test } from 'vitest';

import { arkaOlustur, BellekArka } from '../arka';
import { DAVET_ALFABESI, davetCoz, davetGecerlilik, davetKoduCikar, davetKoduUret, katilmaKoduNormalize, metinleKatil } from './davetler';
import { kisaAd, rolUyeligi, yeniTopluluk } from '../topluluk/islemler';

const DK = 60_000;
const SA = 60 * DK;

test.each([
  [null, 0, null, 0, true, 'Süresiz'],
  [null, 0, 3, 3, false, '3/3 kullanıldı, doldu', 'doldu'],
  [null, 0, 3, 4, false, '4/3 kullanıldı, doldu', 'doldu'],
  [1000, 1000, null, 0, false, 'Süresi doldu', 'suresi-doldu'],
  [1000, 0, 1, 1, false, '1/1 kullanıldı, doldu', 'doldu'],
  [null, 0, 0, 0, false, '0/0 kullanıldı, doldu', 'doldu'],
  [59 * DK + 1000, 0, null, 0, true, '1 saat kaldı'], // rounds up to 60 minutes
  [30 * DK, 0, 10, 2, true, '30 dk kaldı · 2/10 kullanıldı'],
  [47 * SA + DK, 0, null, 0, true, '2 gün kaldı'], // rounds up to 48 hours
  [47 * SA, 0, null, 0, true, '47 saat kaldı'],
  [DK, DK - 1, null, 0, true, '1 dk kaldı'],
  [60 * DK, 0, null, 0, true, '1 saat kaldı'],
  [48 * SA, 0, 5, 0, true, '2 gün kaldı · 0/5 kullanıldı'],
  [null, 0, 2, 1, true, 'Süresiz · 1/2 kullanıldı'],
] as [number | null, number, number | null, number, boolean, string, string?][])(
  'validity of an invite ending %s at %s with limit %s/%s',
  (bitis, simdi, sinir, kullanim, gecerli, metin, hata) => {
    expect(davetGecerlilik(bitis, simdi, sinir, kullanim)).toEqual(hata ? { gecerli, metin, hata } : { gecerli, metin });
  },
);

describe('resolving a typed invitation', () => {
  const SIMDI = 1_000_000_000;
  async function kur() {
    const arka = arkaOlustur(new BellekArka());
    await arka.auth.createUserWithEmailAndPassword(`davet${Math.random()}@ornek.tr`, 'gizli-parola');
    const davet = (kod: string, v: Record<string, unknown>) =>
      arka.belgeler.doc(`davetler/${kod}`).set({ toplulukId: 'c1', olusturan: 'o', olusturma: 0, ...v });
    await davet('BitenDavet1', { bitis: SIMDI, sinir: null });
    await davet('GecmisDavet', { bitis: SIMDI - 1, sinir: 10, kullanim: 1 });
    await davet('DoluDavet12', { bitis: null, sinir: 3, kullanim: 3 });
    await davet('DoluVeBitti', { bitis: SIMDI - 1, sinir: 1, kullanim: 1 });
    await davet('SonKisiDvt', { bitis: SIMDI + 1, sinir: 3, kullanim: 2 });
    await davet('SuresizDvt', { bitis: null });
    await arka.belgeler.doc('katilmaKodlari/AKUSTIK-EV').set({ toplulukId: 'c2', olusturan: 'o' });
    await arka.belgeler.doc('katilmaKodlari/KODSUZ').set({ olusturan: 'o' });
    return arka;
  }

  test.each([
    ['an invite ending now', 'BitenDavet1', { hata: 'suresi-doldu', toplulukId: 'c1' }],
    ['an expired invite with uses left', 'GecmisDavet', { hata: 'suresi-doldu', toplulukId: 'c1' }],
    ['a used-up invite', 'DoluDavet12', { hata: 'doldu', toplulukId: 'c1' }],
    ['a used-up and expired invite', 'DoluVeBitti', { hata: 'doldu', toplulukId: 'c1' }],
    ['an invite with one use left', 'SonKisiDvt', { toplulukId: 'c1', yol: { yol: 'davet', anahtar: 'SonKisiDvt' } }],
    ['an invite without end or limit', 'SuresizDvt', { toplulukId: 'c1', yol: { yol: 'davet', anahtar: 'SuresizDvt' } }],
    ['a join code', 'akustik-ev', { toplulukId: 'c2', yol: { yol: 'kod', anahtar: 'AKUSTIK-EV' } }],
    ['a join code naming no community', 'KODSUZ', { hata: 'bulunamadi' }],
    ['nothing by that code', 'YokBoyleBir', { hata: 'bulunamadi' }],
  ])('davetCoz: %s', async (_ad, metin, beklenen) => {
    expect(await davetCoz(await kur(), metin, SIMDI)).toEqual(beklenen);
  });

  test('an invite for one person lets one in and then says it is used up', async () => {
    const arka = await kur();
    await arka.belgeler.doc('communities/c1').set({ name: 'Blues', ownerId: 'o', members: ['o'], memberCount: 1 });
    await arka.belgeler.doc('davetler/TekKisilik').set({ toplulukId: 'c1', olusturan: 'o', olusturma: 0, bitis: null, sinir: 1, kullanim: 0 });
    const uye = (_cid: string) => null;
    expect(await metinleKatil(arka, 'u1', 'https://quvana.app/?davet=TekKisilik', uye)).toEqual({ tur: 'katildi', toplulukId: 'c1', ad: 'Blues' });
    expect((await arka.belgeler.doc('davetler/TekKisilik').get()).data()).toMatchObject({ kullanim: 1 });
    expect(await metinleKatil(arka, 'u2', 'TekKisilik', uye)).toEqual({
      tur: 'hata', mesaj: 'Bu davetin kullanım sınırı dolmuş. Topluluktan yeni bir davet iste.',
    });
    // someone already in the community still gets it opened
    expect(await metinleKatil(arka, 'u1', 'TekKisilik', (c) => (c === 'c1' ? 'Blues' : null))).toEqual({ tur: 'acildi', toplulukId: 'c1', ad: 'Blues' });
  });
});

test.each([
  ['https://quvana.app/?davet=AbCdEfGhJk', 'AbCdEfGhJk'],
  ['http://x/?a=1&davet=Ab%20c#x', 'Ab c'],
  ['  AbCdEfGhJk  ', 'AbCdEfGhJk'],
  ['akustik ev', null], // white space without a link: not a bare code
  ['', null],
  ['x'.repeat(301), null],
  ['http://x/?davet=%E0%A4%A', null],
])('the code in %j', (metin, kod) => {
  expect(davetKoduCikar(metin)).toBe(kod);
});

test.each([
  ['akustik ev', 'AKUSTIK-EV'],
  [' ab  cd ', 'AB-CD'],
  ['abc', null],
  ['şarkı', null],
  ['A'.repeat(25), null],
])('join code %j', (girdi, kod) => expect(katilmaKoduNormalize(girdi)).toBe(kod));

test('invite codes use the alphabet evenly and skip the high bytes', () => {
  const baytlar = [255, 224, 0, 55, 56, 223, ...Array(20).fill(1)];
  const kod = davetKoduUret((n) => { n.set(baytlar.slice(0, n.length)); baytlar.splice(0, n.length); return n; });
  expect(kod).toBe('A9A9' + 'B'.repeat(6));
  expect(davetKoduUret()).toMatch(new RegExp(`^[${DAVET_ALFABESI}]{10}$`));
});

test('a new community', () => {
  expect([kisaAd('blues jam grubu'), kisaAd('  '), kisaAd('ışık')]).toEqual(['BJG', 'NEW', 'I']);
  const c = yeniTopluluk('u1', { ad: ' Blues ', amac: 'a', tarz: 'Rock' }, 42, () => 0.99);
  expect(c).toMatchObject({
    id: 'custom-42', name: 'Blues', shortName: 'B', color: 'from-pink-500 to-rose-700', members: ['u1'], admins: ['u1'], memberCount: 1, isDiscoverable: false,
    channels: [{ id: 'custom-42-chat', name: 'genel-sohbet', type: 'text' }, { id: 'custom-42-jam', name: 'Jam Odası', type: 'voice' }],
  });
});

test('role membership change', () => {
  const r = [{ id: 'r', name: 'R', color: '#94a3b8', position: 1, permissions: 3, memberIds: ['a', 'b'], hoist: false }];
  expect([rolUyeligi(null, 'a', 'r', true), rolUyeligi(r, 'a', 'x', true)]).toEqual(['Topluluk bulunamadı', 'Rol artık yok']);
  expect((rolUyeligi(r, 'a', 'r', true) as typeof r)[0].memberIds).toEqual(['b', 'a']);
  expect((rolUyeligi(r, 'a', 'r', false) as typeof r)[0].memberIds).toEqual(['b']);
});
