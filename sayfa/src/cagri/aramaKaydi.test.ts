import { expect, test } from 'vitest';
import { aramaCumlesi, aramaKaydiKur, aramaKaydiOku, sureMetni } from './aramaKaydi';

test.each([
  [0, 'birkaç saniye'], [59.4, 'birkaç saniye'], [59.6, 'bir dakika'], [65, 'bir dakika'], [125, '2 dakika'],
  [3600, 'bir saat'], [3660, 'bir saat 1 dakika'], [7325, '2 saat 2 dakika'],
])('duration %s s reads "%s"', (sn, metin) => {
  expect(sureMetni(sn)).toBe(metin);
});

test('a call that connected after 5 s and lasted 65 s; a missed group call; what readers accept', () => {
  const k = aramaKaydiKur({ basladi: 0, baglandi: 5000, bitti: 70_000, arayanId: 'a', arayanAd: 'Ayşe', grup: false });
  expect(k).toMatchObject({ sonuc: 'tamamlandi', sureSn: 65 });
  expect(aramaCumlesi(k)).toBe('Ayşe bir arama başlattı, bir dakika sürdü.');
  const c = aramaKaydiKur({ basladi: 0, baglandi: null, bitti: 40_000, arayanId: 'a', arayanAd: '', grup: true });
  expect(aramaCumlesi(c)).toBe('Biri kullanıcısından gelen cevapsız grup araması.');
  expect(aramaKaydiOku({ sonuc: 'bitti' })).toBeNull();
  expect(aramaKaydiOku({ sonuc: 'iptal', sureSn: 10 })).toBeNull();
  expect(aramaCumlesi(aramaKaydiOku({ sonuc: 'tamamlandi', sureSn: 3720, arayanAd: 'Cem', grup: true })!)).toBe('Cem bir grup araması başlattı, bir saat 2 dakika sürdü.');
  expect(aramaKaydiOku({ sonuc: 'cevapsiz', sureSn: Infinity, arayanId: 3, grup: 'true' })).toEqual({ sonuc: 'cevapsiz', sureSn: 0, arayanId: '', arayanAd: '', grup: false });
});
