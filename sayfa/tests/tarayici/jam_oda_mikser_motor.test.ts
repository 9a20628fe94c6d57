// Two members of a jam room, each page on its own engine with a scripted sound card that clicks:
// the mixer's per-peer gain on one page changes what that page's engine plays of the other,
// and leaves the other side's playback alone.
import { afterAll, beforeAll, expect } from 'vitest';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { anaEkranOlarak, ekranGoruntusu, hesapAc, rigVar } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { Motor, SAHTE_MOTOR_YOLU, bosPort } from './baglanti_ortak';
import { dinleKadar } from './ses_kosumu';

const SURE = 300_000;
let motorlar: Motor[] = [];
const klasor = mkdtempSync(join(tmpdir(), 'quvana-jam-motor-'));
const kayitlar = ['a', 'b'].map((ad) => join(klasor, ad + '.bin'));

// the server's STUN port, which the engines below ask
let stun = 0;
const rig = ekranSuitesi(async () => {
  stun = await bosPort();
  return { sunucuSecenekleri: [`--stun-port=${stun}`] };
}, SURE);
beforeAll(async () => {
  if (!rigVar) return;
  motorlar = kayitlar.map((k) => new Motor(SAHTE_MOTOR_YOLU, { QUVANA_SAHTE_TIK: '1', QUVANA_SAHTE_KAYIT: k, QUVANA_STUN_SUNUCULARI: `127.0.0.1:${stun}` }));
  for (const m of motorlar) await m.baslat();
}, SURE);
afterAll(async () => {
  for (const m of motorlar) await m.kapat();
  rmSync(klasor, { recursive: true, force: true });
});

rigTesti('the mixer\'s gain for a peer changes what the own engine plays of them', async () => {
  const topluluk = `jmm${Date.now().toString(36)}`;
  const kanal = `${topluluk}-oda`;
  const kisiler = [['jam-motor-a@quvana.test', 'Ayşe Yılmaz'], ['jam-motor-b@quvana.test', 'Bora Demir']] as const;
  const hesaplar = [];
  for (const [email] of kisiler) hesaplar.push(await hesapAc(rig, email));
  const [A, B] = hesaplar;
  await A.a.belgeler.doc(`communities/${topluluk}`).set({
    name: 'Motor Grubu', shortName: 'MTR', ownerId: A.uid, members: [A.uid, B.uid], admins: [],
    channels: [{ id: kanal, name: 'Jam Odası', type: 'voice' }],
  });
  for (const [i, [, ad]] of kisiler.entries()) await hesaplar[i].a.belgeler.doc(`users/${hesaplar[i].uid}`).set({ username: `m${i}`, fullName: ad, instrument: 'Gitar' });

  const sayfalar: Awaited<ReturnType<typeof anaEkranOlarak>>[] = [];
  // a retry must not find the first try's pages still driving the engines
  try {
    for (const [i, [email]] of kisiler.entries()) {
      const m = motorlar[i];
      const s = await anaEkranOlarak(rig, email, {
        genislik: 1360, yukseklik: 800,
        kabuk: {
          'plugin:window|is_maximized': false, baslatici_gorunumu_yaz: null,
          get_capture_engine_info: () => ({ port: m.port, running: m.calisiyor, jeton: m.jeton }),
          restart_capture_engine: async () => { await m.baslat(); return null; },
        },
      });
      // the engine path with the scripted card's default devices
      await s.evaluate(() => {
        localStorage.setItem('quvana_audio_mode', 'engine');
        localStorage.setItem('quvana_wasapi_input_id', 'default');
        localStorage.setItem('quvana_wasapi_output_id', 'default');
      });
      await s.locator(`[data-topluluk="${topluluk}"]`).click();
      await s.locator(`[data-kanal="${kanal}"]`).click();
      await s.locator('[data-kanala-katil]').click();
      sayfalar.push(s);
    }
    const [sa] = sayfalar;
    for (const s of sayfalar) await s.locator('[data-ses-yolu="motor"]').waitFor({ timeout: 90_000 });

    // each engine plays the other's clicks
    const [aDuyar, bDuyar] = await dinleKadar(kayitlar, ([a, b]) => a > 0.1 && b > 0.1, 60_000);
    expect(aDuyar).toBeGreaterThan(0.1);
    expect(bDuyar).toBeGreaterThan(0.1);

    // A pulls Bora down to silence in the mixer: A's engine stops playing Bora, B still hears A
    await sa.locator('[data-gorunum="mixer"]').click();
    const serit = sa.locator('[data-mikser-seridi]', { hasText: 'Bora Demir' });
    await serit.locator('[data-fader]').click({ button: 'right' });
    const kutu = sa.getByRole('dialog', { name: 'Bora Demir: seviye (dB)' }).getByRole('textbox');
    await kutu.fill('-60');
    await kutu.press('Enter');
    await serit.getByText('%0').waitFor();
    const [aSessiz, bSurer] = await dinleKadar(kayitlar, ([a, b]) => a < 0.02 && b > 0.1, 30_000);
    expect(aSessiz).toBeLessThan(0.02);
    expect(bSurer).toBeGreaterThan(0.1);
    await ekranGoruntusu(sa, 'jam-oda-mikser-motor');

    // the reset brings Bora back
    await sa.locator('[data-hepsini-sifirla]').click();
    const [aGeri] = await dinleKadar([kayitlar[0]], ([a]) => a > 0.1, 30_000);
    expect(aGeri).toBeGreaterThan(0.1);
  } finally {
    for (const s of sayfalar) await s.context().close();
  }
}, SURE);
