import { describe, expect, test } from 'vitest';
import { afkDakikaOku, hizDurumu, jitterNotu, jitterOku, paketNotu, paketSuresiOku, secilenHiz, sunulanHizlar } from './sesTercihleri';

describe('audio tab stored values', () => {
  test.each([
    ['7', 10],
    [null, 10],
    ['2.5', 2.5],
    ['20', 20],
  ])('packet time %j reads %j', (ham, ms) => expect(paketSuresiOku(ham)).toBe(ms));

  test.each([
    ['500', 200],
    ['auto', null],
    ['', null],
    [null, null],
    ['-5', 0],
    ['60', 60],
    ['abc', null],
  ])('jitter target %j reads %j', (ham, ms) => expect(jitterOku(ham)).toBe(ms));

  test.each([
    ['0', 3],
    ['-1', 3],
    ['x', 3],
    [null, 3],
    ['15', 15],
  ])('idle minutes %j read %j', (ham, dk) => expect(afkDakikaOku(ham)).toBe(dk));

  test.each([
    [2.5, 'Çok düşük'],
    [5, 'Çok düşük'],
    [10, 'Dengeli — çoğu'],
    [20, 'Yüksek'],
  ])('packet note for %j', (ms, bas) => {
    expect(paketNotu(ms).startsWith(bas)).toBe(true);
    expect(paketNotu(ms).endsWith(' Yeni ayar bir sonraki bağlantıda geçerli olur.')).toBe(true);
  });

  test.each([
    [null, 'Tarayıcı ağ durumuna göre kendisi ayarlıyor.'],
    [20, 'Çok düşük: en az gecikme, kopuk ağda ses kesilebilir.'],
    [30, 'Dengeli aralık.'],
    [120, 'Yüksek: ses kesilmez ama birlikte çalmak zorlaşır.'],
  ])('jitter note for %j', (ms, not) => expect(jitterNotu(ms)).toBe(not));
});

describe('sound-card rate group', () => {
  test('only the driver’s rates that are in the fixed list are offered', () =>
    expect(sunulanHizlar([8000, 44100, 48000, 32000, 192000])).toEqual([44100, 48000, 192000]));
  test.each([
    ['48000', [44100, 48000], 48000],
    ['96000', [44100, 48000], 0],
    ['0', [44100, 48000], 0],
    [null, [44100], 0],
  ])('stored %j with %j marks %j', (ham, sunulan, secili) => expect(secilenHiz(ham, sunulan)).toBe(secili));
  test.each([
    [96000, [44100, 48000], null, '96 kHz bu kartta yok; sürücünün kendi hızı kullanılıyor.'],
    [48000, [44100, 48000], 44100, 'Sürücü 48 kHz hızını kabul etmedi; kart 44,1 kHz ile çalışıyor.'],
    [48000, [44100, 48000], 48000, null],
    [0, [44100], 44100, null],
  ])('status for stored %j', (kayitli, sunulan, calisan, metin) => expect(hizDurumu(kayitli, sunulan, calisan)).toBe(metin));
});
