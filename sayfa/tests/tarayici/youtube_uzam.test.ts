// The video-frame audio script as the shell assembles it, injected into every
// frame: a local page stands in for the video site's player, another for the
// app's page. Only the player embedded by the app's own origin is touched.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import type { Browser, Frame, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { statikSunucu, tarayiciAc } from './rig';

const BETIK_PROGRAMI = join(
  process.env.QUVANA_BUILD ?? resolve(__dirname, '../../../build/test'),
  'src/youtube_uzam_betigi',
);
const KOK = resolve(__dirname, 'uzam_sayfa');
// With the page's pitch shifter in the build, transposing works; without it the frame says so.
const KAYDIRICI_VAR = existsSync(resolve(__dirname, '../../src/ses/transpoze.js'));

type Kayit = { baglam: number; hedefler: [number, number][]; mesaj: number };

describe.skipIf(!existsSync(BETIK_PROGRAMI))('video-frame audio script', () => {
  let tarayici: Browser;
  let uygulama: Awaited<ReturnType<typeof statikSunucu>>;
  let video: Awaited<ReturnType<typeof statikSunucu>>;
  let betik: string;
  let videoAdresi: string; // the video site: host "localhost"
  let baskaAdres: string; // the same files on a host that is not the video site

  beforeAll(async () => {
    uygulama = await statikSunucu(KOK);
    video = await statikSunucu(KOK);
    const port = (a: string) => new URL(a).port;
    videoAdresi = `http://localhost:${port(video.adres)}`;
    baskaAdres = video.adres;
    betik = execFileSync(BETIK_PROGRAMI, [JSON.stringify([uygulama.adres]), JSON.stringify(['localhost'])], {
      encoding: 'utf8',
    });
    tarayici = await tarayiciAc([
      '--autoplay-policy=no-user-gesture-required',
      '--host-resolver-rules=MAP localhost 127.0.0.1',
    ]);
  });
  afterAll(async () => {
    await tarayici?.close();
    await uygulama?.kapat();
    await video?.kapat();
  });

  async function sayfaAc(adres: string): Promise<Page> {
    const baglam = await tarayici.newContext();
    await baglam.addInitScript(betik); // every frame, like the shell's user script
    const sayfa = await baglam.newPage();
    await sayfa.goto(adres);
    return sayfa;
  }

  async function cerceve(sayfa: Page, adres: string): Promise<Frame> {
    await sayfa.evaluate((a) => (window as unknown as { cerceve(a: string): Promise<void> }).cerceve(a), adres);
    const f = sayfa.frames().find((c) => c.url() === adres);
    if (!f) throw new Error(`no frame ${adres}`);
    return f;
  }

  const kayit = (f: Frame) => f.evaluate(() => (window as unknown as { kayit: Kayit }).kayit);

  // Sends from the embedding page and waits until the frame's own listener saw it.
  async function gonder(sayfa: Page, f: Frame, mesaj: unknown) {
    const once = (await kayit(f)).mesaj;
    const sira = sayfa.mainFrame().childFrames().indexOf(f);
    await sayfa.evaluate(([i, m]) => window.frames[i as number].postMessage(m, '*'), [sira, mesaj] as const);
    await f.waitForFunction((n) => (window as unknown as { kayit: Kayit }).kayit.mesaj > n, once);
  }

  const gelen = (sayfa: Page) =>
    sayfa.evaluate(() => (window as unknown as { gelen: { koken: string; veri: unknown }[] }).gelen);

  async function mesajBekle(sayfa: Page, adet: number) {
    await sayfa.waitForFunction((n) => (window as unknown as { gelen: unknown[] }).gelen.length >= n, adet);
    return gelen(sayfa);
  }

  it('builds the chain in the player the app embeds, reports "hazir" and steers level, balance and brightness', async () => {
    const sayfa = await sayfaAc(`${uygulama.adres}/index.html`);
    const f = await cerceve(sayfa, `${videoAdresi}/video.html`);

    // A first transpose of 0 does not take the sound into a chain.
    await gonder(sayfa, f, { quvanaUzam: 'transpoze', yarim: 0 });
    expect((await kayit(f)).baglam).toBe(0);

    await gonder(sayfa, f, { quvanaUzam: 'ayar', kazanc: 2, denge: -3, parlak: 0 });
    expect(await mesajBekle(sayfa, 1)).toEqual([{ koken: videoAdresi, veri: '{"quvanaUzam":"hazir"}' }]);
    const k = await kayit(f);
    expect(k.baglam).toBe(1);
    expect(k.hedefler).toEqual([
      [1, 0.08],
      [-1, 0.08],
      [90, 0.08],
    ]);

    // JSON text works too; brightness 1 opens the filter to half the sample rate.
    await gonder(sayfa, f, JSON.stringify({ quvanaUzam: 'ayar', kazanc: 0.5, denge: 'sol', parlak: 1 }));
    const yari = await f.evaluate(() => (window as unknown as { sonBaglam: AudioContext }).sonBaglam.sampleRate / 2);
    expect((await kayit(f)).hedefler.slice(3)).toEqual([
      [0.5, 0.08],
      [0, 0.08],
      [yari, 0.08],
    ]);

    // An advertisement swaps the element and back: the old chain is reused.
    await f.evaluate(() => {
      const eski = document.querySelector('video')!;
      (window as unknown as { eski: HTMLVideoElement }).eski = eski;
      eski.replaceWith(document.createElement('video'));
    });
    await gonder(sayfa, f, { quvanaUzam: 'ayar', kazanc: 1, denge: 0, parlak: 1 });
    await mesajBekle(sayfa, 2);
    await f.evaluate(() => {
      document.querySelector('video')!.replaceWith((window as unknown as { eski: HTMLVideoElement }).eski);
    });
    await gonder(sayfa, f, { quvanaUzam: 'ayar', kazanc: 1, denge: 0, parlak: 1 });
    await gonder(sayfa, f, { quvanaUzam: 'baska', x: 1 });
    expect((await gelen(sayfa)).map((m) => m.veri)).toEqual(['{"quvanaUzam":"hazir"}', '{"quvanaUzam":"hazir"}']);
    expect((await kayit(f)).baglam).toBe(1);

    // Transposing adds the processor, or says the shifter is missing.
    await gonder(sayfa, f, { quvanaUzam: 'transpoze', yarim: 3 });
    if (KAYDIRICI_VAR) {
      expect((await gelen(sayfa)).length).toBe(2);
    } else {
      const m = await mesajBekle(sayfa, 3);
      expect(m[2]).toEqual({ koken: videoAdresi, veri: '{"quvanaUzam":"hata","neden":"transpoze NotSupportedError"}' });
    }
    await sayfa.context().close();
  });

  it('leaves every other frame alone', async () => {
    // A page on another host than the video site's, embedded by the app.
    const sayfa = await sayfaAc(`${uygulama.adres}/index.html`);
    const baska = await cerceve(sayfa, `${baskaAdres}/video.html`);
    await gonder(sayfa, baska, { quvanaUzam: 'ayar', kazanc: 1 });
    // The player embedded by the app, but steered by a sibling of another origin.
    const f = await cerceve(sayfa, `${videoAdresi}/video.html`);
    const once = (await kayit(f)).mesaj;
    await baska.evaluate(() => window.parent.frames[1].postMessage({ quvanaUzam: 'ayar', kazanc: 1 }, '*'));
    await f.waitForFunction((n) => (window as unknown as { kayit: Kayit }).kayit.mesaj > n, once);
    expect((await kayit(baska)).baglam).toBe(0);
    expect((await kayit(f)).baglam).toBe(0);

    // The player embedded by a page of another origin.
    const yabanci = await sayfaAc(`${videoAdresi.replace(new URL(videoAdresi).port, new URL(uygulama.adres).port)}/index.html`);
    const gomulu = await cerceve(yabanci, `${videoAdresi}/video.html`);
    await gonder(yabanci, gomulu, { quvanaUzam: 'ayar', kazanc: 1 });
    expect((await kayit(gomulu)).baglam).toBe(0);

    // The player opened directly as the top window.
    const ust = await sayfaAc(`${videoAdresi}/video.html`);
    await ust.evaluate(() => window.postMessage({ quvanaUzam: 'ayar', kazanc: 1 }, '*'));
    await ust.waitForFunction(() => (window as unknown as { kayit: Kayit }).kayit.mesaj > 0);
    expect(await ust.evaluate(() => (window as unknown as { kayit: Kayit }).kayit.baglam)).toBe(0);

    expect(await gelen(sayfa)).toEqual([]);
    expect(await gelen(yabanci)).toEqual([]);
    for (const s of [sayfa, yabanci, ust]) await s.context().close();
  });
});
