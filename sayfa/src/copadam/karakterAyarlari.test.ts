// @vitest-environment jsdom
import { describe, expect, test, vi } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import {
  baslangicYeri, duyguIzni, duyguIzniYaz, gorunurlukHesapla, gorunurlukMetni, karakterSor, karakterTercihi, karakterTercihiYaz,
  mikserReddiBugunMu, mikserReddiYaz, mudahaleIzinleri, mudahaleIzinleriYaz, tasinmaOlasiligi, turKarari, yerCoz, SORU_OLAYI,
  type Gorunurluk, type Tercih,
} from './karakterAyarlari';

const sirali = (...d: number[]) => {
  let i = 0;
  return () => d[i++ % d.length];
};

describe('visibility', () => {
  // mobil, hafif, hareketAzalt, tercih -> state
  const tablo: [boolean, boolean, boolean, Tercih, Gorunurluk][] = [
    [false, false, false, 'oto', 'gorunur'],
    [false, true, true, 'acik', 'gorunur'],
    [false, true, false, 'oto', 'hafif'],
    [false, true, true, 'oto', 'hafif'],
    [false, false, true, 'oto', 'hareketAzalt'],
    [true, false, false, 'acik', 'mobil'],
    [true, false, false, 'kapali', 'kapali'],
    [false, false, false, 'kapali', 'kapali'],
  ];
  test.each(tablo)('mobile %s, light %s, reduced %s, preference %s -> %s', (mobil, hafif, hareketAzalt, tercih, beklenen) => {
    expect(gorunurlukHesapla({ mobil, hafif, hareketAzalt, tercih })).toBe(beklenen);
  });

  test('the light-mode text, the preference stored ("oto" removes the key) and announced', () => {
    expect(gorunurlukMetni('hafif')).toBe('Hafif arayüz açık olduğu için çizilmiyor. Bu anahtarı açarsan hafif arayüzde de görünür.');
    const depo = bellekDeposu({ quvana_karakter: 'bozuk' });
    expect(karakterTercihi(depo)).toBe('oto');
    const dinle = vi.fn();
    window.addEventListener('quvana:karakter-tercihi', dinle);
    karakterTercihiYaz('kapali', depo);
    expect(depo.oku('quvana_karakter')).toBe('kapali');
    karakterTercihiYaz('oto', depo);
    expect(depo.oku('quvana_karakter')).toBeNull();
    expect(dinle).toHaveBeenCalledTimes(2);
    window.removeEventListener('quvana:karakter-tercihi', dinle);
  });
});

describe('consent and permissions', () => {
  test('consent is unanswered until "evet" or "hayir" is stored; each change is announced', () => {
    const depo = bellekDeposu({ quvana_karakter_duygu_izni: 'belki' });
    expect(duyguIzni(depo)).toBeNull();
    const dinle = vi.fn();
    window.addEventListener('quvana-karakter-izni', dinle);
    duyguIzniYaz('hayir', depo);
    expect(duyguIzni(depo)).toBe('hayir');
    mudahaleIzinleriYaz({ imlec: false, dinleme: true, mikser: true }, depo);
    expect(dinle).toHaveBeenCalledTimes(2);
    window.removeEventListener('quvana-karakter-izni', dinle);
  });

  test('permissions default to true one by one; unreadable text reads as all true', () => {
    expect(mudahaleIzinleri(bellekDeposu({ quvana_karakter_mudahale: '{"mikser":false,"imlec":"x"}' }))).toEqual({ imlec: true, dinleme: true, mikser: false });
    expect(mudahaleIzinleri(bellekDeposu({ quvana_karakter_mudahale: '{' }))).toEqual({ imlec: true, dinleme: true, mikser: true });
  });

  test('a refusal today suppresses the mixer offer until the local date changes', () => {
    const depo = bellekDeposu();
    const bugun = new Date(2026, 2, 5, 23, 59);
    mikserReddiYaz(bugun, depo);
    expect(depo.oku('quvana_karakter_mikser_red')).toBe('2026-3-5');
    expect(mikserReddiBugunMu(bugun, depo)).toBe(true);
    expect(mikserReddiBugunMu(new Date(2026, 2, 6, 0, 1), depo)).toBe(false);
  });
});

describe('place', () => {
  test('record rules: kind, page, ratio, time and seed made whole', () => {
    expect(yerCoz({ tur: 'x', sayfa: 'a b', oran: 3, t: 'x', tohum: -2 }, () => 0.5)).toEqual({ tur: 'panel', sayfa: 'ev', oran: 1, t: 0, tohum: 49996 });
    expect(yerCoz({ tur: 'kose', sayfa: 'topluluk-c_1', oran: 'x', t: 5, tohum: 7 })).toEqual({ tur: 'kose', sayfa: 'topluluk-c_1', oran: 0.5, t: 5, tohum: 7 });
    expect(yerCoz('metin')).toBeNull();
    expect(yerCoz({ sayfa: 'x'.repeat(41) })?.sayfa).toBe('ev');
  });

  test('the chance of moving grows from 0.12 to 0.62 over a day', () => {
    expect(tasinmaOlasiligi(0)).toBeCloseTo(0.12);
    expect(tasinmaOlasiligi(24 * 3600e3)).toBeCloseTo(0.62);
    expect(tasinmaOlasiligi(48 * 3600e3)).toBeCloseTo(0.62);
    const kayit = { tur: 'panel' as const, sayfa: 'ev', oran: 0.3, t: 0, tohum: 9 };
    const gun = 24 * 3600e3;
    expect(baslangicYeri(kayit, gun, sirali(0.61, 0.5, 0.5)).neden).not.toBe('biraktigin-yer');
    expect(baslangicYeri(kayit, gun, sirali(0.63)).neden).toBe('biraktigin-yer');
    expect(baslangicYeri(kayit, 1000, sirali(0.13)).neden).toBe('biraktigin-yer');
    expect(baslangicYeri(kayit, gun, sirali(0.1, 0.39)).yer.tur).toBe('kose');
    const kendi = baslangicYeri(kayit, gun, sirali(0.1, 0.4, 1));
    expect(kendi).toMatchObject({ neden: 'kendi-kafasina', yer: { tur: 'panel', oran: 0.85, tohum: 9 } });
    expect(baslangicYeri(null, 5, sirali(0.5, 0))).toEqual({ neden: 'ilk', yer: { tur: 'panel', sayfa: 'ev', oran: 0.5, t: 5, tohum: 1 } });
  });

  test('the 15-second decision between panels and the corner', () => {
    const r = () => 0.1;
    expect(turKarari({ tur: 'panel', koseGorunur: false, bosta: 300, kalis: 700 }, r)).toBe('kose');
    expect(turKarari({ tur: 'panel', koseGorunur: true, bosta: 300, kalis: 700 }, r)).toBe('panel');
    expect(turKarari({ tur: 'panel', koseGorunur: false, bosta: 239, kalis: 700 }, r)).toBe('panel');
    expect(turKarari({ tur: 'panel', koseGorunur: false, bosta: 300, kalis: 700 }, () => 0.25)).toBe('panel');
    expect(turKarari({ tur: 'kose', koseGorunur: false, bosta: 10, kalis: 160 }, r)).toBe('panel');
    expect(turKarari({ tur: 'kose', koseGorunur: false, bosta: 10, kalis: 149 }, r)).toBe('kose');
    expect(turKarari({ tur: 'kose', koseGorunur: false, bosta: 60, kalis: 901 }, r)).toBe('panel');
    expect(turKarari({ tur: 'kose', koseGorunur: true, bosta: 0, kalis: 2000 }, r)).toBe('kose');
  });
});

test('a question nobody takes returns false; a taker sets alindi', () => {
  expect(karakterSor('Sesler dengesiz.', () => {}, () => {})).toBe(false);
  const al = (e: Event) => void ((e as CustomEvent<{ alindi: boolean }>).detail.alindi = true);
  window.addEventListener(SORU_OLAYI, al);
  expect(karakterSor('Sesler dengesiz.', () => {}, () => {})).toBe(true);
  window.removeEventListener(SORU_OLAYI, al);
});
