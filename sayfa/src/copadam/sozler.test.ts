import { expect, test } from 'vitest';
import { SOZLER, baglamIzinli, serbestBaglamlar, sozSec } from './sozler';

test('111 lines in 15 contexts, each id once', () => {
  expect(SOZLER).toHaveLength(111);
  expect(new Set(SOZLER.map((s) => s.baglam)).size).toBe(15);
  expect(new Set(SOZLER.map((s) => s.id)).size).toBe(111);
});

test('conditions and computed texts', () => {
  const v = { saat: 14, okunmamis: 12 };
  expect(sozSec('haber', v, ['haber-var', 'haber-suraya', 'haber-ariyor', 'haber-getirdim', 'haber-okunmamis'], () => 0)).toEqual({
    id: 'haber-birikti', metin: '12 tane birikmiş. Popülersin.', devam: undefined,
  });
  expect(sozSec('haber', { saat: 14, okunmamis: 3 }, ['haber-var', 'haber-suraya', 'haber-ariyor', 'haber-getirdim'], () => 0)).toEqual({
    id: 'haber-okunmamis', metin: 'Bekleyen 3 şey var.', devam: 'Acelesi yok gerçi.',
  });
  expect(sozSec('selam', { saat: 9, ilkGorus: true, aradanGun: 20 }, [], () => 0.99)?.id).toBe('selam-uzun-ara');
  expect(sozSec('selam', { saat: 9, tanismaGunu: 70 }, ['selam-geldin', 'selam-bekliyordum', 'selam-nerede', 'selam-farkettim', 'selam-sabah'], () => 0)?.metin).toBe('10 haftadır buradayım.');
  expect(sozSec('kendi', { saat: 9, ruh: 'kizgin' }, SOZLER.filter((s) => s.baglam === 'kendi' && s.id !== 'kendi-ruh').map((s) => s.id), () => 0)?.metin).toBe('Bugün biraz gergin hissediyorum.');
  expect(sozSec('zaman', { saat: 3 }, [], () => 0)).toBeNull();
});

test('a line said within the last 14 comes back only when every line of its context was said', () => {
  const uyku = ['uyku-goz', 'uyku-bes', 'uyku-yorgun'];
  expect(sozSec('uyku', { saat: 15 }, ['uyku-goz', 'uyku-bes'], () => 0)?.id).toBe('uyku-yorgun');
  // uyku-kim needs the late hours, so three lines are all there are at 15:00
  expect(uyku).toContain(sozSec('uyku', { saat: 15 }, uyku, () => 0.5)?.id);
  // said 15 lines ago: fresh again
  const eski = ['uyku-goz', ...Array.from({ length: 14 }, (_, i) => `x${i}`)];
  expect(sozSec('uyku', { saat: 15 }, eski, () => 0)?.id).toBe('uyku-goz');
});

test('free contexts by the hour, the silence and the mood', () => {
  expect(serbestBaglamlar({ saat: 3, ruh: 'yorgun', sessizlikSn: 300 })).toEqual(['gece', 'yalnizlik', 'uyku', 'dorduncuduvar', 'kendi']);
  expect(serbestBaglamlar({ saat: 10, ruh: 'sikilmis', sessizlikSn: 100 })).toEqual(['sikilma', 'dorduncuduvar', 'kendi', 'veri', 'zaman', 'quvana']);
  expect(baglamIzinli('korku', 'nese')).toBe(false);
  expect(baglamIzinli('merak', 'kizgin')).toBe(true);
});
