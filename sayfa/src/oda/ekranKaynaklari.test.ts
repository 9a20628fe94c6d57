import { expect, test } from 'vitest';
import { kareUreteci } from './ekranKaynaklari';

// A generator path with a writer whose writes finish when the test says so.
function sahne() {
  let dinleyici: ((b: ImageBitmap) => void) | null = null;
  const yazilan: number[] = [];
  const bekleyen: (() => void)[] = [];
  let saat = 0;
  let zamanlayici: (() => void) | null = null;
  class Kare {
    kapandi = false;
    constructor(_b: unknown, readonly o: { timestamp: number }) {}
    close() {
      this.kapandi = true;
    }
    clone() {
      return new Kare(null, this.o);
    }
  }
  class Uretec {
    durdu = false;
    writable = {
      getWriter: () => ({
        write: (k: Kare) => {
          yazilan.push(k.o.timestamp);
          return new Promise<void>((ok) => bekleyen.push(ok));
        },
      }),
    };
    stop() {
      this.durdu = true;
    }
  }
  const u = kareUreteci({ onVideoFrame: (f) => ((dinleyici = f), () => (dinleyici = null)) }, 60, {
    ortam: { Uretec: Uretec as never, Kare: Kare as never },
    simdi: () => saat,
    zamanlayici: { kur: (f) => (zamanlayici = f), sil: () => (zamanlayici = null) },
  });
  const kare = () => dinleyici?.({ close() {} } as ImageBitmap);
  const bitir = async () => {
    bekleyen.shift()?.();
    await Promise.resolve();
    await Promise.resolve();
  };
  return { u, kare, bitir, yazilan, ilerle: (ms: number) => ((saat += ms), zamanlayici?.()), dinliyor: () => dinleyici !== null };
}

test('a frame arriving while a write is pending is dropped, not queued; a still screen repeats the last frame', async () => {
  const s = sahne();
  let ilk = false;
  void s.u.ilkKare.then(() => (ilk = true));
  s.kare();
  s.kare(); // the first write is still pending
  expect(s.u.olcum()).toEqual({ gelen: 2, atilan: 1, tekrar: 0, yol: 'generator' });
  await s.bitir();
  expect(ilk).toBe(true);
  s.ilerle(250);
  s.ilerle(200); // 450 ms since the last write
  expect(s.u.olcum().tekrar).toBe(0);
  s.ilerle(100);
  expect(s.u.olcum().tekrar).toBe(1);
  expect(s.yazilan).toEqual([0, 550_000]);
  s.ilerle(600); // the repeat is still pending
  expect(s.u.olcum().tekrar).toBe(1);
  await s.bitir();
  s.kare();
  expect(s.u.olcum()).toMatchObject({ gelen: 3, atilan: 1 });
  s.u.birak();
  expect(s.dinliyor()).toBe(false);
  expect((s.u.iz as unknown as { durdu: boolean }).durdu).toBe(true);
});
