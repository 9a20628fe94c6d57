import { expect, test, vi } from 'vitest';
import { IsciCekirdek, type IsciCiktisi, type SesPortu, type Soket } from './isciCekirdek';

class SahteSoket implements Soket {
  binaryType = '';
  readyState = 0;
  bufferedAmount = 0;
  onopen: Soket['onopen'] = null;
  onmessage: Soket['onmessage'] = null;
  onclose: Soket['onclose'] = null;
  onerror: Soket['onerror'] = null;
  giden: (string | ArrayBuffer | ArrayBufferView)[] = [];
  send(v: string | ArrayBuffer | ArrayBufferView) {
    this.giden.push(v);
  }
  close() {
    this.readyState = 3;
  }
  ac() {
    this.readyState = 1;
    this.onopen?.({});
  }
  ikili(b: ArrayBuffer) {
    this.onmessage?.({ data: b });
  }
}

function kur() {
  const soket = new SahteSoket();
  const cikan: { m: IsciCiktisi; aktar?: Transferable[] }[] = [];
  const cozumler: ((b: ImageBitmap) => void)[] = [];
  const cozulen: number[] = [];
  const zamanlanan: (() => void)[] = [];
  const c = new IsciCekirdek({
    soketAc: () => soket,
    gonder: (m, aktar) => cikan.push({ m, aktar }),
    kareCoz: (jpeg) => {
      cozulen.push(new Uint8Array(jpeg)[0]);
      return new Promise((ok) => cozumler.push(ok));
    },
    zamanla: (f) => zamanlanan.push(f),
  });
  c.mesaj({ t: 'baglan', url: 'ws://127.0.0.1:1/' });
  soket.ac();
  return { c, soket, cikan, cozumler, cozulen, zamanlanan };
}

function mikCercevesi(...ornek: number[]): ArrayBuffer {
  const b = new ArrayBuffer(4 + ornek.length * 4);
  new DataView(b).setUint32(0, 4, true);
  new Float32Array(b, 4).set(ornek);
  return b;
}

function sahtePort() {
  const alinan: { veri: Float32Array; aktar?: Transferable[] }[] = [];
  const port: SesPortu = {
    onmessage: null,
    postMessage: (veri, aktar) => alinan.push({ veri: veri as Float32Array, aktar }),
    close: () => undefined,
  };
  return { port, alinan };
}

test('two microphone ports and the page each get their own copy; only the last takes the frame buffer', () => {
  const { c, soket, cikan } = kur();
  const a = sahtePort();
  const b = sahtePort();
  c.mesaj({ t: 'port', id: 1, tur: 'mik', port: a.port });
  c.mesaj({ t: 'port', id: 2, tur: 'mik', port: b.port });
  c.mesaj({ t: 'iste', istek: { mik: true } });
  const cerceve = mikCercevesi(0.25, -0.5);
  soket.ikili(cerceve);
  const sayfa = cikan.filter((x) => x.m.t === 'mik');
  const hepsi = [a.alinan[0].veri, b.alinan[0].veri, (sayfa[0].m as { ornek: Float32Array }).ornek];
  for (const o of hepsi) expect(Array.from(o)).toEqual([0.25, -0.5]);
  expect(new Set(hepsi.map((o) => o.buffer)).size).toBe(3);
  expect(sayfa[0].aktar).toEqual([cerceve]);
  // a system-audio port sees nothing of the microphone
  const s = sahtePort();
  c.mesaj({ t: 'port', id: 3, tur: 'sistem', port: s.port });
  c.mesaj({ t: 'port_birak', id: 1 });
  soket.ikili(mikCercevesi(1));
  expect(s.alinan).toEqual([]);
  expect(a.alinan.length).toBe(1);
  expect(b.alinan.length).toBe(2);
});

test('raw audio and frames reach the page only while wanted; thumbnails always', () => {
  const { c, soket, cikan, cozulen } = kur();
  const ham = new ArrayBuffer(16);
  new Uint32Array(ham).set([6, 2, 48000]);
  soket.ikili(ham);
  const kare = new Uint8Array([2, 0, 0, 0, 9]).buffer;
  soket.ikili(kare);
  expect(cikan.map((x) => x.m.t)).toEqual(['acik']);
  expect(cozulen).toEqual([]);
  c.mesaj({ t: 'iste', istek: { ham: true } });
  soket.ikili(ham.slice(0));
  soket.ikili(new Uint8Array([3, 0, 0, 0, 7, 0, 0, 0, 0xff]).buffer);
  expect(cikan.slice(1).map((x) => x.m)).toMatchObject([
    { t: 'ham', kanal: 2, hiz: 48000 },
    { t: 'kucuk', pid: 7 },
  ]);
});

test('a frame arriving while a decode runs and another waits replaces the waiting one', async () => {
  const { c, soket, cikan, cozumler, cozulen } = kur();
  c.mesaj({ t: 'iste', istek: { kare: true } });
  const kare = (n: number) => new Uint8Array([2, 0, 0, 0, n]).buffer;
  soket.ikili(kare(1));
  soket.ikili(kare(2));
  soket.ikili(kare(3));
  expect(cozulen).toEqual([1]);
  const bmp = { close: vi.fn() } as unknown as ImageBitmap;
  cozumler[0](bmp);
  await new Promise((ok) => setTimeout(ok, 0));
  expect(cozulen).toEqual([1, 3]);
  cozumler[1](bmp);
  await new Promise((ok) => setTimeout(ok, 0));
  expect(cikan.filter((x) => x.m.t === 'kare').length).toBe(2);
  c.mesaj({ t: 'olcum' });
  expect(cikan.at(-1)?.m).toEqual({ t: 'olcum', kare: 2, atilan: 1 });
});

test('audio to the engine is dropped while the socket is backed up', () => {
  const { c, soket } = kur();
  c.mesaj({ t: 'geri', ornek: new Float32Array(4) });
  soket.bufferedAmount = 256 * 1024 + 1;
  c.mesaj({ t: 'geri', ornek: new Float32Array(4) });
  expect(soket.giden.length).toBe(1);
});

test('uploads wait for the socket to drain and report the end of a slice', () => {
  const { c, soket, cikan, zamanlanan } = kur();
  soket.bufferedAmount = 70 * 1024;
  c.mesaj({ t: 'ikili', veri: new ArrayBuffer(8) });
  c.mesaj({ t: 'ikili', veri: new ArrayBuffer(8) });
  c.mesaj({ t: 'ikili_son' });
  expect(soket.giden.length).toBe(0);
  expect(zamanlanan.length).toBe(1);
  soket.bufferedAmount = 0;
  zamanlanan.shift()!();
  expect(soket.giden.length).toBe(2);
  expect(cikan.at(-1)?.m).toEqual({ t: 'ikili_bos', tamam: true });
});

test('a slice cut by a lost connection reports failure and clears the queue', () => {
  const { c, soket, cikan } = kur();
  soket.bufferedAmount = 70 * 1024;
  c.mesaj({ t: 'ikili', veri: new ArrayBuffer(8) });
  c.mesaj({ t: 'ikili_son' });
  soket.readyState = 3;
  soket.onclose?.({});
  expect(cikan.map((x) => x.m.t)).toContain('kapandi');
  // a slice end after the loss fails too
  c.mesaj({ t: 'ikili', veri: new ArrayBuffer(8) });
  c.mesaj({ t: 'ikili_son' });
  expect(cikan.filter((x) => x.m.t === 'ikili_bos').map((x) => x.m)).toEqual([
    { t: 'ikili_bos', tamam: false },
    { t: 'ikili_bos', tamam: false },
  ]);
  expect(soket.giden.length).toBe(0);
});

test('closing detaches the socket so it reports nothing more', () => {
  const { c, soket, cikan } = kur();
  c.mesaj({ t: 'kapat' });
  soket.onclose?.({});
  expect(soket.onclose).toBeNull();
  expect(cikan.map((x) => x.m.t)).toEqual(['acik']);
});

test('what a socket says carries its number, counted by the "baglan" messages', () => {
  const soketler = [new SahteSoket(), new SahteSoket()];
  const cikan: IsciCiktisi[] = [];
  const c = new IsciCekirdek({
    soketAc: () => soketler[cikan.filter((m) => m.t === 'acik').length]!,
    gonder: (m) => cikan.push(m),
    kareCoz: () => Promise.reject(new Error('yok')),
    zamanla: () => undefined,
  });
  c.mesaj({ t: 'baglan', url: 'ws://127.0.0.1:1/' });
  soketler[0].ac();
  soketler[0].onmessage?.({ data: '{"type":"ready"}' });
  c.mesaj({ t: 'baglan', url: 'ws://127.0.0.1:1/' });
  soketler[1].ac();
  soketler[1].onmessage?.({ data: '{"type":"pong"}' });
  soketler[1].onclose?.({});
  expect(cikan).toEqual([
    { t: 'acik', no: 1 },
    { t: 'metin', veri: '{"type":"ready"}', no: 1 },
    { t: 'acik', no: 2 },
    { t: 'metin', veri: '{"type":"pong"}', no: 2 },
    { t: 'kapandi', no: 2 },
  ]);
});
