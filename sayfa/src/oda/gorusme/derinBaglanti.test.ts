import { expect, test } from 'vitest';
import { sahteKopru } from '../../sahte/kopru';
import { derinBaglantilariDinle } from './derinBaglanti';

const K = 'ABCDEFGHJK';

function kur(cevaplar: Record<string, unknown>) {
  const kopru = sahteKopru(cevaplar);
  const saat = { t: 100_000 };
  const kodlar: string[] = [];
  const satirlar: string[] = [];
  const dur = derinBaglantilariDinle((k) => kodlar.push(k), kopru, { simdi: () => saat.t, gunluk: (...p) => satirlar.push(p.join(' ')) });
  return { kopru, saat, kodlar, satirlar, dur };
}

test('the same code from the start-up links, the pending file and the event opens once within 5 s', async () => {
  const { kopru, saat, kodlar, dur } = kur({
    'plugin:deep-link|get_current': [`quvana://g/${K}/`],
    bekleyen_derin_baglanti: `quvana://g/${K}`,
  });
  await expect.poll(() => kopru.cagrilar.map(([k]) => k)).toContain('bekleyen_derin_baglanti');
  await new Promise((r) => setTimeout(r, 0));
  kopru.olay('deep-link://new-url', [`QUVANA://g/${K}`]);
  expect(kodlar).toEqual([K]);
  saat.t += 6000;
  kopru.olay('deep-link://new-url', ['quvana://g/bozuk0', `quvana://g/${K}`]);
  expect(kodlar).toEqual([K, K]);
  kopru.olay('deep-link://new-url', ['quvana://g/ABCDEFGHJ', 'quvana://g/ABCDEFGHJO']);
  expect(kodlar).toEqual([K, K]);
  dur();
  saat.t += 6000;
  kopru.olay('deep-link://new-url', [`quvana://g/${K}`]);
  expect(kodlar).toEqual([K, K]);
});
