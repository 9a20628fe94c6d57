import { describe, expect, test } from 'vitest';
import { adDuzelt } from './ad';
import { imzaCiz, imzaCizgisi, imzaCoz, imzaKimligi, imzaKodla, imzaPikselSayisi, imzaSiniri, imzaYerlesimi, yeniImza, IMZA_EN } from './imza';
import { HEDIYE_TURLERI, sablonPikselleri, tasarimiDuzelt, tasarimlariDuzelt, tasarimRGBA, yeniTasarim } from './tasarim';
import { asiliOgeMetni, asiliOgeyiDuzelt, kartEtiketi, sahneKartiniDuzelt } from './kart';

const BOS = 'i1.0.' + 'A'.repeat(576);

// Records what a drawing asks of the context, so placement can be read without a canvas.
function kayitci() {
  const kareler: number[][] = [];
  const ctx = {
    fillStyle: '' as unknown, globalAlpha: 1, donus: 0,
    fillRect: (...a: number[]) => void kareler.push(a), save() {}, restore() {}, translate() {},
    rotate(a: number) { ctx.donus += a; },
  };
  return { ctx, kareler };
}

describe('signatures', () => {
  test('an empty bitmap codes as 576 A letters, decodes back empty and draws nothing', () => {
    expect(imzaKodla(yeniImza(), 0)).toBe(BOS);
    const c = imzaCoz(BOS)!;
    expect(imzaPikselSayisi(c.bitler)).toBe(0);
    expect(imzaSiniri(c.bitler)).toBeNull();
    const { ctx, kareler } = kayitci();
    imzaCiz(ctx as never, BOS, 100, 40, 3);
    expect(kareler).toEqual([]);
  });

  test.each([
    ['ink digit 5', 'i1.5.' + 'A'.repeat(576)],
    ['575 characters', 'i1.0.' + 'A'.repeat(575)],
    ['a + character', 'i1.0.+' + 'A'.repeat(575)],
    ['another prefix', 'i2.0.' + 'A'.repeat(576)],
    ['not text', 42],
  ])('%s is refused', (_ad, kod) => expect(imzaCoz(kod)).toBeNull());

  test('a stroke survives the round trip, with ink and bounding box', () => {
    const b = yeniImza();
    imzaCizgisi(b, 10, 5, 40, 20, 3, 1);
    imzaCizgisi(b, 95, 35, 120, 50, 1, 1); // runs off the grid: only the corner cell
    const kod = imzaKodla(b, 4);
    const c = imzaCoz(kod)!;
    expect(c.murekkep).toBe(4);
    expect(Array.from(c.bitler)).toEqual(Array.from(b));
    expect(imzaSiniri(b)).toEqual({ x: 9, y: 4, w: 87, h: 32 });
    expect(b[35 * IMZA_EN + 95]).toBe(1);
  });

  test('widths 1 and 2 are square, wider brushes round; value 0 erases', () => {
    const nokta = (k: number) => {
      const b = yeniImza();
      imzaCizgisi(b, 20, 20, 20, 20, k, 1);
      return imzaPikselSayisi(b);
    };
    expect([nokta(1), nokta(2), nokta(3), nokta(5)]).toEqual([1, 4, 9, 21]);
    const b = yeniImza();
    imzaCizgisi(b, 0, 0, 30, 0, 1, 1);
    imzaCizgisi(b, 10, 0, 20, 0, 1, 0);
    expect(imzaPikselSayisi(b)).toBe(20);
  });

  test('request ids are 8 to 40 letters and digits', () => {
    expect(imzaKimligi('abcDEF12')).toBe('abcDEF12');
    for (const v of ['abc', 'a'.repeat(41), 'abcd-efgh', 12345678, null]) expect(imzaKimligi(v)).toBeNull();
  });

  test('a tall area turns a non-corner signature a quarter anticlockwise; corner mode never turns', () => {
    const b = yeniImza();
    imzaCizgisi(b, 5, 10, 60, 10, 2, 1);
    const kod = imzaKodla(b, 2);
    const { ctx, kareler } = kayitci();
    imzaCiz(ctx as never, kod, 40, 100, 4);
    expect(ctx.donus).toBeCloseTo(-Math.PI / 2);
    expect(kareler.length).toBe(5 * imzaPikselSayisi(b));
    const kutu = imzaSiniri(b)!;
    expect(imzaYerlesimi(kutu, 40, 100, 4).donuk).toBe(true);
    expect(imzaYerlesimi(kutu, 40, 100, 4, true).donuk).toBe(false);
    const y = imzaYerlesimi(kutu, 40, 100, 4);
    expect(y.c).toBeCloseTo(Math.min(4, (100 * 0.85) / kutu.w, (40 * 0.6) / kutu.h));
  });
});

describe('gift designs', () => {
  const pena = HEDIYE_TURLERI.pena;
  test('a plectrum with an empty pixel string is the plain template', () => {
    expect(tasarimiDuzelt({ id: 'p1', tur: 'pena', ad: 'Benim', piksel: '' })).toEqual({ id: 'p1', tur: 'pena', ad: 'Benim', piksel: sablonPikselleri('pena') });
  });

  test('"f" everywhere keeps the shape: 0 outside, f inside', () => {
    const t = tasarimiDuzelt({ id: 'a', tur: 'pena', piksel: 'f'.repeat(440) })!;
    const s = sablonPikselleri('pena');
    expect([...t.piksel].every((c, i) => c === (s[i] === '0' ? '0' : 'f'))).toBe(true);
    expect(s).toContain('0');
    expect(s).toContain('5');
  });

  test('a 0 inside the shape or a stray character keeps the template colour', () => {
    const s = sablonPikselleri('plak');
    const icerde = s.search(/[1-9a-f]/);
    const gelen = s.slice(0, icerde) + '0' + s.slice(icerde + 1).replace(/[1-9a-f]/, 'z');
    expect(tasarimiDuzelt({ id: 'a', tur: 'plak', piksel: gelen })!.piksel).toBe(s);
  });

  test.each([
    ['Ab', 'pena', 'x440'],
    ['', 'baget', 'x272'],
    ['a'.repeat(17), 'piyano', 'x612'],
    ['ok9', 'plak', 'ok9'],
  ] as const)('id %j of a %s becomes %s', (id, tur, beklenen) => expect(tasarimiDuzelt({ id, tur })!.id).toBe(beklenen));

  test('unknown kinds and non-objects are refused; names are cleaned', () => {
    for (const v of [null, 'pena', { tur: 'gitar' }, { tur: 'toString' }]) expect(tasarimiDuzelt(v)).toBeNull();
    expect(tasarimiDuzelt({ tur: 'baget', ad: ' <b>\u0007 ' })!.ad).toBe('b');
    expect(tasarimiDuzelt({ tur: 'baget', ad: 5 })!.ad).toBe('Baget');
  });

  test('a list keeps the valid ones of its first 8; anything else is empty', () => {
    const liste = [...Array(10)].map((_, i) => (i === 2 ? { tur: 'yok' } : yeniTasarim('mikrofon', 'm' + i)));
    expect(tasarimlariDuzelt(liste).map((t) => t.id)).toEqual(['m0', 'm1', 'm3', 'm4', 'm5', 'm6', 'm7']);
    expect(tasarimlariDuzelt({ 0: yeniTasarim('pena', 'a') })).toEqual([]);
  });

  test('templates: sizes, shapes and the palette in RGBA', () => {
    expect(pena.w * pena.h).toBe(440);
    const piyano = sablonPikselleri('piyano');
    expect(piyano).not.toContain('0');
    expect(piyano.slice(10 * 34, 10 * 34 + 4)).toBe('2121'); // white, black key, white, gap
    expect(sablonPikselleri('plak')[13 * 26 + 13]).toBe('0'); // the spindle hole
    const { w, h, veri } = tasarimRGBA(yeniTasarim('plak', 'a'));
    expect([w, h]).toEqual([26, 26]);
    expect(Array.from(veri.slice(0, 4))).toEqual([0, 0, 0, 0]);
    const i = (9 * 26 + 13) * 4; // the label, inside radius 6
    expect(Array.from(veri.slice(i, i + 4))).toEqual([0xc8, 0x34, 0x3a, 255]);
  });
});

describe('stage cards and hung items', () => {
  const kisi = (ad: unknown, gorunum: unknown = 'p1:1.0.1.1.0.0.1.0') => ({ ad, gorunum });

  test('only the first two persons count, and both must have a valid look', () => {
    const k = sahneKartiniDuzelt({ kisiler: [kisi('A'), kisi('B'), kisi('C')], mekan: 'kulup', isik: 3 })!;
    expect(k.kisiler.map((p) => p.ad)).toEqual(['A', 'B']);
    expect(k).toMatchObject({ mekan: 'kulup', isik: 3 });
    expect(sahneKartiniDuzelt({ kisiler: [kisi('A')] })).toBeNull();
    expect(sahneKartiniDuzelt({ kisiler: [kisi('A'), kisi('B', 'p2:1')] })).toBeNull();
    expect(sahneKartiniDuzelt({ kisiler: [kisi('A'), kisi('B', 'p1:' + '1'.repeat(41))] })).toBeNull();
    expect(sahneKartiniDuzelt({ kisiler: [kisi('A'), 'B'] })).toBeNull();
    expect(sahneKartiniDuzelt({ kisiler: 'AB' })).toBeNull();
  });

  test.each([
    [8, 0], [7, 7], [0, 0], [6, 6], [-1, 0], [2.5, 0], ['3', 0],
  ])('light value %j becomes %j', (isik, beklenen) => expect(sahneKartiniDuzelt({ kisiler: [kisi('A'), kisi('B')], isik })!.isik).toBe(beklenen));

  test('venue ids and names fall back; angle brackets go, tag letters stay', () => {
    const k = sahneKartiniDuzelt({ kisiler: [kisi('<script>Ali</script>'), kisi('')], mekan: 'Bar1' })!;
    expect(k.mekan).toBe('bar');
    expect(k.kisiler.map((p) => p.ad)).toEqual(['scriptAli/script', 'Quvana']);
    expect(adDuzelt('x'.repeat(30), 'y')).toHaveLength(24);
  });

  test('a name of nine characters is cut to seven and a dot; eight show whole', () => {
    expect(kartEtiketi('Dokuzharf')).toBe('Dokuzha.');
    expect(kartEtiketi('Sekizhrf')).toBe('Sekizhrf');
  });

  test('hung items: a gift takes id "a", a card is validated, a signature stays only when it decodes', () => {
    const h = asiliOgeyiDuzelt({ k: 'h', v: { id: 'benim', tur: 'pena' }, i: BOS })!;
    expect(h).toMatchObject({ k: 'h', v: { id: 'a', tur: 'pena' }, i: BOS });
    expect(asiliOgeyiDuzelt({ k: 'h', v: { tur: 'pena' }, i: 'i1.9.x' })).not.toHaveProperty('i');
    expect(asiliOgeyiDuzelt({ k: 's', v: { kisiler: [kisi('A'), kisi('B')] } })).toMatchObject({ k: 's', v: { mekan: 'bar' } });
    for (const v of [{ k: 's', v: {} }, { k: 'h', v: null }, { k: 'x', v: {} }, null]) expect(asiliOgeyiDuzelt(v)).toBeNull();
    // As a venue keeps it: JSON text, and anything unreadable is none.
    expect(asiliOgeMetni(JSON.stringify({ k: 'h', v: { tur: 'pena' } }))).toMatchObject({ k: 'h', v: { tur: 'pena' } });
    for (const m of ['', '{', '{"k":"x"}', undefined, 5]) expect(asiliOgeMetni(m)).toBeNull();
  });
});
