import { describe, expect, test } from 'vitest';
import { EN_BUYUK_BAYT, olcekliBoyut, zeminFotografiHazirla, type ZeminAraclari } from './zeminFotografi';

// Fails the test when anything past the checks is reached.
const bekler: ZeminAraclari = {
  coz: () => Promise.reject(new Error('decoded')),
  yukle: () => Promise.reject(new Error('uploaded')),
};

// A file of the given type that reports the given size without holding it.
const dosya = (tur: string, boy: number) => {
  const f = new File(['x'], 'a', { type: tur });
  Object.defineProperty(f, 'size', { value: boy });
  return f;
};

describe('photo background checks', () => {
  test.each([
    [dosya('text/plain', 10), 'Lütfen bir görsel dosyası seç.'],
    [dosya('', 10), 'Lütfen bir görsel dosyası seç.'],
    [dosya('image/jpeg', 30 * 1024 * 1024), "Görsel 25 MB'tan büyük olamaz."],
    [dosya('image/png', EN_BUYUK_BAYT + 1), "Görsel 25 MB'tan büyük olamaz."],
    [dosya('image/png', EN_BUYUK_BAYT), 'Bu görsel açılamadı.'],
  ])('%#: %s', async (f, mesaj) => {
    await expect(zeminFotografiHazirla(f, bekler)).rejects.toThrow(mesaj);
  });
});

test.each([
  [[1920, 1080], [960, 540]],
  [[960, 400], [960, 400]],
  [[300, 200], [300, 200]],
  [[10000, 1], [960, 1]],
  [[1, 5000], [1, 5000]],
])('%j scales to %j', ([en, boy], beklenen) => expect(olcekliBoyut(en, boy)).toEqual(beklenen));
