import { describe, expect, it } from 'vitest';
import { kayitDurumu, ortakImleciIzle, ortakSesNotu, sesBoyutuDenetimi, uzakKayitlar } from './ortakKurallar';

const MiB = 1024 * 1024;

describe('ortak oturum kuralları', () => {
  it('refuses a sound above 25 MiB before uploading', () => {
    expect(sesBoyutuDenetimi(25 * MiB)).toBeNull();
    expect(sesBoyutuDenetimi(26 * MiB)).toEqual({ ok: false, asama: 'yukleme', mesaj: 'dosya çok büyük: 26.0 MB, sınır 25.0 MB' });
  });

  it('builds a recording record from usable track ids only', () => {
    const kirk = Array.from({ length: 40 }, (_, i) => `iz${i}`);
    expect(Object.keys(kayitDurumu('  Ayşe ', kirk, -2)!.izler)).toHaveLength(32);
    expect(kayitDurumu('', ['a', 'a', 'b c', 'x'.repeat(65)], 3)).toEqual({ ad: 'Biri', izler: { a: true }, konum: 3 });
    expect(kayitDurumu('x', ['ü', ''], 0)).toBeNull();
    expect(kayitDurumu('x'.repeat(50), ['a'], -1)!).toMatchObject({ konum: 0, ad: 'x'.repeat(40) });
  });

  it('lists others\' live recordings', () => {
    const simdi = 10_000_000;
    const dugum = {
      ben: { konum: 0, basladi: simdi, izler: { a: true } },
      z: { ad: ' Zeki ', konum: 1, basladi: simdi - 1000, izler: { a: true, b: false } },
      eski: { konum: 1, basladi: simdi - 7_200_001, izler: { a: true } },
      bos: { konum: 1, basladi: simdi, izler: { a: false } },
      m: { konum: 2, basladi: simdi, izler: { c: true } },
    };
    expect(uzakKayitlar(dugum, 'ben', simdi)).toEqual([
      { uid: 'm', ad: 'Biri', izler: ['c'], konum: 2, basladi: simdi },
      { uid: 'z', ad: 'Zeki', izler: ['a'], konum: 1, basladi: simdi - 1000 },
    ]);
  });

  it.each([
    ['0.04 s away stays', { konum: 10.04, calisiyor: false }, 10, false, { konum: null, calma: null }],
    ['0.06 s away seeks', { konum: 10.06, calisiyor: false }, 10, false, { konum: 10.06, calma: null }],
    ['playing adds elapsed time and starts', { konum: 10, calisiyor: true, baslangic: 98_000 }, 0, false, { konum: 12, calma: 'baslat' }],
    ['stopping', { konum: 5, calisiyor: false }, 5, true, { konum: null, calma: 'durdur' }],
    ['own write ignored', { konum: 50, calisiyor: true, kim: 'ben' }, 0, false, { konum: null, calma: null }],
  ])('follows the shared cursor: %s', (_ad, imlec, konum, caliyor, beklenen) => {
    const i = { kim: 'o', baslangic: 100_000, ...imlec };
    expect(ortakImleciIzle(i, 'ben', 100_000, konum, caliyor)).toEqual(beklenen);
  });

  it('words the notice row', () => {
    const h = (mesaj: string) => ({ kaynakId: 'x', ad: 'x', mesaj });
    expect(ortakSesNotu(0, [])).toEqual([]);
    expect(ortakSesNotu(2, [h('sunucu 404')])).toEqual([
      '2 sesin dosyası henüz gönderilmedi; o klipler sessiz çalıyor.',
      '1 ses indirilemedi (sunucu 404).',
    ]);
    expect(ortakSesNotu(0, [h('ses çözülemedi'), h('sunucu 500')])).toEqual(['2 ses indirilemedi (ses çözülemedi) ve diğerleri.']);
  });
});
