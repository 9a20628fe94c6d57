import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { isikYaz, varsayilanIsik, type IsikDurumu } from '../etkinlik';
import { IsikKonsolCekirdegi, type TusOlayi } from './konsolCekirdegi';
import { hafizaDurumu } from './hafiza';
import { SAHNELER, konserBasliyor, sahneHedefi } from './sahneler';

function kur(ilk: Partial<IsikDurumu> = {}) {
  let d: IsikDurumu = { ...varsayilanIsik, ...ilk };
  const yazilan: IsikDurumu[] = [];
  const c = new IsikKonsolCekirdegi({ canli: () => d, yaz: (y) => { d = y; yazilan.push(y); } });
  return { c, durum: () => d, yazilan };
}
const tus = (key: string, e: Partial<TusOlayi> = {}): TusOlayi => ({ key, ...e });

beforeEach(() => vi.useFakeTimers({ now: 1_000_000 }));
afterEach(() => vi.useRealTimers());

describe('fades', () => {
  it('a 2 s fade from guc 0 to 100 is at half after 1 s while the colour has already switched, and stops at the end', () => {
    const { c, durum, yazilan } = kur({ guc: 0, renk: 0 });
    c.gecis({ ...varsayilanIsik, guc: 100, renk: 4 }, 2);
    expect(durum()).toMatchObject({ guc: 0, renk: 4 });
    vi.advanceTimersByTime(1000);
    expect(durum().guc).toBe(50);
    vi.advanceTimersByTime(1000);
    expect(durum().guc).toBe(100);
    expect(c.geciyor).toBe(false);
    const n = yazilan.length;
    vi.advanceTimersByTime(500);
    expect(yazilan.length).toBe(n);
  });

  it('ticks every 100 ms and lands at once with a zero fade time', () => {
    const { c, durum, yazilan } = kur({ sis: 0 });
    c.gecis(sahneHedefi({ sis: 100 }), 1);
    vi.advanceTimersByTime(100);
    expect(yazilan.length).toBe(2);
    expect(durum().sis).toBe(10);
    const k = kur({ salon: 100 });
    k.c.gecis(sahneHedefi({ salon: 0 }), 0);
    expect(k.durum().salon).toBe(0);
    expect(k.c.geciyor).toBe(false);
  });

  it('keeps the live-played fields and goes on when only they change; a direct change stops it', () => {
    const { c, durum } = kur({ guc: 0, tempo: 140, konfeti: 3 });
    c.gecis(sahneHedefi({ guc: 100 }), 2);
    expect(durum()).toMatchObject({ tempo: 140, konfeti: 3 });
    c.konfeti();
    c.flasTut();
    vi.advanceTimersByTime(1000);
    expect(durum()).toMatchObject({ guc: 50, konfeti: 4, flas: true, tempo: 140 });
    c.degistir({ renk: 2 });
    vi.advanceTimersByTime(1000);
    expect(durum()).toMatchObject({ guc: 50, renk: 2 });
    expect(c.geciyor).toBe(false);
  });

  it('scenes lie over the defaults; a corrupt memory recalls the default state', () => {
    const { c, durum } = kur({ renk: 5, guc: 20, lazer: 3 });
    c.gecis(sahneHedefi(SAHNELER.find((s) => s.ad === 'Balad')!.degerler), 0);
    expect(durum()).toMatchObject({ renk: 2, guc: 55, sov: false, salon: 8, sis: 60, gobo: 3, zoom: 30, hiz: 25, lazer: 0 });
    c.gecis(hafizaDurumu('1.x.bozuk'), 0);
    expect(isikYaz(durum())).toBe(isikYaz(varsayilanIsik));
  });
});

describe('tap tempo', () => {
  it.each([
    { ad: 'taps 500 ms apart give 120', araliklar: [500, 500, 500], tempo: 120 },
    { ad: 'a single tap changes nothing', araliklar: [], tempo: 90 },
    { ad: 'taps 3 s apart never set a tempo', araliklar: [3000, 3000, 3000], tempo: 90 },
    { ad: 'the mean of the last four', araliklar: [2000, 400, 400, 400], tempo: 150 },
    { ad: 'clamped to 200', araliklar: [100, 100], tempo: 200 },
    { ad: 'clamped to 60', araliklar: [2400], tempo: 60 },
  ])('$ad', ({ araliklar, tempo }) => {
    const { c, durum } = kur({ tempo: 90 });
    c.tusBas(tus('t'));
    for (const a of araliklar) {
      vi.advanceTimersByTime(a);
      c.tusBas(tus('T'));
    }
    expect(durum().tempo).toBe(tempo);
  });
});

describe('shots', () => {
  it.each([
    { ad: 'K twice within a second fires one confetti shot', tus: 'k', alan: 'konfeti', ara: 1000, fark: 1 },
    { ad: 'confetti again after 1.5 s', tus: 'k', alan: 'konfeti', ara: 1500, fark: 2 },
    { ad: 'flame twice within 900 ms fires once', tus: 'p', alan: 'pyro', ara: 800, fark: 1 },
    { ad: 'flame again after 900 ms', tus: 'p', alan: 'pyro', ara: 900, fark: 2 },
  ] as const)('$ad', ({ tus: t, alan, ara, fark }) => {
    const { c, durum } = kur();
    c.tusBas(tus(t));
    vi.advanceTimersByTime(ara);
    c.tusBas(tus(t));
    expect(durum()[alan]).toBe(fark);
  });

  it('the counter wraps after 9', () => {
    const { c, durum } = kur({ pyro: 9 });
    c.alev();
    expect(durum().pyro).toBe(0);
  });
});

describe('keys', () => {
  it.each([
    { tus: '7', yama: { renk: 6 } },
    { tus: '1', yama: { renk: 0 } },
    { tus: 'b', yama: { guc: 0, sov: false, flas: false, salon: 0, lazer: 0 } },
    { tus: 'l', yama: { lazer: 3 } },
    { tus: 'h', yama: { hareket: true } },
  ])('$tus', ({ tus: t, yama }) => {
    const { c, durum } = kur({ renk: 3, lazer: 2, flas: true });
    expect(c.tusBas(tus(t))).toBe('islendi');
    expect(durum()).toMatchObject(yama);
  });

  it.each([tus('8'), tus('k', { repeat: true }), tus('7', { ctrlKey: true }), tus('b', { altKey: true }), tus('h', { metaKey: true })])(
    'ignores %o',
    (e) => {
      const { c, yazilan } = kur();
      expect(c.tusBas(e)).toBeNull();
      expect(yazilan).toEqual([]);
    },
  );

  it('Escape asks to close', () => expect(kur().c.tusBas(tus('Escape'))).toBe('kapat'));

  it('Space holds the strobe and restores it; G holds the blinders; losing focus releases both', () => {
    const { c, durum } = kur({ flas: false });
    c.tusBas(tus(' '));
    c.tusBas(tus('g'));
    expect(durum()).toMatchObject({ flas: true, blinder: true });
    c.tusBirak(tus(' '));
    c.tusBirak(tus('g'));
    expect(durum()).toMatchObject({ flas: false, blinder: false });
    const k = kur({ flas: true });
    k.c.tusBas(tus(' '));
    k.c.tusBas(tus('g'));
    k.c.odakKaybi();
    expect(k.durum()).toMatchObject({ flas: true, blinder: false });
  });
});

describe('small panel buttons', () => {
  it('"Konser Başlıyor" keeps the shot counters so no shot fires', () => {
    expect(konserBasliyor({ ...varsayilanIsik, renk: 4, konfeti: 6, pyro: 2 })).toEqual({ ...varsayilanIsik, hareket: true, salon: 15, konfeti: 6, pyro: 2 });
  });
});
