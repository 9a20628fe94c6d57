// Two Chromium pages on a local quvana-sunucu: sign-up, a shared node, a killed page's
// onDisconnect removal, and a write the rules refuse.
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { build } from 'esbuild';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { statikSunucu, tarayiciAc } from './rig';
import { sunucuBaslat, sunucuVar, SUNUCU_PROGRAMI, type TestSunucusu } from './arka_sunucu';

let tarayici: Browser;
let web: Awaited<ReturnType<typeof statikSunucu>>;
let sunucu: TestSunucusu;
let kok: string;
let paket: string;

beforeAll(async () => {
  if (!sunucuVar) return;
  kok = mkdtempSync(join(tmpdir(), 'quvana-arka-sayfa-'));
  writeFileSync(join(kok, 'index.html'), '<!doctype html><title>arka</title>');
  const b = await build({
    entryPoints: [resolve(__dirname, '../../src/arka/index.ts')],
    bundle: true,
    format: 'iife',
    globalName: 'quvanaArka',
    write: false,
    define: { 'import.meta.env': '{}' },
    logLevel: 'silent',
  });
  paket = b.outputFiles[0].text;
  web = await statikSunucu(kok);
  sunucu = await sunucuBaslat([web.adres]);
  tarayici = await tarayiciAc();
});
afterAll(async () => {
  await tarayici?.close();
  await web?.kapat();
  await sunucu?.kapat();
  if (kok) rmSync(kok, { recursive: true, force: true });
});

async function sayfaAc(): Promise<Page> {
  const p = await tarayici.newPage();
  await p.goto(web.adres + '/');
  await p.addScriptTag({ content: paket });
  await p.evaluate((adres) => {
    const q = (window as any).quvanaArka;
    (window as any).a = q.arkaOlustur(q.sunucuTasimasi({ http: adres }), localStorage);
  }, sunucu.adres);
  return p;
}

const kayitOl = (p: Page, email: string) =>
  p.evaluate(async (e) => (await (window as any).a.auth.createUserWithEmailAndPassword(e, 'gizli-sifre-1')).uid as string, email);

test.skipIf(!sunucuVar)(`two pages share a room node through quvana-sunucu (${SUNUCU_PROGRAMI})`, async () => {
  const [p1, p2] = [await sayfaAc(), await sayfaAc()];
  const uid1 = await kayitOl(p1, `bir${Date.now()}@ornek.com`);
  const uid2 = await kayitOl(p2, `iki${Date.now()}@ornek.com`);
  expect(uid1).not.toBe(uid2);

  await p2.evaluate(() => {
    const w = window as any;
    w.goren = [];
    w.a.db.ref('rooms/oda1/voice_peers').on('value', (s: any) => w.goren.push(Object.keys(s.val() ?? {})));
  });
  await p1.evaluate(async (uid) => {
    const r = (window as any).a.db.ref('rooms/oda1/voice_peers/peer_bir');
    await r.set({ id: 'peer_bir', accountId: uid, timestamp: Date.now() });
    await r.onDisconnect().remove();
  }, uid1);
  await p2.waitForFunction(() => (window as any).goren.some((k: string[]) => k.includes('peer_bir')));

  // Killing the page drops its socket; the server removes its record for everybody.
  await p1.close();
  await p2.waitForFunction(() => {
    const g = (window as any).goren as string[][];
    return g.length > 1 && !g[g.length - 1].includes('peer_bir');
  });

  const ret = await p2.evaluate(async (uid) => {
    const a = (window as any).a;
    try {
      await a.db.ref(`users/${uid}/ad`).set('baskasinin');
      return 'yazildi';
    } catch (e: any) {
      return e.code;
    }
  }, uid1);
  expect(ret).toBe('PERMISSION_DENIED');
  await p2.close();
});

test.skipIf(!sunucuVar)('a page uploads a file and reads it back from the file host', async () => {
  const p = await sayfaAc();
  await kayitOl(p, `yukle${Date.now()}@ornek.com`);
  const sonuc = await p.evaluate(async (adres) => {
    const a = (window as any).a;
    const jeton = await a.auth.currentUser.getIdToken();
    const baytlar = new Uint8Array([137, 80, 78, 71, 1, 2, 3]);
    const y = await fetch(`${adres}/upload`, {
      method: 'POST',
      headers: { 'Content-Type': 'image/png', 'X-File-Type': 'image/png', Authorization: `Bearer ${jeton}` },
      body: baytlar,
    });
    const { url } = await y.json();
    const geri = await fetch(url);
    return { durum: y.status, url, tur: geri.headers.get('content-type'), icerik: [...new Uint8Array(await geri.arrayBuffer())] };
  }, sunucu.adres);
  expect(sonuc.durum).toBe(200);
  expect(sonuc.url).toMatch(/\/dosya\/uploads\/[0-9a-f]{32}\.png$/);
  expect(sonuc.tur).toBe('image/png');
  expect(sonuc.icerik).toEqual([137, 80, 78, 71, 1, 2, 3]);
  await p.close();
});
