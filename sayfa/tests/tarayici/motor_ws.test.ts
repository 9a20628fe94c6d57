// The engine program over its WebSocket endpoint, as a page's worker talks to it.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import WebSocket from 'ws';

const MOTOR = join(process.env.QUVANA_BUILD ?? '', 'quvana-engine', 'quvana-engine');
const JETON = 'c0ffee0123456789abcdef';
const SELAM = '{"channels":2,"sampleRate":48000,"type":"ready"}';

interface Motor {
  surec: ChildProcess;
  dizin: string;
  port: number;
  bitti: Promise<number | null>;
}

const motorlar: Motor[] = [];

const gunluk = (dizin: string) =>
  readFile(join(dizin, 'Quvana', 'QuvanaDesktop', 'engine.log'), 'utf8').catch(() => '');

async function bekle<T>(f: () => Promise<T | undefined>, ms = 10_000): Promise<T> {
  const son = Date.now() + ms;
  for (;;) {
    const d = await f();
    if (d !== undefined) return d;
    if (Date.now() > son) throw new Error('zaman asimi');
    await new Promise((r) => setTimeout(r, 25));
  }
}

// Starts the engine with its own log folder; port 0 lets the system pick one.
async function motorBaslat(argumanlar: string[], dinlesin = true): Promise<Motor> {
  const dizin = await mkdtemp(join(tmpdir(), 'motor-ws-'));
  const env: NodeJS.ProcessEnv = { ...process.env, XDG_STATE_HOME: dizin, QUVANA_MOTOR_JETONU: JETON };
  delete env.LOCALAPPDATA;
  const surec = spawn(MOTOR, argumanlar, { env, stdio: ['ignore', 'pipe', 'inherit'] });
  const bitti = new Promise<number | null>((r) => surec.on('close', (kod) => r(kod)));
  const m: Motor = { surec, dizin, port: 0, bitti };
  motorlar.push(m);
  if (dinlesin) {
    m.port = await bekle(async () => {
      const e = /Motor 127\.0\.0\.1:(\d+) adresinde dinliyor/.exec(await gunluk(dizin));
      return e ? Number(e[1]) : undefined;
    });
  }
  return m;
}

// Opens a page connection; resolves with the socket and a queue of its messages.
function baglan(port: number, yol = `/?jeton=${JETON}`, origin?: string) {
  const ws = new WebSocket(`ws://127.0.0.1:${port}${yol}`, origin ? { origin } : {});
  const gelen: { ikili: boolean; veri: Buffer }[] = [];
  const bekleyen: (() => void)[] = [];
  ws.on('message', (veri: Buffer, ikili: boolean) => {
    gelen.push({ ikili, veri });
    bekleyen.splice(0).forEach((f) => f());
  });
  const al = async () => {
    while (gelen.length === 0) await new Promise<void>((r) => bekleyen.push(r));
    return gelen.shift()!;
  };
  const metin = async () => (await al()).veri.toString('utf8');
  const acildi = new Promise<void>((tamam, hata) => {
    ws.once('open', () => tamam());
    ws.once('unexpected-response', (_i, yanit) => hata(new Error(`durum ${yanit.statusCode}`)));
    ws.once('error', hata);
  });
  return { ws, al, metin, acildi };
}

afterAll(async () => {
  for (const m of motorlar) {
    m.surec.kill('SIGTERM');
    await m.bitti;
    await rm(m.dizin, { recursive: true, force: true });
  }
});

describe.skipIf(!existsSync(MOTOR))('quvana-engine', () => {
  let motor: Motor;
  beforeAll(async () => {
    motor = await motorBaslat(['--port=0', '--parent-pid', '4242']);
  });

  test('greets, answers commands in order and refuses unreadable ones', async () => {
    const s = baglan(motor.port);
    await s.acildi;
    expect(await s.metin()).toBe(SELAM);
    s.ws.send('{"type":"ping"}');
    s.ws.send('{"type":"gurultu","acik":1}');
    s.ws.send('');
    s.ws.send('{"type":"Ping"}');
    s.ws.send('["ping"]');
    expect(await s.metin()).toBe('{"type":"pong"}');
    expect(JSON.parse(await s.metin())).toEqual({
      type: 'error',
      message: 'Gecersiz komut: invalid type: integer `1`, expected a boolean',
    });
    const bilinmeyen = JSON.parse(await s.metin());
    expect(bilinmeyen.type).toBe('error');
    expect(bilinmeyen.message).toMatch(/^Gecersiz komut: unknown variant `Ping`, expected one of `start_capture`, /);
    expect(bilinmeyen.message).toMatch(/`zincir_durum` at line 1 column 14$/);
    expect(await s.metin()).toBe('{"type":"pong"}');
    s.ws.close();
  });

  test('refuses a page without the token or from a foreign origin, and never counts it', async () => {
    await expect(baglan(motor.port, '/').acildi).rejects.toThrow('durum 403');
    await expect(baglan(motor.port, '/?jeton=yanlis').acildi).rejects.toThrow('durum 403');
    await expect(baglan(motor.port, `/?jeton=${JETON}`, 'https://example.com').acildi).rejects.toThrow('durum 403');
    const s = baglan(motor.port, `/?jeton=${JETON}`, 'qvapp://localhost');
    await s.acildi;
    expect(await s.metin()).toBe(SELAM);
    s.ws.close();
    const g = await bekle(async () => {
      const g = await gunluk(motor.dizin);
      return (g.match(/el sikismasi basarisiz/g) ?? []).length >= 3 ? g : undefined;
    });
    expect(g).toContain('WebSocket el sikismasi basarisiz: jeton gecersiz');
    expect(g).toContain('WebSocket el sikismasi basarisiz: izin verilmeyen kaynak');
    expect(g).not.toContain(JETON);
  });

  test('writes the start-up lines', async () => {
    const satirlar = (await gunluk(motor.dizin)).split('\n');
    expect(satirlar[0]).toMatch(/^\[\d+\] \[ENGINE\] Motor baslatiliyor \(port=0, parent=Some\(4242\)\)$/);
    expect(satirlar[1]).toMatch(/^\[\d+\] \[ENGINE\] Ana surec izleme yalnizca Windows'ta destekleniyor$/);
  });

  test('a port that cannot be bound ends the program with a failure', async () => {
    const tutucu = createServer();
    await new Promise<void>((r) => tutucu.listen(0, '127.0.0.1', r));
    const port = (tutucu.address() as { port: number }).port;
    const ikinci = await motorBaslat([`--port=${port}`], false);
    expect(await ikinci.bitti).not.toBe(0);
    tutucu.close();
    const g = await gunluk(ikinci.dizin);
    expect(g).toContain(`Motor baslatiliyor (port=${port}, parent=None)`);
    expect(g).not.toContain('Ana surec izleme');
    expect(g).toMatch(new RegExp(`Port ${port} baglanamadi: .+`));
  });

  test('--asio-liste prints an empty list and serves nothing', async () => {
    const m = await motorBaslat(['--asio-liste'], false);
    let cikti = '';
    m.surec.stdout!.on('data', (d: Buffer) => (cikti += d.toString()));
    expect(await m.bitti).toBe(0);
    expect(cikti).toBe('[]\n');
    expect(await gunluk(m.dizin)).not.toContain('adresinde dinliyor');
  });
});
