// Builds the audio test page once and opens it in Debian's Chromium; each page gets the
// shell's engine info for the engine it is given.
import type { Browser, Page } from 'playwright-core';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { build } from 'vite';
import { chromiumAc, kokenYonu, statikSunucu } from './rig';
import type { Motor } from './baglanti_ortak';

// The development server's origin, which the engine accepts (mapped to the suite's server).
export const KOKEN = 'http://localhost:1420';

export interface SesKosumTarayicisi {
  tarayici: Browser;
  sayfaAc(motor: Motor | null): Promise<Page>;
  kapat(): Promise<void>;
}

// What an engine played from `sonra` (monotonic ns) on: each block's start and left-channel samples.
export function calinanBloklar(dosya: string, sonra = 0n): { bas: bigint; ornekler: number[] }[] {
  if (!existsSync(dosya)) return [];
  const b = readFileSync(dosya);
  const bloklar: { bas: bigint; ornekler: number[] }[] = [];
  for (let o = 0; o + 12 <= b.length; ) {
    const bas = b.readBigInt64LE(o);
    const n = b.readUInt32LE(o + 8);
    o += 12;
    if (bas < sonra) {
      o += 4 * n;
      continue;
    }
    const ornekler: number[] = [];
    for (let i = 0; i < n && o + 4 <= b.length; i++, o += 4) ornekler.push(b.readFloatLE(o));
    bloklar.push({ bas, ornekler });
  }
  return bloklar;
}

// Left-channel peaks of what an engine played after `sonra` (monotonic ns), block by block.
export function calinanTepeler(dosya: string, sonra: bigint): number[] {
  return calinanBloklar(dosya, sonra).map((k) => k.ornekler.reduce((t, v) => Math.max(t, Math.abs(v)), 0));
}

const bekle = (ms: number) => new Promise<void>((ok) => setTimeout(ok, ms));

// The loudest left-channel sample each engine plays from now on, gathered for at least a second
// (four clicks) and then until `yeter` holds or `enCokMs` has passed: a loaded machine may drop
// a peer's audio for a while, so what is heard is waited for, never timed.
export async function dinleKadar(kayitlar: string[], yeter: (tepeler: number[]) => boolean, enCokMs = 12_000): Promise<number[]> {
  const bas = process.hrtime.bigint();
  let tepeler = kayitlar.map(() => 0);
  for (let gecen = 0; gecen < enCokMs; gecen += 250) {
    await bekle(250);
    const bloklar = kayitlar.map((k) => calinanTepeler(k, bas));
    tepeler = bloklar.map((b) => Math.max(0, ...b));
    if (gecen >= 1000 && bloklar.every((b) => b.length > 0) && yeter(tepeler)) break;
  }
  return tepeler;
}

// A 16-bit stereo WAV of n frames, each [left, right] in -1..1 from `ornek`.
export function stereoWav(n: number, hiz: number, ornek: (i: number) => [number, number]): Buffer {
  const b = Buffer.alloc(44 + n * 4);
  b.write('RIFF', 0);
  b.writeUInt32LE(36 + n * 4, 4);
  b.write('WAVEfmt ', 8);
  b.writeUInt32LE(16, 16);
  b.writeUInt16LE(1, 20);
  b.writeUInt16LE(2, 22);
  b.writeUInt32LE(hiz, 24);
  b.writeUInt32LE(hiz * 4, 28);
  b.writeUInt16LE(4, 32);
  b.writeUInt16LE(16, 34);
  b.write('data', 36);
  b.writeUInt32LE(n * 4, 40);
  for (let i = 0; i < n; i++) {
    const [sol, sag] = ornek(i);
    b.writeInt16LE(Math.round(sol * 32767), 44 + i * 4);
    b.writeInt16LE(Math.round(sag * 32767), 46 + i * 4);
  }
  return b;
}

// A 16-bit stereo WAV of a sine tone, for the fake microphone.
export function tonDosyasi(yol: string, hz: number, genlik: number, saniye: number, hiz = 48000): string {
  writeFileSync(
    yol,
    stereoWav(hiz * saniye, hiz, (i) => {
      const v = genlik * Math.sin((2 * Math.PI * hz * i) / hiz);
      return [v, v];
    }),
  );
  return yol;
}

// `kok`: the test page's folder; it announces itself with window[`isaret`].
export async function sesKosumuAc(ekArgumanlar: string[] = [], kok = 'ses_kosum', isaret = '__ses'): Promise<SesKosumTarayicisi> {
  const cikti = mkdtempSync(join(tmpdir(), 'quvana-ses-kosum-'));
  await build({
    root: resolve(__dirname, kok),
    configFile: false,
    logLevel: 'silent',
    build: { outDir: cikti, emptyOutDir: true },
  });
  const sunucu = await statikSunucu(cikti);
  const tarayici = await chromiumAc(['--autoplay-policy=no-user-gesture-required', kokenYonu(sunucu.adres), ...ekArgumanlar]);
  return {
    tarayici,
    async sayfaAc(motor) {
      // each page its own context: its own storage and engine
      const sayfa = await (await tarayici.newContext()).newPage();
      await sayfa.exposeFunction('__kabuk', async (komut: string) => {
        if (!motor) return null;
        if (komut === 'get_capture_engine_info') return { port: motor.port, running: motor.calisiyor, jeton: motor.jeton };
        if (komut === 'restart_capture_engine') await motor.baslat();
        return null;
      });
      await sayfa.goto(KOKEN + '/');
      await sayfa.waitForFunction((i) => i in window, isaret);
      return sayfa;
    },
    async kapat() {
      await tarayici.close();
      await sunucu.kapat();
      rmSync(cikti, { recursive: true, force: true });
    },
  };
}
