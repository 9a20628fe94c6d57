// Starts a private quvana-sunucu for a browser suite: a free port, a temporary data
// folder and the test-control routes; stopped and cleaned up by kapat().
import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

export const SUNUCU_PROGRAMI = join(
  process.env.QUVANA_BUILD ?? resolve(__dirname, '../../../build/test'),
  'quvana-sunucu/quvana-sunucu',
);
export const sunucuVar = existsSync(SUNUCU_PROGRAMI);

export interface TestSunucusu {
  adres: string;
  // The data folder (mail lands in its posta/).
  veri: string;
  test(yol: string, govde: unknown): Promise<Record<string, unknown>>;
  // Marks the account a global administrator the way the operator does: the server stops,
  // `--yonetici` writes the flag, and it starts again on the same address.
  yonetici(uid: string): Promise<void>;
  kapat(): Promise<void>;
}

export async function sunucuBaslat(kokenler: string[] = [], ek: string[] = []): Promise<TestSunucusu> {
  const veri = mkdtempSync(join(tmpdir(), 'quvana-sunucu-'));
  const calistir = async (port: string) => {
    const surec: ChildProcess = spawn(
      SUNUCU_PROGRAMI,
      [`--veri=${veri}`, `--port=${port}`, '--stun-port=0', '--aktarici-port=0', '--test', ...kokenler.map((k) => `--koken=${k}`), ...ek],
      { stdio: ['ignore', 'pipe', 'pipe'] },
    );
    let hataMetni = '';
    surec.stderr?.on('data', (d) => (hataMetni += String(d)));
    const adres = await new Promise<string>((coz, red) => {
      let cikti = '';
      surec.stdout?.on('data', (d) => {
        cikti += String(d);
        const m = /dinleniyor (http:\/\/127\.0\.0\.1:\d+)/.exec(cikti);
        if (m) coz(m[1]);
      });
      surec.on('exit', (kod) => red(new Error(`quvana-sunucu cikti (${kod}): ${hataMetni}`)));
      setTimeout(() => red(new Error(`quvana-sunucu baslamadi: ${hataMetni}`)), 20_000);
    });
    return { surec, adres };
  };
  const durdur = async (surec: ChildProcess) => {
    if (surec.exitCode === null) {
      const bitti = new Promise((r) => surec.once('exit', r));
      surec.kill('SIGTERM');
      await bitti;
    }
  };
  let { surec, adres } = await calistir('0');
  return {
    adres,
    veri,
    async test(yol, govde) {
      const y = await fetch(`${adres}/test/${yol}`, { method: 'POST', body: JSON.stringify(govde) });
      return (await y.json()) as Record<string, unknown>;
    },
    async yonetici(uid) {
      await durdur(surec);
      execFileSync(SUNUCU_PROGRAMI, [`--veri=${veri}`, `--yonetici=${uid}`]);
      ({ surec, adres } = await calistir(new URL(adres).port));
    },
    async kapat() {
      await durdur(surec);
      rmSync(veri, { recursive: true, force: true });
    },
  };
}

export const bekle = (ms: number) => new Promise((ok) => setTimeout(ok, ms));

// Polls f until it gives a truthy value; fails naming what did not happen.
export async function olana<T>(f: () => T | Promise<T>, ne: string, ms = 20_000): Promise<T> {
  for (let bas = Date.now(); Date.now() - bas < ms; await bekle(50)) {
    const v = await f();
    if (v) return v;
  }
  throw new Error('olmadi: ' + ne);
}
