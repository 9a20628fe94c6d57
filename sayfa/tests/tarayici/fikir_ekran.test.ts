// The idea recorder in Chromium against a real quvana-sunucu, the fake microphone playing a
// 440 Hz tone: one idea kept privately with its key, one dropped into a project's book.
import { expect } from 'vitest';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { projeToplulugu } from '../../src/topluluk/projeler';

const SURE = 240_000;

const rig = ekranSuitesi({ mikrofonTonu: 440 }, SURE);

rigTesti(
  'an idea is recorded, analysed and kept privately, then another goes into a project book',
  async () => {
    const A = await hesapAc(rig, 'fikir-a@quvana.test', { username: 'ayse', fullName: 'Ayşe Yılmaz' });
    const ek = Date.now().toString(36); // a retry records into its own project
    const cid = `proje-fk${ek}`;
    await A.a.belgeler.doc(`communities/${cid}`).set(projeToplulugu(`fk${ek}`, `Demo ${ek}`, 'd', 'Jazz', A.uid));

    const s = await anaEkranOlarak(rig, 'fikir-a@quvana.test', { genislik: 1280, yukseklik: 860 });
    await s.locator('[data-ana-sayfa]').waitFor({ timeout: 60_000 });
    const kaydet = async (ad: string, hedef: string | null) => {
      await s.getByRole('button', { name: 'Fikir Kaydı' }).click();
      const k = s.locator('[data-fikir-kaydi]');
      await k.getByRole('button', { name: 'Kaydı başlat' }).click();
      await k.getByText('0:02 / 0:30').waitFor({ timeout: 30_000 });
      await k.getByRole('button', { name: 'Bitir' }).click();
      await s.locator('[data-fikir-kaydi="onizleme"]').waitFor({ timeout: 60_000 });
      await k.getByPlaceholder('Fikre bir isim ver (isteğe bağlı)').fill(ad);
      if (hedef) await k.getByRole('combobox', { name: 'Hedef' }).selectOption(hedef);
      return k;
    };

    const k = await kaydet(`Mırıltı ${ek}`, null);
    expect(await k.locator('[data-ton]').innerText()).toBe('Ton: A Majör');
    await ekranGoruntusu(s, 'fikir-kaydi');
    await k.getByRole('button', { name: 'Deftere düşür' }).click();
    await s.getByText('Fikir kaydın yalnızca sana kaydedildi.').first().waitFor({ timeout: 60_000 });
    const fikirler = ((await A.a.belgeler.doc(`users/${A.uid}/ozel/hesap`).get()).data()?.fikirler ?? []) as Record<string, unknown>[];
    expect(fikirler).toContainEqual(expect.objectContaining({ baslik: `Mırıltı ${ek}`, etiket: expect.stringContaining('A Majör') }));

    const k2 = await kaydet('Giriş riffi', cid);
    await k2.getByRole('button', { name: 'Deftere düşür' }).click();
    await s.getByText('Fikir kaydı deftere düştü.').first().waitFor({ timeout: 60_000 });
    const defter = (await A.a.belgeler.collection(`communities/${cid}/katki`).get()).docs.map((d) => d.data());
    expect(defter).toEqual([expect.objectContaining({ no: 1, baslik: 'Giriş riffi', katman: 'Fikir / Taslak', ekleyenId: A.uid })]);
    // The project's book lists the version and sums up the shares.
    await s.locator(`[data-topluluk="${cid}"]`).click({ button: 'right' });
    await s.getByRole('menuitem', { name: 'Katkı Defteri' }).click();
    const d = s.locator('[data-katki-defteri]');
    await d.locator('[data-surum="1"]').getByText('Giriş riffi').waitFor({ timeout: 30_000 });
    await d.getByRole('tab', { name: 'Katkı Özeti' }).click();
    await d.locator(`[data-pay="${A.uid}"]`).getByText('%100').waitFor({ timeout: 30_000 });
    await ekranGoruntusu(s, 'katki-defteri');
    // The recorder opens on the last target next time.
    expect(await s.evaluate(() => localStorage.getItem('quvana_fikir_son_proje'))).toBe(cid);
  },
  SURE,
);
