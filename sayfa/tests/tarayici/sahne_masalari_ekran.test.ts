// The stage desks in Chromium. The sound desk: ten musicians give eight strips, a pan dragged
// and a channel muted write the mix, the talkback is held and let go when the window loses
// focus. The effect desk against quvana-sunucu and the scripted engine: a foot switch, a
// Shift-dragged frequency knob and a double click reach the engine's effect chain.
import { afterAll, beforeAll, expect, vi } from 'vitest';
import type { Page } from 'playwright-core';
import { MotorIstemcisi } from '../../src/motor/istemci';
import { mikserCiz, MIKSER_YUKSEKLIGI, type MikserBolgesi } from '../../src/mekan/mikser/mikser';
import { miksOku } from '../../src/sahne/etkinlik/miks';
import { masaKanallari } from '../../src/sahne/masa/sesMasasi';
import { efektBolgeleri, PEDALLAR } from '../../src/sahne/masa/efektMasasi';
import { EFEKT_VARSAYILAN } from '../../src/ses/efektZinciri';
import { yerelIsci } from './baglanti_ortak';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;
const BEKLE = { timeout: 30_000 };
const rig = ekranSuitesi({ motor: true }, SURE);
const istemci = new MotorIstemcisi(() => yerelIsci(() => undefined));

beforeAll(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterAll(() => istemci.close());

// A board pixel's centre on the page, from the canvas's box and its enlargement.
async function sayfaNoktasi(s: Page, tuval: string, x: number, y: number): Promise<{ x: number; y: number }> {
  const c = s.locator(tuval);
  const k = Number(await c.getAttribute('data-olcek'));
  const b = (await c.boundingBox())!;
  return { x: b.x + (x + 0.5) * k, y: b.y + (y + 0.5) * k };
}

rigTesti('the sound desk: eight strips of ten, a pan drag, a mute and the talkback let go on leaving the window', async () => {
  const s = await rig.ac('ses-masasi', { genislik: 1280, yukseklik: 800 });
  const tuval = '[data-ses-masasi] canvas';
  await s.locator(tuval).waitFor(BEKLE);
  // the widest panel: eight strips, enlarged three times in this window
  expect(await s.locator(tuval).getAttribute('width')).toBe('350');
  expect(await s.locator(tuval).getAttribute('height')).toBe(String(MIKSER_YUKSEKLIGI));
  expect(await s.locator(tuval).getAttribute('data-olcek')).toBe('3');
  const muzisyenler = [...Array(10)].map((_, i) => ({ uid: `muz${i}`, ad: '', peerId: null }));
  const zonlar: MikserBolgesi[] = mikserCiz({ fillStyle: '', fillRect: () => undefined }, {
    kanallar: masaKanallari(muzisyenler, miksOku(''), () => 0), master: 100, send: true, telsiz: false, masterOlcu: 0, salonOlcu: 0, zaman: 0,
  });
  expect(zonlar.filter((z) => z.tur === 'fader' && z.hedef !== 'master').map((z) => z.hedef)).toEqual(muzisyenler.slice(0, 8).map((m) => m.uid));
  const orta = async (tur: string, hedef?: string) => {
    const z = zonlar.find((b) => b.tur === tur && b.hedef === hedef)!;
    return sayfaNoktasi(s, tuval, z.x + Math.floor(z.w / 2), z.y + Math.floor(z.h / 2));
  };
  const miks = async () => miksOku(await s.locator('[data-miks]').getAttribute('data-miks'));

  // pan of the third strip up 25 desk pixels: hard right
  const pan = await orta('pan', 'muz2');
  const k = 3;
  await s.mouse.move(pan.x, pan.y);
  await s.mouse.down();
  await s.mouse.move(pan.x, pan.y - 25 * k, { steps: 5 });
  await s.mouse.up();
  await expect.poll(async () => (await miks()).kanallar.muz2?.pan, BEKLE).toBe(100);
  const mute = await orta('mute', 'muz1');
  await s.mouse.click(mute.x, mute.y);
  await expect.poll(async () => (await miks()).kanallar.muz1?.sessiz, BEKLE).toBe(true);

  // the talkback held, then the window loses focus
  const telsiz = await orta('telsiz');
  await s.mouse.move(telsiz.x, telsiz.y);
  await s.mouse.down();
  await expect.poll(() => s.locator('[data-telsiz]').getAttribute('data-telsiz'), BEKLE).toBe('1');
  await ekranGoruntusu(s, 'ses-masasi');
  await s.evaluate(() => window.dispatchEvent(new Event('blur')));
  await expect.poll(() => s.locator('[data-telsiz]').getAttribute('data-telsiz'), BEKLE).toBe('0');
  await s.mouse.up();
  await s.keyboard.press('Escape');
  await s.getByRole('button', { name: 'Ses Masası’nı aç' }).waitFor(BEKLE);
}, SURE);

rigTesti('the effect desk changes the engine’s effect chain', async () => {
  await istemci.connect(rig.motor!.port, rig.motor!.jeton);
  const efekt = async () => (await istemci.istek('efekt_durum', {})).alanlar as Record<string, unknown>;
  const s = await rig.ac('efekt-masasi', { genislik: 1280, yukseklik: 800 });
  const tuval = '[data-efekt-masasi] canvas';
  await s.locator(tuval).waitFor(BEKLE);
  const bolgeler = efektBolgeleri();
  const DELAY = PEDALLAR.findIndex((p) => p.ad === 'DELAY');
  const TON = PEDALLAR[DELAY].dugmeler.findIndex((d) => d.alan === 'dly_ton_hz');
  const orta = (tur: 'anahtar' | 'dugme', pedal: number, dugme = 0) => {
    const z = bolgeler.find((b) => b.tur === tur && b.pedal === pedal && (b.tur === 'anahtar' || b.dugme === dugme))!;
    return sayfaNoktasi(s, tuval, z.x + Math.floor(z.w / 2), z.y + Math.floor(z.h / 2));
  };

  // the foot switch turns the delay on in the engine
  const anahtar = await orta('anahtar', DELAY);
  await s.mouse.click(anahtar.x, anahtar.y);
  await expect.poll(async () => (await efekt()).dly_acik, BEKLE).toBe(true);

  // the tone knob, Shift-dragged by 110 desk pixels: a quarter of its travel, one octave down
  const k = Number(await s.locator(tuval).getAttribute('data-olcek'));
  const dugme = await orta('dugme', DELAY, TON);
  await s.mouse.move(dugme.x, dugme.y);
  await s.locator('[data-secili-dugme]').getByText('Delay · TON: 6.0k Hz').waitFor(BEKLE);
  await s.keyboard.down('Shift');
  await s.mouse.down();
  await s.mouse.move(dugme.x, dugme.y + 110 * k, { steps: 10 });
  await s.mouse.up();
  await s.keyboard.up('Shift');
  await expect.poll(async () => (await efekt()).dly_ton_hz, BEKLE).toBe(3000);
  // released off the board, which clears the selection; hovering the knob again describes it
  await s.mouse.move(dugme.x, dugme.y);
  await s.locator('[data-secili-dugme]').getByText('Delay · TON: 3.0k Hz').waitFor(BEKLE);
  await ekranGoruntusu(s, 'efekt-masasi');

  // a double click brings the default back
  await s.mouse.dblclick(dugme.x, dugme.y);
  await expect.poll(async () => (await efekt()).dly_ton_hz, BEKLE).toBe(EFEKT_VARSAYILAN.dly_ton_hz);
  expect(await s.evaluate(() => JSON.parse(localStorage.getItem('quvana_efekt_v1')!).dly_acik)).toBe(true);
}, SURE);
