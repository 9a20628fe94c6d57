// The built page in Chromium with a stand-in for the shell's bridge.
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { readFile } from 'node:fs/promises';
import { DIST, statikSunucu, tarayiciAc } from './rig';

let tarayici: Browser;
let sunucu: Awaited<ReturnType<typeof statikSunucu>>;

beforeAll(async () => {
  tarayici = await tarayiciAc();
  sunucu = await statikSunucu();
});
afterAll(async () => {
  await tarayici?.close();
  await sunucu?.kapat();
});

// Records every command; the engine is reported as absent so the page does not wait for it.
const SAHTE_KOPRU = () => {
  const cagrilar: [string, unknown][] = [];
  (window as unknown as { __cagrilar: unknown }).__cagrilar = cagrilar;
  Object.defineProperty(window, '__QUVANA_KOPRU__', {
    value: {
      invoke: async (komut: string, args: unknown) => {
        cagrilar.push([komut, args]);
        if (komut === 'get_capture_engine_info') throw 'motor yok';
        return null;
      },
      listen: async () => () => undefined,
    },
  });
};

async function kabuktaAc(yol: string, hazirla?: (s: Page) => Promise<unknown>): Promise<Page> {
  const sayfa = await tarayici.newPage();
  await sayfa.addInitScript(SAHTE_KOPRU);
  await hazirla?.(sayfa);
  await sayfa.goto(sunucu.adres + yol);
  return sayfa;
}

const hazirSayisi = async (s: Page) => (await cagrilar(s)).filter(([k]) => k === 'acilis_hazir').length;
const cagrilar = (s: Page) => s.evaluate(() => (window as unknown as { __cagrilar: [string, unknown][] }).__cagrilar);

test('the first render replaces the intro and reports readiness once', async () => {
  const sayfa = await kabuktaAc('/');
  const motorYok = sayfa.waitForEvent('console', { predicate: (m) => m.text().includes('[motor] baglanilamadi'), timeout: 60_000 });
  // A new user meets the sign-in first; the engine link is kept up behind it.
  await sayfa.getByRole('heading', { name: 'Giriş Yap' }).waitFor();
  await expect(sayfa.locator('#root').textContent()).resolves.not.toContain('Uygulama yükleniyor');
  await motorYok;
  const hazir = (await cagrilar(sayfa)).filter(([k]) => k === 'acilis_hazir');
  expect(hazir).toEqual([['acilis_hazir', {}]]);
  await sayfa.close();
});

test('a preview screen is a lazy placeholder and still reports readiness once', async () => {
  const sayfa = await kabuktaAc('/?mobilkabuk');
  await sayfa.getByText('Bu ekran henüz hazır değil.').waitFor();
  await expect(sayfa.locator('h2').first().textContent()).resolves.toBe('Mobil kabuk');
  expect(await hazirSayisi(sayfa)).toBe(1);
  await sayfa.close();
});

test('in a plain browser nothing is sent to a shell', async () => {
  const sayfa = await tarayici.newPage();
  await sayfa.goto(sunucu.adres + '/');
  // A signed-out web visitor meets the landing page first.
  await sayfa.locator('[data-tanitim] header').getByRole('button', { name: 'Giriş Yap' }).waitFor();
  await expect(sayfa.locator('[data-motor-durumu]').count()).resolves.toBe(0);
  await sayfa.close();
});

test('a screen that fails while drawing is replaced by the failure screen; readiness is still reported', async () => {
  const sayfa = await kabuktaAc('/?mobiloda', (s) => s.route('**/assets/AppHenuzYok-*.js', (r) => r.abort()));
  const hatalar: string[] = [];
  sayfa.on('console', (m) => {
    if (m.type() === 'error') hatalar.push(m.text());
  });
  await sayfa.getByRole('heading', { name: 'Bir şeyler ters gitti' }).waitFor();
  await expect(sayfa.getByRole('button', { name: 'Hatayı kopyala' }).count()).resolves.toBe(1);
  await expect(sayfa.getByRole('button', { name: 'Yeniden yükle' }).count()).resolves.toBe(1);
  await expect(sayfa.locator('pre').textContent()).resolves.toMatch(/^Hata: TypeError: [\s\S]*Bilesen izi:/);
  expect(hatalar.some((h) => h.startsWith('>>> [cizim] agac coktu:'))).toBe(true);
  expect(await hazirSayisi(sayfa)).toBe(1);
  await sayfa.close();
});

test('over plain HTTP on the site\'s own domain the page moves to HTTPS; elsewhere it stays', async () => {
  const sayfa = await tarayici.newPage();
  const giris = await readFile(DIST + '/index.html');
  const guvenli: string[] = [];
  await sayfa.route('http://www.quvana.app/**', (r) => r.fulfill({ body: giris, contentType: 'text/html' }));
  await sayfa.route('https://www.quvana.app/**', (r) => {
    guvenli.push(r.request().url());
    return r.fulfill({ body: '<p>guvenli</p>', contentType: 'text/html' });
  });
  await sayfa.goto('http://www.quvana.app/rehber/?a=1');
  await sayfa.waitForURL('https://www.quvana.app/rehber/?a=1');
  expect(guvenli[0]).toBe('https://www.quvana.app/rehber/?a=1');
  await sayfa.goto(sunucu.adres + '/?mobilkabuk');
  await sayfa.getByText('Bu ekran henüz hazır değil.').waitFor();
  expect(sayfa.url().startsWith('http://127.0.0.1:')).toBe(true);
  await sayfa.close();
});
