import { afterEach, describe, expect, test, vi } from 'vitest';
import {
  GORUNUM_ANAHTARI, alanSayilari, alanSirasi, fnv1a, gorunumCoz, gorunumKaydet, gorunumKayitliMi, gorunumTohumdan,
  gorunumYazi, kayitliGorunum, rastgeleGorunum, varsayilanGorunum, type Gorunum,
} from './gorunum';
import { hareketGecerli, hareketKaresi, hareketler } from './hareketler';

const kayit = (...v: number[]): Gorunum => Object.fromEntries(alanSirasi.map((a, i) => [a, v[i]])) as unknown as Gorunum;

describe('text form', () => {
  test('the defaults write as p1:1.0.1.1.0.0.1.0', () => expect(gorunumYazi(varsayilanGorunum)).toBe('p1:1.0.1.1.0.0.1.0'));

  test.each([
    ['p1:1.2.3', varsayilanGorunum],
    ['p1:9.0.0.0.0.0.0.0', kayit(0, 0, 0, 0, 0, 0, 0, 0)],
    ['p1:5.3.8.9.7.3.3.6', kayit(5, 3, 8, 9, 7, 3, 3, 6)],
    ['p1:2.1.x.3.-1.2.1.6.5', varsayilanGorunum],
    ['p1:2.1.x.3.-1.2.1.6', kayit(2, 1, 0, 3, 0, 2, 1, 6)],
    ['p1:2.5.1.1.1.1.1.1', kayit(2, 0, 1, 1, 1, 1, 1, 1)],
    ['p1:2.9.1.1.Infinity.1.1.1', kayit(2, 0, 1, 1, 0, 1, 1, 1)],
    ['2.1.0.3.5.2', kayit(2, 0, 6, 0, 3, 1, 0, 3)],
    ['0.0.0.0.0.0', kayit(0, 0, 1, 0, 0, 0, 0, 0)],
    ['7.9.12.-3.1.7', kayit(0, 0, 1, 0, 0, 1, 0, 0)],
    ['1.5.9.10.5.4', kayit(1, 0, 0, 9, 2, 1, 3, 2)],
    ['a.b.c.d.e.f', kayit(0, 0, 1, 0, 0, 0, 0, 0)],
    ['1.2.3', varsayilanGorunum],
    ['', varsayilanGorunum],
    [null, varsayilanGorunum],
    [42, varsayilanGorunum],
  ])('%j reads as the expected record', (yazi, beklenen) => expect(gorunumCoz(yazi)).toEqual(beklenen));

  test('every record in range survives writing and reading', () => {
    let s = 1;
    const rastgele = () => ((s = (s * 48271) % 2147483647) / 2147483647);
    for (let i = 0; i < 500; i++) {
      const g = rastgeleGorunum(rastgele);
      for (const a of alanSirasi) expect(g[a]).toBeLessThan(alanSayilari[a]);
      expect(gorunumCoz(gorunumYazi(g))).toEqual(g);
    }
  });
});

describe('looks from a seed', () => {
  test('FNV-1a over UTF-16 code units', () => {
    expect(fnv1a('')).toBe(0x811c9dc5);
    expect(fnv1a('a')).toBe(0xe40c292c);
    expect(fnv1a('foobar')).toBe(0xbf9cf968);
  });

  test('10,000 ids: deterministic, in range, never bald, natural hair colours, every allowed value used', () => {
    const gorulen = Object.fromEntries(alanSirasi.map((a) => [a, new Set<number>()])) as Record<keyof Gorunum, Set<number>>;
    for (let i = 0; i < 10_000; i++) {
      const id = `uid-${i.toString(36)}-${(i * 7919) % 10007}`;
      const g = gorunumTohumdan(id);
      expect(gorunumTohumdan(id)).toEqual(g);
      for (const a of alanSirasi) {
        expect(Number.isInteger(g[a]) && g[a] >= 0 && g[a] < alanSayilari[a], `${id} ${a}`).toBe(true);
        gorulen[a].add(g[a]);
      }
      expect(g.sac).not.toBe(0);
      expect(g.sacRengi).toBeLessThanOrEqual(4);
    }
    for (const a of alanSirasi) {
      const beklenen = a === 'sac' ? alanSayilari.sac - 1 : a === 'sacRengi' ? 5 : alanSayilari[a];
      expect(gorulen[a].size, a).toBe(beklenen);
    }
  });
});

describe('stored look', () => {
  afterEach(() => vi.unstubAllGlobals());
  const depo = (ilk: Record<string, string> = {}) => {
    const m = new Map(Object.entries(ilk));
    return { getItem: (k: string) => m.get(k) ?? null, setItem: (k: string, v: string) => void m.set(k, v), m };
  };

  test('the stored text wins over the seed; without it the seed decides', () => {
    const d = depo();
    vi.stubGlobal('localStorage', d);
    expect(gorunumKayitliMi()).toBe(false);
    expect(kayitliGorunum('kisi-1')).toEqual(gorunumTohumdan('kisi-1'));
    gorunumKaydet(kayit(5, 3, 8, 9, 7, 3, 3, 6));
    expect(d.m.get(GORUNUM_ANAHTARI)).toBe('p1:5.3.8.9.7.3.3.6');
    expect(gorunumKayitliMi()).toBe(true);
    expect(kayitliGorunum('kisi-1')).toEqual(kayit(5, 3, 8, 9, 7, 3, 3, 6));
  });

  test('a storage that throws: the seed, a first choice not forced, writes dropped', () => {
    const bozuk = () => {
      throw new Error('engelli');
    };
    vi.stubGlobal('localStorage', { getItem: bozuk, setItem: bozuk });
    expect(kayitliGorunum('kisi-2')).toEqual(gorunumTohumdan('kisi-2'));
    expect(gorunumKayitliMi()).toBe(true);
    expect(() => gorunumKaydet(varsayilanGorunum)).not.toThrow();
  });
});

describe('gestures', () => {
  test.each([
    ['el', false, 'el'],
    ['cakmak', false, 'cakmak'],
    ['elektro', false, undefined],
    ['elektro', true, 'elektro'],
    ['klavye', true, 'klavye'],
    ['yok', true, undefined],
    ['__proto__', true, undefined],
    [3, true, undefined],
  ])('%j with instruments allowed %s gives %j', (ad, izin, beklenen) => expect(hareketGecerli(ad, izin)).toBe(beklenen));

  test('frames cycle with each gesture its own frame time', () => {
    for (const h of hareketler) {
      expect([0, h.sureMs - 1, h.sureMs, h.sureMs * h.kare, h.sureMs * (h.kare + 1) + 1].map((ms) => hareketKaresi(h.ad, ms))).toEqual([0, 0, 1, 0, 1]);
    }
    expect(hareketler.filter((h) => h.enstruman).map((h) => h.ad)).toEqual(['elektro', 'akustik', 'bas', 'mikrofon', 'klavye']);
  });
});
