// The update screens in Chromium against a real quvana-sunucu: the title bar's badge
// with its panel, the mandatory gate from the server's mandatory-version document
// (the plug-in host's manual form, and the web host's countdown and one reload), and
// the release-notes window.
import { expect } from 'vitest';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 180_000;
const rig = ekranSuitesi({}, SURE);

function paketYaz(p: unknown) {
  const d = join(rig.sunucu.veri, 'guncelleme');
  mkdirSync(d, { recursive: true });
  writeFileSync(join(d, 'paket.json'), JSON.stringify(p));
}

rigTesti('the badge shows the pending update; "Güncelle" asks the shell to install', async () => {
  const cagrilar: string[] = [];
  const s = await rig.ac('guncelleme', {
    kabuk: {
      'plugin:window|is_maximized': true,
      guncelleme_bekleyen: {
        surum: '2.6.630',
        notlar: ['Ses odalarında gecikme göstergesi artık her katılımcı için ayrı.', 'Karaoke atölyesinde ton kaydırma düzeldi.'],
        elle: false,
      },
      simdi_guncelle: () => {
        cagrilar.push('simdi_guncelle');
        return new Promise(() => undefined);  // the shell restarts and never answers
      },
    },
  });
  const simge = s.getByRole('button', { name: 'Yeni sürüm hazır: 2.6.630' });
  await simge.waitFor();
  expect(await simge.getAttribute('title')).toBe('Quvana 2.6.630 hazır');
  await simge.click();
  await s.getByText('Yeni Sürüm Hazır').waitFor();
  await s.getByText('Karaoke atölyesinde ton kaydırma düzeldi.').waitFor();
  await ekranGoruntusu(s, 'guncelleme-simgesi');
  await s.getByRole('button', { name: 'Güncelle' }).click();
  await s.getByRole('button', { name: 'İndiriliyor…' }).waitFor();
  expect(cagrilar).toEqual(['simdi_guncelle']);
  await s.context().close();
}, SURE);

rigTesti('a mandatory version on the server raises the gate that cannot be closed', async () => {
  paketYaz({ surum: '2.6.640', zorunlu: '2.6.630' });
  const s = await rig.ac('zorunlu-guncelleme');
  const kapi = s.getByRole('alertdialog');
  await kapi.getByText('Önemli Güncelleme').waitFor({ timeout: 30_000 });
  await kapi.getByRole('button', { name: 'Yeni Eklentiyi İndir' }).waitFor();
  await ekranGoruntusu(s, 'zorunlu-guncelleme');
  await s.keyboard.press('Escape');
  await s.mouse.click(10, 10);
  expect(await kapi.isVisible()).toBe(true);
  await s.context().close();
}, SURE);

rigTesti('the web gate counts down, reloads once and then skips that version', async () => {
  paketYaz({ surum: '2.6.640', zorunlu: '2.6.630' });
  const s = await rig.ac('zorunlu-guncelleme-web');
  // The page's own origin serves the document in a web deployment; here quvana-sunucu does.
  await s.route('**/guncelleme/paket.json*', async (r) => {
    const y = await fetch(rig.sunucu.adres + '/guncelleme/paket.json');
    await r.fulfill({ status: y.status, contentType: 'application/json', body: await y.text() });
  });
  await s.clock.install();
  await s.reload();
  await s.locator('[data-gelistirme-ekrani="zorunlu-guncelleme-web"]').waitFor({ state: 'attached' });
  await s.clock.runFor(61_000);
  const sayac = s.locator('[data-geri-sayim]');
  await sayac.waitFor();
  await s.getByText(/Quvana 2\.6\.640 zorunlu bir güncelleme içeriyor\. Sayfa/).waitFor();
  expect(Number(await sayac.innerText())).toBeGreaterThan(25);
  await ekranGoruntusu(s, 'zorunlu-guncelleme-web');
  const yeniden = s.waitForEvent('load');
  await s.clock.runFor(31_000);
  await yeniden;
  expect(await s.evaluate(() => sessionStorage.getItem('quvana_zorunlu_yenilendi'))).toBe('2.6.630');
  await s.locator('[data-gelistirme-ekrani="zorunlu-guncelleme-web"]').waitFor({ state: 'attached' });
  await s.clock.runFor(61_000);
  await s.clock.runFor(5 * 60_000);
  expect(await s.locator('[data-zorunlu-kapi]').count()).toBe(0);
  await s.context().close();
}, SURE);

rigTesti('the release notes of the versions since the last one seen', async () => {
  const s = await rig.ac('yenilikler');
  await s.getByText('Quvana Güncellendi').waitFor();
  await s.getByText('Son güncellemelerle gelenler').waitFor();
  for (const v of ['2.6.629', '2.6.628', '2.6.627']) await s.getByText(`Sürüm ${v}`, { exact: true }).waitFor();
  await ekranGoruntusu(s, 'yenilikler');
  await s.getByRole('button', { name: 'Harika!' }).click();
  expect(await s.getByText('Quvana Güncellendi').count()).toBe(0);
  expect(await s.evaluate(() => localStorage.getItem('quvana_son_gorulen_surum'))).toBe('2.6.629');
  await s.context().close();
}, SURE);
