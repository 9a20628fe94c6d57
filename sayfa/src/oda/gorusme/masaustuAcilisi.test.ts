import { expect, test } from 'vitest';
import { ACILIS_BEKLEMESI_MS, uygulamaDenenmeli, uygulamadaAc, type AcilisOrtami } from './masaustuAcilisi';

const CHROME_WIN = 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Safari/537.36';

test.each([
  [CHROME_WIN, false, true],
  [CHROME_WIN.replace('Chrome/126.0', 'Chrome/126.0 Edg/126.0'), false, true],
  [CHROME_WIN, true, false],
  ['Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:127.0) Gecko/20100101 Firefox/127.0', false, false],
  ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Safari/537.36', false, false],
  ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_5) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Safari/605.1.15', false, false],
  ['Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36', false, false],
  ['Mozilla/5.0 (Windows Phone 10.0; Android 6.0.1) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/52.0 Mobile Safari/537.36 Edge/15', false, false],
])('%s tried=%s -> %s', (ua, denendi, beklenen) => expect(uygulamaDenenmeli(ua, denendi)).toBe(beklenen));

// A tab in memory: its session storage, where it navigated, and the window's leaving and timer.
function sekme(ua = CHROME_WIN) {
  const depo = new Map<string, string>();
  const gidilen: string[] = [];
  let ayril: (() => void) | null = null;
  let zaman: { f: () => void; ms: number } | null = null;
  const o: AcilisOrtami = {
    ua,
    oku: (a) => depo.get(a) ?? null,
    yaz: (a, d) => void depo.set(a, d),
    git: (a) => void gidilen.push(a),
    ayrilinca: (f) => ((ayril = f), () => (ayril = null)),
    zamanla: (f, ms) => ((zaman = { f, ms }), () => (zaman = null)),
  };
  return { o, depo, gidilen, ayril: () => ayril?.(), sure: () => zaman };
}

test('Windows Chrome goes to the application once per code in a tab; leaving the window means it took the link', async () => {
  const s = sekme();
  const ilk = uygulamadaAc('ABCDEFGHJK', s.o);
  expect(s.gidilen).toEqual(['quvana://g/ABCDEFGHJK']);
  expect(s.depo.get('quvana_gorusme_uygulama_ABCDEFGHJK')).toBe('1');
  expect(s.sure()?.ms).toBe(ACILIS_BEKLEMESI_MS);
  s.ayril();
  await expect(ilk).resolves.toBe(true);
  expect(s.sure()).toBeNull(); // the timer was released

  // A reload of the same tab does not try again; another code does.
  await expect(uygulamadaAc('ABCDEFGHJK', s.o)).resolves.toBe(false);
  expect(s.gidilen).toHaveLength(1);
  const ikinci = uygulamadaAc('Kx7mPq2Rst', s.o);
  expect(s.gidilen).toHaveLength(2);
  s.sure()!.f();
  await expect(ikinci).resolves.toBe(false);
});

test('other browsers never leave the page', async () => {
  const s = sekme('Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:127.0) Gecko/20100101 Firefox/127.0');
  await expect(uygulamadaAc('ABCDEFGHJK', s.o)).resolves.toBe(false);
  expect([s.gidilen, [...s.depo.keys()]]).toEqual([[], []]);
});
