import { describe, expect, test } from 'vitest';
import { CERCEVE } from './akortAleti';
import {
  akortEsleri,
  akortGirdisi,
  akortRengi,
  cubukKonumu,
  ESKIME_MS,
  mikrofonHatasi,
  OrtakAkortIzleyici,
  sentMetni,
  yazilmaliMi,
} from './ortakAkort';
import { tazelikYasi, type Gorulme } from './tazelik';

const SR = 48_000;
const ton = (hz: number) => {
  const x = new Float32Array(CERCEVE);
  for (let i = 0; i < x.length; i++) x[i] = 0.5 * Math.sin((2 * Math.PI * hz * i) / SR);
  return x;
};
const centli = (hz: number, sent: number) => hz * 2 ** (sent / 1200);

test('write throttle: 330 ms apart, then only a new note, a 2-cent move or a second passed', () => {
  const son = { nota: 'A', sent: 1, zaman: 1_000 };
  const durumlar: [string, { nota: string; sent: number }, number, boolean][] = [
    ['first write', { nota: 'A', sent: 1 }, 0, true],
    ['new note too soon', { nota: 'B', sent: 1 }, 1_329, false],
    ['new note after 330 ms', { nota: 'B', sent: 1 }, 1_330, true],
    ['1.9 cents moved', { nota: 'A', sent: 2.9 }, 1_500, false],
    ['2 cents moved', { nota: 'A', sent: -1 }, 1_500, true],
    ['steady, 999 ms', { nota: 'A', sent: 1 }, 1_999, false],
    ['steady, a second passed', { nota: 'A', sent: 1 }, 2_000, true],
  ];
  for (const [ne, o, simdi, beklenen] of durumlar) expect([ne, yazilmaliMi(ne === 'first write' ? null : son, o, simdi)]).toEqual([ne, beklenen]);
});

test('the published entry: cents and frequency to 0.1, the instrument only when known', () => {
  expect(akortGirdisi({ nota: 'A', oktav: 4, sent: -3.14159, hz: 439.2049 }, 'Ayşe', 'Keman', 7)).toEqual({
    ad: 'Ayşe', enstruman: 'Keman', nota: 'A', oktav: 4, sent: -3.1, hz: 439.2, at: 7,
  });
  expect(akortGirdisi({ nota: 'E', oktav: 2, sent: -0.04, hz: 82.4 }, 'Bora', undefined, 7)).toEqual({ ad: 'Bora', nota: 'E', oktav: 2, sent: 0, hz: 82.4, at: 7 });
});

describe('running shared tuner (frames at 120 per second)', () => {
  test('60 detections a second, a reading every 50 ms, writes by the throttle, smoothing within a note', () => {
    const iz = new OrtakAkortIzleyici();
    let algilanan = 0;
    const okumalar: number[] = [];
    const yazilan: number[] = [];
    for (let i = 0; i <= 240; i++) {
      const t = i * (1000 / 120);
      if (!iz.algila(t)) continue;
      algilanan++;
      const r = iz.cerceve(ton(440), SR, t);
      if (!r) continue;
      okumalar.push(t);
      if (r.yaz) yazilan.push(t);
    }
    expect(algilanan).toBe(121); // 2 s at 60 a second, both ends counted
    expect(okumalar.every((t, i) => i === 0 || t - okumalar[i - 1] >= 50)).toBe(true);
    expect(okumalar.length).toBeGreaterThanOrEqual(35);
    // a steady note is written at the start and then about once a second (on a shown reading)
    expect(yazilan[0]).toBe(0);
    const araliklar = yazilan.slice(1).map((t, i) => t - yazilan[i]);
    expect(araliklar.length).toBeGreaterThanOrEqual(1);
    for (const a of araliklar) expect(a >= 1000 && a < 1070, String(a)).toBe(true);
    expect(iz.okuma).toMatchObject({ nota: 'A', oktav: 4, hz: 440 });
    expect(Math.abs(iz.okuma!.sent)).toBeLessThan(0.5);

    // the same note 20 cents sharp eases there by a quarter of the way each detection
    const r = iz.cerceve(ton(centli(440, 20)), SR, 3_000)!;
    expect(r.okuma.sent).toBeGreaterThan(4);
    expect(r.okuma.sent).toBeLessThan(6);
    expect(r.yaz).toBe(true); // moved by 2 cents or more
    // a new note starts from its own cents
    const e = iz.cerceve(ton(centli(329.63, -12)), SR, 3_100)!;
    expect(e.okuma).toMatchObject({ nota: 'E', oktav: 4 });
    expect(e.okuma.sent).toBeCloseTo(-12, 0);
    // silence shows nothing new
    expect(iz.cerceve(new Float32Array(CERCEVE), SR, 3_200)).toBeNull();
  });
});

test('staleness on the local clock: first sighting, changed "at", and an entry that stops changing', () => {
  const g = new Map<string, Gorulme>();
  // the writer's clock is 10 s behind ours: a fresh entry is still fresh while it changes
  expect(tazelikYasi(g, 'a', 1_000, 5_000, 6_000)).toBe(0);
  expect(tazelikYasi(g, 'a', 1_000, 11_000, 6_000)).toBe(6_000);
  expect(tazelikYasi(g, 'a', 1_000, 11_001, 6_000)).toBeUndefined();
  expect(tazelikYasi(g, 'a', 2_000, 11_002, 6_000)).toBe(0);
  // first seen already older than the limit by the writer's clock: stale until it changes
  expect(tazelikYasi(g, 'b', 0, 6_001, 6_000)).toBeUndefined();
  expect(tazelikYasi(g, 'b', 0, 6_002, 6_000)).toBeUndefined();
  expect(tazelikYasi(g, 'b', 6_100, 6_200, 6_000)).toBe(0);
});

test('the others: own entry, entries without "at" and stale ones left out; defaults; Turkish order', () => {
  const g = new Map<string, Gorulme>();
  const deger = {
    ben: { ad: 'Ben', nota: 'A', oktav: 4, sent: 0, at: 1_000 },
    u1: { ad: 'Zeynep', nota: 'G', oktav: 3, sent: 2.5, at: 1_000, enstruman: 'Gitar' },
    u2: { ad: 'Çağla', nota: 'D', oktav: 4, sent: -7, at: 1_000 },
    u3: { at: 1_000 },
    u4: { ad: 'Saatsiz', nota: 'C' },
    u5: 'bozuk',
  };
  expect(akortEsleri(deger, 'ben', g, 1_000)).toEqual([
    { uid: 'u2', ad: 'Çağla', enstruman: '', nota: 'D', oktav: 4, sent: -7 },
    { uid: 'u3', ad: 'Müzisyen', enstruman: '', nota: '-', oktav: 0, sent: 0 },
    { uid: 'u1', ad: 'Zeynep', enstruman: 'Gitar', nota: 'G', oktav: 3, sent: 2.5 },
  ]);
  // Zeynep keeps writing; the others' entries stay as they were and go after 6 s
  const sonra = { ...deger, u1: { ...deger.u1, at: 6_500 } };
  expect(akortEsleri(sonra, 'ben', g, 1_000 + ESKIME_MS).map((e) => e.ad)).toEqual(['Çağla', 'Müzisyen', 'Zeynep']);
  expect(akortEsleri(sonra, 'ben', g, 1_001 + ESKIME_MS).map((e) => e.ad)).toEqual(['Zeynep']);
});

test('panel texts and colours', () => {
  expect([sentMetni(3.4), sentMetni(-12.6), sentMetni(-0.2), sentMetni(0)]).toEqual(['+3', '-13', '0', '0']);
  expect([cubukKonumu(-80), cubukKonumu(0), cubukKonumu(23.5)]).toEqual([0, 50, 73.5]);
  expect([akortRengi(5), akortRengi(-5.1), akortRengi(25), akortRengi(-25.1)]).toEqual(['akortlu', 'yakin', 'yakin', 'uzak']);
  expect([mikrofonHatasi(new DOMException('x', 'NotAllowedError')), mikrofonHatasi(new DOMException('x', 'NotFoundError')), mikrofonHatasi('?')]).toEqual([
    'Mikrofon izni verilmedi.', 'Mikrofona erişilemedi.', 'Mikrofona erişilemedi.',
  ]);
});
