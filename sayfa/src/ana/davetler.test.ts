import { describe, expect, test, vi } from 'vitest';

import kurallar from '../../../quvana-sunucu/kurallar.json';
import { arkaOlustur, BellekArka, YETKI_YOK, type Arka } from '../arka';
import {
  DAVET_ALFABESI, davetBulYaDaOlustur, davetCoz, davetGecerlilik, davetKoduCikar, davetKoduUret, davetleriAyir, davetleriListele, davetOku, davetOlustur,
  izinHatasi, katilmaKoduNormalize, katilmaKoduOku, katilmaKoduYaz, metinleKatil, toplulugaKatil, uyeMi, zamanMs,
} from './davetler';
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

describe('joining and join codes against the server rules', () => {
  let n = 0;
  // kuralsiz: a server without rules, where the page's own checks are what refuses
  async function kur(topluluk: Record<string, unknown> = {}, kuralsiz = false, ayniSunucu?: BellekArka) {
    const sunucu = ayniSunucu ?? (kuralsiz ? new BellekArka() : new BellekArka(kurallar as never));
    const hesap = async () => {
      const a = arkaOlustur(sunucu);
      const k = await a.auth.createUserWithEmailAndPassword(`katil${++n}@ornek.tr`, 'gizli-parola');
      return { a, uid: k.uid };
    };
    const sahip = await hesap();
    const uye = await hesap();
    const yeni = await hesap();
    const cid = `k${n}`;
    await sahip.a.belgeler.doc(`communities/${cid}`).set({
      name: 'Akustik', ownerId: sahip.uid, admins: [], members: [sahip.uid, uye.uid], memberCount: 2, ...topluluk,
    });
    return { sunucu, sahip, uye, yeni, cid };
  }

  test.each([
    ['a discoverable community', { discoverStatus: 'approved' }, { tur: 'katildi', ad: 'Akustik' }],
    ['a community not on the discover list', {}, { tur: 'hata', mesaj: 'Bu topluluğa katılmak için davet gerekiyor.' }],
    ['a discoverable community closed to invites', { discoverStatus: 'approved', davetAyari: 'kapali' }, { tur: 'katildi', ad: 'Akustik' }],
    ['a community that bans the account', { discoverStatus: 'approved', bannedUsers: 'YENI' }, { tur: 'hata', mesaj: 'Bu topluluktan yasaklandınız. Giriş yapamazsınız.' }],
  ])('from the discover list: %s', async (_ad, alanlar, beklenen) => {
    const k = await kur({}, true);
    const ek = { ...alanlar } as Record<string, unknown>;
    if (ek.bannedUsers === 'YENI') ek.bannedUsers = { [k.yeni.uid]: true };
    await k.sahip.a.belgeler.doc(`communities/${k.cid}`).update(ek);
    expect(await toplulugaKatil(k.yeni.a, k.yeni.uid, k.cid)).toMatchObject(beklenen);
    const kayit = (await k.sahip.a.belgeler.doc(`communities/${k.cid}`).get()).data()!;
    expect((kayit.members as string[]).includes(k.yeni.uid)).toBe(beklenen.tur === 'katildi');
    if (beklenen.tur !== 'katildi') return;
    expect(kayit.memberCount).toBe(3);
    expect((await k.yeni.a.belgeler.doc(`communities/${k.cid}/katilimlar/${k.yeni.uid}`).get()).data()).toMatchObject({ yol: 'kesfet', anahtar: '' });
  });

  test('membership: the owner and members; an outsider, who cannot read the record, and a missing community are not', async () => {
    const k = await kur();
    expect(await uyeMi(k.sahip.a, k.cid, k.sahip.uid)).toBe(true);
    expect(await uyeMi(k.uye.a, k.cid, k.uye.uid)).toBe(true);
    expect(await uyeMi(k.yeni.a, k.cid, k.yeni.uid)).toBe(false);
    expect(await uyeMi(k.sahip.a, 'yok-boyle', k.sahip.uid)).toBe(false);
    // a record the account can read that names it nowhere
    const acik = await kur({ ownerId: 'baska', members: ['baska'] }, true);
    expect(await uyeMi(acik.yeni.a, acik.cid, acik.yeni.uid)).toBe(false);
  });

  test.each([
    ['joins on the retry when the community changed once', 1, { tur: 'katildi', ad: 'Akustik' }],
    ['gives up after ten tries', 100, { tur: 'hata', mesaj: 'Topluluğa katılırken bir hata oluştu.' }],
  ])('a join that meets a changed community %s', async (_ad, degisen, beklenen) => {
    const k = await kur({ discoverStatus: 'approved' }, true);
    const toplu = k.yeni.a.belgeler.batch.bind(k.yeni.a.belgeler);
    let deneme = 0;
    vi.spyOn(k.yeni.a.belgeler, 'batch').mockImplementation(() => {
      const t = toplu();
      const yaz = t.commit.bind(t);
      t.commit = () => (++deneme <= degisen ? Promise.reject(Object.assign(new Error('degisti'), { code: 'degisti' })) : yaz());
      return t;
    });
    expect(await toplulugaKatil(k.yeni.a, k.yeni.uid, k.cid)).toMatchObject(beklenen);
    expect(deneme).toBe(Math.min(degisen + 1, 10));
    vi.restoreAllMocks();
  });

  test('a member and the owner get the community opened; no account, a sign-in; no community, nothing', async () => {
    const k = await kur();
    expect(await toplulugaKatil(k.uye.a, k.uye.uid, k.cid)).toEqual({ tur: 'acildi', toplulukId: k.cid, ad: 'Akustik' });
    expect(await toplulugaKatil(k.sahip.a, k.sahip.uid, k.cid, { yol: 'kod', anahtar: 'X' })).toMatchObject({ tur: 'acildi' });
    expect(await toplulugaKatil(k.yeni.a, null, k.cid)).toEqual({ tur: 'hata', mesaj: 'Giriş yapmalısınız!' });
    expect(await toplulugaKatil(k.yeni.a, k.yeni.uid, 'yok-boyle')).toBeNull();
  });

  test('through an invite: counted once, the join recorded; a closed community refuses; a refused write says the invite is gone', async () => {
    const k = await kur();
    await k.sahip.a.belgeler.doc('davetler/IkiKisilik').set({ toplulukId: k.cid, olusturan: k.sahip.uid, olusturma: 0, bitis: null, sinir: 2, kullanim: 0 });
    const yol = { yol: 'davet' as const, anahtar: 'IkiKisilik' };
    expect(await toplulugaKatil(k.yeni.a, k.yeni.uid, k.cid, yol)).toEqual({ tur: 'katildi', toplulukId: k.cid, ad: 'Akustik' });
    expect((await k.sahip.a.belgeler.doc('davetler/IkiKisilik').get()).data()).toMatchObject({ kullanim: 1 });
    expect((await k.sahip.a.belgeler.doc(`communities/${k.cid}`).get()).data()).toMatchObject({
      members: [k.sahip.uid, k.uye.uid, k.yeni.uid], memberCount: 3,
    });
    expect((await k.yeni.a.belgeler.doc(`communities/${k.cid}/katilimlar/${k.yeni.uid}`).get()).data()).toMatchObject({ yol: 'davet', anahtar: 'IkiKisilik' });

    const baska = arkaOlustur(k.sunucu);
    const b = await baska.auth.createUserWithEmailAndPassword(`katil${++n}@ornek.tr`, 'gizli-parola');
    // a used-up invite handed straight to the join: the server refuses the count
    await k.sahip.a.belgeler.doc('davetler/Kullanildi').set({ toplulukId: k.cid, olusturan: k.sahip.uid, olusturma: 0, bitis: null, sinir: 1, kullanim: 1 });
    expect(await toplulugaKatil(baska, b.uid, k.cid, { yol: 'davet', anahtar: 'Kullanildi' })).toEqual({
      tur: 'hata', mesaj: 'Bu davet artık geçerli değil. Topluluktan yeni bir davet iste.',
    });
    await k.sahip.a.belgeler.doc(`communities/${k.cid}`).update({ davetAyari: 'kapali' });
    expect(await toplulugaKatil(baska, b.uid, k.cid, yol)).toEqual({ tur: 'hata', mesaj: 'Bu topluluk şu an yeni üye kabul etmiyor.' });
  });

  test('a join by code counts no invite, even one of the same id', async () => {
    const k = await kur();
    await k.sahip.a.belgeler.doc('davetler/ABCDEFGHJK').set({ toplulukId: k.cid, olusturan: k.sahip.uid, olusturma: 0, bitis: null, sinir: 5, kullanim: 0 });
    expect(await katilmaKoduYaz(k.sahip.a, k.cid, k.sahip.uid, '', 'ABCDEFGHJK')).toBe('tamam');
    expect(await toplulugaKatil(k.yeni.a, k.yeni.uid, k.cid, { yol: 'kod', anahtar: 'ABCDEFGHJK' })).toMatchObject({ tur: 'katildi' });
    expect((await k.sahip.a.belgeler.doc('davetler/ABCDEFGHJK').get()).data()).toMatchObject({ kullanim: 0 });
  });

  test('join codes: checked, taken, changed and removed', async () => {
    const k = await kur();
    const a = k.sahip.a;
    const kod = async (c: string) => (await a.belgeler.doc(`katilmaKodlari/${c}`).get()).data() ?? null;
    expect(await katilmaKoduYaz(a, k.cid, k.sahip.uid, '', 'x')).toBe('gecersiz');
    expect(await katilmaKoduYaz(a, k.cid, k.sahip.uid, '', 'akustik ev')).toBe('tamam');
    expect(await kod('AKUSTIK-EV')).toEqual({ toplulukId: k.cid, olusturan: k.sahip.uid });
    expect(await katilmaKoduOku(a, k.cid)).toBe('AKUSTIK-EV');
    // the same code again writes nothing
    expect(await katilmaKoduYaz(a, k.cid, k.sahip.uid, 'AKUSTIK-EV', ' Akustik  Ev ')).toBe('tamam');
    // another community's code is taken
    const d = await kur({}, false, k.sunucu);
    expect(await katilmaKoduYaz(d.sahip.a, d.cid, d.sahip.uid, '', 'AKUSTIK-EV')).toBe('kullaniliyor');
    expect(await kod('AKUSTIK-EV')).toMatchObject({ toplulukId: k.cid });
    expect(await katilmaKoduYaz(d.sahip.a, d.cid, d.sahip.uid, '', 'diger')).toBe('tamam');
    expect(await katilmaKoduOku(d.sahip.a, d.cid)).toBe('DIGER');
    // a new code replaces the old one; an empty one removes it
    expect(await katilmaKoduYaz(a, k.cid, k.sahip.uid, 'AKUSTIK-EV', 'ev-2')).toBe('tamam');
    expect([await kod('AKUSTIK-EV'), await kod('EV-2')]).toEqual([null, { toplulukId: k.cid, olusturan: k.sahip.uid }]);
    expect(await katilmaKoduYaz(a, k.cid, k.sahip.uid, 'EV-2', '  ')).toBe('tamam');
    expect(await kod('EV-2')).toBeNull();
    // another community's code is not this one's
    expect(await katilmaKoduOku(a, k.cid)).toBe('');
    // a member without the right cannot claim one
    expect(await katilmaKoduYaz(k.uye.a, k.cid, k.uye.uid, '', 'uye-kodu')).toBe('kullaniliyor');
  });

  test('invite links: a limited one counts its uses; the own long-lived unlimited link is reused, else a 7-day one is made', async () => {
    const k = await kur();
    const a = k.sahip.a;
    const d = await davetOlustur(a, k.cid, k.sahip.uid, 3_600_000, 5);
    expect(d).toMatchObject({ toplulukId: k.cid, olusturan: k.sahip.uid, sinir: 5, kullanim: 0 });
    expect(d.bitis! - Date.now()).toBeGreaterThan(3_500_000);
    expect((await a.belgeler.doc(`davetler/${d.kod}`).get()).data()).toMatchObject({ sinir: 5, kullanim: 0, bitis: d.bitis });
    const suresiz = await davetOlustur(a, k.cid, k.sahip.uid, null, null);
    expect(suresiz.bitis).toBeNull();
    expect((await a.belgeler.doc(`davetler/${suresiz.kod}`).get()).data()).toMatchObject({ bitis: null });
    expect((await a.belgeler.doc(`davetler/${suresiz.kod}`).get()).data()).not.toHaveProperty('sinir');
    // neither is a long-lived unlimited link: a new 7-day one
    const yedi = await davetBulYaDaOlustur(a, k.cid, k.sahip.uid);
    expect(yedi.sinir).toBeNull();
    expect(Math.round((yedi.bitis! - Date.now()) / 86_400_000)).toBe(7);
    expect(await davetBulYaDaOlustur(a, k.cid, k.sahip.uid)).toMatchObject({ kod: yedi.kod });
    const liste = await davetleriListele(a, k.cid, k.sahip.uid, true);
    expect(liste.map((x) => x.kod).sort()).toEqual([d.kod, suresiz.kod, yedi.kod].sort());
    expect(await davetleriListele(a, k.cid, k.uye.uid, true)).toEqual([]);
  });
});

describe('invite records', () => {
  const GUN = 86_400_000;
  test('the own long-lived unlimited link is the one with the latest end; limited, short, endless and others’ links are not', async () => {
    const arka = arkaOlustur(new BellekArka());
    const k = await arka.auth.createUserWithEmailAndPassword(`kayit${Math.random()}@ornek.tr`, 'gizli-parola');
    const simdi = Date.now();
    const yaz = (kod: string, v: Record<string, unknown>) =>
      arka.belgeler.doc(`davetler/${kod}`).set({ toplulukId: 'c', olusturan: k.uid, olusturma: simdi, bitis: null, ...v });
    await yaz('IkiGunluk1', { bitis: simdi + 2 * GUN, olusturma: 3 });
    await yaz('UcGunluk12', { bitis: simdi + 3 * GUN, olusturma: 1 });
    await yaz('SinirliUzun', { bitis: simdi + 10 * GUN, sinir: 5, kullanim: 0, olusturma: 2 });
    await yaz('YarimGunluk', { bitis: simdi + GUN / 2 });
    await yaz('Sonsuz1234', { bitis: null });
    await yaz('BaskasininU', { bitis: simdi + 20 * GUN, olusturan: 'baska' });
    await yaz('BaskaYerin1', { bitis: simdi + 20 * GUN, toplulukId: 'd' });
    expect((await davetBulYaDaOlustur(arka, 'c', k.uid)).kod).toBe('UcGunluk12');
    const hepsi = await davetleriListele(arka, 'c', k.uid, false);
    expect(hepsi.map((d) => d.kod)).toContain('BaskasininU');
    expect(hepsi.map((d) => d.kod)).not.toContain('BaskaYerin1');
    // newest first
    const olusturma = hepsi.map((d) => d.olusturma);
    expect(olusturma).toEqual([...olusturma].sort((a, b) => b - a));
    expect(hepsi.find((d) => d.kod === 'SinirliUzun')).toMatchObject({ sinir: 5, kullanim: 0, olusturan: k.uid, toplulukId: 'c' });
  });

  test('an own unlimited link with less than a day left is not handed out again', async () => {
    const arka = arkaOlustur(new BellekArka());
    const k = await arka.auth.createUserWithEmailAndPassword(`kisa${Math.random()}@ornek.tr`, 'gizli-parola');
    await arka.belgeler.doc('davetler/YarimGunluk').set({ toplulukId: 'c', olusturan: k.uid, olusturma: 0, bitis: Date.now() + GUN - 60_000 });
    const d = await davetBulYaDaOlustur(arka, 'c', k.uid);
    expect(d.kod).not.toBe('YarimGunluk');
    expect(Math.round((d.bitis! - Date.now()) / GUN)).toBe(7);
  });

  test('a record read from storage: times from numbers or timestamps, wrong kinds as empty', () => {
    expect(davetOku('K', { toplulukId: 'c', olusturan: 'u', olusturma: { toMillis: () => 42 }, bitis: 99, sinir: 3, kullanim: 2 })).toEqual({
      kod: 'K', toplulukId: 'c', olusturan: 'u', olusturma: 42, bitis: 99, sinir: 3, kullanim: 2,
    });
    expect(davetOku('K', { toplulukId: 5, olusturan: null, olusturma: 'dun', bitis: { toMillis: 7 }, sinir: Infinity, kullanim: '2' })).toEqual({
      kod: 'K', toplulukId: '', olusturan: '', olusturma: 0, bitis: null, sinir: null, kullanim: 0,
    });
    expect([zamanMs(0), zamanMs(null), zamanMs({})]).toEqual([0, null, null]);
  });

  test('valid and dead invites apart', () => {
    const d = (kod: string, bitis: number | null, sinir: number | null, kullanim: number) => ({ kod, toplulukId: 'c', olusturan: 'u', olusturma: 0, bitis, sinir, kullanim });
    const { gecerli, olu } = davetleriAyir([d('a', null, null, 0), d('b', 5, null, 0), d('c', null, 1, 1), d('e', 20, 2, 1)], 10);
    expect([gecerli.map((x) => x.kod), olu.map((x) => x.kod)]).toEqual([['a', 'e'], ['b', 'c']]);
  });

  test.each([
    ['?davet=AbCdEfGhJk', 'AbCdEfGhJk'],
    ['x'.repeat(300), 'x'.repeat(300)],
  ])('the code in %j', (metin, kod) => expect(davetKoduCikar(metin)).toBe(kod));

  test('texts that cannot be invite codes go to the join codes: short, long or with a slash', async () => {
    const arka = arkaOlustur(new BellekArka());
    await arka.auth.createUserWithEmailAndPassword(`kod${Math.random()}@ornek.tr`, 'gizli-parola');
    for (const kod of ['KISA-KOD', 'K'.repeat(7), 'A'.repeat(41), 'B'.repeat(40)])
      await arka.belgeler.doc(`davetler/${kod}`).set({ toplulukId: 'yanlis', olusturan: 'o', bitis: null });
    await arka.belgeler.doc('katilmaKodlari/KISA').set({ toplulukId: 'c', olusturan: 'o' });
    expect(await davetCoz(arka, 'kisa')).toEqual({ toplulukId: 'c', yol: { yol: 'kod', anahtar: 'KISA' } });
    expect(await davetCoz(arka, 'K'.repeat(7))).toEqual({ hata: 'bulunamadi' });
    expect(await davetCoz(arka, 'A'.repeat(41))).toEqual({ hata: 'bulunamadi' });
    expect(await davetCoz(arka, 'B'.repeat(40))).toMatchObject({ toplulukId: 'yanlis', yol: { yol: 'davet' } });
    expect(await davetCoz(arka, 'KISA-KOD')).toMatchObject({ toplulukId: 'yanlis', yol: { yol: 'davet' } });
    expect(await davetCoz(arka, 'a/b/KISA')).toEqual({ hata: 'bulunamadi' });
  });

  test('a failed write of a join code is not read as a taken code unless the server refused it', async () => {
    const yaz = (hata: unknown) =>
      ({ belgeler: { doc: () => ({ get: async () => ({ exists: () => false }), set: () => Promise.reject(hata) }) } }) as unknown as Arka;
    await expect(katilmaKoduYaz(yaz(new Error('ag yok')), 'c', 'u', '', 'yeni-kod')).rejects.toThrow('ag yok');
    expect(await katilmaKoduYaz(yaz({ code: YETKI_YOK }), 'c', 'u', '', 'yeni-kod')).toBe('kullaniliyor');
    expect([izinHatasi(null), izinHatasi(new Error('x'))]).toEqual([false, false]);
  });

  test('what cannot be a code is said so; a failing lookup is an error, not a join', async () => {
    const arka = arkaOlustur(new BellekArka());
    expect(await metinleKatil(arka, 'u', 'akustik ev?? !', () => null)).toEqual({ tur: 'hata', mesaj: 'Bir davet bağlantısı ya da topluluk kodu yaz.' });
    const bozuk = { belgeler: { doc: () => ({ get: () => Promise.reject(new Error('ag yok')) }) } } as unknown as typeof arka;
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(await metinleKatil(bozuk, 'u', 'AbCdEfGhJk', () => null)).toEqual({ tur: 'hata', mesaj: 'Davet kontrol edilirken hata oluştu.' });
    expect(await toplulugaKatil(bozuk, 'u', 'c')).toEqual({ tur: 'hata', mesaj: 'Topluluğa katılırken bir hata oluştu.' });
    vi.restoreAllMocks();
  });
});
