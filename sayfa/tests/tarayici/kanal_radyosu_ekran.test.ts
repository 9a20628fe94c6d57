// The channel radio in the jam room, in Chromium against a real quvana-sunucu: the owner plays
// an outside-looking audio link (a local WAV behind a host rule), the member hears the same item
// in step, follows the owner's pause, and sees none of the moderator tabs.
import { afterAll, expect } from 'vitest';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { AddressInfo } from 'node:net';
import type { Page } from 'playwright-core';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { JAM_KABUK, jamOdasiAc } from './jam_odasi';
import { tonDosyasi } from './ses_kosumu';

const SURE = 240_000;
const LINK = 'http://radyo.example.com/muzik/Gece_Parcasi.wav';

// A file server with byte ranges, so the player can seek, open to every origin.
async function wavSunucusu() {
  const wav = readFileSync(tonDosyasi(join(mkdtempSync(join(tmpdir(), 'quvana-radyo-')), 'parca.wav'), 330, 0.3, 90, 8000));
  const s = createServer((istek, yanit) => {
    const ortak = { 'Access-Control-Allow-Origin': '*', 'Accept-Ranges': 'bytes', 'Content-Type': 'audio/wav' };
    const aralik = /bytes=(\d*)-(\d*)/.exec(istek.headers.range ?? '');
    if (!aralik) {
      yanit.writeHead(200, { ...ortak, 'Content-Length': wav.length }).end(wav);
      return;
    }
    const bas = aralik[1] ? Number(aralik[1]) : 0;
    const son = aralik[2] ? Math.min(Number(aralik[2]), wav.length - 1) : wav.length - 1;
    yanit.writeHead(206, { ...ortak, 'Content-Range': `bytes ${bas}-${son}/${wav.length}`, 'Content-Length': son - bas + 1 }).end(wav.subarray(bas, son + 1));
  });
  await new Promise<void>((ok) => s.listen(0, '127.0.0.1', ok));
  return { port: (s.address() as AddressInfo).port, kapat: () => new Promise<void>((ok) => s.close(() => ok())) };
}

let sunucu: Awaited<ReturnType<typeof wavSunucusu>> | undefined;
// the outside name reaches the local file server, started first
const rig = ekranSuitesi(async () => {
  sunucu = await wavSunucusu();
  return {
    mikrofonTonu: 440,
    tarayiciArgumanlari: ['--autoplay-policy=no-user-gesture-required'],
    adYonleri: [`MAP radyo.example.com 127.0.0.1:${sunucu.port}`],
  };
}, SURE);
afterAll(async () => sunucu?.kapat());

// The radio's audio element sits in a hidden frame of its own.
const oynatici = (s: Page) =>
  s.evaluate(() => {
    for (const f of Array.from(document.querySelectorAll('iframe'))) {
      const a = f.contentDocument?.querySelector('audio');
      if (a) return { zaman: a.currentTime, durdu: a.paused, adres: a.currentSrc };
    }
    return null;
  });

rigTesti(
  'the owner plays a link in the channel radio; the member hears it in step and follows the pause',
  async () => {
    const topluluk = `rd${Date.now().toString(36)}`;
    const kanal = `${topluluk}-oda`;
    const { A, sayfalar } = await jamOdasiAc(rig, {
      emailler: ['radyo-a@quvana.test', 'radyo-b@quvana.test'],
      topluluk: { id: topluluk, name: 'Radyo Grubu', shortName: 'RAD' },
      kanal: { id: kanal, name: 'Dinleti' },
      ekran: { kabuk: JAM_KABUK, genislik: 1360, yukseklik: 860 },
      hazir: '[data-radyo-dugmesi]',
    });
    const [sa, sb] = sayfalar;
    const panel = (s: Page) => s.locator('[data-kanal-radyosu="acik"]');

    // the owner opens the idle radio and plays the link
    await sa.locator('[data-radyo-dugmesi]').click();
    await panel(sa).getByText('Radyo Boşta').waitFor();
    await panel(sa).locator('[data-radyo-sekme="link"]').click();
    await panel(sa).getByLabel('YouTube, Radyo ya da MP3 Linki').fill(LINK);
    await panel(sa).getByText('Ses bağlantısı algılandı').waitFor();
    await panel(sa).getByRole('button', { name: 'Çalmaya Başla' }).click();
    await panel(sa).locator('[data-radyo-baslik]').getByText('Gece Parcasi').waitFor({ timeout: 30_000 });
    await panel(sa).locator('[data-radyo-yayinda]').waitFor();
    // the player's length is stored once it is known
    const kayit = async () => {
      const l = (await A.a.belgeler.doc(`communities/${topluluk}`).get()).data()?.channels as Record<string, Record<string, unknown>>[];
      return l[0].mediaPlayer;
    };
    await expect.poll(async () => (await kayit())?.duration, { timeout: 30_000 }).toBe(90);
    expect(await kayit()).toMatchObject({ platform: 'ses', trackId: LINK, trackTitle: 'Gece Parcasi', isPlaying: true });

    // the member's toggle shows the mark; the panel the same item, without moderator tabs
    await sb.locator('[data-radyo-dugme-yayinda]').waitFor({ timeout: 30_000 });
    expect(await sb.locator('[data-radyo-dugmesi]').getAttribute('title')).toBe('Kanalda müzik çalıyor');
    await sb.locator('[data-radyo-dugmesi]').click();
    await panel(sb).locator('[data-radyo-baslik]').getByText('Gece Parcasi').waitFor();
    await panel(sb).locator('[data-radyo-yayinda]').waitFor();
    expect(await panel(sb).locator('[data-radyo-sekme]').allInnerTexts()).toEqual(['Çalıyor']);
    expect(await panel(sb).getByRole('button', { name: 'Duraklat' }).count()).toBe(0);

    // both elements play the link, within two seconds of each other
    await expect.poll(async () => (await oynatici(sb))?.zaman ?? 0, { timeout: 30_000 }).toBeGreaterThan(3);
    // a player held up by a busy machine is brought back by the drift check
    const fark = async () => {
      const [pa, pb] = await Promise.all([oynatici(sa), oynatici(sb)]);
      expect([pa!.adres, pb!.adres, pa!.durdu || pb!.durdu]).toEqual([LINK, LINK, false]);
      return Math.abs(pa!.zaman - pb!.zaman);
    };
    await expect.poll(fark, { timeout: 30_000 }).toBeLessThanOrEqual(2);
    await ekranGoruntusu(sb, 'kanal-radyosu-dinleyici');

    // the owner pauses: the member's player stops too, where the owner's did
    await panel(sa).getByRole('button', { name: 'Duraklat' }).click();
    await panel(sa).getByRole('button', { name: 'Oynat' }).waitFor();
    await expect.poll(async () => (await oynatici(sb))?.durdu, { timeout: 30_000 }).toBe(true);
    const durgun = await kayit();
    expect(durgun).toMatchObject({ isPlaying: false });
    await expect.poll(async () => Math.abs((await oynatici(sb))!.zaman - (durgun!.lastPosition as number)), { timeout: 30_000 }).toBeLessThanOrEqual(2);
    await ekranGoruntusu(sa, 'kanal-radyosu-yonetici');

    // the video-site search has no service here: the failure is told
    await panel(sa).locator('[data-radyo-sekme="ara"]').click();
    await panel(sa).getByPlaceholder('Müzik veya sanatçı ara...').fill('gece');
    await panel(sa).getByRole('button', { name: 'Ara', exact: true }).click();
    await sa.getByText('Arama servisine ulaşılamadı.').first().waitFor({ timeout: 30_000 });

    // "Durdur" clears the radio for everybody
    await panel(sa).locator('[data-radyo-sekme="calan"]').click();
    await panel(sa).getByRole('button', { name: 'Durdur' }).click();
    await panel(sb).getByText('Şu anda herhangi bir müzik çalınmıyor.').waitFor({ timeout: 30_000 });
    await expect.poll(() => sb.locator('[data-radyo-dugme-yayinda]').count()).toBe(0);
  },
  SURE,
);
