// The radio stream player in Chromium against a local live stream made with sox: it plays with
// and without the stream server's cross-origin permission, reconnects after a drop, and the
// stream server never learns which page asked.
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { build } from 'esbuild';
import { execFileSync } from 'node:child_process';
import { createServer, type ServerResponse } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import type { AddressInfo } from 'node:net';
import { statikSunucu, tarayiciAc } from './rig';

const SURE = 90_000;
const OGG_SANIYE = 20;

interface Istek {
  yol: string;
  referer: string | undefined;
}

// An endless Ogg stream: the sox-made tone over and over, a little faster than real time, without
// a length. `kopar(yol, ms)` cuts the open connections and refuses new ones on that path for a
// while, longer than the browser's own retries last.
async function yayinSunucusu(ogg: Buffer) {
  const istekler: Istek[] = [];
  const acik = new Set<ServerResponse>();
  const kapaliBitis = new Map<string, number>();
  const s = createServer((istek, yanit) => {
    const yol = new URL(istek.url ?? '/', 'http://x').pathname;
    istekler.push({ yol, referer: istek.headers.referer });
    const basliklar: Record<string, string> = { 'Content-Type': 'audio/ogg', 'Cache-Control': 'no-store' };
    if (yol.startsWith('/cors/')) basliklar['Access-Control-Allow-Origin'] = '*';
    if (Date.now() < (kapaliBitis.get(yol) ?? 0)) {
      yanit.writeHead(503, basliklar).end();
      return;
    }
    yanit.writeHead(200, basliklar);
    acik.add(yanit);
    let i = 0;
    // a fifth of a second of sound every 80 ms, so that little is buffered when the line drops
    const parca = Math.ceil(ogg.length / OGG_SANIYE / 5);
    const t = setInterval(() => {
      if (i >= ogg.length) i = 0;
      yanit.write(ogg.subarray(i, i + parca));
      i += parca;
    }, 80);
    yanit.on('close', () => {
      clearInterval(t);
      acik.delete(yanit);
    });
  });
  await new Promise<void>((ok) => s.listen(0, '127.0.0.1', ok));
  return {
    adres: `http://127.0.0.1:${(s.address() as AddressInfo).port}`,
    istekler,
    kopar: (yol: string, ms: number) => {
      kapaliBitis.set(yol, Date.now() + ms);
      acik.forEach((y) => y.destroy());
    },
    kapat: () => new Promise<void>((ok) => {
      acik.forEach((y) => y.destroy());
      s.close(() => ok());
    }),
  };
}

let tarayici: Browser;
let web: Awaited<ReturnType<typeof statikSunucu>>;
let yayin: Awaited<ReturnType<typeof yayinSunucusu>>;
let kok: string;
let paket: string;

beforeAll(async () => {
  kok = mkdtempSync(join(tmpdir(), 'quvana-radyo-yayini-'));
  const ogg = join(kok, 'ton.ogg');
  execFileSync('sox', ['-n', '-r', '44100', '-c', '2', ogg, 'synth', String(OGG_SANIYE), 'sine', '440', 'vol', '0.3']);
  writeFileSync(join(kok, 'index.html'), '<!doctype html><title>radyo</title><body></body>');
  const b = await build({
    entryPoints: [resolve(__dirname, '../../src/karaoke/radyo/yayinCalar.ts')],
    bundle: true,
    format: 'iife',
    globalName: 'quvanaRadyo',
    write: false,
    define: { 'import.meta.env': '{}' },
    // karaokePaneli.ts beside KaraokePaneli.tsx: the plain module first
    resolveExtensions: ['.ts', '.tsx', '.js', '.json'],
    logLevel: 'silent',
  });
  paket = b.outputFiles[0].text;
  web = await statikSunucu(kok);
  yayin = await yayinSunucusu(readFileSync(ogg));
  tarayici = await tarayiciAc(['--autoplay-policy=no-user-gesture-required']);
}, SURE);
afterAll(async () => {
  await tarayici?.close();
  await web?.kapat();
  await yayin?.kapat();
  if (kok) rmSync(kok, { recursive: true, force: true });
});

// A page with the player on the link; its callbacks are recorded in `olaylar`.
const gunlukler = new WeakMap<Page, string[]>();
async function calarAc(yol: string, dokun: boolean): Promise<Page> {
  const p = await tarayici.newPage();
  const g: string[] = [];
  gunlukler.set(p, g);
  p.on('console', (m) => g.push(m.text()));
  await p.goto(web.adres + '/');
  await p.addScriptTag({ content: paket });
  // the spatial chain waits for the user's first touch of the page
  if (dokun) await p.mouse.click(5, 5);
  await p.evaluate((adres) => {
    const w = window as any;
    w.olaylar = [];
    const kaydet = (ad: string) => (...a: unknown[]) => w.olaylar.push([ad, ...a]);
    w.calar = new w.quvanaRadyo.YayinCalar(adres, {
      bitti: kaydet('bitti'), sure: kaydet('sure'), hata: kaydet('hata'), uzamsal: kaydet('uzamsal'), konum: () => 0,
    });
    w.calar.calsin(true);
  }, yayin.adres + yol);
  return p;
}

const olaylar = (p: Page) => p.evaluate(() => (window as any).olaylar as unknown[][]);
const zaman = (p: Page) => p.evaluate(() => (window as any).calar.zaman as number);
const ses = (p: Page) =>
  p.evaluate(() => {
    const a = document.querySelector('iframe')!.contentDocument!.querySelector('audio')!;
    return { volume: a.volume, cors: a.crossOrigin, canli: (window as any).calar.canli as boolean };
  });
const istekleri = (yol: string) => yayin.istekler.filter((i) => i.yol === yol);

test('with the stream server\'s permission the sound runs through the spatial chain', async () => {
  const p = await calarAc('/cors/canli', true);
  await expect.poll(() => zaman(p), { timeout: 30_000 }).toBeGreaterThan(1);
  expect(await olaylar(p)).toEqual([['uzamsal', true]]);
  await p.evaluate(() => (window as any).calar.ayarla(0.5, { kazanc: 0.5, denge: -0.4, parlak: 0.3, duz: 1 }));
  // the element stays at full volume; the chain's gain carries the level
  expect(await ses(p)).toEqual({ volume: 1, cors: 'anonymous', canli: true });
  await p.close();
}, SURE);

test('a stream server without cross-origin permission still plays, volume only, and no request names the page', async () => {
  const p = await calarAc('/duz/canli', true);
  await expect.poll(() => zaman(p), { timeout: 30_000 }).toBeGreaterThan(1);
  expect(await olaylar(p)).toEqual([['uzamsal', false]]);
  await p.evaluate(() => (window as any).calar.ayarla(0.5, { kazanc: 0.5, denge: 0, parlak: 1, duz: 1 }));
  expect(await ses(p)).toEqual({ volume: 0.25, cors: null, canli: true });
  await p.close();
  const hepsi = [...istekleri('/cors/canli'), ...istekleri('/duz/canli')];
  expect(hepsi.length).toBeGreaterThan(1);
  expect(hepsi.map((i) => i.referer)).toEqual(hepsi.map(() => undefined));
}, SURE);

test('a dropped stream whose server is away for a while reconnects and plays on', async () => {
  const yol = `/cors/kopan${Date.now()}`;
  const p = await calarAc(yol, false);
  await expect.poll(() => zaman(p), { timeout: 30_000 }).toBeGreaterThan(1);
  yayin.kopar(yol, 4000);
  // the browser's own retries meet the refusal and it stops without an error; the player notices
  await expect.poll(() => gunlukler.get(p)!.some((m) => m.startsWith('>>> [radyo] yayin koptu, yeniden baglaniyor (1):')), { timeout: 40_000 }).toBe(true);
  const t = await zaman(p);
  await expect.poll(() => zaman(p), { timeout: 30_000 }).toBeGreaterThan(t + 1);
  expect((await olaylar(p)).filter(([ad]) => ad === 'hata')).toEqual([]);
  expect(istekleri(yol).every((i) => i.referer === undefined)).toBe(true);
  await p.close();
}, SURE);
