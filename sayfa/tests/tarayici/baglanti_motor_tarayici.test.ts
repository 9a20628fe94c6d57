// The engine client in a real worker in Chromium, against the real quvana-engine.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { chromium, type Browser, type Page } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { build } from 'vite';
import { CHROMIUM, statikSunucu } from './rig';
import { Motor, bekle, motorVar } from './baglanti_ortak';

// The development server's origin, which the engine accepts. Chromium resolves it
// to this suite's own server on a free port, so nothing listens on 1420.
const KOKEN = 'http://localhost:1420';

interface SayfaMotoru {
  captureEngine: {
    connected: boolean;
    request(k: object): Promise<unknown>;
    close(): void;
  };
  connectCaptureEngine(): Promise<void>;
}

describe.skipIf(!motorVar)('engine client in Chromium against quvana-engine', () => {
  const motor = new Motor();
  let tarayici: Browser;
  let cikti: string;
  let sunucu: Awaited<ReturnType<typeof statikSunucu>>;

  beforeAll(async () => {
    cikti = mkdtempSync(join(tmpdir(), 'quvana-kosum-'));
    await build({
      root: resolve(__dirname, 'baglanti_kosum'),
      configFile: false,
      logLevel: 'silent',
      build: { outDir: cikti, emptyOutDir: true },
    });
    await motor.baslat();
    sunucu = await statikSunucu(cikti);
    const port = new URL(sunucu.adres).port;
    tarayici = await chromium.launch({
      executablePath: CHROMIUM,
      headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--host-resolver-rules=MAP localhost:1420 127.0.0.1:' + port],
    });
  });
  afterAll(async () => {
    await tarayici?.close();
    await sunucu?.kapat();
    await motor.kapat();
    rmSync(cikti, { recursive: true, force: true });
  });

  async function kosumAc(adres = KOKEN): Promise<Page> {
    const sayfa = await tarayici.newPage();
    await sayfa.exposeFunction('__kabuk', async (komut: string) => {
      if (komut === 'get_capture_engine_info') return { port: motor.port, running: motor.calisiyor, jeton: motor.jeton };
      if (komut === 'restart_capture_engine') void motor.baslat();
      return null;
    });
    await sayfa.goto(adres + '/');
    await sayfa.waitForFunction(() => '__motor' in window);
    return sayfa;
  }

  const baglanVePing = (s: Page) =>
    s.evaluate(async () => {
      const m = (window as unknown as { __motor: SayfaMotoru }).__motor;
      await m.connectCaptureEngine();
      return m.captureEngine.request({ type: 'ping' });
    });

  test('connects through its worker, gets pong, and comes back after the engine is killed and restarted', async () => {
    const sayfa = await kosumAc();
    const loglar: string[] = [];
    sayfa.on('console', (m) => loglar.push(m.text()));
    await expect(baglanVePing(sayfa)).resolves.toEqual({ type: 'pong' });
    expect(loglar).toContain('>>> Yakalama motoru hazir (48000 Hz, 2 kanal)');
    expect(motor.gunluk()).toMatch(/Istemci baglandi: 127\.0\.0\.1:\d+/);

    await motor.oldur();
    await sayfa.waitForFunction(() => !(window as unknown as { __motor: SayfaMotoru }).__motor.captureEngine.connected);
    await expect(baglanVePing(sayfa)).resolves.toEqual({ type: 'pong' });
    expect(loglar).toContain('>>> Yakalama motoru calismiyor, yeniden baslatiliyor...');
    await sayfa.close();
  });

  test('a page from a foreign origin is refused even with the token', async () => {
    await motor.baslat();
    const sayfalar = () => (motor.gunluk().match(/Istemci baglandi/g) ?? []).length;
    const once = sayfalar();
    const yabanci = await statikSunucu(cikti);
    try {
      const sayfa = await kosumAc(yabanci.adres);
      const sonuc = await sayfa.evaluate(async () => {
        const m = (window as unknown as { __motor: SayfaMotoru }).__motor;
        try {
          await m.connectCaptureEngine();
          return 'baglandi';
        } catch (e) {
          return String(e);
        }
      });
      expect(sonuc).toBe('Yakalama motoruna bağlanılamadı');
      await bekle(100);
      expect(sayfalar()).toBe(once);
      await sayfa.close();
    } finally {
      await yabanci.kapat();
    }
  });
});
