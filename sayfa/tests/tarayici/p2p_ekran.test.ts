// File sharing in Chromium against a real quvana-sunucu: two members open "Dosya Paylaşımı"
// from the main screen; a 20 MB file goes over the data channel and arrives with the same
// hash: straight through; after the receiver's channel drops at 40 % (the sender offers
// again, the receiver asks from its offset, nothing is sent twice); and after the receiver
// leaves at 40 % and comes back with the same code. The code
// reaches the friend as a direct message; a third member's claim of a taken room is refused.
import { createHash, randomBytes } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, expect } from 'vitest';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 400_000;
const BOYUT = 20 * 1024 * 1024;
const klasor = mkdtempSync(join(tmpdir(), 'quvana-p2p-'));

// Without a media permission Chromium hides host addresses behind mDNS names, which the
// sealed test network cannot resolve: the fake microphone grants one, as in the room suites.
const rig = ekranSuitesi({ mikrofonTonu: 440, tarayiciArgumanlari: ['--disable-features=WebRtcHideLocalIpsWithMdns'] }, SURE);
afterAll(async () => {
  rmSync(klasor, { recursive: true, force: true });
});

const KABUK = { 'plugin:window|is_maximized': false, baslatici_gorunumu_yaz: null };

// Counts what the page's data channels send and receive; with a limit, the receiving side
// closes its channel once it holds that many bytes of a run (once per page), or with
// "vazgec" the user leaves the transfer at that point.
async function kanalIzle(s: Page, kesmeSiniri = 0, nasil: 'kapat' | 'vazgec' = 'kapat') {
  await s.evaluate(([sinir, yol]) => {
    const w = window as unknown as { __gonderilen: number; __metinler: string[]; __kesildi: boolean; __sinir: number; __yol: string; __izleniyor?: boolean };
    w.__gonderilen = 0;
    w.__metinler = [];
    w.__kesildi = false;
    w.__sinir = sinir;
    w.__yol = yol;
    if (w.__izleniyor) return;
    w.__izleniyor = true;
    const gonder = RTCDataChannel.prototype.send;
    RTCDataChannel.prototype.send = function (this: RTCDataChannel, v: never) {
      if (typeof v === 'string') w.__metinler.push(v);
      else w.__gonderilen += (v as ArrayBufferView).byteLength;
      return gonder.call(this, v);
    };
    const uzak = RTCPeerConnection.prototype.setRemoteDescription;
    RTCPeerConnection.prototype.setRemoteDescription = function (this: RTCPeerConnection, ...a: never[]) {
      this.addEventListener('datachannel', (e) => {
        let n = 0;
        e.channel.addEventListener('message', (m) => {
          if (!(m.data instanceof ArrayBuffer)) return;
          n += m.data.byteLength;
          if (w.__sinir && !w.__kesildi && n >= w.__sinir) {
            w.__kesildi = true;
            if (w.__yol === 'kapat') e.channel.close();
            else [...document.querySelectorAll('button')].find((b) => b.textContent === 'Vazgeç')?.click();
          }
        });
      });
      return (uzak as (...x: never[]) => Promise<void>).apply(this, a);
    };
  }, [kesmeSiniri, nasil] as const);
}

async function paylasimAc(s: Page) {
  await s.getByRole('navigation', { name: 'Topluluklar' }).getByRole('button', { name: 'Arkadaşlar' }).click();
  await s.getByRole('button', { name: 'Dosya Paylaşımı' }).click();
  await s.getByText('Dosya Aktarımı Başlatın').waitFor();
}

async function odaKur(s: Page, ad: string, veri: Buffer): Promise<string> {
  await s.getByRole('button', { name: 'Dosya Gönder' }).click();
  // from a file on disk: the browser reads it where it is
  const yol = join(klasor, ad);
  writeFileSync(yol, veri);
  await s.locator('[data-p2p-dosya]').setInputFiles(yol);
  await s.getByText('20 MB').waitFor();
  await s.getByRole('button', { name: 'Oda Kur ve Kodu Al' }).click();
  await s.getByText(/Bağlantı bekleniyor\.\.\. Kodunuz: /).waitFor({ timeout: 30_000 });
  return s.locator('[data-p2p-kod]').innerText();
}

async function indir(s: Page, kod: string): Promise<Buffer> {
  const indirme = s.waitForEvent('download', { timeout: 180_000 });
  await s.locator('[data-p2p-kod-alani]').fill(kod.toUpperCase().replaceAll('-', ' '));
  expect(await s.locator('[data-p2p-kod-alani]').inputValue()).toBe(kod);
  await s.getByRole('button', { name: 'Bağlan ve İndir' }).click();
  const d = await indirme;
  return readFileSync((await d.path())!);
}

const ozet = (b: Buffer) => createHash('sha256').update(b).digest('hex');

rigTesti(
  'a 20 MB file goes from one member to another intact, also when the channel drops or the receiver leaves on the way',
  async () => {
    const A = await hesapAc(rig, 'p2p-a@quvana.test', { username: 'ayse', fullName: 'Ayşe Yılmaz' });
    const B = await hesapAc(rig, 'p2p-b@quvana.test', { username: 'bora', fullName: 'Bora Demir' });
    await hesapAc(rig, 'p2p-c@quvana.test', { username: 'cem', fullName: 'Cem Kaya' });
    await A.a.belgeler.doc(`users/${A.uid}/friends/${B.uid}`).set({ since: 1 });
    await B.a.belgeler.doc(`users/${B.uid}/friends/${A.uid}`).set({ since: 1 });

    const sa = await anaEkranOlarak(rig, 'p2p-a@quvana.test', { kabuk: KABUK });
    const sb = await anaEkranOlarak(rig, 'p2p-b@quvana.test', { kabuk: KABUK });
    const sc = await anaEkranOlarak(rig, 'p2p-c@quvana.test', { kabuk: KABUK });
    for (const s of [sa, sb, sc]) await paylasimAc(s);
    await ekranGoruntusu(sa, 'p2p-menu');

    // 1. straight through; the code reaches B as a direct message
    const birinci = randomBytes(BOYUT);
    await kanalIzle(sa);
    const kod1 = await odaKur(sa, 'prova.wav', birinci);
    expect(kod1).toMatch(/^[a-hjkmnp-z2-9]{4}-[a-hjkmnp-z2-9]{4}-[a-hjkmnp-z2-9]{4}$/);
    await sa.getByRole('button', { name: 'Davet Et' }).click();
    // the invite list's toggle, not the direct-message row a retried run left
    await sa.locator('button[aria-pressed]', { hasText: 'Bora Demir' }).click();
    await sa.getByRole('button', { name: 'Daveti gönder (1)' }).click();
    await sa.getByText('Davet gönderildi.').waitFor();
    const mesajlar = Object.values((await B.a.db.ref(`dms/${[A.uid, B.uid].sort().join('_')}/messages`).get()).val() ?? {}) as { content: string }[];
    expect(mesajlar.map((m) => m.content).filter((m) => m.includes(kod1))).toEqual([`Sana "prova.wav" dosyasını göndermek istiyorum. P2P bağlantı kodu: ${kod1}`]);
    await ekranGoruntusu(sa, 'p2p-gonderen');

    await sb.getByRole('button', { name: 'Dosya Al' }).click();
    const alinan1 = await indir(sb, kod1);
    expect(alinan1.length).toBe(BOYUT);
    expect(ozet(alinan1)).toBe(ozet(birinci));
    await sb.getByText('Dosya Alındı!').waitFor();
    await sa.getByText('Dosya başarıyla karşı tarafa gönderildi!').waitFor({ timeout: 30_000 });
    await ekranGoruntusu(sb, 'p2p-alindi');

    // a third member cannot take the room B has claimed
    await sc.getByRole('button', { name: 'Dosya Al' }).click();
    await sc.locator('[data-p2p-kod-alani]').fill(kod1);
    await sc.getByRole('button', { name: 'Bağlan ve İndir' }).click();
    await sc.getByText('Bu kodla başka biri bağlandı ya da gönderen oturumu kapattı. Gönderenden yeni kod iste.').waitFor({ timeout: 30_000 });

    // 2. the receiver's channel drops at 40 %: the sender offers again, the receiver resumes
    await sa.getByRole('button', { name: 'Vazgeç' }).click();
    await sb.getByRole('button', { name: 'Yeni Transfer Başlat' }).click();
    const ikinci = randomBytes(BOYUT);
    await kanalIzle(sa);
    await kanalIzle(sb, 0.4 * BOYUT);
    const kod2 = await odaKur(sa, 'ikinci.wav', ikinci);
    await sb.getByRole('button', { name: 'Dosya Al' }).click();
    const alinan2 = await indir(sb, kod2);
    expect(ozet(alinan2)).toBe(ozet(ikinci));
    const baslangiclar = (await sb.evaluate(() => (window as unknown as { __metinler: string[] }).__metinler))
      .map((m) => JSON.parse(m) as { type: string; offset?: number })
      .filter((m) => m.type === 'start')
      .map((m) => m.offset!);
    expect(baslangiclar).toHaveLength(2);
    expect(baslangiclar[0]).toBe(0);
    expect(baslangiclar[1]).toBeGreaterThanOrEqual(0.3 * BOYUT);
    // the sender sent the file once and the little that was on the way when it dropped
    const gonderilen = await sa.evaluate(() => (window as unknown as { __gonderilen: number }).__gonderilen);
    expect(gonderilen).toBeLessThan(BOYUT + 0.1 * BOYUT);
    await sa.getByText('Dosya başarıyla karşı tarafa gönderildi!').waitFor({ timeout: 30_000 });
    // 3. the receiver leaves at 40 % and comes back with the same code
    await sb.getByRole('button', { name: 'Yeni Transfer Başlat' }).click();
    await sa.getByRole('button', { name: 'Vazgeç' }).click();
    await expect.poll(async () => (await A.a.db.ref(`p2p_signaling/${kod2.replaceAll('-', '')}`).get()).exists(), { timeout: 30_000 }).toBe(false);
    const ucuncu = randomBytes(BOYUT);
    await kanalIzle(sa);
    await kanalIzle(sb, 0.4 * BOYUT, 'vazgec');
    const kod3 = await odaKur(sa, 'ucuncu.wav', ucuncu);
    await sb.getByRole('button', { name: 'Dosya Al' }).click();
    await sb.locator('[data-p2p-kod-alani]').fill(kod3);
    await sb.getByRole('button', { name: 'Bağlan ve İndir' }).click();
    await sb.getByText('Dosya Aktarımı Başlatın').waitFor({ timeout: 120_000 });
    await sa.getByText('Bağlantı kesildi. Karşı taraf aynı kodla dönerse kaldığı yerden devam eder.').waitFor({ timeout: 30_000 });
    await sb.getByRole('button', { name: 'Dosya Al' }).click();
    const alinan3 = await indir(sb, kod3);
    expect(ozet(alinan3)).toBe(ozet(ucuncu));
    const ucuncuBaslangiclar = (await sb.evaluate(() => (window as unknown as { __metinler: string[] }).__metinler))
      .map((m) => JSON.parse(m) as { type: string; offset?: number })
      .filter((m) => m.type === 'start')
      .map((m) => m.offset!);
    expect(ucuncuBaslangiclar[0]).toBe(0);
    expect(ucuncuBaslangiclar.at(-1)).toBeGreaterThanOrEqual(0.3 * BOYUT);
    expect(await sa.evaluate(() => (window as unknown as { __gonderilen: number }).__gonderilen)).toBeLessThan(BOYUT + 0.1 * BOYUT);
    await sa.getByText('Dosya başarıyla karşı tarafa gönderildi!').waitFor({ timeout: 30_000 });
  },
  SURE,
);
