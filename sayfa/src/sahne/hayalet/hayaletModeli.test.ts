import { describe, expect, test } from 'vitest';
import { mekanBul } from '../../mekan';
import { cevapUygula, hayaletBaslat, joystickHizi, ustYazi, varsayilanZoom, type HayaletCevabi } from './hayaletModeli';

const cevap = (c: Partial<HayaletCevabi>): HayaletCevabi => ({ mk: 'arena', n: 1, k: [], h: [], ...c });

describe('ghost replies', () => {
  test('a new venue sends the ghost to its spawn and forgets every figure', () => {
    let d = hayaletBaslat();
    expect(d.mekan.id).toBe('arena');
    d = cevapUygula(d, cevap({ k: [['a', 40, 30, 'on', '']] }), 0);
    d.konum = { x: 41, y: 31 };
    expect(d.figurler.size).toBe(1);
    d = cevapUygula(d, cevap({ mk: 'kulup' }), 100);
    expect(d.mekan.id).toBe('kulup');
    expect(d.konum).toEqual(mekanBul('kulup')!.dogus);
    expect(d.figurler.size).toBe(0);
  });

  test('an unknown venue id shows the arena and stays put on the next reply', () => {
    let d = cevapUygula(hayaletBaslat(), cevap({ mk: 'yok-boyle' }), 0);
    expect(d.mekan.id).toBe('arena');
    d.konum = { x: 30, y: 30 };
    d = cevapUygula(d, cevap({ mk: 'yok-boyle' }), 350);
    expect(d.konum).toEqual({ x: 30, y: 30 });
  });

  test.each([
    [10.03, false],
    [10.1, true],
  ])('an entry heard at 10.00 then %s is walking: %s', (x2, yuruyor) => {
    let d = cevapUygula(hayaletBaslat(), cevap({ k: [['a', 10, 5, 'sag', '']] }), 0);
    expect(d.figurler.get('k:a')!.yuruyor).toBe(false);
    d = cevapUygula(d, cevap({ k: [['a', x2, 5, 'sag', '']] }), 350);
    expect(d.figurler.get('k:a')!.yuruyor).toBe(yuruyor);
  });

  test('malformed entries are skipped one by one; people and ghosts are kept apart', () => {
    const d = cevapUygula(
      hayaletBaslat(),
      cevap({
        n: 2,
        isik: '1.2.100.1.0.0.40',
        k: [['a', 1, 2, 'yukari', 'p1:0.0.0.0.0.0.0.0', 'fazla'], ['', 1, 1], ['b', NaN, 1], ['c', 1], 'bozuk', [null, 1, 1]],
        h: [['a', 3, 4]],
      }),
      0,
    );
    expect([...d.figurler.keys()]).toEqual(['k:a', 'h:a']);
    expect(d.figurler.get('k:a')).toMatchObject({ yon: 'on', hayalet: false });
    expect(d.figurler.get('h:a')).toMatchObject({ hayalet: true, x: 3, y: 4 });
    expect(d.sayi).toBe(2);
    expect(d.isik).toMatchObject({ renk: 2, salon: 40 });
    expect(cevapUygula(d, cevap({}), 10).isik).toBeNull();
  });

  test('a figure not heard for more than 1400 ms is dropped', () => {
    let d = cevapUygula(hayaletBaslat(), cevap({ k: [['a', 1, 2], ['b', 3, 4]] }), 0);
    d = cevapUygula(d, cevap({ k: [['b', 3, 4]] }), 1400);
    expect(d.figurler.has('k:a')).toBe(true);
    d = cevapUygula(d, cevap({ k: [['b', 3, 4]] }), 1401);
    expect([...d.figurler.keys()]).toEqual(['k:b']);
  });
});

describe('ghost controls', () => {
  test('the joystick walks in proportion to its deflection, not inside the dead zone', () => {
    expect(joystickHizi(30, 0)).toEqual({ x: 30 / 44, y: 0 });
    expect(joystickHizi(6, 0)).toBeNull();
    const tam = joystickHizi(0, -100)!;
    expect(tam.x).toBeCloseTo(0);
    expect(tam.y).toBeCloseTo(-1);
  });
  test.each([
    [900, 4],
    [500, 2],
    [300, 2],
    [2000, 4],
  ])('a %s-pixel-tall view starts at zoom %s', (h, z) => expect(varsayilanZoom(h)).toBe(z));
  test('the top line names the ghost count only when more than one', () => {
    expect(ustYazi(1)).toBe('Hayaletsin: seni yalnızca diğer hayaletler görüyor');
    expect(ustYazi(2)).toBe('Hayaletsin: seni yalnızca diğer hayaletler görüyor · 2 hayalet');
  });
});
