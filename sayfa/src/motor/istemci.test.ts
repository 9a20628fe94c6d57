import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import type { IsciCiktisi, IsciGirdisi } from './isciCekirdek';
import { connectCaptureEngine, MotorIstemcisi, savedMonitorGain, yakalamaKomutu, type IsciBenzeri } from './istemci';

class SahteIsci implements IsciBenzeri {
  onmessage: IsciBenzeri['onmessage'] = null;
  onerror: IsciBenzeri['onerror'] = null;
  giden: IsciGirdisi[] = [];
  postMessage(m: IsciGirdisi) {
    this.giden.push(m);
  }
  gel(m: IsciCiktisi) {
    this.onmessage?.({ data: m });
  }
  yanit(y: object) {
    this.gel({ t: 'metin', veri: JSON.stringify(y) });
  }
  komutlar(): { type: string }[] {
    return this.giden.filter((m) => m.t === 'metin').map((m) => JSON.parse((m as { veri: string }).veri));
  }
}

const SELAM = { channels: 2, sampleRate: 48000, type: 'ready' };

async function bagliIstemci() {
  const isci = new SahteIsci();
  const ist = new MotorIstemcisi(() => isci);
  const b = ist.connect(7849, 'ab12');
  isci.yanit(SELAM);
  await b;
  return { isci, ist };
}

beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

test('connecting opens the token address and waits for the greeting', async () => {
  const { isci, ist } = await bagliIstemci();
  expect(isci.giden).toContainEqual({ t: 'baglan', url: 'ws://127.0.0.1:7849/?jeton=ab12' });
  expect(ist.connected).toBe(true);
  expect(console.log).toHaveBeenCalledWith('>>> Yakalama motoru hazir (48000 Hz, 2 kanal)');
});

describe('replies are matched by their order on the connection', () => {
  test('commands that share a reply type each get their own reply', async () => {
    const { isci, ist } = await bagliIstemci();
    const a = ist.request({ type: 'karaoke_oynat', acik: true });
    const b = ist.request({ type: 'karaoke_ara', sn: 3 });
    isci.yanit({ type: 'karaoke_durum', n: 1 });
    isci.yanit({ type: 'karaoke_durum', n: 2 });
    await expect(a).resolves.toMatchObject({ n: 1 });
    await expect(b).resolves.toMatchObject({ n: 2 });
  });

  test('a fire-and-forget command still takes its reply out of the order', async () => {
    const { isci, ist } = await bagliIstemci();
    ist.send({ type: 'thumbnails', pids: [1] });
    const p = ist.request({ type: 'ping' });
    isci.yanit({ type: 'thumbnails_started' });
    isci.yanit({ type: 'pong' });
    await expect(p).resolves.toEqual({ type: 'pong' });
  });

  test('an error reply rejects its command with the message, the next one still matches', async () => {
    const { isci, ist } = await bagliIstemci();
    const a = ist.request({ type: 'start_capture' });
    const b = ist.request({ type: 'ping' });
    isci.yanit({ type: 'error', message: 'Gecersiz komut: x' });
    isci.yanit({ type: 'pong' });
    await expect(a).rejects.toBe('Gecersiz komut: x');
    await expect(b).resolves.toEqual({ type: 'pong' });
    expect(console.error).toHaveBeenCalledWith('>>> Yakalama motoru hatasi:', 'Gecersiz komut: x');
  });

  test('monitor_error answers a monitor start', async () => {
    const { isci, ist } = await bagliIstemci();
    const p = ist.startMonitor({ backend: 'genel' });
    isci.yanit({ type: 'monitor_error', error: 'cihaz yok' });
    await expect(p).resolves.toEqual({ type: 'monitor_error', error: 'cihaz yok' });
  });

  test('a timed-out command keeps its place: its late reply does not answer the next one', async () => {
    vi.useFakeTimers();
    const { isci, ist } = await bagliIstemci();
    const yavas = ist.request({ type: 'monitor_stats' }, 100);
    const sonraki = ist.request({ type: 'monitor_stats' }, 10_000);
    vi.advanceTimersByTime(150);
    await expect(yavas).rejects.toBe('Motor yanit vermedi: monitor_stats');
    isci.yanit({ type: 'monitor_stats', n: 'eski' });
    isci.yanit({ type: 'monitor_stats', n: 'yeni' });
    await expect(sonraki).resolves.toMatchObject({ n: 'yeni' });
  });
});

test('requests fail at once while not connected; sends are dropped', async () => {
  const isci = new SahteIsci();
  const ist = new MotorIstemcisi(() => isci);
  await expect(ist.request({ type: 'ping' })).rejects.toBe('Ses motoru bagli degil');
  ist.send({ type: 'ping' });
  expect(isci.komutlar()).toEqual([]);
});

test('a connection attempt times out after 5 s and closes the half-open socket', async () => {
  vi.useFakeTimers();
  const isci = new SahteIsci();
  const ist = new MotorIstemcisi(() => isci);
  const p = ist.connect(7849, null);
  expect(isci.giden).toContainEqual({ t: 'baglan', url: 'ws://127.0.0.1:7849/' });
  vi.advanceTimersByTime(5000);
  await expect(p).rejects.toBe('Yakalama motoru yanıt vermedi');
  expect(isci.giden.at(-1)).toEqual({ t: 'kapat' });
});

test('a second attempt at the same address waits for the first; one at another address rejects it', async () => {
  const isci = new SahteIsci();
  const ist = new MotorIstemcisi(() => isci);
  const ilk = ist.connect(7849, 'ab12');
  const ayni = ist.connect(7849, 'ab12');
  expect(isci.giden.filter((m) => m.t === 'baglan')).toHaveLength(1);
  const baska = ist.connect(7850, 'ab12');
  await expect(ilk).rejects.toBe('Yeni baglanti denemesi basladi');
  await expect(ayni).rejects.toBe('Yeni baglanti denemesi basladi');
  isci.gel({ t: 'metin', veri: JSON.stringify(SELAM), no: 2 });
  await expect(baska).resolves.toBeUndefined();
});

describe('what a socket given up says does not count', () => {
  // The worker numbers its sockets by the "baglan" messages it got; a greeting it
  // posted before the page let that socket go may arrive after.
  test('a greeting that comes after the 5 s limit', async () => {
    vi.useFakeTimers();
    const isci = new SahteIsci();
    const ist = new MotorIstemcisi(() => isci);
    const p = ist.connect(7849, null);
    vi.advanceTimersByTime(5000);
    await expect(p).rejects.toBe('Yakalama motoru yanıt vermedi');
    isci.gel({ t: 'metin', veri: JSON.stringify(SELAM), no: 1 });
    expect(ist.connected).toBe(false);
    await expect(ist.request({ type: 'ping' })).rejects.toBe('Ses motoru bagli degil');
    const q = ist.connect(7849, null);
    isci.gel({ t: 'metin', veri: JSON.stringify(SELAM), no: 2 });
    await q;
    expect(ist.connected).toBe(true);
  });

  test('an older socket greeting late does not empty the newer one\'s order', async () => {
    const isci = new SahteIsci();
    const ist = new MotorIstemcisi(() => isci);
    const ilk = ist.connect(7849, 'a').catch(() => undefined);
    const ikinci = ist.connect(7849, 'b');
    await ilk;
    isci.gel({ t: 'metin', veri: JSON.stringify(SELAM), no: 2 });
    await ikinci;
    const ping = ist.request({ type: 'ping' });
    const etki = ist.request({ type: 'gurultu', acik: true });
    isci.gel({ t: 'metin', veri: JSON.stringify(SELAM), no: 1 });
    isci.gel({ t: 'kapandi', no: 1 });
    isci.gel({ t: 'metin', veri: JSON.stringify({ type: 'pong' }), no: 2 });
    isci.gel({ t: 'metin', veri: JSON.stringify({ type: 'gurultu_tamam', acik: true }), no: 2 });
    await expect(ping).resolves.toEqual({ type: 'pong' });
    await expect(etki).resolves.toMatchObject({ type: 'gurultu_tamam' });
    expect(ist.connected).toBe(true);
  });
});

test('link listeners hear the link come up and get lost, but not a close of the page itself', async () => {
  const isci = new SahteIsci();
  const ist = new MotorIstemcisi(() => isci);
  const duyulan: boolean[] = [];
  const birak = ist.onBaglanti((b) => duyulan.push(b));
  const p = ist.connect();
  isci.gel({ t: 'kapandi' }); // a failed attempt is no loss
  await expect(p).rejects.toBe('Yakalama motoruna bağlanılamadı');
  const q = ist.connect();
  isci.yanit(SELAM);
  await q;
  isci.gel({ t: 'kapandi' });
  expect(duyulan).toEqual([true, false]);
  const r = ist.connect();
  isci.yanit(SELAM);
  await r;
  ist.close();
  birak();
  const s = ist.connect();
  isci.yanit(SELAM);
  await s;
  expect(duyulan).toEqual([true, false, true]);
});

test('a lost connection with an active capture reconnects after 1.5 s and starts the capture again', async () => {
  vi.useFakeTimers();
  const { isci, ist } = await bagliIstemci();
  ist.startCapture({ pid: 77, video: false });
  isci.yanit({ type: 'capture_started' });
  isci.gel({ t: 'kapandi' });
  expect(ist.connected).toBe(false);
  const bekleyen = ist.request({ type: 'ping' }).catch((e) => e);
  await expect(bekleyen).resolves.toBe('Ses motoru bagli degil');
  const once = isci.giden.filter((m) => m.t === 'baglan').length;
  vi.advanceTimersByTime(1500);
  expect(isci.giden.filter((m) => m.t === 'baglan').length).toBe(once + 1);
  isci.yanit(SELAM);
  expect(isci.komutlar().at(-1)).toMatchObject({ type: 'start_capture', pid: 77, video: false, audio: true });
  // the new connection's first reply answers the resent start, not an old command
  const p = ist.request({ type: 'ping' });
  isci.yanit({ type: 'capture_started' });
  isci.yanit({ type: 'pong' });
  await expect(p).resolves.toEqual({ type: 'pong' });
});

test('the whole-screen capture carries the stored share-audio settings', () => {
  const depo = new Map([['quvana_paylasim_sesi', JSON.stringify({ kip: 'sistem', haric: [' Zoom.EXE ', 'zoom', 3] })]]);
  vi.stubGlobal('localStorage', { getItem: (k: string) => depo.get(k) ?? null });
  try {
    expect(yakalamaKomutu({ pid: 0 })).toEqual({
      type: 'start_capture',
      pid: 0,
      audio: true,
      video: true,
      max_height: 0,
      fps: 0,
      monitor: 0,
      ses_kipi: 'sistem',
      haric_adlar: ['zoom'],
      dahil_adlar: [],
      ogrenilen_adlar: [],
    });
    expect(yakalamaKomutu({ pid: 5 })).not.toHaveProperty('ses_kipi');
  } finally {
    vi.unstubAllGlobals();
  }
});

describe('connectCaptureEngine', () => {
  function ortam(calisiyor: boolean, basariliDeneme: number) {
    let deneme = 0;
    const kabukCagrilari: string[] = [];
    const bekleme: number[] = [];
    const istemci = {
      connect: vi.fn(async (port: number, jeton: string | null) => {
        deneme++;
        expect([port, jeton]).toEqual([7849, 'j']);
        if (deneme < basariliDeneme) throw 'Yakalama motoruna bağlanılamadı ' + deneme;
      }),
    } as unknown as MotorIstemcisi;
    return {
      o: {
        istemci,
        kabuk: async (k: string) => {
          kabukCagrilari.push(k);
          if (k === 'get_capture_engine_info') return { port: 7849, running: calisiyor, jeton: 'j' };
          if (k === 'restart_capture_engine') throw 'kabuk hatasi';
          return null;
        },
        bekle: async (ms: number) => void bekleme.push(ms),
      },
      kabukCagrilari,
      bekleme,
      deneme: () => deneme,
    };
  }

  test('a running engine is connected once', async () => {
    const t = ortam(true, 1);
    await connectCaptureEngine(t.o);
    expect(t.kabukCagrilari).toEqual(['get_capture_engine_info']);
    expect(t.deneme()).toBe(1);
  });

  test('a stopped engine is restarted and tried until it answers', async () => {
    const t = ortam(false, 4);
    await connectCaptureEngine(t.o);
    expect(t.kabukCagrilari).toEqual(['get_capture_engine_info', 'restart_capture_engine']);
    expect(t.bekleme).toEqual([300, 300, 300, 300]);
    expect(console.log).toHaveBeenCalledWith('>>> Yakalama motoru calismiyor, yeniden baslatiliyor...');
  });

  test('after 10 failed tries the last error is thrown', async () => {
    const t = ortam(false, 99);
    await expect(connectCaptureEngine(t.o)).rejects.toBe('Yakalama motoruna bağlanılamadı 10');
    expect(t.bekleme.length).toBe(10);
  });
});

test.each([
  [null, 0],
  ['{bozuk', 0],
  [JSON.stringify({ enabled: false, volume: 2 }), 0],
  [JSON.stringify({ enabled: true, volume: 2.5 }), 2.5],
  [JSON.stringify({ enabled: true, volume: 9 }), 4],
  [JSON.stringify({ enabled: true, volume: -1 }), 0],
  [JSON.stringify({ enabled: true, volume: 'yuksek' }), 1],
  [JSON.stringify({ enabled: true }), 1],
])('stored monitor settings %s give gain %d', (ham, beklenen) => {
  expect(savedMonitorGain({ oku: () => ham })).toBe(beklenen);
});

describe('karaoke upload', () => {
  // Answers the upload's commands and slice ends like the worker and the engine would.
  function yukleyici(ist: MotorIstemcisi, isci: SahteIsci, kopukDilim = -1) {
    const parcalar: ArrayBuffer[] = [];
    let dilim = 0;
    isci.postMessage = (m: IsciGirdisi) => {
      isci.giden.push(m);
      if (m.t === 'ikili') parcalar.push(m.veri);
      if (m.t === 'ikili_son') queueMicrotask(() => isci.gel({ t: 'ikili_bos', tamam: dilim++ !== kopukDilim }));
      if (m.t === 'metin') {
        const k = JSON.parse(m.veri);
        if (k.type === 'karaoke_yukle_bas') queueMicrotask(() => isci.yanit({ type: 'karaoke_tamam' }));
        if (k.type === 'karaoke_yukle_bitti') queueMicrotask(() => isci.yanit({ type: 'karaoke_durum', durum: { hazir: true } }));
      }
    };
    return { parcalar, ist };
  }

  test('sends the file in 1 MiB slices of QVKR pieces, reports progress and returns the state', async () => {
    const { isci, ist } = await bagliIstemci();
    const { parcalar } = yukleyici(ist, isci);
    const dosya = new File([new Uint8Array(2.5 * 1024 * 1024)], 'sarki.mp3');
    const ilerleme: number[] = [];
    await expect(ist.karaokeYukle(dosya, (o) => ilerleme.push(o))).resolves.toEqual({ hazir: true });
    expect(isci.komutlar()[0]).toEqual({ type: 'karaoke_yukle_bas', ad: 'sarki.mp3', boy: 2.5 * 1024 * 1024 });
    expect(ilerleme).toEqual([0.4, 0.8, 1]);
    expect(isci.giden.filter((m) => m.t === 'ikili_son').length).toBe(3);
    const toplam = parcalar.reduce((n, p) => n + p.byteLength - 8, 0);
    expect(toplam).toBe(dosya.size);
  });

  test('a slice cut by a lost connection fails the upload', async () => {
    const { isci, ist } = await bagliIstemci();
    yukleyici(ist, isci, 1);
    const dosya = new File([new Uint8Array(2 * 1024 * 1024 + 1)], 'x.wav');
    await expect(ist.karaokeYukle(dosya)).rejects.toBe('Ses motoruyla bağlantı koptu');
  });
});
