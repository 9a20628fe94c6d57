// The desks' compact text forms carried in the player record.
import { describe, expect, it } from 'vitest';
import { isikOku, isikYaz, varsayilanIsik } from './isik';
import { miksKanali, miksOku, miksYaz, salonaGider } from './miks';
import { ikramEkle, ikramOku, ikramYaz, yakindaIkram } from './ikram';

describe('light state', () => {
  it('encodes the defaults in seven numbers and reads them back; long text reads as defaults', () => {
    expect(isikYaz({ ...varsayilanIsik })).toBe('1.0.100.1.0.0.100');
    expect(isikOku('1.0.100.1.0.0.100')).toEqual(varsayilanIsik);
    expect(isikOku(`1.2.50.0.1.0.${'0'.repeat(148)}`)).toEqual(varsayilanIsik);
    const d = { ...varsayilanIsik, pyro: 3, tempo: 150 };
    expect(isikYaz(d).split('.')).toHaveLength(23);
    expect(isikOku(isikYaz(d))).toEqual(d);
  });
});

describe('mix', () => {
  it('reads an old two-factor form with every channel sent to the hall', () => {
    const m = miksOku('2|1|50|50|ali:120:0:0:0');
    expect(m).toMatchObject({ send: true, master: 25, eski: true });
    expect(m.kanallar.ali).toEqual({ seviye: 120, pan: 0, sessiz: false, send: true });
    expect(miksKanali(m, 'yok').send).toBe(true);
    expect(miksKanali(miksOku(''), 'yok').send).toBe(false);
  });

  it('writes clamped channels, skips bad uids and keeps 32', () => {
    const kanallar = Object.fromEntries(Array.from({ length: 40 }, (_, i) => [`u${i}`, { seviye: 100, pan: 0, sessiz: false, send: true }]));
    kanallar['kötü uid'] = { seviye: 1, pan: 1, sessiz: false, send: true };
    kanallar.u0 = { seviye: 999, pan: -300, sessiz: true, send: false };
    const metin = miksYaz({ send: true, master: 200, kanallar });
    expect(metin.startsWith('3|1|150|u0:150:-100:1:0,u1:100:0:0:1')).toBe(true);
    const m = miksOku(metin);
    expect(Object.keys(m.kanallar)).toHaveLength(32);
    expect(m.eski).toBeUndefined();
    expect([salonaGider(m, 'u0'), salonaGider(m, 'u1'), salonaGider({ ...m, send: false }, 'u1')]).toEqual([false, true, false]);
  });
});

describe('serving log', () => {
  it('keeps the last eight valid entries and their drinks', () => {
    let l = ikramEkle([], 'a', 1, 'cay');
    for (let i = 0; i < 9; i++) l = ikramEkle(l, `u${i}`, 10 + i);
    l = ikramEkle(l, 'u8', 50, 'Bira');
    expect(l).toHaveLength(8);
    expect(l.at(-1)).toEqual({ uid: 'u8', an: 50, tur: 'Bira' });
    const metin = ikramYaz([...l, { uid: 'kötü uid', an: 1 }, { uid: 'z', an: 99.6, tur: 'su' }]);
    expect(metin.endsWith('u8@50;z@100@su')).toBe(true);
    expect(ikramOku(metin)).toHaveLength(8);
    expect(ikramOku('a@1@cay;b@x;c@2@BIRA;;d@3')).toEqual([{ uid: 'a', an: 1, tur: 'cay' }, { uid: 'c', an: 2 }, { uid: 'd', an: 3 }]);
  });

  it('finds a drink served within three minutes', () => {
    const l = [{ uid: 'a', an: 1000 }];
    expect(yakindaIkram(l, 'a', 1000)).toEqual(l[0]);
    expect(yakindaIkram(l, 'a', 181_000)).toBeUndefined();
    expect(yakindaIkram(l, 'a', 999)).toBeUndefined();
  });
});
