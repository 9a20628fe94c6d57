import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { WebSocket, WebSocketServer } from 'ws';
import { EKLENTI_UYARILARI, EklentiKoprusu, type EklentiSoketi } from './eklentiKoprusu';

// A socket the test opens, feeds and closes by hand.
class ElSoketi implements EklentiSoketi {
  binaryType = '';
  readyState = 0;
  onopen: ((e: unknown) => void) | null = null;
  onclose: ((e: unknown) => void) | null = null;
  onerror: ((e: unknown) => void) | null = null;
  onmessage: ((e: { data: unknown }) => void) | null = null;
  giden: Record<string, unknown>[] = [];
  constructor(readonly adres: string) {}
  send(v: string) {
    this.giden.push(JSON.parse(v));
  }
  close() {
    this.readyState = 3;
    this.onclose?.({});
  }
  ac() {
    this.readyState = 1;
    this.onopen?.({});
  }
  metin(m: unknown) {
    this.onmessage?.({ data: JSON.stringify(m) });
  }
  ikili(v: number[]) {
    this.onmessage?.({ data: new Float32Array(v).buffer });
  }
}

function kopru(port: unknown = 9000) {
  const soketler: ElSoketi[] = [];
  const k = new EklentiKoprusu({
    soketAc: (a) => {
      const s = new ElSoketi(a);
      soketler.push(s);
      return s;
    },
    port: () => port,
    gecikmeKodu: () => 2,
  });
  const uyarilar: string[] = [];
  k.onUyari((m) => uyarilar.push(m));
  return { k, soketler, uyarilar, son: () => soketler.at(-1)! };
}

const es = (kimlik: string, ek: Record<string, unknown> = {}) => ({ kimlik, ip: '10.0.0.2', port: 5000, anahtar: 'K', ...ek });

describe('plug-in host bridge', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  test('without the port global it tries 7845, warning on every attempt, and retries each second', async () => {
    const { k, soketler } = kopru(null);
    k.connect();
    expect(soketler[0].adres).toBe('ws://127.0.0.1:7845');
    expect(soketler[0].binaryType).toBe('arraybuffer');
    soketler[0].close();
    expect(console.warn).toHaveBeenCalledWith('>>> [vst] koprü kapandi, yeniden denenecek.');
    await vi.advanceTimersByTimeAsync(999);
    expect(soketler).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(soketler).toHaveLength(2);
    const portUyarisi = vi.mocked(console.warn).mock.calls.filter(
      (c) => c[0] === '>>> [vst] eklenti portu bildirilmedi, eski varsayilan (7845) deneniyor.',
    );
    expect(portUyarisi).toHaveLength(2);
    k.close();
    await vi.advanceTimersByTimeAsync(5000);
    expect(soketler).toHaveLength(2);
  });

  test('settings given while disconnected go out on open, in order', () => {
    const { k, son } = kopru();
    k.aktariciAyarla([{ adres: '1.2.3.4:3478', bilet: 'ab' }], true);
    k.setPeers([es('a')]);
    k.pcmAc(() => undefined);
    k.eslerPcmAc(() => undefined);
    k.gonder(false);
    k.metronom({ bpm: 120, calisiyor: true });
    k.setPeerOutput(0.5, -0.25, 'a');
    k.connect();
    expect(son().giden).toEqual([]);
    son().ac();
    expect(son().giden).toEqual([
      { type: 'aktarici', adres: '1.2.3.4:3478', bilet: 'ab', gizli: true, aktaricilar: [{ adres: '1.2.3.4:3478', bilet: 'ab' }] },
      { type: 'peers', esler: [{ kimlik: 'a', ip: '10.0.0.2', port: 5000, anahtar: 'K', aktarma: null }] },
      { type: 'pcm', acik: true },
      { type: 'esler_pcm', acik: true },
      { type: 'gonder', acik: false },
      { bpm: 120, calisiyor: true, type: 'metronom' },
      { type: 'set_peer_output', gain: 0.5, pan: -0.25, kimlik: 'a' },
      { type: 'set_latency_mode', kip: 2 },
    ]);
  });

  test('the plug-in’s address: public when both parts are known, else the local port', () => {
    const { k, son } = kopru();
    k.connect();
    son().ac();
    son().metin({ type: 'local_udp_info', port: 41000, tel: 2, anahtar: 'A', aktarma: 'r1', esler_pcm: true, local_ip: '192.168.0.4' });
    expect(k.advertisedAddress).toEqual({ ip: null, port: 41000, lanIp: '192.168.0.4', lanPort: 41000, anahtar: 'A', tel: 2, aktarma: 'r1' });
    expect(k.eslerPcmDestekli).toBe(true);
    expect(console.warn).toHaveBeenCalledWith(
      '>>> [vst] NAT dışı adres öğrenilemedi; yerel port 41000 bildirilecek. Router portu korumuyorsa bağlantı kurulamayabilir.',
    );
    son().metin({ type: 'local_udp_info', port: 41000, public_ip: '5.6.7.8', public_port: 52000 });
    expect(k.advertisedAddress).toMatchObject({ ip: '5.6.7.8', port: 52000, lanPort: 41000, tel: 1 });
    expect(console.log).toHaveBeenCalledWith('>>> [vst] NAT dışı adres: 5.6.7.8:52000 (yerel port 41000)');
    son().metin({ type: 'local_udp_info', port: 'x' });
    son().onmessage?.({ data: '{bozuk' });
    expect(k.localUdpPort).toBe(41000);
    son().close();
    expect(k.localUdpPort).toBe(0);
  });

  test('binary messages: own audio, peers’ audio and levels', () => {
    const { k, son } = kopru();
    const pcm: [number, number[]][] = [];
    const eslerPcm: [number, number[]][] = [];
    const duzey: number[] = [];
    k.pcmAc((h, o) => pcm.push([h, [...o]]));
    k.eslerPcmAc((h, o) => eslerPcm.push([h, [...o]]));
    k.connect();
    son().ac();
    son().ikili([-0.5]); // no level listener yet
    k.onLevel((d) => duzey.push(d));
    son().ikili([-0.5]);
    son().ikili([]);
    son().ikili([48000, 0.1, 0.2]);
    son().ikili([-44100, 0.3, 0.4]);
    expect(duzey).toEqual([0.5, 0]);
    expect(pcm).toEqual([[48000, [expect.closeTo(0.1), expect.closeTo(0.2)]]]);
    expect(eslerPcm).toEqual([[44100, [expect.closeTo(0.3), expect.closeTo(0.4)]]]);
  });

  test('levels and per-peer status; version warnings once per peer', () => {
    const { k, son, uyarilar } = kopru();
    const tepeler: number[] = [];
    const seviyeler: unknown[] = [];
    const durumlar: unknown[] = [];
    k.onPeerLevel((t) => tepeler.push(t));
    k.onSeviye((s) => seviyeler.push(s));
    k.onUdpDurumu((d) => durumlar.push(d));
    k.connect();
    son().ac();
    son().metin({ type: 'peer_level', peak: 0.7, s: { a: 0.5, b: -1, c: 'x' } });
    son().metin({ type: 'peer_level', peak: 'x', s: { a: 1 } });
    const durum = [{ kimlik: 'a', eski_surum: true }, { kimlik: 'b', yeni_surum: true }];
    son().metin({ type: 'udp_durum', esler: durum });
    son().metin({ type: 'udp_durum', esler: durum });
    expect(tepeler).toEqual([0.7]);
    expect(seviyeler).toEqual([{ a: 0.5 }]);
    expect(durumlar).toEqual([durum, durum]);
    expect(k.udpDurumu).toEqual(durum);
    expect(uyarilar).toEqual([EKLENTI_UYARILARI.eskiSurum, EKLENTI_UYARILARI.yeniSurum]);
  });

  test.each<[string, number, Record<string, unknown>, boolean, string | null]>([
    ['own wire 1 keeps a peer on wire 2', 1, { tel: 2 }, true, null],
    ['own wire 2 leaves out a peer without a wire', 2, {}, false, EKLENTI_UYARILARI.telEski],
    ['own wire 2 leaves out a peer on wire 3', 2, { tel: 3 }, false, EKLENTI_UYARILARI.telYeni],
    ['own wire 2 keeps a peer on wire 2', 2, { tel: 2 }, true, null],
    ['a peer without a key is left out', 1, { anahtar: '' }, false, EKLENTI_UYARILARI.anahtarsiz],
    ['a peer without a port is skipped quietly', 1, { port: 0 }, false, null],
  ])('peers: %s', (_ad, tel, ek, kalir, uyari) => {
    const { k, son, uyarilar } = kopru();
    k.connect();
    son().ac();
    son().metin({ type: 'local_udp_info', port: 1, tel });
    k.setPeers([es('a', ek)]);
    k.setPeers([es('a', ek)]);
    expect(k.esler.length).toBe(kalir ? 1 : 0);
    expect(uyarilar).toEqual(uyari ? [uyari] : []);
  });

  test('the metronome and the send switch go out only on a change; a stale stop does nothing', () => {
    const { k, son } = kopru();
    k.connect();
    son().ac();
    son().giden.length = 0;
    k.metronom({ bpm: 90 });
    k.metronom({ bpm: 90 });
    k.gonder(true);
    k.gonder(false);
    k.gonder(false);
    const dur1 = k.pcmAc(() => undefined);
    k.pcmAc(() => undefined);
    dur1();
    k.disconnectPeer();
    expect(son().giden).toEqual([
      { bpm: 90, type: 'metronom' },
      { type: 'gonder', acik: false },
      { type: 'pcm', acik: true },
      { type: 'pcm', acik: true },
      { type: 'disconnect_peer' },
    ]);
    expect(console.log).toHaveBeenCalledWith('>>> [vst] esler birakiliyor.');
  });
});

// The same against a local WebSocket stand-in speaking the plug-in's messages.
test('against a WebSocket stand-in: handshake, audio, a drop and the reconnect', async () => {
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  const sunucu = new WebSocketServer({ host: '127.0.0.1', port: 0 });
  await new Promise((ok) => sunucu.once('listening', ok));
  const port = (sunucu.address() as { port: number }).port;
  const gelenler: Record<string, unknown>[] = [];
  const baglantilar: WebSocket[] = [];
  sunucu.on('connection', (s) => {
    baglantilar.push(s);
    s.on('message', (m) => gelenler.push(JSON.parse(String(m))));
    s.send(JSON.stringify({ type: 'local_udp_info', port: 40000 + baglantilar.length, tel: 2, anahtar: 'A' }));
    s.send(new Float32Array([48000, 0.25, -0.25]).buffer);
  });
  const k = new EklentiKoprusu({ soketAc: (a) => new WebSocket(a) as unknown as EklentiSoketi, port: () => port, gecikmeKodu: () => 0 });
  const pcm: number[] = [];
  k.pcmAc((h) => pcm.push(h));
  k.setPeers([es('a', { tel: 2 })]);
  const bekle = async (kosul: () => boolean) => {
    for (let i = 0; i < 300 && !kosul(); i++) await new Promise((ok) => setTimeout(ok, 20));
  };
  try {
    k.connect();
    await bekle(() => k.localUdpPort === 40001 && pcm.length > 0 && gelenler.length >= 3);
    expect(k.isConnected).toBe(true);
    expect(pcm).toEqual([48000]);
    expect(gelenler.map((g) => g.type)).toEqual(['peers', 'pcm', 'set_latency_mode']);
    baglantilar[0].close();
    await bekle(() => k.localUdpPort === 40002);
    expect(k.localUdpPort).toBe(40002);
    expect(console.warn).toHaveBeenCalledWith('>>> [vst] koprü kapandi, yeniden denenecek.');
    await bekle(() => gelenler.length >= 6);
    expect(gelenler.slice(3).map((g) => g.type)).toEqual(['peers', 'pcm', 'set_latency_mode']);
  } finally {
    k.close();
    await new Promise((ok) => sunucu.close(ok));
    vi.restoreAllMocks();
  }
});
