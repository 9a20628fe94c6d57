import { describe, expect, test } from 'vitest';
import { girisEkle, kipSatiri, surucuNotu, surucuSecenekleri, yoklamaMetni, yoklamaSayisi } from './motorEkleri';

describe('ASIO driver notes', () => {
  test.each([
    ['Voicemeeter Insert Virtual ASIO', 'efekt ekleme sürücüsü, önerilmez'],
    ['Voicemeeter AUX Virtual ASIO', 'Voicemeeter B2'],
    ['  voicemeeter   vaio3 virtual asio ', 'Voicemeeter B3'],
    ['Voicemeeter Virtual ASIO', 'Voicemeeter B1'],
    ['Voicemeeter Virtual ASIO extra', null],
    ['ASIO4ALL v2', 'genel sürücü'],
    ['FlexASIO', 'genel sürücü'],
    ['Focusrite USB ASIO', null],
  ])('%j', (ad, etiket) => expect(surucuNotu(ad)?.etiket ?? null).toBe(etiket));

  test('the B2 note names its output and strip', () =>
    expect(surucuNotu('Voicemeeter AUX Virtual ASIO')!.not).toContain('Voicemeeter’ın B2 çıkışı gelir: mikrofonunun şeridinde B2 düğmesini aç. Karşı tarafın sesi Voicemeeter’da “Voicemeeter AUX”'));

  test('drivers with a warning go last and every noted name carries its label', () =>
    expect(surucuSecenekleri([{ id: 'a', name: 'Voicemeeter Insert Virtual ASIO' }, { id: 'b', name: 'Focusrite USB ASIO' }, { id: 'c', name: 'FlexASIO' }]).map((x) => x.etiket)).toEqual([
      'Focusrite USB ASIO',
      'FlexASIO — genel sürücü',
      'Voicemeeter Insert Virtual ASIO — efekt ekleme sürücüsü, önerilmez',
    ]));
});

test('adding an input takes the first one not yet used', () => {
  expect(girisEkle([{ ad: 'a', giris: 0, pan: 0, seviye: 1 }, { ad: 'b', giris: 1, pan: 0, seviye: 1 }], 4).at(-1)).toEqual({ ad: '', giris: 2, pan: 0, seviye: 1 });
  expect(girisEkle([{ ad: 'a', giris: 0, pan: 0, seviye: 1 }], 1).at(-1)!.giris).toBe(0);
});

describe('listen probe report', () => {
  test.each([
    [3.25, '3,3'],
    [12.6, '13'],
    [undefined, '?'],
  ])('number %j as %j', (v, m) => expect(yoklamaSayisi(v)).toBe(m));

  test.each<[string, Record<string, unknown>, string]>([
    ['paylasimli', { atlandi: true }, 'Normal kip: denenmedi (ses açıktı).'],
    ['ham', { acildi: false, hata: 'meşgul' }, 'Ham kip (Windows efektleri atlanarak): açılmadı (meşgul).'],
    ['ozel_olay_5ms', { acildi: true, akis_orani: 1.01, bosluk: 1, dilim_ms: 5 }, 'Özel kip 5 ms: düzgün, 5,0 ms dilim.'],
    ['yeni_kip', { acildi: true, akis_orani: 0.9, bosluk: 4, en_buyuk_bosluk_ms: 21.4 }, 'yeni_kip: düzensiz (4 boşluk, en büyüğü 21 ms, akış %90).'],
    ['kucuk_dilim', { acildi: true, sureksizlik: 2, akis_orani: 1 }, 'Normal kip, küçük dilim: düzensiz (0 boşluk, en büyüğü ? ms, akış %100).'],
  ])('mode line %s', (a, d, satir) => expect(kipSatiri(a, d)).toBe(satir));

  test('a full report: attempts, kernel streaming with a silent input, the shortest smooth way and the output', () =>
    expect(
      yoklamaMetni({
        giris: {
          ad: 'USB Mikrofon',
          denemeler: { paylasimli: { acildi: true, akis_orani: 1, dilim_ms: 10 } },
          ks: { tur: 'WaveRT', bicim: '48 kHz', denemeler: { rt_4ms: { acildi: true, akis_orani: 1, dilim_ms: 4, tepe: 0 } } },
        },
        cikis: { ad: 'Kulaklık', kulaklik: true, ozel_cikis_acilir: false, kucuk_dilim_var: true, kucuk_dilim_ms: 2.7 },
        ses_acikti: true,
      }),
    ).toEqual([
      'Mikrofon: USB Mikrofon',
      '  Normal kip: düzgün, 10 ms dilim.',
      '  Çekirdek akışı açıldı: dahili kart türü (WaveRT), 48 kHz.',
      '    Çekirdek akışı, 4 ms tampon: düzgün, 4,0 ms dilim.',
      '      Sürücü bu yoldan sıfır ses veriyor (mikrofon kapalı ya da gizlilik ayarı).',
      '  Düzgün çalışan en kısa yol: Çekirdek akışı, 4 ms tampon (4,0 ms).',
      'Çıkış: Kulaklık (kablolu kulaklık)',
      '  Özel kip açılmıyor.',
      '  Normal kipte küçük dilim var (2,7 ms).',
      '  Donanım dinlemesi görünmüyor.',
      'Ses açıktı, özel kip denenmedi. Ses kanalından çıkıp yeniden yoklarsan o da denenir.',
    ]));

  test.each<[unknown, string[]]>([
    [null, ['Yoklama sonucu yok.']],
    [{ giris: { hata: 'Mikrofon açılamadı' }, cikis: { hata: 'Çıkış yok' } }, ['Mikrofon: Mikrofon açılamadı', 'Çıkış: Çıkış yok']],
    [{ giris: {}, cikis: { bicim_faktoru: 1, donanim_dinleme_ipucu: true, ks: { hata: 'yok' } } }, [
      'Mikrofon: bilinmiyor',
      '  Düzgün çalışan bir yol bulunamadı.',
      'Çıkış: bilinmiyor (hoparlör)',
      '  Çekirdek akışı: olmadı (yok).',
      '  Kartta mikrofonu doğrudan kulaklığa veren bir ayar görünüyor (donanım dinlemesi olabilir).',
    ]],
  ])('report %j', (s, satirlar) => expect(yoklamaMetni(s)).toEqual(satirlar));
});
