import { describe, expect, test } from 'vitest';
import { mekaniDenetle } from './denetim';
import type { Alan, Bolum, Kapi, Mekan } from './model';
import { alan, bolum, kapi, tezgah } from './mekanlar/yapi';

// A sound little venue: a street, a hall with a stage, joined by a free door.
function saglam(): Mekan {
  return {
    id: 'v', ad: 'V', kapasite: 5, dogus: { x: 5, y: 12 },
    bolumler: [
      bolum('salon', 'konser', 'Salon', 'ahsap', 0, 0, 10, 10, { alanlar: [alan('sahne', 2, 0, 4, 2, 0.4)] }),
      bolum('sokak', 'giris', 'Sokak', 'kaldirim', 0, 10, 10, 4),
    ],
    kapilar: [kapi('sokak', 'salon', 'y', 10, 4, 6)],
  };
}

type Acik = Omit<Mekan, 'bolumler' | 'kapilar' | 'dogus'> & { bolumler: Bolum[]; kapilar: Kapi[]; dogus: Mekan['dogus'] };
const degistir = (f: (m: Acik) => void): Mekan => {
  const m = structuredClone(saglam()) as Acik;
  f(m);
  return m;
};
const salonuDegistir = (f: (b: Bolum) => Partial<Bolum>) => degistir((m) => (m.bolumler[0] = { ...m.bolumler[0], ...f(m.bolumler[0]) }));
const alanlar = (...a: Alan[]) => salonuDegistir((b) => ({ alanlar: [...b.alanlar, ...a] }));

describe('venue validator', () => {
  test('a sound venue gives no message', () => expect(mekaniDenetle(saglam())).toEqual([]));

  test.each<[string, Mekan, string[]]>([
    ['repeated id', degistir((m) => m.bolumler.push(bolum('salon', 'koridor', 'K', 'karo', 20, 0, 2, 2))), [
      'v: ayni bolum kimligi iki kez: salon',
    ]],
    ['overlapping sections', degistir((m) => m.bolumler.push(bolum('ek', 'koridor', 'K', 'karo', 9, 0, 3, 3))), [
      'v: salon ile ek ust uste biniyor', 'v: ek bolumune yurunerek varilamiyor', 'v: ek bolumune yol yok',
    ]],
    ['an area outside', alanlar(alan('platform', 9, 5, 2, 1, 0.5)), ['v: salon icindeki platform bolumun disina tasiyor']],
    ['overlapping areas', alanlar(tezgah('barTezgahi', 6.5, 4, 2), alan('platform', 7.5, 4.5, 2, 2, 0.3)), [
      'v: salon icinde barTezgahi ile platform ust uste (6.5,4)',
    ]],
    ['unknown section', degistir((m) => m.kapilar.push(kapi('salon', 'yok', 'x', 10, 1, 3))), ['v: salon-yok kapisi olmayan bolume bagli']],
    ['a narrow door', degistir((m) => (m.kapilar[0] = kapi('sokak', 'salon', 'y', 10, 4, 5.5))), ['v: sokak-salon kapisi cok dar']],
    ['a door off the edge', degistir((m) => (m.kapilar[0] = kapi('sokak', 'salon', 'y', 10.5, 4, 6))), [
      'v: sokak-salon kapisi ortak kenarda degil', 'v: salon bolumune yurunerek varilamiyor', 'v: sahnede durulacak yer yok',
    ]],
    ['a door past the shared edge', degistir((m) => {
      m.bolumler[1] = { ...m.bolumler[1], x: 5, w: 10 };
      m.dogus = { x: 7, y: 12 };
    }), ['v: sokak-salon kapisi ortak kenardan tasiyor', 'v: sokak-salon kapisi onu tikali (5, 10.35)']],
    ['a blocked door', alanlar(tezgah('barTezgahi', 3, 9, 4)), [
      'v: sokak-salon kapisi onu tikali (5, 9.65)', 'v: salon bolumune yurunerek varilamiyor', 'v: sahnede durulacak yer yok',
    ]],
    ['spawn outside the entrance', degistir((m) => (m.dogus = { x: 5, y: 5 })), ['v: dogus noktasi giris bolumunde degil']],
    ['spawn in a wall', degistir((m) => (m.dogus = { x: 5, y: 13.9 })), ['v: dogus noktasinda durulamiyor']],
    ['two halls', degistir((m) => (m.bolumler[1] = { ...m.bolumler[1], tur: 'konser' })), [
      'v: dogus noktasi giris bolumunde degil', 'v: tam bir konser bolumu olmali',
    ]],
    ['no stage', salonuDegistir(() => ({ alanlar: [] })), ['v: konser bolumunde sahne yok']],
    ['decor outside', salonuDegistir(() => ({ dekor: [{ tur: 'bank', x: 9, y: 3 }] })), ['v: salon icindeki bank bolumun disina tasiyor']],
    ['a rug outside', salonuDegistir(() => ({ halilar: [{ x: 8, y: 8, w: 3, h: 1, desen: 'iran' }] })), ['v: salon icindeki hali bolumun disina tasiyor']],
    ['a stage cut off', alanlar(tezgah('barTezgahi', 1, 2, 6), tezgah('teknikMasa', 1, 0, 1, 2), tezgah('teknikMasa', 6, 0, 1, 2)), [
      'v: sahnede durulacak yer yok',
    ]],
    ['an area too high to climb', alanlar(alan('balkon', 7, 0, 3, 3, 2)), ['v: balkon (7,0) alanina cikilamiyor']],
    ['a section without a door', degistir((m) => m.bolumler.push(bolum('kulis', 'sahneArkasi', 'K', 'beton', 10, 0, 4, 4))), [
      'v: kulis bolumune yurunerek varilamiyor', 'v: kulis bolumune yol yok',
    ]],
  ])('%s', (_ad, m, beklenen) => expect(mekaniDenetle(m)).toEqual(beklenen));

  test('numbers in messages are in their shortest form', () => {
    const m = alanlar(alan('balkon', 7.35, 0.65, 2.3, 2, 2));
    expect(mekaniDenetle(m)).toEqual(['v: balkon (7.35,0.65) alanina cikilamiyor']);
  });
});
