// The editor's plug-in panels in Chromium with a scripted installed list in the shell: an
// instrument track from the instrument picker, notes drawn in the note editor, an effect from the
// picker in the mixer's chain panel, and the dialog before processing the track.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ekranGoruntusu, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import { tonDosyasi } from './ses_kosumu';

const kunye = (ad: string, uid: string, giris: number, uretici: string) => ({
  yol: `/eklentiler/${ad}.vst3`, ad, uretici, surum: '1.0', kategori: giris ? 'Fx|EQ' : 'Instrument|Synth', uid, ses_girisi: giris, ses_cikisi: 2, midi_var: giris === 0, arayuz_var: true,
});
const TARAMA = {
  bicim: 3, tarih: 1, sure_ms: 5, atlananlar: [], hata: null,
  eklentiler: [kunye('Kadife Piyano', 'p1', 0, 'Atölye'), kunye('Tel Sentez', 'p2', 0, 'Atölye'), kunye('Parlak EQ', 'e1', 2, 'Atölye'), kunye('Yumuşak Kompresör', 'e2', 2, 'Dere Ses')],
};

describe.skipIf(!rigVar)('DAW editor panels', () => {
  const rig = ekranSuitesi({ mikrofonTonu: 440, tarayiciArgumanlari: ['--autoplay-policy=no-user-gesture-required'] }, 180_000);
  let sayfa: Page;
  const klasor = mkdtempSync(join(tmpdir(), 'quvana-daw-paneller-'));
  const serit = (ad: string) => sayfa.locator(`[data-serit][aria-label="${ad} şeridi"]`);
  const notalar = () => sayfa.getByRole('dialog', { name: 'Nota düzenleyici' }).locator('[data-nota]');
  // A double click at (x, y) of a lane where it shows: scrolling a whole lane into view may
  // bring it under the sticky track headers or ruler, so the timeline is first scrolled to its
  // start and to the lane's row, and the click waits until the lane itself is under the point.
  const seritteCiftTik = async (s: Locator, x: number, y: number) => {
    const nokta = async () => {
      await s.evaluate((el) => {
        const kap = el.closest('.overflow-auto')!;
        kap.scrollLeft = 0;
        kap.scrollTop += el.getBoundingClientRect().top - kap.getBoundingClientRect().top - 40;
      });
      const k = (await s.boundingBox())!;
      return { x: k.x + x, y: k.y + y };
    };
    await expect
      .poll(async () => {
        const n = await nokta();
        return s.evaluate((el, n) => el.contains(document.elementFromPoint(n.x, n.y)), n);
      })
      .toBe(true);
    const n = await nokta();
    await sayfa.mouse.dblclick(n.x, n.y);
  };

  beforeAll(async () => {
    sayfa = await rig.ac('daw', {
      genislik: 1440,
      yukseklik: 900,
      kabuk: {
        vst3_onbellek: TARAMA,
        vst3_ornek_ac: (a: { ornekId: string }) => ({ ornekId: a.ornekId }),
        vst3_ornek_durumu: 'durum',
        vst3_ornek_kapat: null,
        vst3_arayuz_ac: null,
        daw_midi_cihazlari: ['Test Klavyesi', 'Sahne Klavyesi'],
        daw_izle: 'motor|Test Girişi|',
        daw_proje: null,
        daw_seviye: null,
        daw_midi_giris: null,
        // notes played on the keyboard while recording, in samples
        daw_midi_kayit: (a: { acik: boolean }) => (a.acik ? [] : [{ bas: 0, bit: 12000, perde: 60, hiz: 100 }, { bas: 12000, bit: 24000, perde: 67, hiz: 90 }]),
      },
    });
    await sayfa.getByLabel('Kanal Kanal 1').waitFor({ timeout: 30_000 });
  }, 180_000);
  afterAll(async () => {
    rmSync(klasor, { recursive: true, force: true });
  });

  test("on the desktop host an audio track's input is monitored from its header, in the direction its picker gives", async () => {
    const izlenen = () => rig.kabukCagrilari.filter(([k]) => k === 'daw_izle').map(([, a]) => (a as { kanallar: [string, string][] }).kanallar).at(-1);
    await expect.poll(izlenen).toEqual([]);
    const baslik = sayfa.getByLabel('Kanal Kanal 1');
    const izle = baslik.getByRole('button', { name: 'İzle' });
    await izle.click();
    await expect.poll(izlenen).toEqual([[expect.any(String), 'stereo']]);
    // the engine has the project and the level before it monitors
    const sira = rig.kabukCagrilari.map(([k]) => k).filter((k) => k === 'daw_proje' || k === 'daw_seviye' || k === 'daw_izle');
    expect(sira.slice(-3)).toEqual(['daw_proje', 'daw_seviye', 'daw_izle']);
    await expect
      .poll(() => izle.getAttribute('title'))
      .toBe("Canlı dinleme açık. Ses bu kanalın efektlerinden, seviyesinden ve pan'ından geçiyor. Ses motorunun girişinden (Test Girişi); Cihazlar'da seçili yol kullanılıyor.");
    await baslik.getByTitle(/^Giriş: .* · Stereo$/).click();
    await sayfa.getByRole('menuitemradio', { name: 'Sol' }).click();
    await expect.poll(izlenen).toEqual([[expect.any(String), 'sol']]);
    await ekranGoruntusu(sayfa, 'daw-izleme');
    await izle.click();
    await expect.poll(izlenen).toEqual([]);
  });

  test('an instrument from the picker makes an instrument track armed for the keyboard', async () => {
    await sayfa.getByRole('button', { name: 'Çalgı', exact: true }).click();
    const secici = sayfa.getByRole('dialog', { name: 'Çalgı Kanalı' });
    await secici.getByLabel('Çalgı ara').fill('piy');
    await ekranGoruntusu(sayfa, 'daw-calgi-secici');
    await secici.getByRole('button', { name: /Kadife Piyano/ }).click();
    const baslik = sayfa.getByLabel('Kanal Kadife Piyano');
    await baslik.waitFor();
    await expect.poll(() => baslik.getByRole('button', { name: /^Klavye bu çalgıda \(Test Klavyesi\)/ }).count()).toBe(1);
    // the track menu's instrument box names it and the stored keyboard
    await baslik.click({ button: 'right', position: { x: 120, y: 10 } });
    const menu = sayfa.getByRole('menu', { name: 'Kadife Piyano ayarları' });
    await menu.getByRole('button', { name: 'Değiştir' }).waitFor();
    expect(await menu.getByLabel('MIDI klavye').inputValue()).toBe('Test Klavyesi');
    await sayfa.mouse.click(700, 560);
    await menu.waitFor({ state: 'detached' });
  });

  test("the instrument box opens the instrument's window, keeps the chosen keyboard and changes the instrument", async () => {
    const baslik = sayfa.getByLabel('Kanal Kadife Piyano');
    const menu = sayfa.getByRole('menu', { name: 'Kadife Piyano ayarları' });
    const menuAc = async () => {
      await baslik.click({ button: 'right', position: { x: 120, y: 10 } });
      await menu.getByRole('button', { name: 'Penceresi' }).waitFor();
    };
    await menuAc();
    await menu.getByRole('button', { name: 'Penceresi' }).click();
    await menu.waitFor({ state: 'detached' });
    await expect.poll(() => rig.kabukCagrilari.filter(([k]) => k === 'vst3_arayuz_ac').length).toBe(1);
    await menuAc();
    await menu.getByLabel('MIDI klavye').focus();
    await menu.getByRole('option', { name: 'Sahne Klavyesi' }).waitFor({ state: 'attached' });
    await menu.getByLabel('MIDI klavye').selectOption('Sahne Klavyesi');
    await sayfa.mouse.click(700, 560);
    await menuAc();
    expect(await menu.getByLabel('MIDI klavye').inputValue()).toBe('Sahne Klavyesi');
    await menu.getByRole('button', { name: 'Değiştir' }).click();
    const secici = sayfa.getByRole('dialog', { name: 'Çalgı Kanalı' });
    await secici.getByRole('button', { name: /Tel Sentez/ }).click();
    await secici.waitFor({ state: 'detached' });
    await baslik.getByRole('button', { name: 'Tel Sentez' }).waitFor();
  });

  test('a note clip from a double click, notes drawn, moved by a key and deleted in the note editor', async () => {
    const piyano = serit('Kadife Piyano');
    await seritteCiftTik(piyano, 20, 30);
    const klip = piyano.locator('[data-klip]');
    await expect.poll(() => klip.count()).toBe(1);
    await seritteCiftTik(klip, 30, 30);
    const duzenleyici = sayfa.getByRole('dialog', { name: 'Nota düzenleyici' });
    await duzenleyici.getByText('0 nota').waitFor();
    const izgara = duzenleyici.locator('[data-nota-izgarasi]');
    // the view opens centred on C4 (60): three notes around the middle of the visible grid
    const kutu = (await duzenleyici.locator('.overflow-auto').first().boundingBox())!;
    for (const [x, dy] of [[30, 0], [130, -28], [230, -56]] as const) await sayfa.mouse.click(kutu.x + 56 + x, kutu.y + kutu.height / 2 + dy);
    await duzenleyici.getByText('3 nota').waitFor();
    const perde = async () => (await notalar().last().getAttribute('title'))!;
    const once = await perde();
    await sayfa.keyboard.press('ArrowUp');
    await expect.poll(perde).not.toBe(once);
    await ekranGoruntusu(sayfa, 'daw-nota-duzenleyici');
    await sayfa.keyboard.press('Delete');
    await duzenleyici.getByText('2 nota').waitFor();
    expect(await izgara.count()).toBe(1);
    await duzenleyici.getByRole('button', { name: 'Kapat' }).click();
    await duzenleyici.waitFor({ state: 'detached' });
    // the clip shows its notes
    await expect.poll(() => klip.locator('[data-nota-onizleme]').count()).toBe(2);
  });

  test("the mixer's FX button opens the chain; an effect from the picker joins it and processing asks first", async () => {
    // the import goes to the selected track
    await serit('Kanal 1').click({ position: { x: 600, y: 30 } });
    await sayfa.getByLabel('Ses dosyası seç').setInputFiles(tonDosyasi(join(klasor, 'ton.wav'), 440, 0.4, 1));
    await sayfa.getByText('1 ses eklendi.').first().waitFor({ timeout: 30_000 });
    const mikser = sayfa.getByRole('region', { name: 'Parça Mikseri' });
    await mikser.getByLabel('Kanal 1 şeridi').getByRole('button', { name: 'FX' }).click();
    const zincir = mikser.getByRole('region', { name: 'Efekt zinciri' });
    await zincir.getByText('Bu kanalda efekt yok.').waitFor();
    await zincir.getByRole('button', { name: 'Efekt ekle' }).click();
    await zincir.getByLabel('Efekt ara…').fill('kompres');
    await zincir.getByRole('button', { name: /Yumuşak Kompresör/ }).click();
    await zincir.getByText('Yumuşak Kompresör').waitFor();
    await expect.poll(() => mikser.getByLabel('Kanal 1 şeridi').getByRole('button', { name: 'FX 1' }).count()).toBe(1);
    await ekranGoruntusu(sayfa, 'daw-efekt-zinciri');
    await zincir.getByRole('button', { name: 'İşleyip paylaş' }).click();
    const diyalog = sayfa.getByRole('dialog', { name: 'Kanal 1 kanalını işle' });
    await diyalog.getByText(/Kanal 1 efektten \(Yumuşak Kompresör\) geçirilip/).waitFor();
    await diyalog.getByText('· Kanal 1 (işlenmiş) adında yeni bir kanal, hemen bu kanalın altına eklenecek.').waitFor();
    await ekranGoruntusu(sayfa, 'daw-isleme-diyalogu');
    await diyalog.getByRole('button', { name: 'Vazgeç' }).click();
    await diyalog.waitFor({ state: 'detached' });
  });

  test('the record control records notes from the armed keyboard into a note clip', async () => {
    // one clip more than before, whatever the earlier tests (or a first try) left on the track
    const klipler = serit('Kadife Piyano').locator('[data-klip]');
    const once = await klipler.count();
    await sayfa.getByRole('button', { name: 'Başa sar (Home)' }).click();
    await sayfa.getByTitle('Kayda başla (R)').click();
    await sayfa.getByTitle('Kaydı bitir (R)').getByText('MIDI').waitFor();
    await sayfa.getByTitle('Kaydı bitir (R)').click();
    await sayfa.getByText('2 nota kaydedildi.').first().waitFor({ timeout: 30_000 });
    await expect.poll(() => klipler.count()).toBe(once + 1);
  });
});
