// The controller without a browser: when the path is off it starts nothing; its worker
// requests match replies by id and type.
import { afterEach, describe, expect, test, vi } from 'vitest';
import { WebUdpTransport, webAkisAcik, type WebAkisSesi } from './webUdp';

const SES = {} as WebAkisSesi;
const SUNUCU = { ad: 'ana', wt: 'ws://127.0.0.1:3479/aktarici', udp: { adres: '127.0.0.1:3479', bilet: 'ab' } };

// A worker that answers each request through `cevap` (undefined: no answer).
function sahteIsci(cevap: (m: Record<string, unknown>) => Record<string, unknown> | undefined) {
  const giden: Record<string, unknown>[] = [];
  const isci = {
    onmessage: null as ((e: MessageEvent) => void) | null,
    onerror: null,
    bitti: false,
    postMessage(m: Record<string, unknown>) {
      giden.push(m);
      const y = cevap(m);
      if (y) queueMicrotask(() => isci.onmessage?.({ data: { id: m.id, ...y } } as MessageEvent));
    },
    terminate() {
      isci.bitti = true;
    },
  };
  return { isci, giden };
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

const tarayici = { WebTransport: 1, AudioEncoder: 1, AudioDecoder: 1 };

describe('browser audio path controller', () => {
  test.each<[string, string | null, Record<string, unknown>, boolean]>([
    ['on in a browser with WebTransport and WebCodecs', null, tarayici, true],
    ['switched off by the preference', '0', tarayici, false],
    ['no WebTransport (the desktop window)', null, { AudioEncoder: 1, AudioDecoder: 1 }, false],
    ['no WebCodecs', '1', { WebTransport: 1 }, false],
  ])('%s', (_ad, tercih, g, acik) => {
    expect(webAkisAcik(() => tercih, g)).toBe(acik);
  });

  test.each<[string, string | null, boolean, unknown[]]>([
    ['off: nothing starts', '0', true, [SUNUCU]],
    ['no WebTransport: nothing starts', null, false, [SUNUCU]],
    ['no server with a browser address', null, true, [{ ...SUNUCU, wt: null }]],
  ])('%s', async (_ad, tercih, wt, sunucular) => {
    if (wt) vi.stubGlobal('WebTransport', class {});
    vi.stubGlobal('AudioEncoder', class {});
    vi.stubGlobal('AudioDecoder', class {});
    const isciYap = vi.fn();
    const t = new WebUdpTransport({ isciYap, oku: () => tercih, uyari: () => undefined });
    expect(await t.baslat(sunucular as never, SES)).toBe(0);
    expect(isciYap).not.toHaveBeenCalled();
  });

  test('a list asked for with the worker’s relay id that names no usable server stops the worker', async () => {
    for (const g of ['WebTransport', 'AudioEncoder', 'AudioDecoder']) vi.stubGlobal(g, class {});
    const { isci, giden } = sahteIsci((m) => (m.type === 'udp_bilgi' ? { type: 'udp_bilgi', aktarma: '0123456789abcdef' } : { type: m.type + '_tamam' }));
    const t = new WebUdpTransport({ isciYap: () => isci as unknown as Worker, oku: () => null, uyari: () => undefined });
    const liste = vi.fn(async () => [{ ...SUNUCU, udp: null }]);
    expect(await t.baslat(liste, SES)).toBe(0);
    expect(liste).toHaveBeenCalledWith('0123456789abcdef');
    expect(giden.map((m) => m.type)).toContain('kapat');
    await expect(t.istek('udp_bilgi')).rejects.toThrow('web akis kurulmadi');
  });

  test('replies: the expected type, another type, none in time; stopping fails what waits', async () => {
    vi.useFakeTimers();
    for (const g of ['WebTransport', 'AudioEncoder', 'AudioDecoder']) vi.stubGlobal(g, class {});
    const { isci } = sahteIsci((m) => {
      if (m.type === 'udp_bilgi') return { type: 'udp_bilgi', aktarma: '0123456789abcdef' };
      if (m.type === 'udp_kip') return { type: 'udp_durum' };
      if (m.type === 'udp_durum' || m.type === 'udp_seviye') return undefined;
      return { type: m.type + '_tamam' };
    });
    const t = new WebUdpTransport({ isciYap: () => isci as unknown as Worker, oku: () => null, uyari: () => undefined });
    let bitir!: (l: null) => void;
    const baslama = t.baslat(() => new Promise((ok) => (bitir = ok)), SES);
    await vi.advanceTimersByTimeAsync(0);
    expect((await t.istek('udp_bilgi')).aktarma).toBe('0123456789abcdef');
    await expect(t.istek('udp_kip', { kip: 1 })).rejects.toThrow('beklenmeyen cevap udp_durum');
    const gec = t.istek('udp_durum', {}, 1500);
    const sonuc = expect(gec).rejects.toThrow('udp_durum zaman asimi');
    await vi.advanceTimersByTimeAsync(1500);
    await sonuc;
    const bekleyen = t.istek('udp_seviye', {}, 60_000);
    const durdu = expect(bekleyen).rejects.toThrow(/web akis kapandi|zaman asimi/);
    const d = t.durdur();
    await vi.advanceTimersByTimeAsync(2500);
    await d;
    await durdu;
    // the start that was still waiting for its list is stale now
    bitir(null);
    expect(await baslama).toBe(0);
    await vi.advanceTimersByTimeAsync(600);
    expect(isci.bitti).toBe(true);
  });
});
