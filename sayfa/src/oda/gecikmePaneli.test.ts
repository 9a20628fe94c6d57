import { expect, test } from 'vitest';
import { gecikmeDokumu, dokumTablosu } from './gecikmeDokumu';
import { gecikmeEtiketi, gecikmeRengi, udpOlcumu, udpYolMetni, yolMetni } from './gecikmePaneli';

// one peer's record as the engine's "udp_durum" reports it
const DURUM = { kimlik: 'p1', rtt_ms: 24, gecikme_ms: 14, ort_gecikme_ms: 12, titreme_ms: 3.2, cerceve_ms: 2.5, ceza_ms: 0, alinan: 900, sessizlik_ms: 4, ham: false };

test('the breakdown from a scripted engine status', () => {
  const o = udpOlcumu(DURUM)!;
  expect(o).toMatchObject({ yol: 'udp', rttMs: 24, tamponMs: 12, titremeMs: 3.2, cerceveMs: 2.5 });
  const d = gecikmeDokumu(o, { giris_ms: 6, giris_tur: 'ayar' }, { ms: 8, tur: 'ayar' });
  // network 12 + buffer 12 + codec 2.5+2.5 + their card 6 + own card 8
  expect(d.toplam).toBe(43);
  expect(gecikmeEtiketi(d)).toBe('43 ms');
  const t = dokumTablosu(d, o);
  expect(t.satirlar.map((s) => [s.ad, s.ms])).toEqual([['Onun Ses Kartı', 6], ['Kodlama', 5], ['Ağ', 12], ['Tampon', 12], ['Senin Ses Kartın', 8]]);
  expect(t.rtt).toBe(24);
  expect(udpYolMetni(DURUM)).toBe('Doğrudan (UDP)');
  expect(udpYolMetni({ ...DURUM, sessizlik_ms: 7400 })).toBe("Tarayıcı Yolu (yedek) · UDP kurulu, 7 sn'dir ses gelmiyor");
  expect(udpYolMetni(undefined)).toBe('Tarayıcı Yolu (WebRTC)');
  // an estimated card makes the label approximate
  expect(gecikmeEtiketi(gecikmeDokumu(o, { giris_ms: 6, giris_tur: 'tahmin' }, null))).toBe('≈35 ms');
});

// Measured over UDP only while heard over it: packets arrived and the silence is below 1,500 ms.
test.each<[string, Record<string, unknown>, boolean]>([
  ['heard, recent packet', {}, true],
  ['silence just under the limit', { sessizlik_ms: 1499 }, true],
  ['silence at the limit', { sessizlik_ms: 1500 }, false],
  ['no packets received', { alinan: 0 }, false],
  ['received count missing', { alinan: undefined }, false],
  ['silence not reported', { sessizlik_ms: undefined }, true],
  ['positive round trip but long silent', { rtt_ms: 30, sessizlik_ms: 9000 }, false],
])('UDP measurement: %s', (_, degisik, var_) => expect(udpOlcumu({ ...DURUM, ...degisik }) !== null).toBe(var_));

test('no round trip yet: no measurement', () => {
  expect(udpOlcumu({ ...DURUM, rtt_ms: 0 })).toBeNull();
  expect(udpOlcumu(undefined)).toBeNull();
  expect(gecikmeEtiketi(null)).toBe('—');
  expect(yolMetni({ dogrudan: false, udpKurulu: false, sessizSn: null, udpKurulamadi: true })).toBe('Tarayıcı Yolu · UDP kurulamadı');
});

test.each<[number | null, string | null]>([
  [null, null],
  [50, 'yesil'],
  [51, 'sari'],
  [90, 'sari'],
  [91, 'kirmizi'],
])('%s ms is %s', (ms, r) => expect(gecikmeRengi(ms)).toBe(r));
