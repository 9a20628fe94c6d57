import { expect, test } from 'vitest';
import { sahneAcik, sahneDurumuBildir, sahneEylemleri, sahneKaynagi, sahneYayinlari, sesOdasiDurumu, type Depo } from './sahneYayini';

// Each store with a series of values and how many of the sets notify.
const oda = { id: 'o' };
const video = { id: 'v', ad: 'Ali', tur: 'kamera' as const, akis: {} as MediaStream, ben: false };
test.each<[string, Depo<unknown>, unknown[], number]>([
  ['sahneKaynagi: every set', sahneKaynagi as Depo<unknown>, [null, null, { benimId: 'a' }], 3],
  ['sahneEylemleri: never (read on demand)', sahneEylemleri as Depo<unknown>, [{}, null, {}], 0],
  ['sahneAcik: only on change', sahneAcik as Depo<unknown>, [false, true, true, false], 2],
  ['sahneYayinlari: not from empty to empty', sahneYayinlari as Depo<unknown>, [[], [], [video], [video], []], 3],
  ['sesOdasiDurumu: by identity', sesOdasiDurumu as Depo<unknown>, [null, oda, oda, { ...oda }, null], 3],
])('%s', (_ad, d, degerler, beklenen) => {
  let n = 0;
  const birak = d.dinle(() => n++);
  for (const v of degerler) d.ayarla(v);
  birak();
  d.ayarla(degerler[0]);
  expect(n).toBe(beklenen);
  expect(d.al()).toBe(degerler[0]);
});

test('the title bar switch publishes whether stage mode is open', () => {
  sahneDurumuBildir('acik');
  expect(sahneAcik.al()).toBe(true);
  sahneDurumuBildir('donuyor');
  expect(sahneAcik.al()).toBe(true);
  sahneDurumuBildir('kapali');
  expect(sahneAcik.al()).toBe(false);
});
