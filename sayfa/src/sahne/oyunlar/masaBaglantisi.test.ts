import { describe, expect, test } from 'vitest';
import { evMasasi, macKimligi, masadakileriBul, oturmaDuzeni, paketOku, paketYaz } from './masaBaglantisi';

describe('table packet', () => {
  test('round trip, payload may contain the separator', () => {
    const metin = paketYaz('b', 'm.v1.s2.3', 1234.6, { t: 'a|b' });
    expect(metin).toBe('b|m.v1.s2.3|1235|{"t":"a|b"}');
    expect(paketOku(metin)).toEqual({ tur: 'b', masa: 'm.v1.s2.3', kat: 1235, yuk: { t: 'a|b' } });
  });

  test('a packet over 1,200 characters is not written', () => {
    expect(paketYaz('n', 'm.v.1', 1, { x: 'a'.repeat(1200) })).toBeNull();
    expect(paketYaz('n', 'm.v.1', 1, { x: 'a'.repeat(1100) })).not.toBeNull();
  });

  test.each([
    ['x|m.v.1|1|{}'], // unknown kind
    ['b|bad id!|1|{}'],
    ['b|m.v.1|abc|{}'],
    ['b|m.v.1||{}'],
    ['b|m.v.1|1'],
    [42],
  ])('unreadable %s', (metin) => expect(paketOku(metin)).toBeNull());

  test('unreadable payload counts as none', () => {
    expect(paketOku('l|m.v.1|5|{oops')?.yuk).toBeNull();
    expect(paketOku('l|m.v.1|5|[1]')?.yuk).toBeNull();
  });

  test('house table id keeps 12 characters of the owner', () => {
    expect(evMasasi('abcdefghijklmnop', 's.2')).toBe('p.abcdefghijkl.s.2');
  });
});

describe('seating', () => {
  const kayitlar = [
    { uid: 'ben', oyun: 'b|m.v.1|100|{}' },
    { uid: 'zed', ad: 'Zed', oyun: 'b|m.v.1|300|{}' },
    { uid: 'ayse', ad: 'Ayşe', oyun: 'b|m.v.1|200|{"s":1}' },
    { uid: 'diger', ad: 'X', oyun: 'l|m.v.1|50|{}' }, // another game
    { uid: 'adsiz', oyun: 'b|m.v.1|200|{}' },
  ];

  test('lists the same kind and table only, own record excluded, names defaulted', () => {
    const d = masadakileriBul(kayitlar, 'ben', 'b', 'm.v.1');
    expect(d.map((x) => [x.uid, x.ad])).toEqual([
      ['zed', 'Zed'],
      ['ayse', 'Ayşe'],
      ['adsiz', 'Misafir'],
    ]);
  });

  test('first arrivals play, ties by uid, the rest watch; the first is player 0', () => {
    const d = masadakileriBul(kayitlar, 'ben', 'b', 'm.v.1');
    const o = oturmaDuzeni({ uid: 'ben', ad: 'Ben', kat: 100 }, d);
    expect(o.oyuncular.map((x) => x.uid)).toEqual(['ben', 'adsiz']);
    expect(o.izleyiciler.map((x) => x.uid)).toEqual(['ayse', 'zed']);
    expect(o.benimSiram).toBe(0);
    expect(o.macId).toBe(`${(100).toString(36)}.ben-${(200).toString(36)}.adsiz`);
    // A late arrival is a spectator and sees the same match id.
    const izleyen = oturmaDuzeni({ uid: 'zz', ad: 'Z', kat: 999 }, masadakileriBul(kayitlar, 'zz', 'b', 'm.v.1'));
    expect(izleyen.benimSiram).toBe(-1);
    expect(izleyen.macId).toBe(o.macId);
  });

  test('alone there is no match', () => {
    expect(oturmaDuzeni({ uid: 'ben', ad: 'Ben', kat: 1 }, []).macId).toBe('');
    expect(macKimligi([{ uid: 'abcdefgh', kat: 36 }])).toBe('');
  });
});
