import { describe, expect, test } from 'vitest';
import {
  DAW_SECENEKLERI,
  ENSTRUMANLAR,
  KATKI_ETIKETLERI,
  KATKI_TURLERI,
  KULAKLIKLAR,
  MIKROFONLAR,
  SES_KARTLARI,
  TARZLAR,
  UZMANLIKLAR,
  YETENEKLER,
  listeMetni,
  listeYaz,
  secimDegeri,
  turkceIcerir,
  vitrinEnstrumanlari,
} from './katalog';

describe('catalogues', () => {
  test.each([
    ['ENSTRUMANLAR', ENSTRUMANLAR, 122, false],
    ['TARZLAR', TARZLAR, 32, false],
    ['UZMANLIKLAR', UZMANLIKLAR, 38, false],
    ['YETENEKLER', YETENEKLER, 42, false],
    ['DAW_SECENEKLERI', DAW_SECENEKLERI, 51, true],
    ['SES_KARTLARI', SES_KARTLARI, 47, true],
    ['KULAKLIKLAR', KULAKLIKLAR, 41, true],
    ['MIKROFONLAR', MIKROFONLAR, 42, true],
  ] as const)('%s: size, no duplicates, Turkish order', (_, liste, boy, yoklu) => {
    expect(liste).toHaveLength(boy);
    expect(new Set(liste).size).toBe(boy);
    const govde = yoklu ? liste.slice(1) : liste;
    if (yoklu) expect(liste[0]).toBe('(Yok)');
    expect([...govde].sort(new Intl.Collator('tr').compare)).toEqual(govde);
  });

  test('instruments start with "12 Telli Gitar" and put Ç between C and D', () => {
    expect(ENSTRUMANLAR[0]).toBe('12 Telli Gitar');
    const i = (x: string) => ENSTRUMANLAR.indexOf(x);
    expect(i('Cura')).toBeLessThan(i('Çello'));
    expect(i('Çello')).toBeLessThan(i('Darbuka'));
  });

  test('contribution labels: the sorted instruments, then the kinds in their own order', () => {
    expect(KATKI_ETIKETLERI).toEqual([...ENSTRUMANLAR, ...KATKI_TURLERI]);
    expect(KATKI_TURLERI.at(-1)).toBe('Diğer');
  });
});

describe('option-field values', () => {
  test.each([
    [undefined, ''],
    [42, ''],
    ['(Yok)', ''],
    ['  (Yok) ', ''],
    ['  Cubase ', 'Cubase'],
  ])('secimDegeri(%j) = %j', (g, b) => expect(secimDegeri(g)).toBe(b));

  test.each([
    ['(Yok)', ''],
    ['  Gitar ,Ud ,  , Ney ', 'Gitar, Ud, Ney'],
    ['Gitar, (Yok), Bas Gitar', 'Gitar, Bas Gitar'],
  ])('listeMetni(%j) = %j', (g, b) => expect(listeMetni(g)).toBe(b));

  test.each([
    [[], 'Gitar, (Yok), Bas Gitar, Ud, Ney', ['Gitar', 'Bas Gitar', 'Ud']],
    [['Ney', ' ', 3, 'Ud', 'Kaval', 'Gitar'], 'Gitar', ['Ney', 'Ud', 'Kaval']],
    [null, undefined, []],
  ])('vitrinEnstrumanlari(%j, %j)', (v, i, b) => expect(vitrinEnstrumanlari(v, i)).toEqual(b));

  test('genre search folds Turkish letters', () => {
    expect(TARZLAR.filter((t) => turkceIcerir(t, 'turk'))).toEqual(['Türk Halk Müziği', 'Türk Sanat Müziği']);
    expect(turkceIcerir('IŞIK', 'isik')).toBe(true); // "I" lower-cases to "ı", folded to "i"
  });
});

test.each([
  [[], '(Yok)'],
  [['Gitar', ' Ud , Ney ', '  '], 'Gitar, Ud Ney'],
  [['a   b'], 'a b'],
])('listeYaz(%j) = %j', (g, b) => expect(listeYaz(g)).toBe(b));
