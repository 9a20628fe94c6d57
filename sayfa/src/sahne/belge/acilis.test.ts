import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { Acilis, AcilisMuzigi, CIKIS_SON, DONUS_BEKLE, DONUS_HIZ, type AcilisOrtami, type SesOgesi } from './acilis';
import { ease, logoKur, smoothstep, YAZI_N } from './egriler';
import { evre } from './dalga';

test.each([
  [-1, 0, 0], [0, 0, 0], [0.25, 0.15625, 0.0625], [0.5, 0.5, 0.5], [0.75, 0.84375, 0.9375], [1, 1, 1], [2, 1, 1],
])('curves at %f', (v, s, e) => {
  expect(smoothstep(v)).toBeCloseTo(s, 10);
  expect(ease(v)).toBeCloseTo(e, 10);
});

test.each([
  // e, bend, settle, zoom
  [-1, 0, 0, 0],
  [0.8, 0, 0, 0],
  [1.85, 1, 0, 0],
  [2.3, 1, 1, 0],
  [CIKIS_SON, 1, 1, 1],
])('exit timeline at e = %f', (e, bend, settle, zoom) => {
  const v = evre(e, 1920, 1080);
  expect(v.bend).toBeCloseTo(bend, 6);
  expect(v.settle).toBeCloseTo(settle, 6);
  expect(v.zoom).toBeCloseTo(zoom, 6);
  expect(v.opaklik).toBeCloseTo(zoom >= 1 ? 0 : 1, 6);
  expect(v.magnify).toBeCloseTo(zoom >= 1 ? (Math.hypot(1920, 1080) / (0.62 * 0.24 * 1080)) * 1.08 : 1, 6);
});

test('the logo: 901 samples evenly spaced, centred, with bridges between strokes', () => {
  const g = logoKur({ x: 100, y: 200, w: 800, h: 100 });
  expect(g.x).toHaveLength(YAZI_N + 1);
  expect(g.H).toBeCloseTo(74, 6);
  expect((g.sol + g.sag) / 2).toBeCloseTo(500, 6);
  expect(g.cy).toBe(250);
  const adim = g.s[1] - g.s[0];
  for (let i = 1; i <= YAZI_N; i++) expect(g.s[i] - g.s[i - 1]).toBeCloseTo(adim, 6);
  // Q's tail, U, V, A's bar, N, A's bar: at least six bridges, so runs of both kinds.
  let gecis = 0;
  for (let i = 1; i <= YAZI_N; i++) if (g.kopru[i] !== g.kopru[i - 1]) gecis++;
  expect(gecis).toBeGreaterThanOrEqual(12);
  for (let i = 0; i <= YAZI_N; i++) {
    expect(Math.hypot(g.nx[i], g.ny[i])).toBeCloseTo(1, 6);
    expect(g.kose[i]).toBeGreaterThanOrEqual(0);
    expect(g.kose[i]).toBeLessThanOrEqual(1);
  }
  expect(g.kose[0]).toBe(0);
  expect(g.kose[YAZI_N]).toBe(0);
});

// The splash on an injected clock; frames run when the test calls kare().
function kur(az = false) {
  let saat = 100;
  let bekleyen: (() => void) | null = null;
  const kayit: string[] = [];
  const cizimler: [number, number, boolean][] = [];
  const o: AcilisOrtami = {
    saat: () => saat,
    kareIste: (f) => void (bekleyen = f),
    azHareket: () => az,
    ciz: (t, e, donus) => {
      cizimler.push([t, e, donus]);
      return { settle: e >= 1.85 ? 1 : 0, zoom: e > 2.3 ? 1 : 0, opaklik: e > 2.3 ? 0.5 : 1 };
    },
    temizle: () => undefined,
    siniflar: (s) => kayit.push('sinif:' + s.join(',')),
    goster: (a) => kayit.push(a ? 'goster' : 'gizle'),
    opaklik: () => undefined,
    kaydirmaKilidi: () => undefined,
    heroBaslat: () => kayit.push('hero'),
    heroDurdur: () => undefined,
    gorunumHazirla: () => kayit.push('hazirla'),
    portalAc: () => kayit.push('portal'),
    gorunumCikis: () => undefined,
    gorunumSade: () => undefined,
    igneDusur: () => kayit.push('igne'),
    tik: () => undefined,
    titret: (g, s) => kayit.push(`titret:${g}:${s}`),
    muzikBaslat: () => kayit.push('muzik'),
    muzikSol: (ms) => kayit.push(`sol:${ms}`),
    kapatYolla: () => kayit.push('sahne-kapat:' + saat.toFixed(3)),
    logoVar: () => true,
    hata: (ne) => kayit.push('hata:' + ne),
  };
  const a = new Acilis(o);
  const kare = (dt: number) => {
    saat += dt;
    const f = bekleyen;
    bekleyen = null;
    f?.();
  };
  return { a, kare, kayit, cizimler, bekliyor: () => bekleyen !== null, ileri: (dt: number) => (saat += dt) };
}

test('states over the splash clock: slogan after 4.1 s, prompt after 4.9 s', () => {
  const { a, kare, kayit } = kur();
  a.oynat();
  kare(4.0);
  kare(0.2);
  kare(0.8);
  expect(kayit.filter((k) => k.startsWith('sinif:')).slice(-3)).toEqual(['sinif:', 'sinif:slogan', 'sinif:slogan,hazir']);
});

test('a key 1 s after opening completes the letters and runs the exit; the splash closes at 3.95 s', () => {
  const { a, kare, kayit, cizimler, bekliyor } = kur();
  a.oynat();
  expect(kayit).toContain('muzik');
  kare(1);
  a.bitir();
  a.bitir();
  expect(kayit.filter((k) => k === 'igne')).toHaveLength(1);
  expect(kayit).toContain('sol:2600');
  expect(kayit).toContain('titret:0.8:220');
  kare(0);
  expect(cizimler.at(-1)![0]).toBeCloseTo(4.0, 9);
  expect(cizimler.at(-1)![1]).toBeCloseTo(0, 9);
  kare(1.9);
  expect(kayit.filter((k) => k === 'hazirla')).toHaveLength(1);
  kare(0.5);
  expect(kayit).toContain('portal');
  expect(a.gorunur).toBe(true);
  kare(1.6);
  expect(a.gorunur).toBe(false);
  expect(kayit.at(-1)).not.toBe('portal');
  expect(bekliyor()).toBe(false);
});

test('a key 6 s after opening keeps the clock; the exit starts there', () => {
  const { a, kare, cizimler } = kur();
  a.oynat();
  kare(6);
  a.bitir();
  kare(0.5);
  expect(cizimler.at(-1)![0]).toBeCloseTo(6.5, 9);
  expect(cizimler.at(-1)![1]).toBeCloseTo(0.5, 9);
});

test('reduced motion: one static frame with complete letters, closed on the first key, no return animation', () => {
  const { a, kayit, cizimler, bekliyor } = kur(true);
  a.oynat();
  expect(cizimler).toHaveLength(1);
  expect(cizimler[0][0]).toBeCloseTo(8, 9);
  expect(bekliyor()).toBe(false);
  a.bitir();
  expect(a.gorunur).toBe(false);
  expect(kayit).toContain('gizle');
  expect(a.donusBaslat()).toBe(false);
});

test('the return plays the exit backwards and posts "sahne-kapat" once, at 3.95 / 1.6 + 0.3 s, then draws 0.9 s more', () => {
  const { a, kare, kayit, cizimler, bekliyor } = kur();
  a.oynat();
  expect(a.donusBaslat()).toBe(false); // the splash is still showing
  a.bitir();
  for (let i = 0; i < 40; i++) kare(0.1);
  expect(a.gorunur).toBe(false);
  expect(a.donusBaslat()).toBe(true);
  const bas = 100 + 4.0;
  cizimler.length = 0;
  let n = 0;
  while (bekliyor() && n++ < 1000) kare(0.01);
  const kapat = kayit.filter((k) => k.startsWith('sahne-kapat'));
  expect(kapat).toHaveLength(1);
  const an = Number(kapat[0].split(':')[1]) - bas;
  expect(an).toBeGreaterThanOrEqual(CIKIS_SON / DONUS_HIZ + DONUS_BEKLE - 1e-9);
  expect(an).toBeLessThan(CIKIS_SON / DONUS_HIZ + DONUS_BEKLE + 0.011);
  const es = cizimler.map((c) => c[1]);
  expect(es[0]).toBeCloseTo(CIKIS_SON - 0.01 * DONUS_HIZ, 6);
  expect(es.at(-1)).toBe(0);
  expect(cizimler.every((c) => c[2])).toBe(true);
  expect(n).toBeGreaterThan(Math.floor((CIKIS_SON / DONUS_HIZ + DONUS_BEKLE + 0.9) / 0.01) - 2);
});

test('a drawing error is logged once per kind and the frames go on', () => {
  const { a, kare, kayit, bekliyor } = kur();
  const o = (a as unknown as { o: AcilisOrtami }).o;
  o.ciz = () => {
    throw new Error('x');
  };
  a.oynat();
  kare(0.1);
  kare(0.1);
  expect(kayit.filter((k) => k === 'hata:acilis')).toHaveLength(1);
  expect(bekliyor()).toBe(true);
});

describe('music', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  function oge(calar = true) {
    const o = {
      volume: 1, loop: false, kaynak: [] as string[], durdu: false, bos: false, hata: null as null | (() => void),
      play: () => (calar ? Promise.resolve() : Promise.reject(new Error('izin yok'))),
      pause: () => void (o.durdu = true),
      kaynaklar: (l: string[]) => void (o.kaynak = l),
      bosalt: () => void (o.bos = true),
      hataDinle: (f: () => void) => void (o.hata = f),
    };
    return o;
  }

  test('starts only with addresses, sounds on and the splash unfinished; fades in to 0.5 over 1600 ms and out in 50 ms steps', async () => {
    const o = oge();
    const m = new AcilisMuzigi(() => o as unknown as SesOgesi);
    m.baslat({ bitti: false, sesAcik: true });
    expect(m.var()).toBe(false);
    m.adresler = ['qvapp://localhost/sfx/sahne-acilis.opus'];
    m.baslat({ bitti: true, sesAcik: true });
    m.baslat({ bitti: false, sesAcik: false });
    expect(m.var()).toBe(false);
    m.baslat({ bitti: false, sesAcik: true });
    expect(o).toMatchObject({ loop: true, volume: 0, kaynak: ['qvapp://localhost/sfx/sahne-acilis.opus'] });
    await vi.advanceTimersByTimeAsync(800);
    expect(o.volume).toBeCloseTo(0.25, 6);
    await vi.advanceTimersByTimeAsync(800);
    expect(o.volume).toBeCloseTo(0.5, 6);
    m.birak(400);
    expect(m.var()).toBe(false);
    await vi.advanceTimersByTimeAsync(200);
    expect(o.volume).toBeCloseTo(0.25, 6);
    expect(o.durdu).toBe(false);
    await vi.advanceTimersByTimeAsync(200);
    expect(o).toMatchObject({ volume: 0, durdu: true, bos: true });
  });

  test('an element that cannot play, or reports an error, is forgotten', async () => {
    const uyari = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const m = new AcilisMuzigi(() => oge(false) as unknown as SesOgesi);
    m.adresler = ['https://x/sfx/a.opus'];
    m.baslat({ bitti: false, sesAcik: true });
    await vi.advanceTimersByTimeAsync(0);
    expect(m.var()).toBe(false);
    expect(uyari).toHaveBeenCalledWith('[acilis] ses calinamadi:', expect.any(Error));
    const o = oge();
    const m2 = new AcilisMuzigi(() => o as unknown as SesOgesi);
    m2.adresler = ['https://x/sfx/a.opus'];
    m2.baslat({ bitti: false, sesAcik: true });
    o.hata?.();
    expect(m2.var()).toBe(false);
    uyari.mockRestore();
  });
});
