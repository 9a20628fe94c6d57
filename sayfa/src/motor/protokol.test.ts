import { expect, test } from 'vitest';
import { cerceveCoz, dilimParcalari, YUKLEME_DILIMI, YUKLEME_PARCASI } from './protokol';

function cerceve(...u32: number[]): ArrayBuffer {
  const b = new ArrayBuffer(u32.length * 4);
  u32.forEach((v, i) => new DataView(b).setUint32(i * 4, v, true));
  return b;
}

test.each([
  ['too short', new ArrayBuffer(3), null],
  ['unknown kind 5', cerceve(5, 1), null],
  ['thumbnail without its id', cerceve(3), null],
  ['raw audio shorter than 12 bytes', cerceve(6, 2), null],
])('%s is ignored', (_ad, veri, beklenen) => {
  expect(cerceveCoz(veri)).toBe(beklenen);
});

test('microphone samples follow the kind; a trailing partial sample is cut', () => {
  const b = new ArrayBuffer(4 + 8 + 2);
  const dv = new DataView(b);
  dv.setUint32(0, 4, true);
  dv.setFloat32(4, 0.5, true);
  dv.setFloat32(8, -1, true);
  const c = cerceveCoz(b);
  expect(c?.tur).toBe('mik');
  expect(Array.from((c as { ornek: Float32Array }).ornek)).toEqual([0.5, -1]);
});

test('raw audio carries channels and rate', () => {
  const c = cerceveCoz(cerceve(6, 1, 44100, 0));
  expect(c).toMatchObject({ tur: 'ham', kanal: 1, hiz: 44100 });
  expect((c as { ornek: Float32Array }).ornek.length).toBe(1);
});

test('a thumbnail carries the process id and the JPEG', () => {
  const c = cerceveCoz(cerceve(3, 4242, 0xd8ff));
  expect(c).toMatchObject({ tur: 'kucuk', pid: 4242 });
  expect((c as { jpeg: ArrayBuffer }).jpeg.byteLength).toBe(4);
});

test('a 2.5 MiB upload goes in three slices of 65528-byte pieces headed QVKR and the file offset', () => {
  const boy = 2.5 * 1024 * 1024;
  const dosya = new Uint8Array(boy).map((_, i) => i & 0xff);
  const parcalar: ArrayBuffer[][] = [];
  for (let k = 0; k < boy; k += YUKLEME_DILIMI) parcalar.push(dilimParcalari(k, dosya.subarray(k, k + YUKLEME_DILIMI)));
  expect(parcalar.length).toBe(3);
  const ilkKonumlar = parcalar.map((p) => new DataView(p[0]).getUint32(4, true));
  expect(ilkKonumlar).toEqual([0, 1048576, 2097152]);
  const hepsi = parcalar.flat();
  let beklenen = 0;
  for (const p of hepsi) {
    expect(new TextDecoder().decode(new Uint8Array(p, 0, 4))).toBe('QVKR');
    expect(new DataView(p).getUint32(4, true)).toBe(beklenen);
    expect(p.byteLength - 8).toBeLessThanOrEqual(YUKLEME_PARCASI);
    expect(new Uint8Array(p, 8, 1)[0]).toBe(beklenen & 0xff);
    beklenen += p.byteLength - 8;
  }
  expect(beklenen).toBe(boy);
});
