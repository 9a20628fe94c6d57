// The landing page as the site serves it: the built page in quvana-sunucu's site folder,
// opened by a web visitor in Debian's Chromium. A visitor sees the landing page (never the
// desktop window), the versions its manifests name, the sign-in dialog on request; `?hizli=1`
// starts a quick registration that creates an account on the server, and `?sozlesme=onizleme`
// shows the terms without an account. The flashlight film compiles and links its shaders in
// SwiftShader and plays to its end, or says "WebGL2 yok"; the advertisement stage runs its six
// scenes under a recorder. The promotional scenes: the trace story (?iz) opens on
// its start screen; with `t` it starts at that time, silent; keys move it, hooks seek it; its
// desk is ray-traced in SwiftShader.
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, expect, inject, test } from 'vitest';
import { sunucuBaslat, sunucuVar, type TestSunucusu } from './arka_sunucu';
import { ekranGoruntusu, KOKEN } from './ekran_rigi';
import { altinla } from './altin';
import { chromiumAc, DIST } from './rig';
import { RIG_ARKASI } from './rig_sayfasi';

const SURE = 180_000;
const sayfaTesti = test.skipIf(!sunucuVar);

let sunucu: TestSunucusu;
let tarayici: Browser;
const baglamlar: BrowserContext[] = [];

beforeAll(async () => {
  if (!sunucuVar) return;
  sunucu = await sunucuBaslat([], [`--site=${inject('rigSayfasi') || DIST}`]);
  const port = new URL(sunucu.adres).port;
  // WebGL2 through SwiftShader, for the scenes' shaders.
  tarayici = await chromiumAc([
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    `--host-resolver-rules=MAP localhost:1420 127.0.0.1:${port}, MAP 127.0.0.1:${new URL(RIG_ARKASI).port} 127.0.0.1:${port}`,
  ]);
}, SURE);
afterAll(async () => {
  await tarayici?.close();
  await sunucu?.kapat();
});

async function ac(yol: string, s: { kabuk?: boolean; genislik?: number; yukseklik?: number } = {}): Promise<Page> {
  const baglam = await tarayici.newContext({ viewport: { width: s.genislik ?? 1280, height: s.yukseklik ?? 760 } });
  baglamlar.push(baglam);
  const sayfa = await baglam.newPage();
  // Two editions name a version; the rest of the manifests are missing.
  await sayfa.route('**/downloads/update.json', (r) => r.fulfill({ json: { surum: '2.6.629' } }));
  await sayfa.route('**/downloads/mobile-update.json', (r) => r.fulfill({ json: { version_name: 'v1.0' } }));
  if (s.kabuk) {
    await sayfa.exposeFunction('__sahteKabuk', async (k: string) => {
      if (k === 'get_app_version') return '1.0.0';
      if (k.startsWith('plugin:')) return null;
      throw new Error('Bilinmeyen komut: ' + k);
    });
    await sayfa.addInitScript(() => {
      const w = window as unknown as Record<string, unknown>;
      w.__QUVANA_KOPRU__ = {
        invoke: (k: string, a: unknown) => (w.__sahteKabuk as (k: string, a: unknown) => Promise<unknown>)(k, a),
        listen: async () => () => undefined,
      };
    });
  }
  const y = await sayfa.goto(KOKEN + yol);
  expect(y?.status(), yol).toBe(200);
  return sayfa;
}

type IzDurumu = { t: number; hedef: number; olcek: number; fps: number; ses: string };
const izDurumu = (s: Page) => s.evaluate(() => (window as unknown as { __izDurum(): IzDurumu }).__izDurum());
const izGit = (s: Page, t: number) => s.evaluate((x) => (window as unknown as { __izGit(t: number): void }).__izGit(x), t);

// A scene's screenshot, and its small reference picture of this machine matched.
async function sahneGoruntusu(sayfa: Page, ad: string): Promise<void> {
  await ekranGoruntusu(sayfa, ad);
  const f = await altinla(sayfa, ad);
  if (f) expect([f.ortalama < 3, f.farkliPay < 0.01], `${ad}: ${JSON.stringify(f)}`).toEqual([true, true]);
}

const KUCUK = { genislik: 640, yukseklik: 380 };
const yol = (sayfa: Page) => new URL(sayfa.url()).pathname + new URL(sayfa.url()).search;

sayfaTesti(
  'a web visitor sees the landing page, its versions and the sign-in dialog; scrolling plays the hero',
  async () => {
    const sayfa = await ac('/');
    await sayfa.locator('[data-tanitim]').waitFor({ timeout: 30_000 });
    await sayfa.getByRole('heading', { name: /Müzisyenler için/ }).waitFor();
    expect(await sayfa.evaluate(() => document.documentElement.lang)).toBe('tr');
    await ekranGoruntusu(sayfa, 'tanitim-ust');

    // Half way through the hero the headline has faded and the logo is on its way.
    await sayfa.evaluate(() => scrollTo(0, innerHeight * 0.6));
    await sayfa.waitForTimeout(300);
    await ekranGoruntusu(sayfa, 'tanitim-tunel');
    expect(Number(await sayfa.locator('#hero h1').evaluate((h) => getComputedStyle(h.parentElement!).opacity))).toBeLessThan(0.2);
    await sayfa.locator('#features').scrollIntoViewIfNeeded();
    await ekranGoruntusu(sayfa, 'tanitim-galeri');
    for (const resim of ['oda-1.webp', 'oda-2.webp', 'oda-3.webp', 'oda-4.webp', 'fragman-kapak.webp', 'fragman.mp4'])
      expect(await sayfa.evaluate(async (a) => (await fetch(a)).status, `/tanitim/${resim}`), resim).toBe(200);

    // The trailer starts by itself, muted, once enough of it is in view.
    await sayfa.locator('video').scrollIntoViewIfNeeded();
    await expect
      .poll(() => sayfa.locator('video').evaluate((v: HTMLVideoElement) => !v.paused && v.muted && v.currentTime > 0.5), { timeout: 30_000 })
      .toBe(true);
    await ekranGoruntusu(sayfa, 'tanitim-fragman');

    await sayfa.locator('#downloads').scrollIntoViewIfNeeded();
    await expect.poll(() => sayfa.locator('[data-indirme="windows"] [data-surum]').textContent()).toBe('v2.6.629');
    await expect.poll(() => sayfa.locator('[data-indirme="android"] [data-surum]').textContent()).toBe('v1.0');
    expect(await sayfa.locator('[data-indirme="vst"] [data-surum]').count()).toBe(0);
    // A desktop visitor sees the store first.
    expect(await sayfa.locator('#downloads [data-indirme]').first().getAttribute('data-indirme')).toBe('magaza');
    await sayfa.getByText('Şu an yok').waitFor();
    await ekranGoruntusu(sayfa, 'tanitim-indir');

    await sayfa.locator('[data-tanitim] header').getByRole('button', { name: 'Giriş Yap' }).click();
    await sayfa.getByRole('heading', { name: 'Giriş Yap' }).waitFor();
    await ekranGoruntusu(sayfa, 'tanitim-giris');
    await sayfa.getByRole('button', { name: 'Kapat' }).first().click();
    await sayfa.getByRole('heading', { name: 'Giriş Yap' }).waitFor({ state: 'detached' });
    expect(await sayfa.locator('[data-tanitim]').count()).toBe(1);
  },
  SURE,
);

sayfaTesti(
  'the desktop window never shows the landing page; its title bar stands over the sign-in',
  async () => {
    const sayfa = await ac('/', { kabuk: true });
    await sayfa.getByRole('heading', { name: 'Giriş Yap' }).waitFor({ timeout: 30_000 });
    expect(await sayfa.locator('[data-tanitim]').count()).toBe(0);
    // the window has no decorations: its own title bar stands over the sign-in
    await sayfa.locator('[data-baslik-cubugu]').getByRole('button', { name: 'Close' }).waitFor();
    await ekranGoruntusu(sayfa, 'masaustu-giris-baslik');
  },
  SURE,
);

sayfaTesti(
  'quick registration: ?hizli=1 asks for a new account, the server creates it; closing the dialog gives it up',
  async () => {
    const sayfa = await ac('/?hizli=1');
    await sayfa.getByRole('heading', { name: 'Konsere katılmak için hesabını oluştur' }).waitFor({ timeout: 30_000 });
    await sayfa.getByText('Bir dakika sürer; kalan ayarları sonra yaparsın.').waitFor();
    await sayfa.getByRole('heading', { name: 'Hesap Oluştur' }).waitFor();
    expect(yol(sayfa)).toBe('/');
    expect(await sayfa.evaluate(() => sessionStorage.getItem('quvana_hizli_kayit'))).toBe('1');
    await ekranGoruntusu(sayfa, 'tanitim-hizli-kayit');

    await sayfa.getByLabel('Kullanıcı Adı').fill('konser.dinleyici');
    await sayfa.getByLabel('Görünen İsim').fill('Konser Dinleyicisi');
    await sayfa.getByLabel('E-posta').fill('dinleyici@ornek.com');
    await sayfa.getByLabel('Şifre', { exact: true }).fill('gizli-sifre-1');
    await sayfa.getByRole('button', { name: 'Devam Et' }).click();
    // The account exists on the server and waits for its e-mail; the quick registration stays on.
    await sayfa.getByRole('heading', { name: 'E-posta Adresini Doğrula' }).waitFor({ timeout: 30_000 });
    expect(await sayfa.locator('[data-tanitim], [data-hizli-kayit]').count()).toBe(0);
    expect(await sayfa.evaluate(() => sessionStorage.getItem('quvana_hizli_kayit'))).toBe('1');
    const y = await fetch(`${sunucu.adres}/hesap/giris`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ email: 'dinleyici@ornek.com', password: 'gizli-sifre-1' }),
    });
    expect(y.status).toBe(200);

    const vazgecen = await ac('/?hizli=1');
    await vazgecen.getByRole('heading', { name: 'Hesap Oluştur' }).waitFor({ timeout: 30_000 });
    await vazgecen.getByRole('button', { name: 'Kapat' }).first().click();
    await vazgecen.locator('[data-tanitim]').waitFor();
    expect(await vazgecen.evaluate(() => sessionStorage.getItem('quvana_hizli_kayit'))).toBeNull();
  },
  SURE,
);

sayfaTesti(
  'terms preview: ?sozlesme=onizleme shows the terms to a visitor; accepting clears the address',
  async () => {
    const sayfa = await ac('/?sozlesme=onizleme&x=1');
    await sayfa.getByRole('heading', { name: 'Devam Etmeden Önce' }).waitFor({ timeout: 30_000 });
    await ekranGoruntusu(sayfa, 'tanitim-sozlesme-onizleme');
    await sayfa.getByRole('button', { name: 'Okudum, Kabul Ediyorum' }).click();
    await sayfa.locator('[data-tanitim]').waitFor();
    expect(yol(sayfa)).toBe('/?x=1');
  },
  SURE,
);

sayfaTesti(
  'trace story: start screen, then the keys move the story and it never runs ahead of its target',
  async () => {
    // a small window: SwiftShader ray-traces the desk of chapter 1 on every frame
    const sayfa = await ac('/?iz', KUCUK);
    const hatalar: string[] = [];
    sayfa.on('pageerror', (e) => hatalar.push(String(e)));
    await sayfa.getByRole('button', { name: /BAŞLA/ }).waitFor({ timeout: 30_000 });
    await sayfa.getByText('KULAKLIKLA, KARANLIKTA').waitFor();
    await ekranGoruntusu(sayfa, 'iz-baslangic');
    await sayfa.getByRole('button', { name: /BAŞLA/ }).click();
    await sayfa.getByText('KAYDIR').waitFor();
    // the start button made the sound engine
    expect((await izDurumu(sayfa)).ses).not.toBe('yok');
    for (let i = 0; i < 10; i++) await sayfa.keyboard.press('ArrowDown');
    const d = await izDurumu(sayfa);
    expect(d.hedef - d.t).toBeLessThanOrEqual(1.8 + 1e-9);
    await expect.poll(async () => (await izDurumu(sayfa)).t, { timeout: 10_000 }).toBeGreaterThan(1);
    // forwards through the first plucked notes and a drop, with the sound running
    for (const bas of [14.8, 49]) {
      await izGit(sayfa, bas);
      for (let i = 0; i < 2; i++) await sayfa.keyboard.press('ArrowDown');
      await expect.poll(async () => (await izDurumu(sayfa)).t, { timeout: 10_000 }).toBeGreaterThan(bas + 0.7);
    }
    expect(hatalar).toEqual([]);
  },
  SURE,
);

sayfaTesti(
  'trace story: with t the page opens in the paper walk, silent, and reaches its end',
  async () => {
    const sayfa = await ac('/?iz&t=60');
    const hatalar: string[] = [];
    sayfa.on('pageerror', (e) => hatalar.push(String(e)));
    await sayfa.waitForFunction(() => '__izDurum' in window, undefined, { timeout: 30_000 });
    expect(await sayfa.getByRole('button', { name: /BAŞLA/ }).count()).toBe(0);
    const d = await izDurumu(sayfa);
    expect([d.t, d.ses]).toEqual([60, 'yok']);
    for (const [t, ad] of [
      [55, 'iz-baslik'],
      [84, 'iz-yuruyus'],
      [123, 'iz-son'],
    ] as const) {
      await izGit(sayfa, t);
      await sayfa.waitForTimeout(500);
      expect((await izDurumu(sayfa)).t).toBe(t);
      await sahneGoruntusu(sayfa, ad);
    }
    expect(hatalar).toEqual([]);
  },
  SURE,
);

sayfaTesti(
  'trace story: the desk of chapter 1 is ray-traced at three moments, then hands over to the paper walk',
  async () => {
    const sayfa = await ac('/?iz&t=5');
    const hatalar: string[] = [];
    sayfa.on('pageerror', (e) => hatalar.push(String(e)));
    await sayfa.waitForFunction(() => '__izDurum' in window, undefined, { timeout: 30_000 });
    const masa = sayfa.locator('[data-iz-masa]');
    for (const [t, ad] of [
      [22, 'iz-masa-figurler'],
      [36, 'iz-masa-silgi'],
      [45, 'iz-masa-ay'],
    ] as const) {
      await izGit(sayfa, t);
      await sayfa.waitForTimeout(800);
      expect(await masa.isVisible()).toBe(true);
      await sahneGoruntusu(sayfa, ad);
    }
    // past the cross-fade the desk's canvas is hidden
    await izGit(sayfa, 60);
    await expect.poll(() => masa.isVisible()).toBe(false);
    expect(hatalar).toEqual([]);
  },
  SURE,
);

// A scene's recorder hook (`window.__fener`, `window.__reklam`), once it is ready; page errors collected.
type Kayitci = { hazir: boolean; ilerle(dt?: number): boolean; bolum(): string };
async function kayitci(yol: string, ad: '__fener' | '__reklam', genislik: number, yukseklik: number) {
  const sayfa = await ac(yol, { genislik, yukseklik });
  const hatalar: string[] = [];
  sayfa.on('pageerror', (e) => hatalar.push(String(e)));
  await sayfa.waitForFunction((a) => (window as unknown as Record<string, Kayitci | undefined>)[a]?.hazir === true, ad, { timeout: 60_000 });
  return {
    sayfa,
    hatalar,
    ilerle: (dt: number) => sayfa.evaluate(([a, d]) => (window as unknown as Record<string, Kayitci>)[a].ilerle(d), [ad, dt] as const),
    bolum: () => sayfa.evaluate((a) => (window as unknown as Record<string, Kayitci>)[a].bolum(), ad),
  };
}

sayfaTesti(
  'flashlight film: the shaders compile and link, three moments are drawn and the film plays to its end',
  async () => {
    const { sayfa, hatalar, ilerle, bolum } = await kayitci('/?fener&kayit=1', '__fener', 640, 360);
    expect(await sayfa.locator('[data-fener-hata]').count()).toBe(0);
    let t = 0;
    for (const [an, ad, beklenen] of [
      [6, 'fener-yuruyus', 'Yürüyüş'],
      [14, 'fener-irkilme', 'Irkilme'],
      [28.5, 'fener-kepenk', 'Kepenk'],
    ] as const) {
      expect(await ilerle(an - t)).toBe(false);
      t = an;
      expect(await bolum()).toBe(beklenen);
      await sahneGoruntusu(sayfa, ad);
    }
    let bitti = false;
    for (let i = 0; i < 40 && !bitti; i++) bitti = await ilerle(0.5);
    expect(bitti).toBe(true);
    expect(await bolum()).toBe('Son');
    expect(hatalar).toEqual([]);
  },
  2 * SURE, // SwiftShader draws the film slowly on a busy machine
);

sayfaTesti(
  'flashlight film without WebGL2 says so',
  async () => {
    const baglam = await tarayici.newContext({ viewport: { width: 640, height: 360 } });
    baglamlar.push(baglam);
    const sayfa = await baglam.newPage();
    await sayfa.addInitScript(() => {
      const asil = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (this: HTMLCanvasElement, tur: string, ...a: unknown[]) {
        return tur === 'webgl2' ? null : (asil as (...x: unknown[]) => unknown).call(this, tur, ...a);
      } as typeof asil;
    });
    await sayfa.goto(KOKEN + '/?fener');
    await sayfa.locator('[data-fener-hata]').getByText('WebGL2 yok').waitFor({ timeout: 30_000 });
  },
  SURE,
);

sayfaTesti(
  'advertisement stage: a recorder steps through the six scenes to the closing card',
  async () => {
    const { sayfa, hatalar, ilerle, bolum } = await kayitci('/?reklam&kayit=1', '__reklam', 960, 540);
    expect(await sayfa.title()).toBe('Quvana — Reklam Sahnesi');
    const goruldu: string[] = [];
    const cekilecek: Record<string, [number, string]> = { Kepenk: [2.6, 'reklam-kepenk'], Anlatım: [2.6, 'reklam-anlatim'], Tanıtım: [8.6, 'reklam-kapanis'] };
    const alinan = new Set<string>();
    let bitti = false;
    for (let i = 0; i < 3000 && !bitti; i++) {
      bitti = await ilerle(1 / 30);
      const b = await bolum();
      if (goruldu[goruldu.length - 1] !== b) goruldu.push(b);
      const c = cekilecek[b];
      if (c && !alinan.has(b) && Number((await sayfa.evaluate(() => window.__reklamAn!())).split(' ').pop()) >= c[0]) {
        alinan.add(b);
        await sahneGoruntusu(sayfa, c[1]);
      }
    }
    expect(bitti).toBe(true);
    expect(goruldu).toEqual(['Hazır', 'Giriş', 'Kepenk', 'Anlatım', 'Selam', 'Tanıtım']);
    expect(alinan.size).toBe(3);
    await sayfa.locator('[data-kapanis]').getByText('Uzaktan, birlikte, aynı anda.').waitFor();
    expect(hatalar).toEqual([]);
  },
  SURE,
);
