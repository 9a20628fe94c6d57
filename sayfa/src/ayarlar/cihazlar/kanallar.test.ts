import { describe, expect, test } from 'vitest';
import { ciftEtiketi, kanalSecimi, kanalSecenekleri, tamponUyarisi, yanIsaretiniAt } from './kanallar';

describe('channel labels', () => {
  test.each([
    ['Mic Left', 'Mic'],
    ['Mic_R', 'Mic'],
    ['Line In (sağ)', 'Line In'],
    ['Kanal-sol ', 'Kanal'],
    ['Monitor.links', 'Monitor'],
    ['Capture rechts', 'Capture'],
    ['Gitar', 'Gitar'],
    ['Bar', 'Bar'], // a word ending in r is not a side marker
    ['AUX', 'AUX'],
  ])('%s loses its side marker → %s', (ad, b) => expect(yanIsaretiniAt(ad)).toBe(b));

  test.each([
    ['giris', 0, 2, ['Mic L', 'Mic R'], 'Mic (Stereo)'],
    ['giris', 0, 2, ['Vokal', 'Gitar'], 'Vokal + Gitar (Stereo)'],
    ['giris', 2, 4, ['a', 'b', 'Synth Left', 'Synth Right'], 'Synth (Stereo)'],
    ['giris', 0, 2, ['Mic L'], 'Giriş 1–2 (Stereo)'], // names not one per channel
    ['cikis', 2, 4, undefined, 'Çıkış 3–4 (Stereo)'],
    ['giris', 0, 2, ['L', 'R'], 'L + R (Stereo)'], // nothing left after the marker
  ] as const)('%s pair from %i of %i, names %j → %s', (yon, sol, kanal, adlar, b) =>
    expect(ciftEtiketi(yon, sol, kanal, adlar)).toBe(b),
  );

  test('three channels: one pair, three singles', () => {
    expect(kanalSecenekleri('giris', 3).map((o) => [o.deger, o.etiket])).toEqual([
      ['0,1', 'Giriş 1–2 (Stereo)'],
      ['0,0', 'Giriş 1 (Mono)'],
      ['1,1', 'Giriş 2 (Mono)'],
      ['2,2', 'Giriş 3 (Mono)'],
    ]);
  });

  test('a combination that is neither pair nor single is shown as custom', () => {
    const s = kanalSecimi('cikis', 4, undefined, 1, 2);
    expect(s.deger).toBe('1,2');
    expect(s.secenekler.at(-1)).toEqual({ deger: '1,2', etiket: 'Özel: sol 2, sağ 3', grup: 'ozel' });
    expect(kanalSecimi('cikis', 4, undefined, 2, 3).secenekler.some((o) => o.grup === 'ozel')).toBe(false);
  });

  test.each([
    [0, 128, true, null],
    [256, 128, true, null],
    [64, 128, true, 'Seçili cihaz 128 kareden küçüğünü kabul etmiyor; 64 yerine 128 kullanılacak. Daha düşüğü için ASIO gerekir.'],
    [64, 128, false, 'Seçili cihaz 128 kareden küçüğünü kabul etmiyor; 64 yerine 128 kullanılacak.'],
  ])('buffer %i with minimum %i', (s, e, p, b) => expect(tamponUyarisi(s, e, p)).toBe(b));
});
