// Starts coturn for a browser suite on the loopback (scripts/turn-baslat.sh) with a fresh
// secret, and gives quvana-sunucu the options that hand out its credentials.
import { spawn, spawnSync, type ChildProcess } from 'node:child_process';
import { createSocket } from 'node:dgram';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { networkInterfaces, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

export const turnVar = spawnSync('sh', ['-c', 'command -v turnserver']).status === 0;
// Chromium gathers no candidates on a machine whose only interface is the loopback
// (scripts/test-all.sh gives its namespace a veth pair for this).
export const arayuzVar = Object.values(networkInterfaces()).some((l) => l?.some((a) => !a.internal));
const BETIK = resolve(__dirname, '../../../scripts/turn-baslat.sh');

export interface TestTurnSunucusu {
  port: number;
  sunucuSecenekleri: string[];
  gunluk(): string;
  kapat(): Promise<void>;
}

async function bosUdpPortu(): Promise<number> {
  const s = createSocket('udp4');
  await new Promise<void>((r) => s.bind(0, '127.0.0.1', r));
  const p = s.address().port;
  await new Promise<void>((r) => s.close(() => r()));
  return p;
}

export async function turnBaslat(): Promise<TestTurnSunucusu> {
  const dizin = mkdtempSync(join(tmpdir(), 'quvana-turn-'));
  const sir = join(dizin, 'turn.sirri');
  const port = await bosUdpPortu();
  const surec: ChildProcess = spawn(BETIK, [join(dizin, 'c'), String(port), sir], { stdio: 'ignore' });
  const gunluk = () => {
    try {
      return readFileSync(join(dizin, 'c', 'turn.log'), 'utf8');
    } catch {
      return '';
    }
  };
  // Ready once its log says it listens.
  for (let i = 0; i < 200 && !/Total General servers/.test(gunluk()); i++)
    await new Promise((r) => setTimeout(r, 100));
  return {
    port,
    sunucuSecenekleri: [`--turn=127.0.0.1:${port}`, `--turn-sirri=${sir}`],
    gunluk,
    async kapat() {
      if (surec.exitCode === null) {
        const bitti = new Promise((r) => surec.once('exit', r));
        surec.kill('SIGTERM');
        await bitti;
      }
      rmSync(dizin, { recursive: true, force: true });
    },
  };
}
