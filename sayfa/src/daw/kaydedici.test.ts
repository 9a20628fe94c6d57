import { expect, test, vi } from 'vitest';
import { Kaydedici } from './kaydedici';

// Interleaved frames of `kanal` channels where channel c carries (c + 1) / 10 at each click.
function cerceve(kanal: number, n: number, tiklar: number[], hiz = 48000) {
  const ornekler = new Float32Array(n * kanal);
  for (const t of tiklar) for (let c = 0; c < kanal; c++) ornekler[t * kanal + c] = (c + 1) / 10;
  return { kanalSayisi: kanal, ornekHizi: hiz, ornekler };
}

function wavOrnekleri(wav: Uint8Array): number[][] {
  const g = new DataView(wav.buffer, wav.byteOffset);
  const kanal = g.getUint16(22, true);
  const n = g.getUint32(40, true) / 2 / kanal;
  return Array.from({ length: kanal }, (_, c) => Array.from({ length: n }, (_, i) => +(g.getInt16(44 + (i * kanal + c) * 2, true) / 32767).toFixed(2)));
}

test.each([
  // raw pair, the values expected on left/right at each click
  [[4, 5] as const, [0.5, 0.6]],
  [[4, 4] as const, [0.5, 0.5]],
  [[0, 1] as const, [0.1, 0.2]],
])('raw pair %j records the click train from its first click, at the right samples', (cift, beklenen) => {
  const ilk = vi.fn();
  const k = new Kaydedici([{ izId: 'i', kaynakId: 'yerel:connect:s3', yon: 'stereo', hamCift: cift }], { kaynaklar: [], bellekTavani: Infinity, ilkOrnek: ilk });
  expect(k.hazirVar).toBe(false);
  k.hamCerceve(cerceve(8, 64, [10]));
  expect(k.hazirVar).toBe(true);
  k.baslat();
  k.hamCerceve(cerceve(8, 64, [])); // silence before the first click is not written
  k.hamCerceve(cerceve(8, 64, [20, 52]));
  k.hamCerceve(cerceve(8, 64, [0, 32]));
  expect(ilk).toHaveBeenCalledTimes(1);
  const r = k.bitir().get('i')!;
  expect([r.ornekHizi, r.ornekSayisi]).toEqual([48000, 44 + 64]);
  const [sol, sag] = wavOrnekleri(r.wav);
  const tiklar = sol.flatMap((v, i) => (v ? [i] : []));
  expect(tiklar).toEqual([0, 32, 44, 76]);
  expect([sol[32], sag[32]]).toEqual(beklenen);
  expect(r.tepe).toBeCloseTo(Math.max(...beklenen), 6);
});

test('a change of rate starts a fresh buffer; a pair outside the frame is ignored; nothing recorded gives no take', () => {
  const k = new Kaydedici(
    [
      { izId: 'a', kaynakId: 'x', yon: 'stereo', hamCift: [0, 1] },
      { izId: 'b', kaynakId: 'y', yon: 'stereo', hamCift: [8, 9] },
    ],
    { kaynaklar: [], bellekTavani: Infinity },
  );
  k.baslat();
  k.hamCerceve(cerceve(2, 16, [0], 48000));
  k.hamCerceve(cerceve(2, 16, [3], 44100));
  const r = k.bitir();
  expect([...r.keys()]).toEqual(['a']);
  expect([r.get('a')!.ornekHizi, r.get('a')!.ornekSayisi]).toEqual([44100, 13]);
});

test('a throwing first-sample callback is logged and recording goes on; meters publish level and clipping', () => {
  const uyari = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  let saat = 0;
  const durumlar = vi.fn();
  const k = new Kaydedici([{ izId: 'a', kaynakId: 'x', yon: 'stereo', hamCift: [0, 1] }], {
    kaynaklar: [],
    bellekTavani: 8,
    simdi: () => (saat += 100),
    durumlar,
    ilkOrnek: () => {
      throw new Error('x');
    },
  });
  k.baslat();
  const c = cerceve(2, 8, [1]);
  c.ornekler[2] = 1;
  k.hamCerceve(c);
  expect(uyari.mock.calls[0][0]).toBe('>>> [daw kayit] ilk ornek bildirimi hata verdi:');
  const d = durumlar.mock.calls.at(-1)![0].get('a');
  expect(d).toMatchObject({ hazir: true, kirpildi: true, tavanaDegdi: true, gecmis: [1] });
  expect(d.seviye).toBeCloseTo(1, 6);
  k.olcumleriSifirla();
  expect(k.durumlar().get('a')).toMatchObject({ kirpildi: false, seviye: expect.closeTo(0, 3) });
  uyari.mockRestore();
});
