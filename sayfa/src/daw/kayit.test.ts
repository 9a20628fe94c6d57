import { describe, expect, test } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import { klip } from './deneme';
import { boyutMetni, kayitBellekTavani, KayitTamponu } from './kayitTamponu';
import { KAYIT_TELAFISI_ANAHTARI, kaydiYerlestir, olculenTelafi, telafiKomutu, telafiMsCoz, telafiOku, telafiYaz } from './kayitYerlesimi';
import { yeniProje, type Proje } from './model';
import { sureMetni } from './izgara';
import { kayitBaslatmaEngeli, kayitlariEkle } from './kayitAkisi';

const dizi = (...x: number[]) => Float32Array.from(x);
const yakin = (a: ArrayLike<number>, b: number[]) => expect(Array.from(a).map((x) => +x.toFixed(4))).toEqual(b);

describe('take buffer', () => {
  test.each([
    [0, {}, 'gecersiz ornek hizi'],
    [NaN, {}, 'gecersiz ornek hizi'],
    [48000, { sure: 0 }, 'gecersiz sure'],
    [48000, { sure: Infinity }, 'gecersiz sure'],
    [48000, { kanalSayisi: 0 }, 'gecersiz kanal sayisi'],
    [48000, { kanalSayisi: NaN }, 'gecersiz kanal sayisi'],
  ])('creation with rate %s and %o fails with %s', (hiz, secenek, hata) => {
    expect(() => new KayitTamponu(hiz, secenek)).toThrow(hata);
  });

  test('capacity keeps the most recent samples across chunks', () => {
    const t = new KayitTamponu(10, { sure: 0.35 });
    expect(t.kapasite).toBe(3);
    t.yaz([dizi(0.1, 0.2)]);
    t.yaz([dizi(0.3, 0.4)]);
    expect([t.dolu, t.parcalar.length, t.basOfset]).toEqual([3, 2, 1]);
    yakin(t.oku().kanallar[0], [0.2, 0.3, 0.4]);
    t.yaz([dizi(0.5, 0.6, 0.7, 0.8, 0.9)]); // longer than the capacity: the head is dropped before writing
    yakin(t.oku().kanallar[0], [0.7, 0.8, 0.9]);
    expect(t.parcalar.length).toBe(1);
  });

  test('a mono input fills every kept channel; 16-bit round trip is symmetric at the ends', () => {
    const t = new KayitTamponu(100, { kanalSayisi: 2 });
    t.yaz([dizi(-1, 1, 0.5, 2)]);
    const { kanallar, sure, ornekHizi } = t.oku();
    for (const k of kanallar) yakin(k, [-1, 1, 0.5, 1]);
    expect([sure, ornekHizi, t.baytlar]).toEqual([0.04, 100, 16]);
  });

  test('empty lists and zero-length channels are ignored', () => {
    const t = new KayitTamponu(100);
    t.yaz([]);
    t.yaz([new Float32Array(0)]);
    expect([t.dolu, t.parcalar.length]).toEqual([0, 0]);
  });

  test('a 4-byte ceiling with 2 channels holds one sample and reports it', () => {
    const t = new KayitTamponu(100, { kanalSayisi: 2, enFazlaBayt: 4 });
    t.yaz([dizi(0.1, 0.2, 0.3), dizi(-0.1, -0.2, -0.3)]);
    expect([t.dolu, t.baytlar, t.tasti]).toEqual([1, 4, true]);
    yakin(t.oku().kanallar[1], [-0.3]);
  });

  test('reading a duration returns the newest samples; kirp and temizle drop from the front', () => {
    const t = new KayitTamponu(10);
    t.yaz([dizi(0.1, 0.2, 0.3)]);
    t.yaz([dizi(0.4, 0.5)]);
    yakin(t.oku(0.2).kanallar[0], [0.4, 0.5]);
    yakin(t.oku(-1).kanallar[0], [0.1, 0.2, 0.3, 0.4, 0.5]);
    yakin(t.oku(9).kanallar[0], [0.1, 0.2, 0.3, 0.4, 0.5]);
    t.kirp(4);
    yakin(t.oku().kanallar[0], [0.2, 0.3, 0.4, 0.5]);
    t.temizle();
    expect([t.dolu, t.tasti, t.oku().sure]).toEqual([0, false, 0]);
  });
});

test.each([
  [undefined, 1.5 * 2 ** 30],
  [0, 1.5 * 2 ** 30],
  [0.5, 256 * 2 ** 20],
  [2, 512 * 2 ** 20],
  [32, 2 * 2 ** 30],
])('memory ceiling for %s GiB is %d bytes', (gb, bayt) => expect(kayitBellekTavani(gb)).toBe(bayt));

test.each([
  [0, '0 MB'],
  [1000, '<1 MB'],
  [5.5 * 2 ** 20, '5 MB'],
  [1023 * 2 ** 20, '1023 MB'],
  [1.5 * 2 ** 30, '1,5 GB'],
])('size %d shows as %s', (bayt, metin) => expect(boyutMetni(bayt)).toBe(metin));

test.each([
  [40, 40],
  ['450', 300],
  ['abc', 0],
  [-5, 0],
  ['12.6', 13],
  [null, 0],
  ['', 0],
])('compensation %j reads as %d ms', (ham, ms) => {
  expect(telafiMsCoz(ham)).toBe(ms);
  expect(telafiOku(bellekDeposu(ham == null ? {} : { [KAYIT_TELAFISI_ANAHTARI]: String(ham) }))).toBe(ms);
});

test('storing a compensation writes the clamped whole number', () => {
  const depo = bellekDeposu();
  expect(telafiYaz(depo, 305.4)).toBe(300);
  expect(depo.oku(KAYIT_TELAFISI_ANAHTARI)).toBe('300');
});

describe('take placement', () => {
  const proje = (): Proje => ({
    ...yeniProje(4),
    izler: [{ id: 'i1', ad: 'Vokal', kazanc: 1, sessiz: false, yalniz: false, renk: '#fff' }],
  });
  const idler = () => {
    let n = 0;
    return () => `k${++n}`;
  };
  const al = (p: Proje) => p.klipler.map((k) => [k.id, +k.baslangic.toFixed(4), +k.uzunluk.toFixed(4), +k.kaynakOfset.toFixed(4)]);

  test.each([
    // start, length, compensation ms → [start, length, offset] or null
    [2.0, 1, 40, [1.96, 1, 0]],
    [0.01, 1, 40, [0, 0.97, 0.03]],
    [1.0, 1, 0, [1, 1, 0]],
    [1.0, 0.05, 300, [0.96, 0.05, 0]], // compensation never above the take length less 10 ms
    [-1, 1, 0, [0, 1, 0]],
    [1.0, 0.005, 0, null],
    [0.0, 0.015, 10, [0, 0.01, 0.005]], // the cut head never leaves less than 10 ms
  ])('a take at %s s of %s s with %s ms', (baslangic, sure, ms, beklenen) => {
    const r = kaydiYerlestir(proje(), { izId: 'i1', kaynakId: 'ses1', ad: 'Vokal 12:00:00', baslangic, sure }, ms, idler());
    if (beklenen === null) {
      expect(r.klipId).toBeNull();
      expect(r.proje.klipler).toEqual([]);
      return;
    }
    expect(r.klipId).toBe('k1');
    const k = r.proje.klipler[0];
    expect([+k.baslangic.toFixed(4), +k.uzunluk.toFixed(4), +k.kaynakOfset.toFixed(4)]).toEqual(beklenen);
    expect([k.kaynakSuresi, k.kazanc, k.kaynakId, k.ad]).toEqual([sure, 1, 'ses1', 'Vokal 12:00:00']);
  });

  test('recording over a clip from 2 s to 6 s with a take from 3 s to 4 s splits it around the take', () => {
    const p = { ...proje(), klipler: [klip('eski', { izId: 'i1', baslangic: 2, uzunluk: 4, kaynakSuresi: 10 })] };
    const r = kaydiYerlestir(p, { izId: 'i1', kaynakId: 'ses1', ad: 'x', baslangic: 3, sure: 1 }, 0, idler());
    expect(al(r.proje)).toEqual([
      ['eski', 2, 1, 0],
      ['k1', 4, 2, 2],
      ['k2', 3, 1, 0],
    ]);
  });

  test('a track deleted meanwhile gets no clip', () => {
    const r = kaydiYerlestir(proje(), { izId: 'yok', kaynakId: 's', ad: 'x', baslangic: 1, sure: 1 }, 0, idler());
    expect(r).toEqual({ proje: proje(), klipId: null });
  });
});

describe('finishing a recording', () => {
  const proje = (): Proje => ({
    ...yeniProje(4),
    izler: ['i1', 'i2'].map((id, n) => ({ id, ad: n ? '' : 'Vokal', kazanc: 1, sessiz: false, yalniz: false, renk: '#fff' })),
  });
  const secenek = (o: object = {}) => {
    let n = 0;
    return { kayitBasi: 1, telafiMs: 0, yeniId: () => `k${++n}`, simdi: new Date(2026, 11, 16, 9, 5, 7), ...o };
  };
  const al = (izId: string, sure: number, tepe = 0.5, baslangic?: number) => ({ izId, kaynakId: 'ses-' + izId, sure, tepe, baslangic });

  test.each([
    [[], 'Kayıt boş çıktı; hiçbir ses gelmemiş.'],
    [[al('i1', 0.005)], 'Kayıt çok kısa; eklenmedi.'],
    [[al('i1', 2, 0.0001)], 'Kayıt sessiz çıktı — mikrofon kapalı ya da kaynak yanlış olabilir.'],
    [[al('i1', 2), al('i2', 2, 0)], '1 kanal sessiz çıktı; kaynağını kontrol et.'],
    [[al('i1', 2.5)], `${sureMetni(2.5)} kaydedildi.`],
    [[al('i1', 2), al('i2', 3)], `2 kanala ${sureMetni(3)} kaydedildi.`],
  ])('takes %j give %s', (alinan, metin) => {
    expect(kayitlariEkle(proje(), alinan, secenek()).bildirimler[0].metin).toBe(metin);
  });

  test('a take lands at its own start (else the record start), named after the track and the time; the ceiling is told after', () => {
    const r = kayitlariEkle(proje(), [al('i1', 1, 0.5, 3), al('i2', 1)], secenek({ telafiMs: 40, tavanaDegdi: true }));
    expect(r.proje.klipler.map((k) => [k.izId, +k.baslangic.toFixed(3), k.ad])).toEqual([
      ['i1', 2.96, 'Vokal 09:05:07'],
      ['i2', 0.96, 'Kanal 09:05:07'],
    ]);
    expect(r.klipler).toEqual(['k1', 'k2']);
    expect(r.bildirimler.at(-1)).toEqual({ tur: 'uyari', metin: 'Bellek doldu; kaydın başı kesildi.' });
  });

  test.each([
    [0, false, 'Önce en az bir kanalı kayda hazırla.'],
    [1, false, 'Ses gelmiyor. Mikrofon açık mı, kaynağı doğru mu seçtin?'],
    [1, true, null],
  ])('starting with %d armed, ready %s', (n, hazir, engel) => expect(kayitBaslatmaEngeli(n, hazir)).toBe(engel));
});

test.each([
  [{}, 'artir', 'Kayıt telafisi 5 ms.', '5'],
  [{ [KAYIT_TELAFISI_ANAHTARI]: '298' }, 'artir', 'Kayıt telafisi 300 ms.', '300'],
  [{ [KAYIT_TELAFISI_ANAHTARI]: '3' }, 'azalt', 'Kayıt telafisi 0 ms.', '0'],
  [{ [KAYIT_TELAFISI_ANAHTARI]: '0' }, 'azalt', 'Telafi zaten 0', '0'],
  [{ [KAYIT_TELAFISI_ANAHTARI]: '40' }, 'sifirla', 'Kayıt telafisi kapalı.', '0'],
] as const)('compensation %j, command %s: %s', (ilk, komut, metin, kalan) => {
  const depo = bellekDeposu({ ...ilk });
  expect(telafiKomutu(depo, komut).metin).toBe(metin);
  expect(depo.oku(KAYIT_TELAFISI_ANAHTARI) ?? '0').toBe(kalan);
});

test.each([
  [12.4, 'Kayıt telafisi 12 ms. Yeni kayıtlar bu kadar erkene oturacak.', '12'],
  [650, 'Kayıt telafisi 300 ms. Yeni kayıtlar bu kadar erkene oturacak.', '300'],
  [0, 'Bu kurulum için ölçüm yok. Ayarlar > Ses Motoru > Gerçek Gecikmeyi Ölç ile ölç, sonra yeniden dene.', null],
  [1000, 'Bu kurulum için ölçüm yok. Ayarlar > Ses Motoru > Gerçek Gecikmeyi Ölç ile ölç, sonra yeniden dene.', null],
  [null, 'Bu kurulum için ölçüm yok. Ayarlar > Ses Motoru > Gerçek Gecikmeyi Ölç ile ölç, sonra yeniden dene.', null],
])('measured latency %s ms', (ms, metin, kayitli) => {
  const depo = bellekDeposu();
  expect(olculenTelafi(depo, ms).metin).toBe(metin);
  expect(depo.oku(KAYIT_TELAFISI_ANAHTARI)).toBe(kayitli);
});
