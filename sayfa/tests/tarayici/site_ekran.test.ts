// The static website as a browser meets it: the built folder served by the real
// quvana-sunucu, opened in Debian's Chromium.
import type { Browser, Page } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, test } from 'vitest';
import { sunucuBaslat, sunucuVar, type TestSunucusu } from './arka_sunucu';
import { ekranGoruntusu } from './ekran_rigi';
import { chromiumAc, DIST } from './rig';

const siteTesti = test.skipIf(!sunucuVar);
let sunucu: TestSunucusu;
let tarayici: Browser;
let kok: string;

beforeAll(async () => {
  if (!sunucuVar) return;
  kok = inject('rigSayfasi') || DIST;
  sunucu = await sunucuBaslat([], [`--site=${kok}`]);
  tarayici = await chromiumAc();
});
afterAll(async () => {
  await tarayici?.close();
  await sunucu?.kapat();
});

async function ac(yol: string, genislik = 1280, yukseklik = 800): Promise<Page> {
  const baglam = await tarayici.newContext({ viewport: { width: genislik, height: yukseklik } });
  const sayfa = await baglam.newPage();
  const y = await sayfa.goto(sunucu.adres + yol);
  expect(y?.status(), yol).toBe(200);
  return sayfa;
}
const gorunur = (s: Page, secici: string) => s.locator(secici).first().isVisible();

describe('guide page', () => {
  // The widths the template collapses at: the right column goes at 1,180 px, the left at 880,
  // the header's collection name under 560.
  test.each([
    [1280, { sol: true, sag: true, katlanir: false, koleksiyon: true }],
    [1180, { sol: true, sag: false, katlanir: false, koleksiyon: true }],
    [900, { sol: true, sag: false, katlanir: false, koleksiyon: true }],
    [880, { sol: false, sag: false, katlanir: true, koleksiyon: true }],
    [800, { sol: false, sag: false, katlanir: true, koleksiyon: true }],
    [560, { sol: false, sag: false, katlanir: true, koleksiyon: true }],
    [540, { sol: false, sag: false, katlanir: true, koleksiyon: false }],
  ])('at %i px', async (genislik, beklenen) => {
    if (!sunucuVar) return;
    const s = await ac('/rehber/asio-nedir/', genislik);
    expect({
      sol: await gorunur(s, 'nav.sol'),
      sag: await gorunur(s, 'aside.sag'),
      katlanir: await gorunur(s, 'details.katlanir'),
      koleksiyon: await gorunur(s, '.ust .koleksiyon'),
    }).toEqual(beklenen);
    // The header stays on top and nothing is wider than the window.
    expect(await s.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(genislik);
    if ([1280, 1180, 880, 800, 540].includes(genislik)) await ekranGoruntusu(s, `site-rehber-${genislik}`);
    await s.context().close();
  });

  siteTesti('progress bar and "Bu sayfada" follow the scroll', async () => {
    const s = await ac('/rehber/asio-nedir/');
    expect(await s.locator('.sag a.etkin').count()).toBe(0);
    expect(await s.locator('.ilerleme').evaluate((e) => (e as HTMLElement).style.width)).toBe('0%');
    await s.evaluate(() => document.getElementById('secmek')!.scrollIntoView({ behavior: 'instant', block: 'start' }));
    await expect.poll(() => s.locator('.sag a.etkin').getAttribute('href')).toBe('#secmek');
    const genislik = await s.locator('.ilerleme').evaluate((e) => parseFloat((e as HTMLElement).style.width));
    expect(genislik).toBeGreaterThan(0);
    await s.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
    await expect.poll(() => s.locator('.ilerleme').evaluate((e) => (e as HTMLElement).style.width)).toBe('100%');
    await s.context().close();
  });
});

describe('search', () => {
  const gorunenler = (s: Page) => s.locator('.konu-karti:visible').evaluateAll((l) => l.map((a) => a.getAttribute('href')));
  test.each([
    ['/rehber/', 'asıo', ['/rehber/asio-nedir/']],
    ['/rehber/', 'ASIO', ['/rehber/asio-nedir/']],
    ['/rehber/', 'Asıo', ['/rehber/asio-nedir/']],
    ['/belgeler/', 'mikrofon acilamadi', ['/belgeler/hata-ses-ve-cihaz/']],
  ])('on %s %j finds %j', async (yol, q, beklenen) => {
    if (!sunucuVar) return;
    const s = await ac(yol);
    await s.fill('#ara', q);
    await expect.poll(() => gorunenler(s)).toEqual(beklenen);
    expect(await s.locator('#sonuc-yok').isVisible()).toBe(false);
    // Only the group holding the card stays.
    expect(await s.locator('section[data-grup]:visible').count()).toBe(1);
    await s.context().close();
  });

  siteTesti('no match hides every group and says so; clearing restores all', async () => {
    const s = await ac('/belgeler/');
    const hepsi = (await gorunenler(s)).length;
    expect(hepsi).toBe(11);
    await ekranGoruntusu(s, 'site-belgeler');
    await s.fill('#ara', 'zzzz');
    await expect.poll(() => s.locator('#sonuc-yok').isVisible()).toBe(true);
    expect(await s.locator('section[data-grup]:visible').count()).toBe(0);
    await s.fill('#ara', '');
    await expect.poll(() => gorunenler(s).then((l) => l.length)).toBe(hepsi);
    expect(await s.locator('#sonuc-yok').isVisible()).toBe(false);
    await s.context().close();
  });
});

siteTesti('"/online-prova/" lands on the communities guide at the section "prova"', async () => {
  const s = await ac('/online-prova/');
  await s.waitForURL(/\/rehber\/topluluklar\/#prova$/);
  await expect.poll(() => s.locator('#prova').evaluate((e) => Math.round(e.getBoundingClientRect().top))).toBeLessThan(150);
  await s.context().close();
});

siteTesti('the companion app, download and legal pages open', async () => {
  for (const [yol, baslik] of [['/connect/', 'Quvana Connect'], ['/indir/', 'Quvana’yı İndir'], ['/kosullar/', 'Kullanım Koşulları'], ['/en/', 'Quvana: play music together online']]) {
    const s = await ac(yol);
    expect(await s.locator('h1').textContent(), yol).toBe(baslik);
    await ekranGoruntusu(s, `site-${yol.replace(/\//g, '')}`);
    await s.context().close();
  }
});

siteTesti('a card anchor opens its error card in view', async () => {
  const s = await ac('/belgeler/hata-ses-ve-cihaz/#mikrofon-acilamadi');
  const kart = s.locator('#mikrofon-acilamadi');
  await expect.poll(() => kart.evaluate((e) => e.getBoundingClientRect().top)).toBeLessThan(200);
  expect(await kart.locator('h3').textContent()).toBe('“Mikrofon açılamadı”');
  await s.context().close();
});

siteTesti('every structured-data block of every listed page parses in the browser', async () => {
  const harita = await (await fetch(`${sunucu.adres}/sitemap.xml`)).text();
  const yollar = [...harita.matchAll(/<loc>[a-z]+:\/\/[^/]+(\/[^<]*)<\/loc>/g)].map((m) => m[1]);
  expect(yollar).toHaveLength(30);
  const s = await ac('/rehber/');
  for (const yol of yollar) {
    await s.goto(sunucu.adres + yol);
    const bloklar = await s.locator('script[type="application/ld+json"]').evaluateAll((l) =>
      l.map((e) => {
        try {
          return (JSON.parse(e.textContent ?? '') as { '@type'?: string })['@type'] ?? 'tipsiz';
        } catch {
          return 'bozuk';
        }
      }),
    );
    const yasal = yol === '/gizlilik/' || yol === '/kosullar/';
    if (yasal) expect(bloklar, yol).toEqual([]);
    else if (yol === '/') expect(bloklar).toEqual(['SoftwareApplication', 'WebSite', 'Organization']);
    else expect(bloklar.length, yol).toBeGreaterThan(1);
    expect(bloklar.filter((t) => t === 'bozuk' || t === 'tipsiz'), yol).toEqual([]);
  }
  await s.context().close();
});

siteTesti('icons, pictures and fonts of the site load', async () => {
  const s = await ac('/indir/');
  const simgeler = await s.locator('link[rel~="icon"], link[rel="apple-touch-icon"]').evaluateAll((l) => l.map((e) => e.getAttribute('href')));
  expect(simgeler).toEqual(['/vlm-logo.svg', '/favicon.ico', '/favicon-96.png', '/favicon-192.png', '/apple-touch-icon.png']);
  const boyutlar = await s.evaluate(async (yollar) => {
    const out: Record<string, string> = {};
    for (const y of yollar) {
      const r = new Image();
      r.src = y;
      await r.decode().catch(() => undefined);
      out[y] = `${r.naturalWidth}x${r.naturalHeight}`;
    }
    return out;
  }, ['/favicon.ico', '/favicon-48.png', '/favicon-96.png', '/favicon-192.png', '/apple-touch-icon.png', '/logo-512.png', '/quvana_logo.png', '/game/tiny-town.png', '/connect/arayuz.webp', '/connect/seritler.webp', '/connect/sanal.webp', '/connect/akis.webp', '/connect/cikislar.webp', '/connect/kayit.webp']);
  expect(boyutlar).toEqual({
    '/favicon.ico': '48x48', '/favicon-48.png': '48x48', '/favicon-96.png': '96x96', '/favicon-192.png': '192x192', '/apple-touch-icon.png': '180x180',
    '/logo-512.png': '512x512', '/quvana_logo.png': '1024x1024', '/game/tiny-town.png': '192x176', '/connect/arayuz.webp': '1727x936',
    '/connect/seritler.webp': '381x708', '/connect/sanal.webp': '392x736', '/connect/akis.webp': '529x500', '/connect/cikislar.webp': '529x268', '/connect/kayit.webp': '1282x152',
  });
  const yazilar = await s.evaluate(async () => {
    const stil = document.createElement('link');
    stil.rel = 'stylesheet';
    stil.href = '/fonts/pixelify-sans/pixelify-sans.css';
    document.head.append(stil);
    await new Promise((r) => (stil.onload = r));
    const onest = new FontFace('Onest', 'url(/fonts/onest/onest-latin.woff2)');
    const onestExt = new FontFace('Onest', 'url(/fonts/onest/onest-latin-ext.woff2)');
    await Promise.all([onest.load(), onestExt.load()]);
    const piksel = await document.fonts.load('600 16px "Pixelify Sans"', 'ŞĞİ çalış');
    return { onest: onest.status, piksel: piksel.length };
  });
  expect(yazilar).toEqual({ onest: 'loaded', piksel: 2 });
  await s.context().close();
});

describe('sounds', () => {
  const SESLER: [string, string | null][] = [
    ['ring.wav', null], ['ring.mp3', 'mp3 48000 2 192000'], ['message.mp3', 'mp3 48000 2'],
    ['voicechanneljoin.wav', null], ['voicechannelleave.wav', null],
    ['voicechanneljoin.mp3', 'mp3 48000 2'], ['voicechannelleave.mp3', 'mp3 48000 2'],
    ['sahne-acilis.opus', 'opus 48000 2'], ['sahne-acilis.m4a', 'aac 48000 2'],
  ];

  test.each(SESLER)('%s has its format and rate', (ad, beklenen) => {
    const b = execFileSync('ffprobe', ['-v', 'error', '-show_entries', 'stream=codec_name,sample_rate,channels,bit_rate', '-of', 'csv=p=0', join(kok ?? DIST, 'sfx', ad)])
      .toString().trim().split(',');
    const [kodek, oran, kanal, bit] = b;
    if (ad.endsWith('.wav')) expect(kodek).toMatch(/^pcm_/);
    else expect([kodek, oran, kanal, ...(beklenen!.split(' ').length > 3 ? [bit] : [])].join(' ')).toBe(beklenen);
    if (ad.endsWith('.opus')) expect(execFileSync('ffprobe', ['-v', 'error', '-show_entries', 'format=format_name', '-of', 'csv=p=0', join(kok ?? DIST, 'sfx', ad)]).toString().trim()).toBe('ogg');
  });

  siteTesti('each sound decodes in Chromium', async () => {
    const s = await ac('/indir/');
    const sureler = await s.evaluate(async (adlar) => {
      const out: Record<string, number> = {};
      for (const ad of adlar) {
        const veri = await (await fetch(`/sfx/${ad}`)).arrayBuffer();
        const c = new OfflineAudioContext(2, 48000, 48000);
        out[ad] = await c.decodeAudioData(veri).then((b) => Math.round(b.duration * 10) / 10, () => -1);
      }
      return out;
    }, SESLER.map(([ad]) => ad));
    for (const [ad, sure] of Object.entries(sureler)) expect(sure, ad).toBeGreaterThan(0.1);
    await s.context().close();
  });
});
