// Shared by the engine-link suites: a real quvana-engine on a free loopback port
// with its own state folder and token.
import { spawn, type ChildProcess } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import WebSocket from 'ws';
import { IsciCekirdek, type IsciGirdisi, type Soket } from '../../src/motor/isciCekirdek';
import type { IsciBenzeri } from '../../src/motor/istemci';

export const MOTOR_YOLU = process.env.QUVANA_BUILD ? join(process.env.QUVANA_BUILD, 'quvana-engine', 'quvana-engine') : '';
export const motorVar = MOTOR_YOLU !== '' && existsSync(MOTOR_YOLU);
// The same engine over its scripted sound card, whose microphone is a click train.
export const SAHTE_MOTOR_YOLU = process.env.QUVANA_BUILD
  ? join(process.env.QUVANA_BUILD, 'quvana-engine', 'quvana-engine-sahte')
  : '';
export const sahteMotorVar = SAHTE_MOTOR_YOLU !== '' && existsSync(SAHTE_MOTOR_YOLU);

export async function bosPort(): Promise<number> {
  return new Promise((ok, hata) => {
    const s = createServer();
    s.once('error', hata);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address() as { port: number };
      s.close(() => ok(port));
    });
  });
}

export const bekle = (ms: number) => new Promise<void>((ok) => setTimeout(ok, ms));

export class Motor {
  readonly jeton = randomBytes(32).toString('hex');
  readonly durum = mkdtempSync(join(tmpdir(), 'quvana-motor-'));
  port = 0;
  private surec: ChildProcess | null = null;

  constructor(
    private readonly program = MOTOR_YOLU,
    private readonly ekOrtam: Record<string, string> = {},
  ) {}

  get calisiyor(): boolean {
    return this.surec !== null && this.surec.exitCode === null && this.surec.signalCode === null;
  }

  gunluk(): string {
    const yol = join(this.durum, 'Quvana', 'QuvanaDesktop', 'engine.log');
    return existsSync(yol) ? readFileSync(yol, 'utf8') : '';
  }

  // Starts the engine (on the same port after the first start) and waits until it listens.
  async baslat(): Promise<void> {
    if (this.calisiyor) return;
    if (this.port === 0) this.port = await bosPort();
    const once = (this.gunluk().match(/adresinde dinliyor/g) ?? []).length;
    this.surec = spawn(this.program, ['--port=' + this.port], {
      env: { ...process.env, ...this.ekOrtam, XDG_STATE_HOME: this.durum, QUVANA_MOTOR_JETONU: this.jeton },
      stdio: 'ignore',
    });
    // a loaded machine may take a while to start it: wait as long as it runs, up to 30 s
    for (const son = Date.now() + 30_000; Date.now() < son; ) {
      if ((this.gunluk().match(/adresinde dinliyor/g) ?? []).length > once) return;
      if (!this.calisiyor) break;
      await bekle(25);
    }
    throw new Error('quvana-engine dinlemeye baslamadi:\n' + this.gunluk());
  }

  async oldur(): Promise<void> {
    const s = this.surec;
    if (!s || !this.calisiyor) return;
    await new Promise<void>((ok) => {
      s.once('exit', () => ok());
      s.kill('SIGKILL');
    });
  }

  async kapat(): Promise<void> {
    await this.oldur();
    rmSync(this.durum, { recursive: true, force: true });
  }
}

// The worker's message hop, without a worker thread. `giden` sees every text the
// worker sends on the socket.
export function yerelIsci(giden?: (metin: string) => void): IsciBenzeri {
  const isci: IsciBenzeri = {
    onmessage: null,
    onerror: null,
    postMessage: (m: IsciGirdisi) => queueMicrotask(() => cekirdek.mesaj(m)),
  };
  const cekirdek = new IsciCekirdek({
    soketAc: (url) => {
      const s = new WebSocket(url);
      if (giden) {
        const gonder = s.send.bind(s);
        s.send = ((v: unknown, ...r: unknown[]) => {
          if (typeof v === 'string') giden(v);
          return (gonder as (...a: unknown[]) => void)(v, ...r);
        }) as typeof s.send;
      }
      return s as unknown as Soket;
    },
    gonder: (m) => queueMicrotask(() => isci.onmessage?.({ data: m })),
    kareCoz: () => Promise.reject(new Error('kare cozucu yok')),
    zamanla: (f, ms) => setTimeout(f, ms),
  });
  return isci;
}
