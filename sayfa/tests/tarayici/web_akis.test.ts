// The browser audio path end to end: a page with a fake microphone (a tone) and a real engine
// on its scripted sound card (a click train) hear each other through quvana-sunucu's relay,
// the page over the relay's browser face, the engine over UDP.
import { afterAll, beforeAll, describe, expect, test, vi } from 'vitest';
import type { Page } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { MotorIstemcisi } from '../../src/motor/istemci';
import { EngineUdpTransport, type IlanAdresi } from '../../src/ses/udpTasiyici';
import { aktarmaListesiniOku } from '../../src/oda/aktarma';
import { Motor, SAHTE_MOTOR_YOLU, bekle, sahteMotorVar, yerelIsci } from './baglanti_ortak';
import { sunucuBaslat, sunucuVar, type TestSunucusu } from './arka_sunucu';
import { dinleKadar, sesKosumuAc, tonDosyasi, type SesKosumTarayicisi } from './ses_kosumu';

interface WebAkisKosumu {
  baslat(sunucu: string, jeton: string): Promise<{ nesil: number; adres: IlanAdresi }>;
  esler(e: unknown[]): Promise<void>;
  olc(): Promise<{ seviye: Record<string, number>; durum: { kimlik: string; alinan: number; kayip: number }[]; sayac: Record<string, unknown> }>;
  bitir(): Promise<void>;
}
const kosum = <T, A = undefined>(s: Page, f: (g: WebAkisKosumu, a: A) => Promise<T> | T, a?: A) =>
  s.evaluate(`(${f.toString()})(window.__webAkis, ${JSON.stringify(a ?? null)})`) as Promise<T>;

async function jetonAl(s: TestSunucusu): Promise<string> {
  const r = await fetch(`${s.adres}/hesap/kayit`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email: `web${Math.random().toString(36).slice(2)}@ornek.com`, password: 'gizli-sifre' }),
  });
  return ((await r.json()) as { idToken: string }).idToken;
}

describe.skipIf(!sahteMotorVar || !sunucuVar)('browser audio path through the relay', () => {
  const klasor = mkdtempSync(join(tmpdir(), 'quvana-web-akis-'));
  const ton = tonDosyasi(join(klasor, 'ton.wav'), 440, 0.5, 3);
  const kayit = join(klasor, 'motor.bin');
  const motor = new Motor(SAHTE_MOTOR_YOLU, { QUVANA_SAHTE_TIK: '1', QUVANA_SAHTE_KAYIT: kayit });
  const istemci = new MotorIstemcisi(() => yerelIsci());
  const tasiyici = new EngineUdpTransport({ komut: (k, a, ms) => istemci.istek(k, a, ms), uyari: () => undefined, gecikmeKodu: () => 0, uyarlanir: () => true });
  let sunucu: TestSunucusu;
  let k: SesKosumTarayicisi;
  let sayfa: Page;

  beforeAll(async () => {
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    sunucu = await sunucuBaslat();
    k = await sesKosumuAc(['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream', '--use-file-for-fake-audio-capture=' + ton]);
    await motor.baslat();
    await istemci.connect(motor.port, motor.jeton);
    // the engine's own microphone stays out of its output: what plays is the page
    await istemci.istek('start_monitor', { backend: 'genel', buffer_frames: 120, monitor_gain: 0 });
    expect(await tasiyici.tazele()).toBe(true);
  }, 120_000);
  afterAll(async () => {
    await tasiyici.disconnectPeer().catch(() => undefined);
    istemci.close();
    await motor.kapat();
    await k?.kapat();
    await sunucu?.kapat();
    rmSync(klasor, { recursive: true, force: true });
    vi.restoreAllMocks();
  });

  test('the page and the engine hear each other both ways', async () => {
    const jeton = await jetonAl(sunucu);
    sayfa = await k.sayfaAc(null);
    const { nesil, adres: sayfaAdresi } = await kosum(sayfa, (g, a) => g.baslat(a![0], a![1]), [sunucu.adres, jeton]);
    expect(nesil).toBeGreaterThan(0);
    expect(sayfaAdresi).toMatchObject({ ip: null, port: 9, tel: 2, aktarma: expect.stringMatching(/^[0-9a-f]{16}$/) });

    // the engine registers with the same relay over UDP, its IP hidden: relay only
    const motorAdresi = tasiyici.advertisedAddress;
    const r = await fetch(`${sunucu.adres}/aktarma`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ jeton, aktarma: motorAdresi.aktarma }),
    });
    const liste = aktarmaListesiniOku(await r.json())!;
    expect(liste.sunucular[0].wt).toMatch(/^ws:\/\/127\.0\.0\.1:\d+\/aktarici$/);
    await tasiyici.aktariciAyarla([liste.sunucular[0].udp!], true);
    await tasiyici.setPeers([{ kimlik: 'tarayici', ip: '127.0.0.1', port: 9, anahtar: sayfaAdresi.anahtar, tel: 2, aktarma: sayfaAdresi.aktarma }]);
    await tasiyici.gonder(true);
    await kosum(sayfa, (g, e) => g.esler(e!), [
      { kimlik: 'motor', ip: '127.0.0.1', port: motorAdresi.lanPort, anahtar: motorAdresi.anahtar, tel: 2, aktarma: motorAdresi.aktarma },
    ]);

    // engine -> page: the clicks (0.5) reach the page's playback
    let tepe = 0;
    let alinan = 0;
    for (let i = 0; i < 120 && !(tepe > 0.2 && alinan > 50); i++) {
      await bekle(250);
      const o = await kosum(sayfa, (g) => g.olc());
      tepe = Math.max(tepe, o.seviye.motor ?? 0);
      alinan = o.durum.find((d) => d.kimlik === 'motor')?.alinan ?? 0;
    }
    expect(alinan).toBeGreaterThan(50);
    expect(tepe).toBeGreaterThan(0.2);

    // page -> engine: the tone (0.5) plays from the engine's output
    const [motorTepe] = await dinleKadar([kayit], ([x]) => x > 0.2, 20_000);
    expect(motorTepe).toBeGreaterThan(0.2);

    await kosum(sayfa, (g) => g.bitir());
  }, 120_000);
});
