// The jam room's music tools in Chromium against a real quvana-sunucu: two members in one voice
// channel; each fake microphone plays an A (440 Hz) that swells twice a second. A's shared tuner
// reads it and B sees A in tune in the room's list until A stops; with B muted, A listens to
// the room for 25 s and B's tools row shows the tempo and key A found.
import { afterAll, expect } from 'vitest';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { stereoWav } from './ses_kosumu';

const SURE = 240_000;
const klasor = mkdtempSync(join(tmpdir(), 'quvana-oda-muzigi-'));

// 3 s of a 440 Hz tone, louder for the first 60 ms of every half second (120 BPM); Chromium loops it.
function nabizliTon(yol: string): string {
  const hiz = 48_000;
  writeFileSync(yol, stereoWav(3 * hiz, hiz, (i) => {
    const t = i / hiz;
    const v = (t % 0.5 < 0.06 ? 0.8 : 0.25) * Math.sin(2 * Math.PI * 440 * t);
    return [v, v];
  }));
  return yol;
}

const rig = ekranSuitesi({
  tarayiciArgumanlari: ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream',
    '--use-file-for-fake-audio-capture=' + nabizliTon(join(klasor, 'nabiz.wav'))],
}, SURE);
afterAll(async () => {
  rmSync(klasor, { recursive: true, force: true });
});

const KABUK = { 'plugin:window|is_maximized': false, baslatici_gorunumu_yaz: null };

rigTesti(
  'the shared tuner shows A to B until A stops; A\'s analysis of the room gives B the tempo and key',
  async () => {
    // a fresh community per attempt, so a retry starts from an empty room
    const topluluk = `om${Date.now().toString(36)}`;
    const kanal = `${topluluk}-oda`;
    const A = await hesapAc(rig, 'muzik-a@quvana.test');
    const B = await hesapAc(rig, 'muzik-b@quvana.test');
    await A.a.belgeler.doc(`communities/${topluluk}`).set({
      name: 'Müzik Grubu', shortName: 'MZK', ownerId: A.uid, members: [A.uid, B.uid], admins: [],
      channels: [{ id: kanal, name: 'Prova', type: 'voice' }],
    });
    await A.a.belgeler.doc(`users/${A.uid}`).set({ username: 'ayse', fullName: 'Ayşe Yılmaz', instrument: 'Keman' });
    await B.a.belgeler.doc(`users/${B.uid}`).set({ username: 'bora', fullName: 'Bora Demir', instrument: 'Bas' });

    const sayfalar = [];
    for (const email of ['muzik-a@quvana.test', 'muzik-b@quvana.test']) {
      const s = await anaEkranOlarak(rig, email, { kabuk: KABUK, genislik: 1360, yukseklik: 800 });
      await s.locator(`[data-topluluk="${topluluk}"]`).click();
      await s.locator(`[data-kanal="${kanal}"]`).click();
      await s.locator('[data-kanala-katil]').click();
      await s.locator('[data-oda-sohbeti]').waitFor({ timeout: 60_000 });
      await s.locator('[data-araclar-ac-kapa]').click();
      await s.locator('[data-ortak-akort-ac]').click();
      sayfalar.push(s);
    }
    const [sa, sb] = sayfalar;

    // with nobody tuning, B's panel says where readings will show
    await sb.locator('[data-akort-kimse-yok]').getByText('Odadakilerin akordu burada listelenir.').waitFor();

    // A switches the tuner on: A reads A4 in tune; B's list shows A with the note
    await sa.locator('[data-akort-baslat]').click();
    await expect.poll(() => sa.locator('[data-akort-notasi]').textContent(), { timeout: 30_000 }).toBe('A4');
    await sa.locator('[data-akortlu]').waitFor({ timeout: 30_000 });
    const esA = sb.locator(`[data-akort-esi="${A.uid}"]`);
    await esA.waitFor({ timeout: 30_000 });
    expect(await esA.textContent()).toContain('Ayşe Yılmaz· Keman');
    expect(await esA.locator('[data-es-notasi]').textContent()).toBe('A4');
    // the first readings may still be settling; the entry follows within the write throttle
    await expect.poll(async () => Math.abs(Number(await esA.locator('[data-es-senti]').textContent())) <= 5, { timeout: 30_000 }).toBe(true);
    // A's own list has nobody else tuning
    await sa.locator('[data-akort-kimse-yok]').getByText('Odada akort eden başka kimse yok.').waitFor();
    await ekranGoruntusu(sa, 'oda-muzigi-akort-a');
    await ekranGoruntusu(sb, 'oda-muzigi-akort-b');

    // A stops: the entry is deleted and leaves B's list
    await sa.locator('[data-akort-durdur]').click();
    await esA.waitFor({ state: 'detached', timeout: 30_000 });

    // closing the tools row closes the tuner panel
    await sb.locator('[data-araclar-ac-kapa]').click();
    await expect.poll(() => sb.locator('[data-ortak-akort]').count()).toBe(0);
    await sb.locator('[data-araclar-ac-kapa]').click();

    // A listens to the room for 25 s; the result is shared and B shows it. B mutes first: B's
    // pulses reach A at a drifting offset and would blur the beat.
    await sb.locator('[data-mikrofon]').click();
    await expect.poll(() => sb.locator('[data-mikrofon]').getAttribute('aria-pressed')).toBe('true');
    await sa.locator('[data-analiz-dugmesi]').click();
    await sa.locator('[data-analiz-dugmesi]').getByText(/^ Dinleniyor\.\.\. %\d+$/).waitFor({ timeout: 15_000 });
    await sa.locator('[data-oda-analizi="done"]').waitFor({ timeout: 90_000 });
    expect(await sa.locator('[data-analiz-dugmesi]').textContent()).toBe(' Tekrar Analiz');
    const bpmA = Number(await sa.locator('[data-oda-bpm] .font-semibold').textContent());
    expect(bpmA).toBeGreaterThanOrEqual(118);
    expect(bpmA).toBeLessThanOrEqual(122);
    const tonA = (await sa.locator('[data-oda-ton] .font-semibold').textContent())!;
    expect(tonA).toMatch(/^A (Majör|Minör)$/);
    await expect.poll(() => sb.locator('[data-oda-bpm] .font-semibold').textContent(), { timeout: 30_000 }).toBe(String(bpmA));
    expect(await sb.locator('[data-oda-ton] .font-semibold').textContent()).toBe(tonA);
    await ekranGoruntusu(sa, 'oda-muzigi-analiz');
  },
  SURE,
);
