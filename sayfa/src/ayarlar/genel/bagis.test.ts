import { describe, expect, test } from 'vitest';
import { bagisDurumuOku, KAPALI_BAGIS, odemeYaniti, tutarCoz, tutarGecerli, tutarSuzgeci } from './bagis';

describe('donation card', () => {
  test.each([
    [null, KAPALI_BAGIS],
    ['x', KAPALI_BAGIS],
    [{ acik: true, test: true, enAz: 20, enCok: 500 }, { acik: true, test: true, enAz: 20, enCok: 500 }],
    [{ acik: 'true', enAz: '5' }, KAPALI_BAGIS],
  ])('status %j', (v, beklenen) => expect(bagisDurumuOku(v)).toEqual(beklenen));

  test.each([
    ['12,5', 12.5, true],
    ['12.5', 12.5, true],
    ['9', 9, false],
    ['10000', 10000, true],
    ['10000,01', 10000.01, false],
    ['', null, false],
    ['1,2,3', null, false],
  ])('amount %j', (metin, sayi, gecerli) => {
    expect(tutarCoz(metin)).toBe(sayi);
    expect(tutarGecerli(tutarCoz(metin), KAPALI_BAGIS)).toBe(gecerli);
  });

  test('the free field keeps digits and separators, at most 7', () => expect(tutarSuzgeci('1a2,5 ₺99999')).toBe('12,5999'));

  test.each([
    ['{"url":"https://odeme.example/x"}', { url: 'https://odeme.example/x' }],
    ['<html>', { hata: 'Sunucu yanıtı okunamadı.' }],
    ['{"error":"Tutar geçersiz"}', { hata: 'Tutar geçersiz' }],
    ['{"url":"javascript:alert(1)"}', { hata: 'Ödeme başlatılamadı.' }],
  ])('payment answer %s', (govde, beklenen) => expect(odemeYaniti(govde)).toEqual(beklenen));
});
