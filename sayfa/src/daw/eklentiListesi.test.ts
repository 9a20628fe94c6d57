import { expect, test, vi } from 'vitest';
import { atlamaSebebi, calgiMi, dosyaAdi, efektMi, eklentiAra, kategoriMetni, kuruluEklentiler, ureticiyeGoreGrupla } from './eklentiListesi';

test.each([
  [2, 2, true, false],
  [0, 2, false, true],
  [2, 0, false, false],
  [0, 0, false, false],
])('inputs %d outputs %d: effect %s, instrument %s', (ses_girisi, ses_cikisi, efekt, calgi) => {
  expect([efektMi({ ses_girisi, ses_cikisi }), calgiMi({ ses_girisi, ses_cikisi })]).toEqual([efekt, calgi]);
});

test.each([
  ['Fx|Instrument|fx|Synth', 'Efekt · Çalgı · Synth'],
  ['Fx||Custom', 'Efekt · Custom'],
  [' Pitch Shift | EQ ', 'Perde · EQ'],
  ['', ''],
])('category %j shows as %j', (k, metin) => expect(kategoriMetni(k)).toBe(metin));

test.each([
  ['cokme', 'Açılırken çöktü'],
  ['zaman_asimi', 'Zamanında yanıt vermedi'],
  ['baska', 'Okunamadı'],
])('skip reason %s', (s, metin) => expect(atlamaSebebi(s)).toBe(metin));

test.each([
  ['C:\\Program Files\\VST3\\Yankı.vst3', 'Yankı.vst3'],
  ['/usr/lib/vst3/a.vst3/', 'a.vst3'],
  ['//', '//'],
  ['tek', 'tek'],
])('file name of %j is %j', (yol, ad) => expect(dosyaAdi(yol)).toBe(ad));

const e = (ad: string, uretici: string, kategori = 'Fx') => ({ ad, uretici, kategori });

test('search matches name, maker or category without case; an empty query keeps the list', () => {
  const liste = [e('Yankı', 'Ses Atölyesi'), e('Synth One', 'Beta', 'Instrument|Synth'), e('Düz', '')];
  expect(eklentiAra(liste, '  ')).toBe(liste);
  expect(eklentiAra(liste, ' SYNTH ').map((x) => x.ad)).toEqual(['Synth One']);
  expect(eklentiAra(liste, 'atö').map((x) => x.ad)).toEqual(['Yankı']);
});

test('grouping by maker sorts groups and entries with Turkish collation; a blank maker is Bilinmeyen', () => {
  const g = ureticiyeGoreGrupla([e('Zil', 'Çınar'), e('Ayna', 'Çınar'), e('İnce', ' '), e('Ilık', 'Cam'), e('b', 'Dalga')]);
  expect(g.map((x) => [x.uretici, x.eklentiler.map((y) => y.ad)])).toEqual([
    ['Bilinmeyen', ['İnce']],
    ['Cam', ['Ilık']],
    ['Çınar', ['Ayna', 'Zil']],
    ['Dalga', ['b']],
  ]);
});

test('the installed list is the cache entries, null before any scan or when the request fails', async () => {
  const kunye = { yol: '/a', ad: 'A', uretici: 'U', surum: '1', kategori: 'Fx', uid: 'x', ses_girisi: 2, ses_cikisi: 2, midi_var: false, arayuz_var: false };
  expect(await kuruluEklentiler(async () => ({ bicim: 3, tarih: 1, sure_ms: 0, eklentiler: [kunye], atlananlar: [], hata: null }))).toEqual([kunye]);
  expect(await kuruluEklentiler(async () => null)).toBeNull();
  const uyari = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  expect(await kuruluEklentiler(async () => Promise.reject(new Error('x')))).toBeNull();
  expect(uyari.mock.calls[0][0]).toBe('>>> [daw] eklenti onbellegi okunamadi:');
  uyari.mockRestore();
});
