// Stage mode acting on the app, in Chromium against quvana-sunucu and the scripted engine: a
// voice room joined from the room shelf, its screen and console by keyboard and controller (the
// microphone, the sound box, leaving), a chat line sent from a community's text channel, the
// pedal board opened from the room and an effect
// switched and turned by keyboard and by a scripted controller reaching the engine's effect set;
// the settings screen walked and a stage preference and the microphone level changed.
import { afterAll, beforeAll, expect, vi } from 'vitest';
import type { FrameLocator, Page } from 'playwright-core';
import { MotorIstemcisi } from '../../src/motor/istemci';
import { yerelIsci } from './baglanti_ortak';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { dugme, kumandaTak, PAD } from './sahne_kumanda';

const SURE = 300_000;
const BEKLE = { timeout: 30_000 };
const rig = ekranSuitesi({ motor: true, tarayiciArgumanlari: ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream'] }, SURE);
const KABUK = { 'plugin:window|is_maximized': false, baslatici_gorunumu_yaz: null, 'plugin:window|start_dragging': null };
const istemci = new MotorIstemcisi(() => yerelIsci(() => undefined));

beforeAll(async () => {
  if (rig && process.env.QUVANA_BUILD) vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterAll(() => istemci.close());

const bas = async (s: Page, ...tuslar: string[]) => {
  for (const t of tuslar) {
    await s.keyboard.press(t);
    await s.waitForTimeout(80);
  }
};

async function birimSec(f: FrameLocator, s: Page, ad: string): Promise<void> {
  for (let i = 0; i < 9; i++) {
    if ((await f.locator('.ef-birim.secili').getAttribute('aria-label')) === ad) return;
    await bas(s, 'e');
  }
  throw new Error(`birim bulunamadi: ${ad}`);
}

rigTesti(
  'stage mode joins a voice room and leaves it from its console, sends a chat line, its pedal board reaches the engine and its settings apply',
  async () => {
    await istemci.connect(rig.motor!.port, rig.motor!.jeton);
    const efekt = async () => (await istemci.istek('efekt_durum', {})).alanlar as Record<string, unknown>;
    const A = await hesapAc(rig, 'sahne-efekt-a@quvana.test', { username: 'ayse', fullName: 'Ayşe Yılmaz' });
    const B = await hesapAc(rig, 'sahne-efekt-b@quvana.test', { username: 'bora', fullName: 'Bora Demir' });
    await A.a.belgeler.doc('communities/caz').set({
      name: 'Caz Kulübü', ownerId: A.uid, members: [A.uid, B.uid], admins: [], memberCount: 2,
      channels: [{ id: 'k-prova', name: 'Prova Odası', type: 'voice' }, { id: 'caz-genel', name: 'genel', type: 'text' }],
    });
    await B.a.db.ref(`rooms/k-prova/voice_peers/${B.uid}`).set({ accountId: B.uid, userName: 'Bora', instrument: 'Bas', timestamp: Date.now() });

    const s = await anaEkranOlarak(rig, 'sahne-efekt-a@quvana.test', { kabuk: KABUK, genislik: 1600, yukseklik: 900 });
    await s.evaluate(() => localStorage.setItem('quvana_web_akis', '0'));
    const konsol: string[] = [];
    s.on('console', (m) => konsol.push(m.text()));
    try {
      await s.getByRole('button', { name: 'Sahne Modu' }).click();
      const f = s.frameLocator('iframe[title="Sahne Modu"]');
      await f.locator('.acilis.hazir').waitFor({ timeout: 15_000 });
      await bas(s, 'Enter');
      await f.locator('.acilis').waitFor({ state: 'hidden', timeout: 15_000 });
      await expect.poll(() => f.locator('.kart.secili').innerText(), BEKLE).toContain('Prova Odası');

      // Join from the room shelf: the room screen opens waiting, then shows the stage.
      await bas(s, 'Enter');
      await f.locator('[data-ekran="oda"].acik').waitFor(BEKLE);
      const odadakiler = async () => Object.values((await B.a.db.ref('rooms/k-prova/voice_peers').get()).val() ?? {}).map((v) => (v as { accountId?: string }).accountId);
      await expect.poll(odadakiler, { timeout: 60_000 }).toContain(A.uid);
      const oda = f.locator('[data-ekran="oda"]');
      await oda.locator('.od-canli').waitFor({ timeout: 60_000 });
      expect(await oda.locator('.od-baslik h2').innerText()).toBe('Prova Odası');
      await expect.poll(() => oda.locator('.od-kisi b').allInnerTexts(), BEKLE).toContain('Ayşe Yılmaz');
      const secili = () => oda.locator('.od-dugme.secili').getAttribute('aria-label');
      const ters = (ad: string | null) => (ad === 'Mikrofon açık' ? 'Mikrofon kapalı' : 'Mikrofon açık');
      const mikrofon = await secili();
      expect(['Mikrofon açık', 'Mikrofon kapalı']).toContain(mikrofon);
      await ekranGoruntusu(s, 'sahne-oda');

      // Keyboard: the microphone switched and back; back home the sound box leads to the room.
      await bas(s, 'Enter');
      await expect.poll(secili, BEKLE).toBe(ters(mikrofon));
      await bas(s, 'Enter');
      await expect.poll(secili, BEKLE).toBe(mikrofon);
      await bas(s, 'Escape');
      await f.locator('.ses-kutusu:not([hidden])').waitFor(BEKLE);
      expect(await f.locator('.ses-kutusu').innerText()).toContain('Prova Odası');
      await ekranGoruntusu(s, 'sahne-ses-kutusu');
      await bas(s, 'g');
      await f.locator('[data-ekran="oda"].acik').waitFor(BEKLE);

      // The console's effects button opens the pedal board; the sound-card unit comes first in the desktop host.
      for (let i = 0; i < 6 && (await secili()) !== 'Efektler'; i++) await bas(s, 'ArrowRight');
      await bas(s, 'Enter');
      await f.locator('[data-ekran="efekt"].acik .ef-birim').first().waitFor(BEKLE);
      expect(await f.locator('.ef-birim').evaluateAll((l) => l.map((e) => e.getAttribute('aria-label')))).toEqual([
        'Ses kartı', 'Kompresör', 'Eko İptali', 'Gürültü', 'Kapı', 'Delay', 'Reverb', 'Monitör',
      ]);
      await ekranGoruntusu(s, 'sahne-efektler');

      // Keyboard: Delay on, then its time one step up.
      await birimSec(f, s, 'Delay');
      await bas(s, 'Enter');
      await expect.poll(async () => (await efekt()).dly_acik, BEKLE).toBe(true);
      await bas(s, 'ArrowUp', 'ArrowUp', 'ArrowUp');
      expect(await f.locator('.ef-dugme.secili b').innerText()).toBe('Zaman');
      const once = Number((await efekt()).dly_ms);
      await bas(s, 'ArrowRight');
      await expect.poll(async () => (await efekt()).dly_ms, BEKLE).toBe(once + 50);
      await expect.poll(() => f.locator('.ef-dugme.secili small').innerText()).toBe(`${once + 50} ms`);
      await ekranGoruntusu(s, 'sahne-efektler-delay');

      // A scripted controller: RB to Reverb, A switches it on, down to its mix and two steps up.
      const cerceve = s.frames().find((x) => x.parentFrame() && x.url() === 'about:srcdoc')!;
      await kumandaTak(cerceve);
      await dugme(cerceve, PAD.RB);
      await expect.poll(() => f.locator('.ef-birim.secili').getAttribute('aria-label')).toBe('Reverb');
      await dugme(cerceve, PAD.A);
      await expect.poll(async () => (await efekt()).rev_acik, BEKLE).toBe(true);
      const mix = Number((await efekt()).rev_mix);
      await dugme(cerceve, PAD.yukari, PAD.yukari, PAD.sag, PAD.sag);
      await expect.poll(async () => (await efekt()).rev_mix, BEKLE).toBe(Math.min(100, mix + 10));
      await ekranGoruntusu(s, 'sahne-efektler-kumanda');

      // Y opens settings above the board: the sound section, then the stage section.
      await dugme(cerceve, PAD.Y);
      await f.locator('[data-ekran="ayarlar"].acik .ay-satir').first().waitFor(BEKLE);
      expect(await f.locator('.ay-sag h3').innerText()).toBe('Ses');
      await ekranGoruntusu(s, 'sahne-ayarlar-ses');
      // Microphone level one step up: the stored gain follows.
      const kazanc = Number(await s.evaluate(() => localStorage.getItem('quvana_mic_gain') ?? '1'));
      for (let i = 0; i < 8 && !(await f.locator('.ay-satir.secili').innerText()).includes('Mikrofon seviyesi'); i++) await bas(s, 'ArrowDown');
      await bas(s, 'ArrowRight');
      await expect.poll(() => s.evaluate(() => Number(localStorage.getItem('quvana_mic_gain'))), BEKLE).toBeCloseTo(kazanc + 0.1, 5);
      await bas(s, 'q');
      expect(await f.locator('.ay-sag h3').innerText()).toBe('Sahne Modu');
      await bas(s, 'ArrowDown', 'ArrowLeft');
      await expect.poll(() => s.evaluate(() => JSON.parse(localStorage.getItem('quvana_sahne_tercihleri') ?? '{}').sesler), BEKLE).toBe(false);
      await expect.poll(() => f.locator('.ay-satir.secili').innerText()).toContain('Kapalı');
      await ekranGoruntusu(s, 'sahne-ayarlar-sahne');
      await bas(s, 'Escape', 'Escape');
      await f.locator('[data-ekran="efekt"]').waitFor({ state: 'hidden' });

      // The controller on the room screen: X switches the microphone, then right to "Ayrıl" and A twice leaves.
      await f.locator('[data-ekran="oda"].acik').waitFor(BEKLE);
      await dugme(cerceve, PAD.X);
      await expect.poll(() => oda.locator('[data-od-dugme="mikrofon"]').getAttribute('aria-label'), BEKLE).toBe(ters(mikrofon));
      for (let i = 0; i < 7 && !['Ayrıl', 'Emin misin?'].includes((await secili()) ?? ''); i++) await dugme(cerceve, PAD.sag);
      await dugme(cerceve, PAD.A);
      await expect.poll(secili).toBe('Emin misin?');
      await ekranGoruntusu(s, 'sahne-oda-ayril');
      // A slow screenshot can outlast the 3 s confirmation: the keyboard asks and confirms at once.
      if ((await secili()) !== 'Emin misin?') await bas(s, 'Enter');
      await bas(s, 'Enter');
      await f.locator('[data-ekran="oda"]').waitFor({ state: 'hidden', timeout: 15_000 });
      await expect.poll(odadakiler, { timeout: 30_000 }).not.toContain(A.uid);
      await f.locator('.ses-kutusu').waitFor({ state: 'hidden', timeout: 15_000 });

      // The community screen from its shelf, its text channel's chat, and a line sent by keyboard.
      await bas(s, 'ArrowDown');
      await expect.poll(() => f.locator('.kart.secili').innerText()).toContain('Caz Kulübü');
      await bas(s, 'Enter');
      await f.locator('[data-ekran="topluluk"].acik .tk-satir').first().waitFor(BEKLE);
      await bas(s, 'ArrowDown');
      expect(await f.locator('.tk-satir.secili b').innerText()).toBe('genel');
      await ekranGoruntusu(s, 'sahne-topluluk');
      await bas(s, 'Enter');
      await f.locator('[data-ekran="sohbet"].acik').waitFor(BEKLE);
      await expect.poll(() => f.locator('.sb-akis').innerText(), BEKLE).toContain('Henüz mesaj yok. İlk sen yaz.');
      await expect.poll(() => f.locator('.sb-girdi').evaluate((e) => e === document.activeElement), BEKLE).toBe(true);
      await s.keyboard.type('Sahneden selam');
      await bas(s, 'Enter');
      const mesajlar = async () => Object.values((await B.a.db.ref('channels/caz-genel/messages').get()).val() ?? {}).map((m) => (m as { content?: string; userId?: string }));
      await expect.poll(mesajlar, BEKLE).toEqual([expect.objectContaining({ content: 'Sahneden selam', userId: A.uid })]);
      await expect.poll(() => f.locator('.sb-mesaj').allInnerTexts(), BEKLE).toEqual(['Sahneden selam']);
      expect(await f.locator('.sb-girdi').inputValue()).toBe('');
      await ekranGoruntusu(s, 'sahne-sohbet');
    } catch (e) {
      // The page's last lines tell where a join or a change stopped.
      console.log(konsol.slice(-60).join('\n'));
      await ekranGoruntusu(s, 'sahne-efekt-hata');
      throw e;
    }
    A.a.kapat();
    B.a.kapat();
  },
  SURE,
);
