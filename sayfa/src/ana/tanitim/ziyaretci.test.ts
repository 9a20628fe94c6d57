import { describe, expect, test } from 'vitest';
import { INDIRMELER, surumleriOku } from './indirmeListesi';
import { anaDugme, bolumIlerlemesi, hafifKip, ikinciDugme, kahramanKaresi, tunelGeometrisi, ziyaretciPlatformu } from './ziyaretci';

const IPAD = 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15';

test.each([
  ['Mozilla/5.0 (Linux; Android 14; Pixel 8)', 0, 'android'],
  ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)', 5, 'ios'],
  [IPAD, 5, 'ios'],
  [IPAD, 0, 'masaustu'],
  ['Mozilla/5.0 (X11; Linux x86_64) Chrome/120', 0, 'masaustu'],
])('platform of %s with %i touch points', (ua, n, p) => expect(ziyaretciPlatformu(ua, n)).toBe(p));

test('light mode and the buttons follow the platform', () => {
  expect(hafifKip('masaustu', 1280, false)).toBe(false);
  expect([hafifKip('masaustu', 820, false), hafifKip('masaustu', 1280, true), hafifKip('ios', 1280, false)]).toEqual([true, true, true]);
  expect([anaDugme('android').tur, anaDugme('ios').tur, anaDugme('masaustu').tur]).toEqual(['apk', 'kayit', 'indirmeler']);
  expect([ikinciDugme('ios').kip, ikinciDugme('android').kip]).toEqual(['login', 'register']);
});

describe('hero tunnel', () => {
  test('geometry of a wide and a tall stage', () => {
    const g = tunelGeometrisi(1280, 720);
    expect(g.f).toBe(0.44);
    expect(g.p).toBeCloseTo(612);
    expect(g.d).toBeCloseTo(612 * (1 / 0.44 - 1));
    const t = tunelGeometrisi(400, 800);
    expect(t.f).toBe(0.6);
    expect(t.p).toBe(680);
    expect(tunelGeometrisi(2000, 2000).p).toBe(900);
  });
  test('scroll moves the box, scales and fades the text and brings the logo in', () => {
    const g = tunelGeometrisi(1280, 720);
    expect(kahramanKaresi(g, 0, false, false)).toEqual({ yaklasma: 0, olcek: 1, yaziOpakligi: 1, logo: 0, perde: 1 });
    const k = kahramanKaresi(g, 0.5, false, false);
    expect(k.yaklasma).toBeCloseTo(0.41 * g.d);
    expect(k.olcek).toBeCloseTo((g.p + g.d) / (g.p + g.d - 0.41 * g.d));
    expect(k.yaziOpakligi).toBe(0);
    expect(k.logo).toBeCloseTo(0.2 / 0.28);
    const h = kahramanKaresi(g, 1, true, false);
    expect([h.yaklasma, h.olcek, h.logo, h.perde]).toEqual([0, 1, 1, 1 - 0.85]);
    expect(kahramanKaresi(g, 0.8, false, true)).toEqual({ yaklasma: 0, olcek: 1, yaziOpakligi: 1, logo: 0, perde: 1 });
  });
  test('section progress is clamped', () => {
    expect([bolumIlerlemesi(0, 2000, 700), bolumIlerlemesi(-650, 2000, 700), bolumIlerlemesi(-5000, 2000, 700), bolumIlerlemesi(300, 2000, 700)]).toEqual([0, 0.5, 1, 0]);
  });
});

test('manifest versions: surum, version_name with its v, and nothing for a failure', async () => {
  const yanitlar: Record<string, Response> = {
    '/downloads/update.json': new Response(JSON.stringify({ surum: '2.6.629' })),
    '/downloads/mobile-update.json': new Response(JSON.stringify({ version_name: 'v1.0' })),
    '/vstupdate/update.json': new Response('yok', { status: 404 }),
    '/connect/guncelleme/paket.json': new Response('{bozuk'),
    '/downloads/linux/update.json': new Response(JSON.stringify({ surum: '   ' })),
  };
  const al = (async (adres: string) => yanitlar[adres] ?? Promise.reject(new Error('ag'))) as unknown as typeof fetch;
  expect(await surumleriOku(INDIRMELER, (y) => y, al)).toEqual({ windows: 'v2.6.629', android: 'v1.0' });
});
