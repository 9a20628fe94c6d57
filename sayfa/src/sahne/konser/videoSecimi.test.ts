// The hall picture's calm switching, evaluated every 250 ms on a simulated clock, and the motion laws.
import { expect, test } from 'vitest';
import { BOS_SECIM, DEGERLENDIRME_MS, hareketAdimi, videoSec, yumusakBasamak, type VideoAdayi, type VideoSecimDurumu } from './videoSecimi';

const kamera = (id: string, seviye: number): VideoAdayi => ({ id, tur: 'kamera', seviye });

// Runs the evaluation from `bas` to `son` ms with the sources of each moment; answers the state and
// the time of every switch.
function calistir(d: VideoSecimDurumu, bas: number, son: number, kaynaklar: (t: number) => VideoAdayi[]) {
  const gecisler: [number, string | null][] = [];
  for (let t = bas; t <= son; t += DEGERLENDIRME_MS) {
    const y = videoSec(d, kaynaklar(t), t);
    if (y.secili !== d.secili) gecisler.push([t, y.secili]);
    d = y;
  }
  return { d, gecisler };
}

test('two cameras 3.5 dB apart: the first shown stays however long the other leads', () => {
  const { gecisler } = calistir(BOS_SECIM, 0, 60_000, (t) => (t === 0 ? [kamera('a', 40)] : [kamera('a', 40), kamera('b', 60)]));
  expect(gecisler).toEqual([[0, 'kamera:a']]);
});

test('a camera overtaken by a 12 dB louder one: 1.5 s after the lead starts, never sooner than 4 s after the last switch', () => {
  const kaynak = (bas: number) => (t: number) => (t < bas ? [kamera('a', 20), kamera('b', 5)] : [kamera('a', 20), kamera('b', 80)]);
  expect(calistir(BOS_SECIM, 0, 10_000, kaynak(1000)).gecisler).toEqual([[0, 'kamera:a'], [4000, 'kamera:b']]);
  expect(calistir(BOS_SECIM, 0, 10_000, kaynak(5000)).gecisler).toEqual([[0, 'kamera:a'], [6500, 'kamera:b']]);
});

test('a candidate that loses the lead for one evaluation starts its 1.5 s again', () => {
  // b leads from 3 s and would take over at 4.5 s, but falls back at 4 s
  const { gecisler } = calistir(BOS_SECIM, 0, 12_000, (t) => [kamera('a', 20), kamera('b', t < 3000 || t === 4000 ? 10 : 80)]);
  expect(gecisler).toEqual([[0, 'kamera:a'], [5750, 'kamera:b']]);
});

test('a shared screen replaces the camera at once; the selected one leaving selects the loudest left at once', () => {
  let d = videoSec(BOS_SECIM, [kamera('a', 90)], 0);
  d = videoSec(d, [kamera('a', 90), { id: 'b', tur: 'ekran', seviye: 1 }], 250);
  expect(d).toEqual({ secili: 'ekran:b', secildi: 250, aday: null, adayBas: 0 });
  d = videoSec(d, [kamera('a', 10), kamera('c', 30)], 500);
  expect(d.secili).toBe('kamera:c');
  expect(videoSec(d, [], 750)).toEqual(BOS_SECIM);
  expect(videoSec(BOS_SECIM, [], 750)).toBe(BOS_SECIM);
  // a level that is no number counts as the quietest
  expect(videoSec(BOS_SECIM, [kamera('a', NaN), kamera('b', 2)], 0).secili).toBe('kamera:b');
});

test('the motion step: at most 0.6 a second, stopping exactly on the target', () => {
  let h = { konum: 0, hiz: 0 };
  let enHizli = 0;
  for (let i = 0; i < 100 && !(h.konum === 1 && h.hiz === 0); i++) {
    h = hareketAdimi(h, 1, 0.1);
    enHizli = Math.max(enHizli, h.hiz);
  }
  expect(h).toEqual({ konum: 1, hiz: 0 });
  expect(enHizli).toBeLessThanOrEqual(0.6);
  expect(hareketAdimi({ konum: 0.3, hiz: 0.2 }, 1, 0)).toEqual({ konum: 0.3, hiz: 0.2 });
  // moving away turns back towards the target
  expect(hareketAdimi({ konum: 0.5, hiz: -0.3 }, 1, 0.1).hiz).toBeCloseTo(-0.15, 9);
  // held inside 0..1
  expect(hareketAdimi({ konum: 0.01, hiz: -0.6 }, 0, 0.1)).toEqual({ konum: 0, hiz: 0 });
});

test.each([[-1, 0], [0, 0], [0.5, 0.5], [0.25, 0.15625], [2, 1]])('yumusakBasamak(%d) = %d', (x, y) => expect(yumusakBasamak(x)).toBe(y));
