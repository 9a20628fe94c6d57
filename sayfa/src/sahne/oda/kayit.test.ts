import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import type { Gorulme } from '../../oda/tazelik';
import { hucreAnahtari, hucreGecerli, kayitlariBirlestir, kayitOku, kayitYaz, komsuHucreler, sozKirp, yazmaliMi, type OyuncuDurumu } from './kayit';
import { OyuncuSenkronu, type AgacBaglantisi } from './oyuncuSenkronu';
import { tepkiOku, ucusEkle, ucusKaresi, yeniUcuslar } from './tepkiler';

const durum = (d: Partial<OyuncuDurumu> = {}): OyuncuDurumu => ({ x: 320, y: 320, yon: 'on', moving: false, onStage: false, ...d });

describe('the record', () => {
  test('normalises field by field', () => {
    expect(kayitOku('p', { x: 'a', y: 64, facing: 'LEFT', yon: 'yan', telsiz: 'true', look: 5, eylem: 'otur:a.1', at: 9 })).toEqual({
      id: 'p', x: 0, y: 64, facing: 'right', moving: false, onStage: false, at: 9, eylem: 'otur:a.1',
    });
    expect(kayitOku('p', [1])).toBeNull();
  });

  test('a line stays while its age on both clocks is under 7 s', () => {
    expect(kayitOku('p', { at: 10_000, say: 'selam', sayAt: 5_000 }, 1_000)?.say).toBe('selam');
    expect(kayitOku('p', { at: 10_000, say: 'selam', sayAt: 5_000 }, 2_500)?.say).toBeUndefined();
  });

  test.each([
    [0, 0, '0_0'], [255, 256, '0_1'], [-1, -257, '-1_-2'], [1e9, -1e9, '999_-999'],
  ])('cell of (%d, %d) is %s', (x, y, k) => {
    expect(hucreAnahtari(x, y)).toBe(k);
    expect(hucreGecerli(k)).toBe(true);
  });

  test('cells: nine around, invalid keys refused', () => {
    expect(komsuHucreler('0_0')).toHaveLength(9);
    expect(komsuHucreler('999_0')).toHaveLength(6);
    expect(['1_', '1000_0', 'a_b', '1_2/x'].map(hucreGecerli)).toEqual([false, false, false, false]);
  });

  test('written whole, absent values null, the line only while fresh', () => {
    const r = kayitYaz(durum({ yon: 'sol', icecek: '-' }), { at: 20_000, accountId: 'u1', soz: { metin: 'hey', at: 14_000 } });
    expect(r).toMatchObject({ x: 320, facing: 'left', yon: 'sol', icecek: '-', emote: null, telsiz: null, say: 'hey', sayAt: 14_000, accountId: 'u1', at: 20_000 });
    expect(kayitYaz(durum(), { at: 21_000, accountId: 'u1', soz: { metin: 'hey', at: 14_000 } }).say).toBeNull();
  });

  test.each([
    ['the first write', null, durum(), 0, true],
    ['the heartbeat', 0, durum(), 5000, true],
    ['a 1-unit shuffle before the heartbeat', 0, durum({ x: 321 }), 4999, false],
    ['a 2-unit step after 200 ms', 0, durum({ x: 321, y: 321 }), 200, true],
    ['a 2-unit step before 200 ms', 0, durum({ x: 322 }), 199, false],
    ['a drink change after 80 ms', 0, durum({ icecek: 'bira' }), 80, true],
    ['a drink change before 80 ms', 0, durum({ icecek: 'bira' }), 79, false],
    ['stepping on stage at once', 0, durum({ onStage: true }), 1, true],
  ])('throttle: %s', (_ad, zaman, d, simdi, beklenen) => {
    expect(yazmaliMi(zaman === null ? null : { zaman, durum: durum() }, d, simdi)).toBe(beklenen);
  });

  test('lines: trimmed, cut to 120, empty is nothing', () => {
    expect(sozKirp('x'.repeat(130))).toHaveLength(120);
    expect(sozKirp('   ')).toBeNull();
  });
});

describe('staleness', () => {
  const kayit = (at: number) => ({ x: 1, y: 1, at, accountId: 'u' });

  test('a writer that stops disappears 15 s after its last change of at; own and leftover records never show', () => {
    const g = new Map<string, Gorulme>();
    const T = 10_000_000;
    const ham = { a: kayit(T), ben: kayit(T), eski: kayit(T - 2 * 3_600_000) };
    expect(kayitlariBirlestir([ham], 'ben', g, T).map((k) => k.id)).toEqual(['a']);
    expect(kayitlariBirlestir([ham], 'ben', g, T + 15_000).map((k) => k.id)).toEqual(['a']);
    expect(kayitlariBirlestir([ham], 'ben', g, T + 15_001).map((k) => k.id)).toEqual([]);
    // writing again brings it back
    expect(kayitlariBirlestir([{ a: kayit(T + 16_000) }], 'ben', g, T + 16_000).map((k) => k.id)).toEqual(['a']);
    expect(g.has('eski')).toBe(false);
  });

  test('a first sight under an hour old shows; a missing at counts as fresh; later sources win', () => {
    const g = new Map<string, Gorulme>();
    const l = kayitlariBirlestir([{ a: kayit(100), b: { x: 5, y: 5 } }, { a: { ...kayit(200), x: 64 } }], 'ben', g, 3_000_000);
    expect(l.map((k) => [k.id, k.x])).toEqual([['a', 64], ['b', 5]]);
  });
});

describe('reactions', () => {
  test.each([
    ['3:12', { emoji: 3, sayi: 12 }], ['7:1', { emoji: 7, sayi: 1 }], ['8:1', null], ['3:', null], ['123:1', null], ['1:1234567890', null], [5, null],
  ])('counter %s', (v, beklenen) => expect(tepkiOku(v)).toEqual(beklenen));

  test('a jump of 10 spawns 6 flights 110 ms apart; the first sight spawns none; at most 80 kept', () => {
    expect(yeniUcuslar(4, 14)).toBe(6);
    expect(yeniUcuslar(undefined, 14)).toBe(0);
    expect(yeniUcuslar(14, 3)).toBe(0);
    const l = ucusEkle([], 'p', 0, 6, 1000, () => 0.5);
    expect(l.map((u) => u.bas)).toEqual([1000, 1110, 1220, 1330, 1440, 1550]);
    expect(ucusEkle(Array(79).fill(l[0]), 'p', 0, 6, 0)).toHaveLength(80);
  });

  test('a flight rises, fades in, grows and fades out', () => {
    expect(ucusKaresi(0, 0.5)).toEqual({ dx: 0, dy: -0, opaklik: 0, buyuk: false });
    const orta = ucusKaresi(1300, 0.5)!;
    expect(orta.dy).toBe(-112);
    expect(orta.opaklik).toBe(1);
    expect(orta.buyuk).toBe(true);
    expect(ucusKaresi(2300, 0.5)!.opaklik).toBe(0.25);
    expect(ucusKaresi(2600, 0.5)).toBeNull();
  });
});

// A tree in memory with the calls the service makes.
function agac() {
  const veri = new Map<string, unknown>();
  const dinleyen = new Map<string, Set<(a: { val(): unknown }) => void>>();
  const kopunca = new Set<string>();
  const bildir = (yol: string) => {
    for (const [d, fs] of dinleyen) if (yol.startsWith(d + '/') || yol === d) for (const f of fs) f({ val: () => oku(d) });
  };
  const oku = (d: string): unknown => {
    if (veri.has(d)) return veri.get(d);
    const alt: Record<string, unknown> = {};
    for (const [y, v] of veri) if (y.startsWith(d + '/') && !y.slice(d.length + 1).includes('/')) alt[y.slice(d.length + 1)] = v;
    return Object.keys(alt).length ? alt : null;
  };
  const db: AgacBaglantisi = {
    ref: (yol) => ({
      on: (_t, f) => {
        if (!dinleyen.has(yol)) dinleyen.set(yol, new Set());
        dinleyen.get(yol)!.add(f);
        f({ val: () => (yol === '.info/serverTimeOffset' ? 0 : oku(yol)) });
        return () => dinleyen.get(yol)!.delete(f);
      },
      set: async (v) => {
        veri.set(yol, v);
        bildir(yol);
      },
      remove: async () => {
        veri.delete(yol);
        bildir(yol);
      },
      onDisconnect: () => ({ remove: async () => void kopunca.add(yol), cancel: async () => void kopunca.delete(yol) }),
    }),
  };
  return { db, veri, kopunca, dinleyen };
}

describe('the service', () => {
  beforeEach(() => vi.useFakeTimers({ now: 1_000_000 }));
  afterEach(() => vi.useRealTimers());

  test('crossing a cell border while bucketed moves the record and the subscriptions', async () => {
    const t = agac();
    const s = new OyuncuSenkronu(t.db, 'r', 'pa', 'ali');
    s.ayarla({ aktif: true, ekip: false });
    s.publish(durum({ x: 250, y: 10 }));
    await vi.advanceTimersByTimeAsync(0);
    expect([...t.veri.keys()]).toEqual(['rooms/r/konum/0_0/pa']);
    expect(t.dinleyen.has('rooms/r/konum/-1_-1')).toBe(true);
    vi.advanceTimersByTime(300);
    s.publish(durum({ x: 260, y: 10 }));
    await vi.advanceTimersByTimeAsync(0);
    expect([...t.veri.keys()]).toEqual(['rooms/r/konum/1_0/pa']);
    expect([...t.kopunca]).toEqual(['rooms/r/konum/1_0/pa']);
    expect(t.dinleyen.get('rooms/r/konum/-1_-1')?.size ?? 0).toBe(0);
    expect(t.dinleyen.get('rooms/r/konum/2_1')?.size).toBe(1);
    s.kapat();
    await vi.advanceTimersByTimeAsync(0);
    expect(t.veri.size).toBe(0);
    expect(t.kopunca.size).toBe(0);
  });

  test('crew write into game_positions and see the listeners in the cells; a line is written at once and the bubble leaves after 7 s; no account, no write', async () => {
    const t = agac();
    const s = new OyuncuSenkronu(t.db, 'r', 'pa', 'ali');
    s.ayarla({ aktif: true, ekip: true });
    const dinleyici = new OyuncuSenkronu(t.db, 'r', 'pl', 'lale');
    dinleyici.ayarla({ aktif: true, ekip: false });
    dinleyici.publish(durum({ x: 40, y: 10 }));
    s.publish(durum({ moving: true }));
    await vi.advanceTimersByTimeAsync(0);
    expect(t.veri.has('rooms/r/konum/0_0/pl')).toBe(true);
    expect(s.durum.remotePlayers.map((k) => k.id)).toEqual(['pl']);
    expect(dinleyici.durum.remotePlayers.map((k) => k.id)).toEqual(['pa']);
    dinleyici.kapat();
    s.sayLine('  merhaba  ');
    await vi.advanceTimersByTimeAsync(0);
    expect(t.veri.get('rooms/r/game_positions/pa')).toMatchObject({ say: 'merhaba', moving: false });
    expect(s.durum.bubbles).toEqual({ pa: 'merhaba' });
    await vi.advanceTimersByTimeAsync(7000);
    expect(s.durum.bubbles).toEqual({});
    const misafir = new OyuncuSenkronu(t.db, 'r', 'pg', null);
    misafir.publish(durum());
    await vi.advanceTimersByTimeAsync(0);
    expect(t.veri.has('rooms/r/game_positions/pg')).toBe(false);
  });

  test('a stopped writer leaves the others\' rooms after 15 s though its record stays', async () => {
    const t = agac();
    const a = new OyuncuSenkronu(t.db, 'r', 'pa', 'ali');
    const b = new OyuncuSenkronu(t.db, 'r', 'pb', 'veli');
    a.publish(durum());
    await vi.advanceTimersByTimeAsync(0);
    expect(b.durum.remotePlayers.map((k) => k.id)).toEqual(['pa']);
    await vi.advanceTimersByTimeAsync(15_000);
    expect(b.durum.remotePlayers.map((k) => k.id)).toEqual(['pa']);
    await vi.advanceTimersByTimeAsync(5_000);
    expect(b.durum.remotePlayers).toEqual([]);
    expect(t.veri.has('rooms/r/game_positions/pa')).toBe(true);
  });
});
