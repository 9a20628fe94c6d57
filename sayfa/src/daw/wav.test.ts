import { describe, expect, test } from 'vitest';
import { execFileSync } from 'node:child_process';
import { resolve } from 'node:path';
import { altinOku, ALTIN_DIZIN } from './deneme';
import { disaAktarimWavi, ornek16, ornek16Oku, wav16, wav16Baytlari, wav32Oku, wav32Yaz, type Derinlik } from './wav';

const HIZ = 48000;
const CERCEVE = 480;
const SOL = Float32Array.from({ length: CERCEVE }, (_, i) => 0.5 * Math.sin((2 * Math.PI * 441 * i) / HIZ));
const SAG = Float32Array.from({ length: CERCEVE }, (_, i) => [-1, 1, 0.25, -0.25, 1.5, -2][i % 6] * (i < 12 ? 1 : 0.1));

function ffmpegOku(yol: string): Float32Array {
  const ham = execFileSync('ffmpeg', ['-v', 'error', '-i', yol, '-f', 'f32le', '-ac', '2', '-'], { maxBuffer: 1 << 24 });
  return new Float32Array(ham.buffer, ham.byteOffset, ham.byteLength / 4);
}

function ffprobe(yol: string): Record<string, string> {
  const cikti = execFileSync('ffprobe', ['-v', 'error', '-show_streams', '-of', 'flat=s=_', yol]).toString();
  return Object.fromEntries(cikti.trim().split('\n').map((s) => s.replace(/^streams_stream_0_/, '').split('=')).map(([k, v]) => [k, v.replace(/"/g, '')]));
}

describe.each<[string, Derinlik | 'kayit', string, number]>([
  ['disa16.wav', 16, 'pcm_s16le', 2 / 32767], // cut toward zero,
  ['disa24.wav', 24, 'pcm_s24le', 1 / 8388607],
  ['disa32.wav', 32, 'pcm_f32le', 0],
  ['kayit16.wav', 'kayit', 'pcm_s16le', 1 / 32767],
])('%s', (ad, derinlik, kodek, adim) => {
  const uretilen = derinlik === 'kayit' ? wav16Baytlari([SOL, SAG], HIZ) : disaAktarimWavi([SOL, SAG], HIZ, derinlik);
  const yol = resolve(ALTIN_DIZIN, ad);

  test('bytes match the golden file', () => {
    expect(Buffer.from(uretilen).equals(Buffer.from(altinOku(ad, uretilen)))).toBe(true);
  });

  test('FFmpeg and soxi read the format, length and samples back', { timeout: 30_000 }, () => {
    altinOku(ad, uretilen);
    const bilgi = ffprobe(yol);
    expect(bilgi).toMatchObject({ codec_name: kodek, sample_rate: String(HIZ), channels: '2', duration_ts: String(CERCEVE) });
    expect(execFileSync('soxi', ['-s', yol]).toString().trim()).toBe(String(CERCEVE));
    expect(execFileSync('soxi', ['-c', yol]).toString().trim()).toBe('2');
    const okunan = ffmpegOku(yol);
    expect(okunan.length).toBe(CERCEVE * 2);
    let enBuyuk = 0;
    for (let i = 0; i < CERCEVE; i++) {
      const beklenen = derinlik === 32 ? [SOL[i], SAG[i]] : [SOL[i], SAG[i]].map((x) => Math.max(-1, Math.min(1, x)));
      enBuyuk = Math.max(enBuyuk, Math.abs(okunan[2 * i] - beklenen[0]), Math.abs(okunan[2 * i + 1] - beklenen[1]));
    }
    expect(enBuyuk).toBeLessThanOrEqual(adim * 1.01 + 1e-9);
  });
});

describe('sample conversion', () => {
  const baytlar = (d: Derinlik, x: number) => [...disaAktarimWavi([[x]], 8000, d).subarray(44)];
  test.each<[Derinlik, number, number[]]>([
    [24, -1, [0x00, 0x00, 0x80]],
    [24, 1, [0xff, 0xff, 0x7f]],
    [24, 3, [0xff, 0xff, 0x7f]],
    [24, 0.5, [0x00, 0x00, 0x40]],
    [16, -1, [0x00, 0x80]],
    [16, 1, [0xff, 0x7f]],
    [16, -0.99999, [0x01, 0x80]], // the fraction is cut toward zero
    [32, 2.5, [0, 0, 0x20, 0x40]],
  ])('%d bit of %d', (d, x, beklenen) => expect(baytlar(d, x)).toEqual(beklenen));

  test.each([
    [-1.5, -32768],
    [1, 32767],
    [0.99999, 32767], // never rounded past the top into a wrap
    [-0.5, -16384],
    [0.5, 16384],
    [NaN, 0],
  ])('16-bit take sample of %d is %d', (x, v) => expect(ornek16(x)).toBe(v));

  test('16-bit read-back divides by the side it came from', () => {
    expect(ornek16Oku(-32768)).toBe(-1);
    expect(ornek16Oku(32767)).toBe(1);
  });

  test('header: a missing channel writes zeros, frames follow the shortest channel, no channels is one silent channel', () => {
    const v = disaAktarimWavi([[0.5, 0.5, 0.5], [1]], 44100, 16);
    const g = new DataView(v.buffer);
    expect([g.getUint32(4, true), g.getUint16(22, true), g.getUint32(28, true), g.getUint16(32, true), g.getUint32(40, true)]).toEqual([40, 2, 176400, 4, 4]);
    const bos = new DataView(disaAktarimWavi([], 8000, 24).buffer);
    expect([bos.getUint16(22, true), bos.getUint32(40, true)]).toEqual([1, 0]);
    expect(wav16([[0]], 8000).type).toBe('audio/wav');
    expect(wav16([[0, 0.5, 1]], 8000).size).toBe(44 + 3 * 2);
  });

  test.each<[Derinlik, number]>([
    [16, 1],
    [24, 1],
    [32, 3],
  ])('an export at %d bit is tagged with format %d', (d, bicim) => {
    const g = new DataView(disaAktarimWavi([[0]], 8000, d).buffer);
    expect([g.getUint16(20, true), g.getUint16(34, true)]).toEqual([bicim, d]);
  });
});

describe('32-bit float reader', () => {
  test('reads its own files back, past an odd-sized extra chunk', () => {
    const yazilan = wav32Yaz([SOL, SAG], HIZ);
    const ek = new Uint8Array([...new TextEncoder().encode('LIST'), 3, 0, 0, 0, 1, 2, 3, 0]);
    const v = new Uint8Array(yazilan.length + ek.length);
    v.set(yazilan.subarray(0, 36));
    v.set(ek, 36);
    v.set(yazilan.subarray(36), 36 + ek.length);
    const { kanallar, ornekHizi } = wav32Oku(v);
    expect(ornekHizi).toBe(HIZ);
    expect(kanallar).toEqual([SOL, SAG]);
  });

  const bozuk = (f: (v: Uint8Array, g: DataView) => void, kaynak = wav32Yaz([[0.1, 0.2]], 8000)) => {
    const v = kaynak.slice();
    f(v, new DataView(v.buffer));
    return v;
  };
  test.each<[string, Uint8Array, string]>([
    ['43 bytes', new Uint8Array(43), 'WAV cok kisa.'],
    ['not RIFF', bozuk((v) => (v[0] = 0x58)), 'WAV degil.'],
    ['not WAVE', bozuk((v) => (v[11] = 0x58)), 'WAV degil.'],
    ['no data chunk', bozuk((v) => (v[36] = 0x58)), 'WAV icinde ses blogu yok.'],
    ['a 16-bit PCM file', disaAktarimWavi([[0.1]], 8000, 16), 'Desteklenmeyen WAV bicimi (1/16 bit).'],
    ['32-bit integers', bozuk((_, g) => g.setUint16(20, 1, true)), 'Desteklenmeyen WAV bicimi (1/32 bit).'],
    ['16-bit floats', bozuk((_, g) => g.setUint16(34, 16, true)), 'Desteklenmeyen WAV bicimi (3/16 bit).'],
    ['no channels', bozuk((_, g) => g.setUint16(22, 0, true)), 'WAV icinde kanal yok.'],
    ['rate 0', bozuk((_, g) => g.setUint32(24, 0, true)), 'WAV ornekleme hizi gecersiz.'],
  ])('refuses %s', (_, v, mesaj) => expect(() => wav32Oku(v)).toThrow(mesaj));

  test('a data size beyond the file is cut to what the file holds', () => {
    const v = bozuk((_, g) => g.setUint32(40, 1000, true), wav32Yaz([[0.1, 0.2, 0.3]], 8000));
    expect(wav32Oku(v.subarray(0, 44 + 9)).kanallar[0]).toEqual(Float32Array.from([0.1, 0.2]));
  });
});
