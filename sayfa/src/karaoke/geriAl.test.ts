import { describe, expect, test } from 'vitest';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  geriAlTamponu,
  kayitUzunluklari,
  odaKaydiWavi,
  sureYazisi,
  sureyiDegistir,
  tutmaSuresiOku,
  uzunlukEtkin,
  zamanDamgasi,
} from './geriAl';

describe('retroactive buffer', () => {
  test.each<[string | null, number | string]>([
    ['45', 120],
    [null, 120],
    ['abc', 120],
    ['300', 300],
    ['1800', 1800],
    ['sinirsiz', 'sinirsiz'],
  ])('stored %j keeps %j', (v, b) => expect(tutmaSuresiOku(v)).toBe(b));

  test('save lengths follow the kept duration', () => {
    expect(kayitUzunluklari(300)).toEqual([15, 30, 60, 120, 300, 'tumu']);
    expect(kayitUzunluklari(300)).not.toContain(900);
    expect(kayitUzunluklari('sinirsiz')).toEqual([15, 30, 60, 120, 300, 900, 'tumu']);
  });

  test.each<[number | 'tumu', { calisiyor: boolean; tutulanSn: number; kaydediliyor: boolean }, boolean]>([
    [60, { calisiyor: true, tutulanSn: 5, kaydediliyor: false }, true],
    [60, { calisiyor: true, tutulanSn: 4.9, kaydediliyor: false }, false],
    [15, { calisiyor: true, tutulanSn: 20, kaydediliyor: true }, false],
    [15, { calisiyor: false, tutulanSn: 20, kaydediliyor: false }, false],
    ['tumu', { calisiyor: true, tutulanSn: 1, kaydediliyor: false }, true],
  ])('length %s enabled', (n, o, b) => expect(uzunlukEtkin(n, o)).toBe(b));

  test('turning unlimited down to one minute keeps only the last minute', () => {
    const hiz = 100;
    const t = geriAlTamponu(hiz, 'sinirsiz');
    // three minutes, each second's samples holding the second's number
    for (let s = 0; s < 180; s++) t.yaz([new Float32Array(hiz).fill(s / 1000), new Float32Array(hiz).fill(-s / 1000)]);
    const yeni = sureyiDegistir(t, 60);
    expect(yeni.suresi).toBe(60);
    const { kanallar } = yeni.oku();
    expect(kanallar[0][0]).toBeCloseTo(0.12, 3);
    expect(kanallar[1].at(-1)).toBeCloseTo(-0.179, 3);
  });

  test('texts and names', () => {
    expect(sureYazisi(60)).toBe('1 dk');
    expect(sureYazisi(95)).toBe('1 dk 35 sn');
    expect(sureYazisi(12.4)).toBe('12 sn');
    expect(zamanDamgasi(new Date(2026, 0, 5, 7, 8, 9))).toBe('2026-01-05_07-08-09');
  });
});

describe('room recording as WAV', () => {
  test('golden header: PCM, mono, 48 kHz, byte rate 96000, block align 2, 16 bits', () => {
    const w = odaKaydiWavi([new Float32Array([0, 0.5]), new Float32Array([-1, 2])])!;
    const g = new DataView(w.buffer);
    const yazi = (o: number) => String.fromCharCode(...w.slice(o, o + 4));
    expect([yazi(0), g.getUint32(4, true), yazi(8), yazi(12), g.getUint32(16, true)]).toEqual(['RIFF', 36 + 8, 'WAVE', 'fmt ', 16]);
    expect([g.getUint16(20, true), g.getUint16(22, true), g.getUint32(24, true), g.getUint32(28, true), g.getUint16(32, true), g.getUint16(34, true)]).toEqual([
      1, 1, 48000, 96000, 2, 16,
    ]);
    expect([yazi(36), g.getUint32(40, true)]).toEqual(['data', 8]);
    // clamped, negatives by 32768 and positives by 32767
    expect([0, 1, 2, 3].map((i) => g.getInt16(44 + 2 * i, true))).toEqual([0, 16384, -32768, 32767]);
    expect(odaKaydiWavi([])).toBeNull();
  });

  test('FFmpeg decodes a recording back', () => {
    const bloklar = Array.from({ length: 12 }, (_, b) => Float32Array.from({ length: 4096 }, (_, i) => 0.5 * Math.sin((2 * Math.PI * 440 * (b * 4096 + i)) / 48000)));
    const yol = join(mkdtempSync(join(tmpdir(), 'oda-kaydi-')), 'quvana-jam.wav');
    writeFileSync(yol, odaKaydiWavi(bloklar)!);
    const bilgi = execFileSync('ffprobe', ['-v', 'error', '-show_streams', '-of', 'flat=s=_', yol]).toString();
    expect(bilgi).toContain('codec_name="pcm_s16le"');
    expect(bilgi).toContain('sample_rate="48000"');
    expect(bilgi).toContain('channels=1');
    const ham = execFileSync('ffmpeg', ['-v', 'error', '-i', yol, '-f', 'f32le', '-ac', '1', '-'], { maxBuffer: 1 << 24 });
    const okunan = new Float32Array(ham.buffer, ham.byteOffset, ham.byteLength / 4);
    expect(okunan.length).toBe(12 * 4096);
    let fark = 0;
    for (let i = 0; i < okunan.length; i++) fark = Math.max(fark, Math.abs(okunan[i] - bloklar[Math.floor(i / 4096)][i % 4096]));
    expect(fark).toBeLessThan(1 / 16000);
  });
});
