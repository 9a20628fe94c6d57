import { describe, expect, it } from 'vitest';
import { digerImlecler, ImlecKisici, kayitDurumu, ortakImleciIzle, ortakSesNotu, sesBoyutuDenetimi, uzakKayitlar, ilkOkumaKarari, type IlkOkuma } from './ortakKurallar';
import { seviyeCubuklari } from './KayitBolgeleri';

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

describe('imleçler', () => {
  it.each([
    // guncel relative to now, konum, shown
    [-5999, 1, true],
    [-6000, 1, false],
    [500, 1, true],
    [-100, '1', false],
    [-100, Number.NaN, false],
  ])('a cursor written %d ms from now at %s is shown: %s', (fark, konum, gorunur) => {
    const simdi = 1_000_000;
    const r = digerImlecler({ o: { konum, guncel: simdi + fark, ad: 'Ece', calisiyor: true } }, 'ben', simdi);
    expect(r.length === 1).toBe(gorunur);
  });

  it('leaves the own cursor and a nameless one reads "Müzisyen"', () => {
    const r = digerImlecler({ ben: { konum: 1, guncel: 10 }, b: { konum: 2, guncel: 10 }, a: { konum: 3, guncel: 10, ad: 'Ali' } }, 'ben', 10);
    expect(r).toEqual([
      { uid: 'a', ad: 'Ali', konum: 3, calisiyor: false },
      { uid: 'b', ad: 'Müzisyen', konum: 2, calisiyor: false },
    ]);
  });

  it('lets the own cursor out at most once per 200 ms; a change in between waits for the rest', () => {
    const k = new ImlecKisici();
    const r = [
      [0, 0, false],
      [0, 50, false],
      [0.1, 50, true],
      [0.2, 199, true],
      [0.3, 200, true],
      [0.3, 500, true],
      [0.4, 700, false],
    ].map(([x, t, c]) => k.sira(x as number, c as boolean, t as number));
    expect(r).toEqual([true, null, 150, 1, true, null, true]);
  });

  it('draws one level bar per 2 px from the largest history value it covers', () => {
    expect(seviyeCubuklari([0.1, 0.5, 0.2, 0.9], 4)).toEqual([0.5, 0.9]);
    expect(seviyeCubuklari([0.3], 6)).toEqual([0.3, 0.3, 0.3]);
    expect(seviyeCubuklari([], 10)).toEqual([]);
  });
});

describe('the first reading of the shared node', () => {
  it.each<[boolean, boolean, boolean, boolean, IlkOkuma]>([
    // yazar, uzakBos, yerelIzVar, yerelDegisti, expected
    [false, false, true, true, 'benimse'], // a watcher never writes
    [true, true, true, false, 'hepsini-yayinla'], // a starter's tracks over the new empty node
    [true, true, true, true, 'hepsini-yayinla'],
    [true, false, true, true, 'degisiklikleri-yayinla'], // edited while the reading was on its way
    [true, true, false, true, 'degisiklikleri-yayinla'],
    [true, false, true, false, 'benimse'],
    [true, true, false, false, 'benimse'],
  ])('yazar %s, remote empty %s, local tracks %s, local edited %s: %s', (yazar, uzakBos, yerelIzVar, yerelDegisti, beklenen) => {
    expect(ilkOkumaKarari({ yazar, uzakBos, yerelIzVar, yerelDegisti })).toBe(beklenen);
  });
});
