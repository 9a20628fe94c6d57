import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import type { MotorIstemcisi } from './istemci';
import { baglantiyiSurdur, EN_UZUN_BEKLEME_MS, ILK_BEKLEME_MS, YENIDEN_BAGLANMA_TURU, type MotorDurumu } from './surdurme';

// A shell with one engine that can die, and a client that reaches it only while it runs.
function ortam(o: { baslayabilir?: boolean; yanitsizPing?: number } = {}) {
  let calisiyor = true;
  let baslatma = 0;
  let yanitsiz = o.yanitsizPing ?? 0;
  const beklenen: number[] = [];
  const dinleyiciler = new Set<(b: boolean) => void>();
  const istemci = {
    connect: vi.fn(async () => {
      if (!calisiyor) throw 'Yakalama motoruna bağlanılamadı';
    }),
    istek: vi.fn(async (ad: string) => {
      if (!calisiyor) throw 'Ses motoru bagli degil';
      if (ad === 'ping' && yanitsiz > 0) {
        yanitsiz--;
        throw 'Motor yanit vermedi: ping';
      }
      return { type: ad === 'ping' ? 'pong' : ad };
    }),
    onBaglanti: (f: (b: boolean) => void) => {
      dinleyiciler.add(f);
      return () => void dinleyiciler.delete(f);
    },
  } as unknown as MotorIstemcisi;
  const durumlar: MotorDurumu['tur'][] = [];
  let son: MotorDurumu | null = null;
  const bildir = (d: MotorDurumu) => {
    durumlar.push(d.tur);
    son = d;
  };
  const baglam = {
    istemci,
    kabuk: async (k: string) => {
      if (k === 'get_capture_engine_info') return { port: 7849, running: calisiyor, jeton: 'j' };
      if (k === 'restart_capture_engine' && o.baslayabilir !== false) {
        baslatma++;
        calisiyor = true;
      }
      return null;
    },
    bekle: async (ms: number) => void beklenen.push(ms),
  };
  return {
    baglam,
    bildir,
    durumlar,
    son: () => son,
    baslatma: () => baslatma,
    olur: () => {
      calisiyor = false;
      dinleyiciler.forEach((f) => f(false));
    },
    dinleyiciSayisi: () => dinleyiciler.size,
    beklenen,
  };
}

const bitsin = () => new Promise<void>((ok) => setTimeout(ok, 0));

beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

test('connects, pings and says the engine is connected', async () => {
  const t = ortam();
  baglantiyiSurdur(t.bildir, t.baglam);
  expect(t.durumlar).toEqual(['baglaniyor']);
  await bitsin();
  expect(t.durumlar).toEqual(['baglaniyor', 'bagli']);
  expect(console.log).toHaveBeenCalledWith('>>> [motor] baglandi, pong alindi');
});

test('a lost engine is told at once, restarted through the shell and connected again', async () => {
  const t = ortam();
  baglantiyiSurdur(t.bildir, t.baglam);
  await bitsin();
  t.olur();
  expect(t.durumlar.at(-1)).toBe('koptu');
  expect(console.warn).toHaveBeenCalledWith('>>> [motor] baglanti koptu, yeniden baglaniliyor');
  await bitsin();
  expect(t.durumlar).toEqual(['baglaniyor', 'bagli', 'koptu', 'bagli']);
  expect(t.baslatma()).toBe(1);
  // And again the next time.
  t.olur();
  await bitsin();
  expect(t.durumlar.slice(-2)).toEqual(['koptu', 'bagli']);
  expect(t.baslatma()).toBe(2);
});

test('an engine that does not come back is given up after a few rounds, with the last error', async () => {
  const t = ortam({ baslayabilir: false });
  baglantiyiSurdur(t.bildir, t.baglam);
  await bitsin();
  t.olur();
  await bitsin();
  expect(t.durumlar).toEqual(['baglaniyor', 'bagli', 'koptu', 'baglanamadi']);
  expect(t.son()).toEqual({ tur: 'baglanamadi', hata: 'Yakalama motoruna bağlanılamadı' });
  expect(t.baglam.istemci.connect).toHaveBeenCalledTimes(1 + YENIDEN_BAGLANMA_TURU * 10);
});

test('once stopped, a loss is neither told nor followed', async () => {
  const t = ortam();
  const dur = baglantiyiSurdur(t.bildir, t.baglam);
  await bitsin();
  dur();
  expect(t.dinleyiciSayisi()).toBe(0);
  t.olur();
  await bitsin();
  expect(t.durumlar).toEqual(['baglaniyor', 'bagli']);
  expect(t.baslatma()).toBe(0);
});

test('while the engine runs but does not answer, the path keeps trying with growing waits', async () => {
  // An engine slow to give its first replies: twelve pings go unanswered.
  const t = ortam({ yanitsizPing: 12 });
  baglantiyiSurdur(t.bildir, t.baglam);
  for (let i = 0; i < 20; i++) await bitsin();
  expect(t.durumlar).toEqual(['baglaniyor', 'bagli']);
  expect(t.beklenen.filter((ms) => ms >= ILK_BEKLEME_MS)).toEqual([250, 500, 1000, 2000, 4000, 8000, 8000, 8000, 8000, 8000, 8000, 8000]);
  expect(Math.max(...t.beklenen)).toBe(EN_UZUN_BEKLEME_MS);
  expect(t.baslatma()).toBe(0);
});
