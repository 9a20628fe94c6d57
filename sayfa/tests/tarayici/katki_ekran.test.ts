// The contribution book in Chromium against a real quvana-sunucu with two people of a project:
// the owner adds an audio version, a member comments on it at the player's time (bar and beat
// when the page found a tempo), the owner sees it live, seeks to it and deletes it; the time-lapse plays the version's slice and stops.
import { expect } from 'vitest';
import { join, resolve } from 'node:path';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { tonDosyasi } from './ses_kosumu';
import { projeToplulugu } from '../../src/topluluk/projeler';
import { konumEtiketi, yorumYeri, type Surum, type Yorum } from '../../src/topluluk/katki';
import { sureMetni } from '../../src/ses/eskiz';
import type { Page } from 'playwright-core';

const SURE = 300_000;

// the rules of this checkout, whichever build the server comes from
const rig = ekranSuitesi({ sunucuSecenekleri: [`--kurallar=${resolve(__dirname, '../../../quvana-sunucu/kurallar.json')}`] }, SURE);

const defteriAc = async (s: Page, cid: string) => {
  await s.locator(`[data-topluluk="${cid}"]`).click({ button: 'right', timeout: 60_000 });
  await s.getByRole('menuitem', { name: 'Katkı Defteri' }).click();
  return s.locator('[data-katki-defteri]');
};

rigTesti(
  'a version commented by a member, the comment seen, sought and deleted by the owner; the time-lapse',
  async () => {
    const A = await hesapAc(rig, 'katki-a@quvana.test', { username: 'ayse', fullName: 'Ayşe Yılmaz' });
    const B = await hesapAc(rig, 'katki-b@quvana.test', { username: 'bora', fullName: 'Bora Demir' });
    const ek = Date.now().toString(36); // a retry works in its own project
    const cid = `proje-kt${ek}`;
    await A.a.belgeler.doc(`communities/${cid}`).set({ ...projeToplulugu(`kt${ek}`, `Demo ${ek}`, 'd', 'Jazz', A.uid), members: [A.uid, B.uid], memberCount: 2 });
    const wav = tonDosyasi(join(mkdtempSync(join(tmpdir(), 'katki-')), 'temel.wav'), 440, 0.3, 3);

    const sa = await anaEkranOlarak(rig, 'katki-a@quvana.test', { genislik: 1280, yukseklik: 900 });
    const da = await defteriAc(sa, cid);
    await da.getByLabel('Ses dosyası').setInputFiles(wav);
    await expect.poll(() => da.getByPlaceholder('Bu sürümde ne değişti?').inputValue()).toBe('temel');
    await da.getByRole('button', { name: 'Deftere ekle' }).click();
    await sa.getByText('1. sürüm deftere yazıldı.').first().waitFor({ timeout: 60_000 });
    await da.locator('[data-surum="1"]').waitFor({ timeout: 30_000 });
    // the page's own analysis decides whether the comment goes to bar and beat or to seconds
    const surum = (await A.a.belgeler.collection(`communities/${cid}/katki`).get()).docs.map((d) => ({ id: d.id, ...d.data() }))[0] as Surum;
    await da.locator('[data-surum="1"]').getByText(surum.bpm ? `${surum.bpm} BPM` : 'tempo çıkarılamadı').waitFor({ timeout: 30_000 });

    // the member comments where the player stopped
    const sb = await anaEkranOlarak(rig, 'katki-b@quvana.test', { genislik: 1280, yukseklik: 900 });
    const db = await defteriAc(sb, cid);
    const vb = db.locator('[data-surum="1"]');
    await vb.getByRole('button', { name: 'Yorumlar' }).click({ timeout: 30_000 });
    await vb.getByText('Bu sürüme henüz yorum yok.').waitFor();
    await vb.getByRole('button', { name: 'Oynat' }).click();
    await expect.poll(async () => Number(await vb.getByLabel('Konum').inputValue()), { timeout: 30_000 }).toBeGreaterThan(1);
    await vb.getByRole('button', { name: 'Duraklat' }).click();
    const yardim = vb.getByText(/ — bu (yorum ölçüye|sürümün temposu)/);
    await expect.poll(async () => (await yardim.innerText()).startsWith(surum.bpm ? '1. ölçü, 1. vuruş' : '0:00')).toBe(false);
    const yer = (await yardim.innerText()).split(' — ')[0];
    await vb.getByPlaceholder('Yorum yaz').fill('Burada gitar girsin');
    await vb.getByPlaceholder('Yorum yaz').press('Enter');
    await vb.locator('[data-yorum]').getByText('Burada gitar girsin').waitFor({ timeout: 30_000 });
    const [kayit] = (await B.a.belgeler.collection(`communities/${cid}/yorum`).get()).docs.map((d) => d.data() as unknown as Yorum);
    expect(kayit).toMatchObject({ metin: 'Burada gitar girsin', yazanId: B.uid, surumId: surum.id });
    expect(surum.bpm ? konumEtiketi(kayit as { olcu: number; vurus: number }) : sureMetni(kayit.saniye!)).toBe(yer);
    await ekranGoruntusu(sb, 'katki-yorumlar');

    // the owner sees it live, seeks the player to it and deletes it
    const va = da.locator('[data-surum="1"]');
    await va.getByRole('button', { name: 'Yorumlar' }).click();
    const yorum = va.locator('[data-yorum]');
    await yorum.getByText('Burada gitar girsin').waitFor({ timeout: 30_000 });
    // its place is a button that seeks the player there
    const yeri = yorumYeri(kayit, surum);
    await yorum.getByRole('button', { name: yeri.metin }).click();
    await expect.poll(async () => Math.abs(Number(await va.getByLabel('Konum').inputValue()) - yeri.saniye), { timeout: 30_000 }).toBeLessThan(0.5);
    await yorum.getByRole('button', { name: 'Yorumu sil' }).click();
    await va.getByText('Bu sürüme henüz yorum yok.').waitFor({ timeout: 30_000 });
    await vb.getByText('Bu sürüme henüz yorum yok.').waitFor({ timeout: 30_000 });

    // the time-lapse: a 3-second version in 8-second slices plays whole, then stops
    await da.getByRole('tab', { name: 'Zaman Atlaması' }).click();
    const z = da.locator('[data-zaman-atlamasi]');
    await z.getByText('1 sürüm, sürüm başına 8 saniye — yaklaşık 8 sn. Her dilim parçanın giriş kısmı geçildikten sonra başlıyor.').waitFor();
    await z.getByRole('button', { name: '15sn' }).click();
    await z.getByText('1 sürüm, sürüm başına 15 saniye — yaklaşık 15 sn.', { exact: false }).waitFor();
    await z.getByRole('button', { name: 'Yolculuğu başlat' }).click();
    await z.getByRole('button', { name: 'Duraklat' }).waitFor();
    await ekranGoruntusu(sa, 'katki-zaman-atlamasi');
    await z.getByRole('button', { name: 'Yolculuğu başlat' }).waitFor({ timeout: 30_000 });
    for (const s of [sa, sb]) await s.context().close();
  },
  SURE,
);
