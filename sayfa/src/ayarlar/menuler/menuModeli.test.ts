import { describe, expect, test } from 'vitest';
import { bellekDeposu } from '../../ortak/depo';
import { kameraHatasi, motorCihaziSec, motorNotu, seciliMikrofon, tempoEtiketi, tempoTakibi, yukseltmeNotu } from './menuModeli';

describe('choosing an engine device', () => {
  const depo = () => bellekDeposu({ quvana_audio_input_id: 'eski', quvana_audio_output_id: 'eski-cikis' });
  const oku = (d: ReturnType<typeof bellekDeposu>) => [d.oku('quvana_audio_input_id'), d.oku('quvana_audio_output_id')];

  test('an ASIO driver is stored as both input and output', async () => {
    const d = depo();
    expect(await motorCihaziSec(d, 'asio', 'giris', 'kart', async () => true)).toBeNull();
    expect(oku(d)).toEqual(['kart', 'kart']);
  });
  test.each([
    ['refused', async () => false, 'Cihaz değiştirilemedi: motor bu cihazla açılamadı'],
    ['thrown', async () => Promise.reject(new Error('kapalı')), 'Cihaz değiştirilemedi: kapalı'],
  ])('a failed restart (%s) restores both preferences', async (_ad, baslat, metin) => {
    const d = depo();
    expect(await motorCihaziSec(d, 'asio', 'giris', 'kart', baslat)).toBe(metin);
    expect(oku(d)).toEqual(['eski', 'eski-cikis']);
  });
  test('the system path stores only the chosen direction', async () => {
    const d = bellekDeposu();
    await motorCihaziSec(d, 'wasapi', 'cikis', 'hw:1', async () => true);
    expect([d.oku('quvana_wasapi_input_id'), d.oku('quvana_wasapi_output_id')]).toEqual([null, 'hw:1']);
  });
});

test.each([
  [[{ deviceId: 'a' }], 'b', 'a'],
  [[{ deviceId: 'a' }, { deviceId: 'b' }], 'b', 'b'],
  [[{ deviceId: 'a' }, { deviceId: 'b' }], null, 'default'],
])('marked microphone of %j with %j', (mikler, secili, beklenen) => expect(seciliMikrofon(mikler, secili)).toBe(beklenen));

test.each([
  [1, 'engine', null],
  [2, 'engine', 'Yükseltme açık (+6.0 dB). Yalnızca kendi duyduğunu etkiler; karşı tarafa giden ses değişmez.'],
  [2, 'standard', 'Yükseltme açık (+6.0 dB). Yalnızca kendi duyduğunu etkiler; karşı tarafa giden ses değişmez. Hoparlörle kullanıyorsan uğultu yapabilir.'],
] as const)('monitor %j in %s mode', (ses, kip, not) => expect(yukseltmeNotu(ses, kip)).toBe(not));

test('engine note with and without statistics', () => {
  expect(motorNotu(4.26)).toContain('duyuyorsun (~4.3 ms). Efektler');
  expect(motorNotu(null)).toContain('duyuyorsun. Efektler');
});

test.each<[number | null, string | null, number | undefined, number | null]>([
  [120, '1/8.', 0.3, 0.375],
  [120, '1/8.', 0.3755, null], // within a millisecond: left alone
  [15, '1/8', 0.3, null], // outside the tempo range
  [null, '1/4', 0.3, null],
  [120, null, 0.3, null],
])('tempo %j with %j locks the delay at %j', (tempo, kilit, simdiki, beklenen) => expect(tempoTakibi(tempo, kilit, simdiki)).toBe(beklenen));

test.each([
  [null, null, 'Tempo bulununca kilitlenir'],
  [119.6, '1/4', "120 BPM'e kilitli"],
  [119.6, null, 'Tempoya kilitle'],
])('tempo label %j %j', (t, k, metin) => expect(tempoEtiketi(t, k)).toBe(metin));

test.each([
  [{ name: 'NotAllowedError' }, 'Kamera izni verilmedi.'],
  [{ name: 'NotReadableError' }, 'Kamera başka bir uygulama tarafından kullanılıyor.'],
  [new Error('x'), 'Kamera açılamadı.'],
])('camera error %j', (e, metin) => expect(kameraHatasi(e)).toBe(metin));
