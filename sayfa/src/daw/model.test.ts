import { describe, expect, test } from 'vitest';
import { klip } from './deneme';
import { eklentiIdsi, siradakiIzRengi, yeniId, yeniProje, type Iz, type Proje, type ProjeKlibi } from './model';
import { duyulanIzler, genislikEtiketi, genislikMatrisi, izEkle, izMonoMu, izSil, izTasi, izGuncelle } from './izler';
import {
  araligiTemizle,
  basiKirp,
  etkinGecisler,
  gecisleriAyarla,
  kazancAyarla,
  klipBol,
  klipCogalt,
  klipEkle,
  klipleriSil,
  klipTasi,
  kopyala,
  projeSonu,
  sonuKirp,
  yapistir,
} from './klipler';
import {
  bosNotaKlibi,
  hizAyarla,
  kayittanNotaKlibi,
  klipNotalari,
  notaAdi,
  notaEkle,
  notaNormalle,
  notalariBoyutla,
  notalariNicemle,
  notalariSil,
  notalariTasi,
  siyahTusMu,
} from './notalar';
import { izgarayaOturt, olcuVurusMetni, sureMetni } from './izgara';
import {
  canliDurumlariUygula,
  eklentiAtla,
  eklentiEkle,
  eklentiSil,
  eklentiTasi,
  eksikEklentiler,
  etkinEklentiler,
  etkinZincir,
} from './zincir';
import { bulunmayanKaynaklariAt, gecerliProjeMi } from './gecerlilik';


function proje(izler: string[], klipler: ProjeKlibi[] = []): Proje {
  let p = yeniProje(4);
  for (const id of izler) p = izEkle(p, { id });
  return { ...p, klipler };
}

const tek = (p: Proje, id: string) => p.klipler.find((k) => k.id === id)!;

describe('clips', () => {
  const p = proje(['a', 'b'], [klip('k', { kaynakOfset: 0.5 })]);

  test.each<[string, (p: Proje) => Proje, Partial<ProjeKlibi> | 'ayni']>([
    ['split 0.005 s after the start is no split', (x) => klipBol(x, 'k', 1.005, 'y'), 'ayni'],
    ['split at the very end is no split', (x) => klipBol(x, 'k', 4.995, 'y'), 'ayni'],
    ['trim start before the source zero point stops there', (x) => basiKirp(x, 'k', 0), { baslangic: 0.5, kaynakOfset: 0, uzunluk: 4.5 }],
    ['trim start past the end leaves 0.01 s', (x) => basiKirp(x, 'k', 9), { baslangic: 4.99, uzunluk: 0.01 }],
    ['trim end is capped by the source', (x) => sonuKirp(x, 'k', 40), { uzunluk: 9.5 }],
    ['trim end before the start leaves 0.01 s', (x) => sonuKirp(x, 'k', 0), { uzunluk: 0.01 }],
    ['move never goes below 0 and keeps the track', (x) => klipTasi(x, 'k', -2), { baslangic: 0, izId: 'a' }],
    ['move to another track', (x) => klipTasi(x, 'k', 3, 'b'), { baslangic: 3, izId: 'b' }],
    ['gain is clamped to 2', (x) => kazancAyarla(x, ['k'], 7), { kazanc: 2 }],
    ['a non-finite gain gives 1', (x) => kazancAyarla(kazancAyarla(x, ['k'], 0.5), ['k'], NaN), { kazanc: 1 }],
    ['fades clamp to the clip, one side at a time', (x) => gecisleriAyarla(x, ['k'], { giris: 9 }), { girisSure: 4, cikisSure: undefined }],
    ['a non-finite fade is 0', (x) => gecisleriAyarla(x, ['k'], { cikis: Infinity }), { cikisSure: 0 }],
    ['setting the fade-out keeps the fade-in', (x) => gecisleriAyarla(gecisleriAyarla(x, ['k'], { giris: 1 }), ['k'], { cikis: 2 }), { girisSure: 1, cikisSure: 2 }],
    ['unknown clip changes nothing', (x) => klipTasi(x, 'yok', 3), 'ayni'],
    ['same gain again changes nothing', (x) => kazancAyarla(x, ['k'], 1), 'ayni'],
  ])('%s', (_, islem, beklenen) => {
    const sonuc = islem(p);
    if (beklenen === 'ayni') expect(sonuc).toBe(p);
    else {
      expect(sonuc).not.toBe(p);
      for (const [alan, v] of Object.entries(beklenen)) {
        const gercek = tek(sonuc, 'k')[alan as keyof ProjeKlibi];
        if (typeof v === 'number') expect(gercek).toBeCloseTo(v, 9);
        else expect(gercek).toBe(v);
      }
    }
  });

  test('add clamps the start, the offset and the length to the source', () => {
    const s = klipEkle(p, klip('n', { baslangic: -1, kaynakOfset: 12, uzunluk: 3 }));
    // the shortest clip at the end of the source, not past it
    expect(tek(s, 'n')).toMatchObject({ baslangic: 0, kaynakOfset: 9.99, uzunluk: 0.01 });
    expect(tek(klipEkle(p, klip('m', { kaynakOfset: 7 })), 'm').uzunluk).toBe(3);
  });

  test('a split closer to an edge than the shortest clip does nothing', () => {
    // clip k runs from 1 to 5
    expect(klipBol(p, 'k', 1 + 0.01, 'y')).toBe(p);
    expect(klipBol(p, 'k', 5 - 0.01, 'y')).toBe(p);
    expect(klipBol(p, 'k', 1 + 0.02, 'y').klipler).toHaveLength(2);
    expect(klipBol(p, 'yok', 2, 'y')).toBe(p);
  });

  test('split keeps the left part and inserts the right one after it', () => {
    const s = klipBol({ ...p, klipler: [...p.klipler, klip('z')] }, 'k', 2, 'y');
    expect(s.klipler.map((k) => k.id)).toEqual(['k', 'y', 'z']);
    expect(tek(s, 'k')).toMatchObject({ baslangic: 1, uzunluk: 1, kaynakOfset: 0.5 });
    expect(tek(s, 'y')).toMatchObject({ baslangic: 2, uzunluk: 3, kaynakOfset: 1.5 });
  });

  test('duplicate lands right after the original; delete and project end', () => {
    const s = klipCogalt(p, 'k', 'd');
    expect(tek(s, 'd')).toMatchObject({ baslangic: 5, izId: 'a' });
    expect(projeSonu(s)).toBe(9);
    expect(projeSonu(klipleriSil(s, ['k', 'd']))).toBe(0);
    expect(klipleriSil(s, ['yok'])).toBe(s);
  });

  test.each([
    [{ girisSure: 3, cikisSure: 2, uzunluk: 4 }, { giris: 2.4, cikis: 1.6 }],
    [{ girisSure: 1, cikisSure: undefined, uzunluk: 4 }, { giris: 1, cikis: 0 }],
    [{ girisSure: 1, cikisSure: 4, uzunluk: 4 }, { giris: 0.8, cikis: 3.2 }],
    [{ girisSure: -1, cikisSure: NaN, uzunluk: 4 }, { giris: 0, cikis: 0 }],
  ])('effective fades %j', (k, beklenen) => {
    const g = etkinGecisler(k);
    expect(g.giris).toBeCloseTo(beklenen.giris, 9);
    expect(g.cikis).toBeCloseTo(beklenen.cikis, 9);
  });

  test.each<[string, string[], string | undefined, string[]]>([
    ['clips from tracks 2 and 3 onto track 1 of two tracks', ['a', 'b'], 'a', ['a', 'b']],
    ['with one track both land on it', ['a'], 'a', ['a', 'a']],
    ['no selected track pastes onto the first', ['a', 'b'], undefined, ['a', 'b']],
    ['onto the last track both are capped', ['a', 'b'], 'b', ['b', 'b']],
  ])('paste: %s', (_, izler, hedef, beklenen) => {
    const kaynak = proje(['x', 'y', 'z'], [klip('1', { izId: 'y', baslangic: 3 }), klip('2', { izId: 'z', baslangic: 4 })]);
    const pano = kopyala(kaynak, ['1', '2'])!;
    let n = 0;
    const { proje: s, idler } = yapistir(proje(izler), pano, 10, hedef, () => `p${++n}`);
    expect(idler).toEqual(['p1', 'p2']);
    expect(s.klipler.map((k) => [k.izId, k.baslangic])).toEqual([
      [beklenen[0], 10],
      [beklenen[1], 11],
    ]);
  });

  test('paste edge cases: empty selection, no tracks, a clip from an unknown track', () => {
    expect(kopyala(p, [])).toBeNull();
    const pano = { klipler: [klip('1', { izId: 'yok', baslangic: 2 }), klip('2', { izId: 'b', baslangic: 5 })], izSirasi: ['a', 'b'] };
    const bos = proje([]);
    expect(yapistir(bos, pano, 0, undefined, () => 'x')).toEqual({ proje: bos, idler: [] });
    const { proje: s } = yapistir(proje(['a', 'b', 'c']), pano, -5, 'a', () => 'x');
    expect(s.klipler.map((k) => [k.izId, k.baslangic])).toEqual([
      ['a', 0],
      ['b', 3],
    ]);
  });

  describe('clearing a range', () => {
    const q = proje(['a', 'b'], [klip('k', { baslangic: 1, uzunluk: 4 }), klip('o', { izId: 'b' })]);
    test.each<[string, number, number, [string, number, number, number][]]>([
      ['the range inside splits the clip', 2, 3, [['k', 1, 1, 0], ['n', 3, 2, 2], ['o', 1, 4, 0]]],
      ['overlapping the start keeps the end', 0, 2, [['k', 2, 3, 1], ['o', 1, 4, 0]]],
      ['from the very start keeps the end under its id', 1, 2, [['k', 2, 3, 1], ['o', 1, 4, 0]]],
      ['overlapping the end keeps the start', 4, 9, [['k', 1, 3, 0], ['o', 1, 4, 0]]],
      ['covering the clip removes it', 0, 9, [['o', 1, 4, 0]]],
      ['a sliver under 0.01 s is dropped', 1.005, 9, [['o', 1, 4, 0]]],
    ])('%s', (_, a, b, beklenen) => {
      const s = araligiTemizle(q, 'a', a, b, () => 'n');
      const sonuc = s.klipler.map((k): [string, number, number, number] => [k.id, k.baslangic, k.uzunluk, k.kaynakOfset]);
      expect(sonuc.length).toBe(beklenen.length);
      sonuc.forEach((r, i) => {
        expect(r[0]).toBe(beklenen[i][0]);
        for (let j = 1; j < 4; j++) expect(r[j]).toBeCloseTo(beklenen[i][j] as number, 9);
      });
    });
    test.each([
      [3, 3],
      [4, 2],
      [6, 8],
      [5, 8], // starts where the clip ends
      [0, 1], // ends where the clip starts
    ])('[%d, %d) changes nothing', (a, b) => expect(araligiTemizle(q, 'a', a, b, () => 'n')).toBe(q));
  });
});

describe('tracks', () => {
  test('add names and defaults; remove takes the clips along', () => {
    const p = izEkle(izEkle(yeniProje(4), { id: 'a' }), { id: 'b', ad: 'Gitar' });
    expect(p.izler[0]).toEqual({ id: 'a', ad: 'İz 1', kazanc: 1, sessiz: false, yalniz: false, renk: '#f5a524', pan: 0 });
    expect(p.izler[1].ad).toBe('Gitar');
    const s = izSil({ ...p, klipler: [klip('1'), klip('2', { izId: 'b' })] }, 'a');
    expect(s.izler.map((i) => i.id)).toEqual(['b']);
    expect(s.klipler.map((k) => k.id)).toEqual(['2']);
    expect(izSil(p, 'yok')).toBe(p);
  });

  test('move stops at the ends; update keeps the id', () => {
    const p = proje(['a', 'b', 'c']);
    expect(izTasi(p, 'c', 1)).toBe(p);
    expect(izTasi(p, 'a', -1)).toBe(p);
    expect(izTasi(p, 'a', 1).izler.map((i) => i.id)).toEqual(['b', 'a', 'c']);
    expect(izGuncelle(p, 'b', { id: 'x', ad: 'Bas' }).izler[1]).toMatchObject({ id: 'b', ad: 'Bas' });
    expect(izGuncelle(p, 'b', { sessiz: false })).toBe(p);
  });

  test.each<[string, Partial<Iz>[], string[]]>([
    ['none muted', [{}, {}, {}], ['0', '1', '2']],
    ['muted ones drop out', [{ sessiz: true }, {}, {}], ['1', '2']],
    ['solo wins', [{ yalniz: true }, {}, {}], ['0']],
    ['solo on a muted track silences everything', [{ yalniz: true, sessiz: true }, {}, {}], []],
  ])('audible tracks: %s', (_, alanlar, beklenen) => {
    let p = yeniProje(4);
    alanlar.forEach((a, i) => (p = izEkle(p, { id: String(i), ...a })));
    expect([...duyulanIzler(p)]).toEqual(beklenen);
  });

  test('mono rule: a stereo clip switches the width to the matrix form', () => {
    const mono = (id: string) => id.startsWith('m');
    let p = proje(['a'], [klip('1', { kaynakId: 'm1' }), klip('2', { kaynakId: 'm2' })]);
    expect(izMonoMu(p, 'a', mono)).toBe(true);
    expect(izMonoMu(p, 'b', mono)).toBe(false);
    const iz = { genislik: 1.5 };
    expect(genislikMatrisi(iz, izMonoMu(p, 'a', mono))).toEqual({ LL: 1, LR: 0, RL: 0, RR: 1, haas: 0.5 });
    p = { ...p, klipler: [...p.klipler, klip('3', { kaynakId: 's' })] };
    expect(genislikMatrisi(iz, izMonoMu(p, 'a', mono))).toEqual({ LL: 1.25, LR: -0.25, RL: -0.25, RR: 1.25, haas: 0 });
  });

  test.each<[Partial<Iz>, boolean, [number, number, number, number, number], string]>([
    [{}, false, [1, 0, 0, 1, 0], '%100'],
    [{ genislik: 0 }, false, [0.5, 0.5, 0.5, 0.5, 0], 'Mono'],
    [{ genislik: 5 }, false, [1.5, -0.5, -0.5, 1.5, 0], '%200'],
    [{ genislik: NaN }, true, [1, 0, 0, 1, 0], '%100'],
    [{ kenarlar: true }, false, [0.5, -0.5, -0.5, 0.5, 0], 'Yalnız Kenarlar'],
    [{ kenarlar: true, genislik: 0.5 }, true, [0.25, -0.25, -0.25, 0.25, 1], 'Yalnız Kenarlar %50'],
  ])('width %j mono=%s', (iz, mono, m, etiket) => {
    const g = genislikMatrisi(iz, mono);
    expect([g.LL, g.LR, g.RL, g.RR, g.haas]).toEqual(m);
    expect(genislikEtiketi(iz)).toBe(etiket);
  });
});

describe('notes', () => {
  const n = (bas: number, perde = 60, sure = 0.5) => ({ bas, sure, perde, hiz: 100 });

  test.each([
    [{}, { bas: 0, sure: 0.25, perde: 60, hiz: 100 }],
    [{ bas: -1, sure: 0, perde: 200.4, hiz: 0 }, { bas: 0, sure: 0.01, perde: 127, hiz: 1 }],
    [{ bas: NaN, sure: Infinity, perde: 61.6, hiz: 99.5 }, { bas: 0, sure: 0.25, perde: 62, hiz: 100 }],
  ])('normalise %j', (girdi, beklenen) => expect(notaNormalle(girdi)).toEqual(beklenen));

  test('move: never below 0 s, pitch kept within 0…127', () => {
    const l = [n(0.1, 10), n(0.5, 120), n(2)];
    expect(notalariTasi(l, [0, 1], -1, 0).map((x) => x.bas)).toEqual([0, 0.4, 2]);
    expect(notalariTasi(l, [0, 1], 0, 20).map((x) => x.perde)).toEqual([17, 127, 60]);
    expect(notalariTasi(l, [0, 1], 0, -30).map((x) => x.perde)).toEqual([0, 110, 60]);
    const sifirda = [n(0)];
    expect(notalariTasi(sifirda, [0], -5, 0.2)).toBe(sifirda);
    expect(notalariTasi(l, [], 1, 1)).toBe(l);
  });

  test('resize, quantise, velocity, add and delete', () => {
    const l = [n(0.13), n(0.26), n(0.9)];
    expect(notalariBoyutla(l, [0], -1)[0].sure).toBe(0.02);
    expect(notalariBoyutla(l, [0], 0)).toBe(l);
    expect(notalariNicemle(l, [], 0.25).map((x) => x.bas)).toEqual([0.25, 0.25, 1]);
    expect(notalariNicemle(l, [2], 0.25).map((x) => x.bas)).toEqual([0.13, 0.26, 1]);
    expect(notalariNicemle(l, [], 0)).toBe(l);
    expect(hizAyarla(l, [1], 300)[1].hiz).toBe(127);
    expect(hizAyarla(l, [1], 100)).toBe(l);
    const { notalar, indeks } = notaEkle(l, { bas: 1 });
    expect([notalar.length, indeks, notalar[3].perde]).toEqual([4, 3, 60]);
    expect(notalariSil(l, [0, 2])).toEqual([n(0.26)]);
    expect(notalariSil(l, [7])).toBe(l);
  });

  test('notes of a clip on the timeline are windowed and cut at the clip end', () => {
    const k = klip('m', { baslangic: 10, uzunluk: 1, kaynakOfset: 2, notalar: [n(1.9), n(2), n(2.8), n(3)] });
    expect(klipNotalari(k).map((x) => [x.indeks, x.bas, +x.son.toFixed(6), +x.sure.toFixed(6)])).toEqual([
      [1, 10, 10.5, 0.5],
      [2, 10.8, 11, 0.2],
    ]);
  });

  test('a note clip from recorded notes and an empty one snap to bars', () => {
    const p = { bpm: 120, vurusSayisi: 4 }; // a bar is 2 s
    const k = kayittanNotaKlibi(p, [n(0.5, 60, 0.2), n(0.9, 62, 0.5), n(3.5, 64, 1)], 1, 'a', 'c1');
    expect(k).toMatchObject({ baslangic: 1, uzunluk: 4, kaynakId: 'midi:c1', kaynakSuresi: 3600, ad: 'Kayıt' });
    expect(k.notalar!.map((x) => [x.bas, x.perde])).toEqual([
      [0, 62],
      [2.5, 64],
    ]);
    expect(kayittanNotaKlibi(p, [], 1, 'a', 'c2').uzunluk).toBe(2);
    expect(bosNotaKlibi(p, 'a', 5.9, 'c3')).toMatchObject({ baslangic: 4, uzunluk: 2, ad: 'MIDI', notalar: [] });
    expect(bosNotaKlibi({ bpm: 0, vurusSayisi: 4 }, 'a', 5, 'c4')).toMatchObject({ baslangic: 4, uzunluk: 2 });
  });

  test.each([
    [60, 'Do4', false],
    [61, 'Do#4', true],
    [0, 'Do-1', false],
    [127, 'Sol9', false],
    [70, 'La#4', true],
  ])('note %d is %s', (nota, ad, siyah) => {
    expect(notaAdi(nota)).toBe(ad);
    expect(siyahTusMu(nota)).toBe(siyah);
  });
});

describe('grid and time', () => {
  const p = { bpm: 120, vurusSayisi: 4 };
  test.each([
    [1.3, 4, 1.5],
    [1.2, 1, 2],
    [-3, 4, 0],
    [1.3, 0, 1.3],
  ])('snap %d with %d per bar gives %d', (t, h, beklenen) => expect(izgarayaOturt(t, p, h)).toBeCloseTo(beklenen, 9));
  test('snap with a broken tempo gives the time itself', () => expect(izgarayaOturt(1.3, { bpm: 0, vurusSayisi: 4 }, 4)).toBe(1.3));
  test.each([
    [0, '1.1'],
    [2.9, '2.2'],
    [-1, '1.1'],
    [NaN, '—'],
  ])('bar and beat of %d', (t, metin) => expect(olcuVurusMetni(t, p)).toBe(metin));
  test.each([
    [0, '0:00'],
    [65.9, '1:05'],
    [3725, '1:02:05'],
    [-1, '0:00'],
    [NaN, '0:00'],
  ])('time text of %d', (t, metin) => expect(sureMetni(t)).toBe(metin));
});

describe('chains', () => {
  const ek = (id: string, uid = id, alanlar = {}) => ({ id, uid, ad: uid.toUpperCase(), yol: `/vst/${uid}`, ...alanlar });
  const p = proje(['a', 'b']);

  test('a chain of 12 ignores a further add; move, bypass and remove', () => {
    let s = p;
    for (let i = 0; i < 13; i++) s = eklentiEkle(s, 'a', ek(`e${i}`));
    expect(s.izler[0].eklentiler).toHaveLength(12);
    expect(eklentiEkle(s, 'a', ek('x'))).toBe(s);
    expect(eklentiTasi(s, 'a', 'e0', -1)).toBe(s);
    expect(eklentiTasi(s, 'a', 'e0', 1).izler[0].eklentiler!.slice(0, 2).map((e) => e.id)).toEqual(['e1', 'e0']);
    const atli = eklentiAtla(s, 'a', 'e3', true);
    expect(atli.izler[0].eklentiler![3].atlandi).toBe(true);
    expect(eklentiAtla(atli, 'a', 'e3', true)).toBe(atli);
    expect(eklentiAtla(s, 'a', 'e3', false)).toBe(s);
    expect(eklentiSil(s, 'a', 'yok')).toBe(s);
    expect(eklentiSil(s, 'a', 'e5').izler[0].eklentiler).toHaveLength(11);
  });

  test('effective chain puts the instrument first; missing plug-ins count tracks once', () => {
    const calgi: Iz = { ...p.izler[0], tur: 'calgi', calgi: ek('c', 'synth'), eklentiler: [ek('1', 'verb'), ek('2', 'verb', { atlandi: true })] };
    const ses: Iz = { ...p.izler[1], calgi: ek('c2', 'synth'), eklentiler: [ek('3', 'verb'), ek('4', 'eq')] };
    expect(etkinZincir(calgi).map((e) => e.id)).toEqual(['c', '1', '2']);
    expect(etkinZincir(ses).map((e) => e.id)).toEqual(['3', '4']);
    expect(etkinEklentiler(calgi).map((e) => e.id)).toEqual(['c', '1']);
    expect(eksikEklentiler({ ...p, izler: [calgi, ses] }, new Set(['eq']))).toEqual([
      { uid: 'synth', ad: 'SYNTH', izSayisi: 1 },
      { uid: 'verb', ad: 'VERB', izSayisi: 2 },
    ]);
  });

  test('live states are applied only where they differ', () => {
    const q = { ...p, izler: [{ ...p.izler[0], tur: 'calgi', calgi: ek('c', 'synth', { durum: 'QQ==' }), eklentiler: [ek('1')] }, p.izler[1]] };
    const durumlar: Record<string, string> = { c: 'QQ==', '1': 'Qg==' };
    const s = canliDurumlariUygula(q, (id) => durumlar[id]);
    expect(s.izler[0].eklentiler![0].durum).toBe('Qg==');
    expect(s.izler[0].calgi).toBe(q.izler[0].calgi);
    expect(s.izler[1]).toBe(q.izler[1]);
    expect(canliDurumlariUygula(s, (id) => durumlar[id])).toBe(s);
  });
});

describe('validity and dropped sources', () => {
  const iyi = proje(['a'], [klip('1'), klip('2', { kaynakId: 'midi:2', notalar: [] }), klip('3', { kaynakId: 'ses2' })]);
  test.each<[string, unknown, boolean]>([
    ['a proper project', iyi, true],
    ['null', null, false],
    ['bpm 0', { ...iyi, bpm: 0 }, false],
    ['a track without id', { ...iyi, izler: [{}] }, false],
    ['a clip of length 0', { ...iyi, klipler: [klip('x', { uzunluk: 0 })] }, false],
    ['a clip start that is not finite', { ...iyi, klipler: [klip('x', { baslangic: Infinity })] }, false],
    ['clips missing', { ...iyi, klipler: undefined }, false],
    ['a list', [iyi], false],
    ['a name that is not text', { ...iyi, ad: 5 }, false],
    ['bpm as text', { ...iyi, bpm: '120' }, false],
    ['a negative bpm', { ...iyi, bpm: -1 }, false],
    ['beats not a number', { ...iyi, vurusSayisi: null }, false],
    ['tracks missing', { ...iyi, izler: null }, false],
    ['a track that is a list', { ...iyi, izler: [['a']] }, false],
    ['a clip that is not a record', { ...iyi, klipler: [null] }, false],
    ['a clip without id', { ...iyi, klipler: [klip('x', { id: 5 as never })] }, false],
    ['a clip without track', { ...iyi, klipler: [klip('x', { izId: undefined as never })] }, false],
    ['a clip without source', { ...iyi, klipler: [klip('x', { kaynakId: null as never })] }, false],
    ['a clip length as text', { ...iyi, klipler: [klip('x', { uzunluk: '1' as never })] }, false],
    ['a clip offset that is not a number', { ...iyi, klipler: [klip('x', { kaynakOfset: NaN })] }, false],
  ])('%s', (_, deger, beklenen) => expect(gecerliProjeMi(deger)).toBe(beklenen));

  test('audio clips whose source is gone are dropped, note clips stay', () => {
    const { proje: s, atilan } = bulunmayanKaynaklariAt(iyi, new Set(['ses2']));
    expect(atilan).toBe(1);
    expect(s.klipler.map((k) => k.id)).toEqual(['2', '3']);
    expect(bulunmayanKaynaklariAt(iyi, new Set(['ses1', 'ses2'])).proje).toBe(iyi);
    // a note clip is one by its notes or by its source id alone
    const notali = proje(['a'], [klip('4', { kaynakId: 'midi:4' }), klip('5', { kaynakId: 'ses5', notalar: [] })]);
    expect(bulunmayanKaynaklariAt(notali, new Set()).proje).toBe(notali);
  });
});

describe('ids and colours', () => {
  test('editor ids carry a prefix, the time in base 36 and a growing counter', () => {
    const [a, b] = [yeniId('klip', 36 ** 3), yeniId('klip', 36 ** 3)];
    expect(a).toMatch(/^klip1000\d+$/);
    expect(Number(b.slice(8))).toBe(Number(a.slice(8)) + 1);
    expect(eklentiIdsi(35, () => 0.999)).toBe('ek-z-zzzzzz');
  });
  test('new tracks take the palette in turn', () => {
    let p = yeniProje(4);
    const renkler: string[] = [];
    for (let i = 0; i < 7; i++) {
      renkler.push(siradakiIzRengi(p));
      p = izEkle(p, { id: String(i) });
    }
    expect(renkler).toEqual(['#f5a524', '#3b82f6', '#22c55e', '#ec4899', '#a855f7', '#14b8a6', '#f5a524']);
  });
});
