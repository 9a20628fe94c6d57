// The concert badge: reading it from the stage event, the participant's entry, and the copy
// into the own profile once per id against the in-memory backend with the real rules.
import { describe, expect, test, vi } from 'vitest';
import { arkaOlustur, BellekArka } from '../arka';
import kurallar from '../../../quvana-sunucu/kurallar.json';
import { profilRozeti, rozetOku } from './sahneEtkinligi';
import { ROZET_ALINDI, alinanRozetler, alinanaEkle, rozetKopyala } from './rozetKopyala';
import { rozetKaldir, rozetleriOku } from '../ana/rozetler';

const rozet = {
  id: 'rkq1abc2d3',
  ad: '  Yılbaşı Konseri ',
  topluluk: 'Caz Kulübü',
  tarih: 1_700_000_000_000.9,
  katilanlar: { ali: 'muzisyen', veli: 'sesci', 'bad uid!': 'muzisyen', can: 'patron', eda: 'dinleyici' },
  muzisyenler: [' Ali ', ''],
  mekan: '   ',
};

describe('the badge record', () => {
  test.each([
    ['no object', null, null],
    ['bad id', { ...rozet, id: 'x1' }, null],
    ['no time', { ...rozet, tarih: 'dün' }, null],
    ['valid', rozet, { id: 'rkq1abc2d3', ad: 'Yılbaşı Konseri', topluluk: 'Caz Kulübü', tarih: 1_700_000_000_000, katilanlar: { ali: 'muzisyen', veli: 'sesci', eda: 'dinleyici' }, muzisyenler: ['Ali'] }],
    ['defaults', { id: 'rkq1abc2d3', tarih: 1 }, { id: 'rkq1abc2d3', ad: 'Konser', topluluk: 'Topluluk', tarih: 1, katilanlar: {} }],
  ])('%s', (_, h, beklenen) => expect(rozetOku(h)).toEqual(beklenen));

  test('participants beyond 600 are ignored', () => {
    const katilanlar = Object.fromEntries(Array.from({ length: 601 }, (_, i) => [`u${i}`, 'dinleyici']));
    const r = rozetOku({ ...rozet, katilanlar })!;
    expect(Object.keys(r.katilanlar)).toHaveLength(600);
    expect(r.katilanlar.u600).toBeUndefined();
  });

  test.each([
    ['veli', { id: 'rkq1abc2d3', ad: 'Yılbaşı Konseri', topluluk: 'Caz Kulübü', toplulukId: 'c1', kanal: 'k1', tarih: 1_700_000_000_000, rol: 'sesci', muzisyenler: ['Ali'], kisi: 3 }],
    ['can', null], // an invalid role does not count as taking part
    ['zeki', null],
  ])('the profile entry of %s', (uid, beklenen) => expect(profilRozeti(rozetOku(rozet)!, uid, 'c1', 'k1')).toEqual(beklenen));
});

test('remembered ids: the newest 50, a repeat moves to the end', () => {
  const l = Array.from({ length: 50 }, (_, i) => `r${i}`);
  expect(alinanaEkle(l, 'yeni')).toEqual([...l.slice(1), 'yeni']);
  expect(alinanaEkle(['a', 'b'], 'a')).toEqual(['b', 'a']);
  expect(alinanRozetler({ getItem: () => '{bozuk', setItem: () => {} })).toEqual([]);
  expect(alinanRozetler({ getItem: () => '["a", 3]', setItem: () => {} })).toEqual(['a']);
});

test('the copy writes the own badge once, toasts once, and never brings back a removed one', async () => {
  const a = arkaOlustur(new BellekArka(kurallar as never));
  const { uid } = await a.auth.createUserWithEmailAndPassword('konser@ornek.tr', 'gizli-parola');
  await a.belgeler.doc(`users/${uid}`).set({ username: 'konserci' });
  const kayit = new Map<string, string>();
  const depolama = { getItem: (k: string) => kayit.get(k) ?? null, setItem: (k: string, v: string) => void kayit.set(k, v) };
  const bildir = vi.fn();
  const o = { arka: a, depolama, bildir };
  const ham = { ...rozet, katilanlar: { ...rozet.katilanlar, [uid]: 'isikci' } };

  // two snapshots at once still write and toast once
  await Promise.all([rozetKopyala(o, uid, ham, 'c1', 'k1'), rozetKopyala(o, uid, ham, 'c1', 'k1')]);
  expect(bildir.mock.calls).toEqual([['Konser rozetin profiline eklendi: Yılbaşı Konseri · Işık Teknisyeni']]);
  expect(await rozetleriOku(a, uid)).toEqual([expect.objectContaining({ id: 'rkq1abc2d3', rol: 'isikci', toplulukId: 'c1', kanal: 'k1', kisi: 4 })]);
  expect(JSON.parse(kayit.get(ROZET_ALINDI)!)).toEqual(['rkq1abc2d3']);

  // removed from the profile, and this device forgot it: not given again, no toast
  await rozetKaldir(a, uid, 'rkq1abc2d3');
  kayit.clear();
  await rozetKopyala(o, uid, ham, 'c1', 'k1');
  expect(await rozetleriOku(a, uid)).toEqual([]);
  expect(bildir).toHaveBeenCalledTimes(1);

  // not a participant, or no badge: nothing happens
  await rozetKopyala(o, uid, { ...rozet, id: 'rkq1abc2d4' }, 'c1', 'k1');
  await rozetKopyala(o, uid, null, 'c1', 'k1');
  expect(await rozetleriOku(a, uid)).toEqual([]);
});

test('an id this device remembers is not written again; a failed write is not remembered and is tried on the next snapshot', async () => {
  const a = arkaOlustur(new BellekArka(kurallar as never));
  const { uid } = await a.auth.createUserWithEmailAndPassword('rozet2@ornek.tr', 'gizli-parola');
  const kayit = new Map([[ROZET_ALINDI, JSON.stringify(['rkq1abc2d3'])]]);
  const depolama = { getItem: (k: string) => kayit.get(k) ?? null, setItem: (k: string, v: string) => void kayit.set(k, v) };
  const bildir = vi.fn();
  const o = { arka: a, depolama, bildir };
  const ham = (id: string) => ({ ...rozet, id, katilanlar: { [uid]: 'muzisyen' } });

  // a restart reads the same list: nothing is written
  await rozetKopyala(o, uid, ham('rkq1abc2d3'), 'c1', 'k1');
  expect(await rozetleriOku(a, uid)).toEqual([]);

  // signed out, the rules refuse the write: no notice, the id stays unremembered
  await a.auth.signOut();
  const uyari = vi.spyOn(console, 'warn').mockImplementation(() => {});
  await rozetKopyala(o, uid, ham('rkq1abc2d4'), 'c1', 'k1');
  expect(alinanRozetler(depolama)).toEqual(['rkq1abc2d3']);
  expect(uyari).toHaveBeenCalledTimes(1);
  uyari.mockRestore();
  await a.auth.signInWithEmailAndPassword('rozet2@ornek.tr', 'gizli-parola');
  await rozetKopyala(o, uid, ham('rkq1abc2d4'), 'c1', 'k1');
  expect((await rozetleriOku(a, uid)).map((r) => r.id)).toEqual(['rkq1abc2d4']);
  expect(alinanRozetler(depolama)).toEqual(['rkq1abc2d3', 'rkq1abc2d4']);
  expect(bildir).toHaveBeenCalledTimes(1);
});
