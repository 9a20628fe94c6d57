import { describe, expect, test } from 'vitest';
import { adim, hepsiDurgun, kalanToplar, konumlariYaz, yeniDizilis } from './bilardoFizik';
import { atisiDegerlendir, macSonucu, mesajSec, mesajYap, mesajdanMasa, rekorGuncelle, soloDinlenince, uygulanmali } from './bilardoMaci';

describe('billiards match', () => {
  test('message choice: current match, highest sequence, a shot wins a tie', () => {
    const a = mesajYap('m1', 3, '0:1:1', [0, 0], 0);
    const b = mesajYap('m1', 3, '0:1:1', [0, 0], 0, [1.234567, 0.56789]);
    const eski = mesajYap('m0', 9, '0:1:1', [0, 0], 0);
    expect(b.a).toEqual([1.2346, 0.568]);
    expect(mesajSec([a, b, eski, null, { m: 'm1', s: Infinity, t: '' }], 'm1')).toBe(b);
    expect(mesajSec([b, a], 'm1')).toBe(b);
    expect(mesajSec([eski], 'm1')).toBeNull();
  });

  test.each([
    [{ s: 3, a: undefined }, { s: 2, atisli: true }, false, true],
    [{ s: 3, a: undefined }, { s: 3, atisli: false }, false, false],
    [{ s: 3, a: [0, 1] }, { s: 3, atisli: false }, false, true],
    [{ s: 3, a: [0, 1] }, { s: 3, atisli: false }, true, false],
    [{ s: 3, a: [0, 1] }, { s: 3, atisli: true }, false, false],
  ])('apply %o after %o (pending %s): %s', (m, son, bekleyen, beklenen) => {
    expect(uygulanmali({ m: 'x', t: '', k: [0, 0], r: 0, ...m } as never, son, bekleyen)).toBe(beklenen);
  });

  test.each([
    ['nothing in: turn passes', [], false, [0, 0], 1],
    ['a pot keeps the turn', [1], false, [1, 0], 0],
    ['cue ball with a numbered ball: scores, turn passes', [1, 0], true, [1, 0], 1],
    ['cue ball alone: foul, turn passes', [0], true, [0, 0], 1],
  ])('%s', (_ad, cepler, faul, skor, sira) => {
    const t = yeniDizilis();
    const once = kalanToplar(t);
    for (const i of cepler as number[]) t[i].cepte = true;
    expect(atisiDegerlendir(0, once, t, [0, 0])).toMatchObject({ skor, sira, faul });
  });

  test('results and the record', () => {
    expect(macSonucu([3, 3], 0)).toBe('berabere');
    expect(macSonucu([8, 7], 0)).toBe('kazandin');
    expect(macSonucu([8, 7], 1)).toBe('kaybettin');
    expect(rekorGuncelle(null, 30)).toEqual({ rekor: 30, yeni: true });
    expect(rekorGuncelle(25, 30)).toEqual({ rekor: 25, yeni: false });
    expect(rekorGuncelle(25, 20)).toEqual({ rekor: 20, yeni: true });
  });

  test('solo: a pocketed cue ball counts a foul and a shot and comes back; no balls left clears the table', () => {
    const d = { toplar: yeniDizilis(), vurus: 3, faul: 0 };
    d.toplar[0].cepte = true;
    expect(soloDinlenince(d)).toEqual({ faul: true, temiz: false });
    expect(d).toMatchObject({ vurus: 4, faul: 1 });
    expect(d.toplar[0].cepte).toBe(false);
    for (const t of d.toplar.slice(1)) t.cepte = true;
    expect(soloDinlenince(d)).toEqual({ faul: false, temiz: true });
    expect(d.vurus).toBe(4);
  });

  test('two clients replaying the same shot message come to rest on the same table', () => {
    const mesaj = mesajYap('M', 1, konumlariYaz(yeniDizilis()), [0, 0], 0, [0.0123, 0.97]);
    const [a, b] = [mesajdanMasa(structuredClone(mesaj))!, mesajdanMasa(JSON.parse(JSON.stringify(mesaj)))!];
    for (const t of [a, b]) while (!hepsiDurgun(t)) adim(t);
    expect(konumlariYaz(a)).toBe(konumlariYaz(b));
    expect(konumlariYaz(a)).not.toBe(mesaj.t);
    expect(mesajdanMasa({ ...mesaj, t: 'bozuk' })).toBeNull();
  });
});
