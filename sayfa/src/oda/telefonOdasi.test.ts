import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  UzunBasma, baslikSatiri, bagliSatiri, ekranYonuOku, ekranYonuUygula, esDurumu, ilerlemeYuzdesi, muzikModuAyari, yonSorusuGerekli,
} from './telefonOdasi';

const konusma = muzikModuAyari(false);
const muzik = muzikModuAyari(true);

describe('phone voice room lines', () => {
  it.each([
    [0, konusma, ''],
    [3, konusma, '3 dinleyen'],
    [0, muzik, 'Müzik Modu'],
    [2, muzik, '2 dinleyen · Müzik Modu'],
    [0, { ...muzik, otomatik: true }, ''],
  ])('header %s %j', (n, i, metin) => expect(baslikSatiri(n, i)).toBe(metin));

  it('connecting bar and connected line', () => {
    expect(ilerlemeYuzdesi('oturum')).toBe(20);
    expect(ilerlemeYuzdesi('ses')).toBe(100);
    expect(bagliSatiri(0)).toBe('Bağlısın');
    expect(bagliSatiri(2)).toBe('Seste · 2 kişiyle bağlı');
  });

  it.each([
    [{ connectionState: 'connecting', isDeafened: true, isMuted: true }, 'Bağlanıyor'],
    [{ connectionState: 'connected', isDeafened: true, isMuted: true }, 'Odayı duymuyor'],
    [{ connectionState: 'connected', isDeafened: false, isMuted: true }, 'Mikrofonu kapalı'],
    [{ connectionState: 'connected', isDeafened: false, isMuted: false }, null],
  ] as const)('participant status %#', (e, metin) => expect(esDurumu(e)).toBe(metin));
});

describe('long press', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());
  const kur = () => {
    const ates = vi.fn();
    const z = { simdi: () => Date.now(), kur: (f: () => void, ms: number) => setTimeout(f, ms), iptal: (t: unknown) => clearTimeout(t as number) };
    return { ates, u: new UzunBasma(ates, z) };
  };
  const dokun = (x = 0, y = 0, pointerType = 'touch') => ({ pointerType, clientX: x, clientY: y });

  it('fires after 450 ms of a still touch or pen, never for a mouse or a moving finger', () => {
    for (const [tur, kayma, atesler] of [['touch', 0, 1], ['pen', 10, 1], ['mouse', 0, 0], ['touch', 11, 0]] as const) {
      const { ates, u } = kur();
      u.asagi(dokun(0, 0, tur));
      u.hareket(dokun(kayma, 0, tur));
      vi.advanceTimersByTime(449);
      expect(ates).not.toHaveBeenCalled();
      vi.advanceTimersByTime(1);
      expect(ates).toHaveBeenCalledTimes(atesler);
    }
  });

  it('a release before 450 ms is a plain tap', () => {
    const { ates, u } = kur();
    u.asagi(dokun());
    vi.advanceTimersByTime(300);
    u.yukari();
    vi.advanceTimersByTime(500);
    expect(ates).not.toHaveBeenCalled();
    expect(u.tiklamayiYut()).toBe(false);
  });

  it.each([
    // still pressed: the click within 1,500 ms of firing is swallowed
    [null, 1500, true],
    [null, 1501, false],
    // released: within 400 ms of the release
    [1000, 400, true],
    [1000, 401, false],
  ])('swallows the following click (release after %s ms, click %s ms later)', (birak, sonra, yut) => {
    const { u } = kur();
    u.asagi(dokun());
    vi.advanceTimersByTime(450);
    if (birak !== null) {
      vi.advanceTimersByTime(birak);
      u.yukari();
    }
    vi.advanceTimersByTime(sonra);
    expect(u.tiklamayiYut()).toBe(yut);
    expect(u.tiklamayiYut()).toBe(false);
  });
});

describe('screen orientation', () => {
  it('reads only known values', () => {
    for (const [v, y] of [['yatay', 'yatay'], ['dikey', 'dikey'], ['serbest', 'serbest'], ['landscape', null], [null, null]] as const)
      expect(ekranYonuOku({ oku: () => v })).toBe(y);
  });

  it('locks through the phone bridge when it offers a lock, else through the browser', async () => {
    const kopru = vi.fn();
    expect(await ekranYonuUygula('yatay', { kopru, tarayici: { lock: vi.fn() } })).toBe('kopru');
    expect(kopru).toHaveBeenCalledWith('yatay');
    const tarayici = { lock: vi.fn(async () => undefined), unlock: vi.fn() };
    await ekranYonuUygula('dikey', { tarayici });
    await ekranYonuUygula('yatay', { tarayici });
    await ekranYonuUygula('serbest', { tarayici });
    expect(tarayici.lock.mock.calls).toEqual([['portrait'], ['landscape']]);
    expect(tarayici.unlock).toHaveBeenCalledOnce();
    expect(await ekranYonuUygula('dikey', {})).toBe('yok');
  });

  it('asks the orientation question only with the bridge lock and nothing stored', () => {
    expect(yonSorusuGerekli({ kopru: () => undefined }, null)).toBe(true);
    expect(yonSorusuGerekli({ kopru: () => undefined }, 'dikey')).toBe(false);
    expect(yonSorusuGerekli({ tarayici: {} }, null)).toBe(false);
  });
});
