import { describe, expect, test } from 'vitest';
import { IDBFactory } from 'fake-indexeddb';
import {
  bantSecimi, BOS_GECMIS, BUYUK_DOSYA, dokunmaBaslat, dokunmaHedefi, dokunmaUygula, gecmiseEkle, geriAl, guvenliAd, hepsiZamanli,
  izgaraAdimi, kaydiricidanZoom, noktayiKoru, projeKimligi, sayiOku, sesReddi, SOZ_YOK, takipKaydirmasi, tepeler, tusEylemi,
  ucuImlecteKoy, UZUN_SARKI, yinele, zoomdanKaydirici, type Tus, type TusDurumu,
} from './atolye';
import { ProjeDeposu, type ProjeKaydi } from './projeDeposu';
import { duzMetindenSatirlar, satirBaslariylaYerlestir, type Satir } from './sozModeli';

const MB = 1024 * 1024;
test.each([
  [41 * MB, 100, BUYUK_DOSYA],
  [5 * MB, 660, UZUN_SARKI],
  [40 * MB, 600, null],
  [5 * MB, undefined, null],
])('song of %d bytes, %s s: %s', (boyut, sure, beklenen) => expect(sesReddi(boyut, sure)).toBe(beklenen));

test('project id, names for files, typed numbers', () => {
  expect(projeKimligi(36 ** 3, () => 0.5)).toBe('1000-iiiiii');
  expect(guvenliAd('a/b\\\\c:*?"<>|d')).toBe('a_b_c_d');
  expect(guvenliAd('')).toBe('karaoke');
  expect([sayiOku('1,25'), sayiOku(' 3 '), sayiOku(''), sayiOku('x')]).toEqual([1.25, 3, null, null]);
});

test('peaks: the largest of every fourth sample in each 1/100 s', () => {
  const k = new Float32Array(300);
  k[4] = -0.9; // counted
  k[5] = 1; // not every fourth
  k[104] = 0.3;
  expect(Array.from(tepeler(k, 10_000))).toEqual([Math.fround(0.9), Math.fround(0.3), 0]);
});

test('undo keeps the last 200 steps; redo returns what was undone; a new edit clears redo', () => {
  let g = BOS_GECMIS;
  const hal = (n: number): Satir[] => [{ bas: n, bit: n + 1, kelimeler: [] }];
  for (let i = 0; i < 201; i++) g = gecmiseEkle(g, hal(i));
  expect(g.geri).toHaveLength(200);
  expect(g.geri[0]).toEqual(hal(1));
  const u = geriAl(g, hal(999))!;
  expect(u.satirlar).toEqual(hal(200));
  const r = yinele(u.gecmis, u.satirlar)!;
  expect(r.satirlar).toEqual(hal(999));
  expect(gecmiseEkle(u.gecmis, hal(5)).ileri).toEqual([]);
  expect(geriAl(BOS_GECMIS, [])).toBeNull();
});

describe('tapping', () => {
  const metin = 'bir iki\nüç dört beş\naltı yedi\nsekiz';
  test('without lines nor text it asks for the lyrics', () => expect(dokunmaBaslat([], ' ', 'satir', null)).toEqual({ hata: SOZ_YOK }));
  test('line mode plays from 0; one tap per line', () => {
    const b = dokunmaBaslat([], metin, 'satir', 2);
    expect(b).toMatchObject({ ilkSatir: 0, baslangic: 0 });
    if ('hata' in b) throw 0;
    expect(dokunmaHedefi(b.satirlar, { kip: 'satir', ilkSatir: 0 })).toBe(4);
    const s = dokunmaUygula(b.satirlar, { kip: 'satir', ilkSatir: 0, dokunuslar: [1, 3, 6, 9] }, 12);
    expect(s.map((x) => x.bas)).toEqual([1, 3, 6, 9]);
  });
  test('word mode started on line 3 times only words from line 3 on, from 2 s before a timed line', () => {
    const zamanli = satirBaslariylaYerlestir(duzMetindenSatirlar(metin), [1, 3, 6, 9], 12);
    const b = dokunmaBaslat(zamanli, '', 'kelime', 2);
    expect(b).toMatchObject({ ilkSatir: 2, baslangic: 4 });
    if ('hata' in b) throw 0;
    expect(dokunmaHedefi(b.satirlar, { kip: 'kelime', ilkSatir: 2 })).toBe(3);
    const s = dokunmaUygula(zamanli, { kip: 'kelime', ilkSatir: 2, dokunuslar: [6.5, 7, 10] }, 12);
    expect(s.slice(0, 2)).toEqual(zamanli.slice(0, 2));
    expect(s[2]!.kelimeler.map((k) => k.bas)).toEqual([6.5, 7]);
    expect(s[3]!.bas).toBe(10);
  });
  test('word mode on the first line or an untimed line plays from 0', () => {
    expect(dokunmaBaslat(duzMetindenSatirlar(metin), '', 'kelime', 2)).toMatchObject({ ilkSatir: 2, baslangic: 0 });
  });
});

test('a word end to the play position keeps the other end 0.05 s away', () => {
  const s = satirBaslariylaYerlestir(duzMetindenSatirlar('a b'), [1], 10);
  const k = ucuImlecteKoy(s, 0, 0, 'bas', 1.2, 10)[0]!.kelimeler[0]!;
  expect(k.bas).toBe(1.2);
  expect(k.bit).toBeGreaterThanOrEqual(1.25);
  const e = ucuImlecteKoy(s, 0, 0, 'bit', 0.5, 10)[0]!.kelimeler[0]!;
  expect([e.bas, e.bit]).toEqual([0.45, 0.5]);
});

test('exports need every line timed', () => {
  const s = duzMetindenSatirlar('a\nb');
  expect(hepsiZamanli(s)).toBe(false);
  expect(hepsiZamanli(satirBaslariylaYerlestir(s, [1], 10))).toBe(false);
  expect(hepsiZamanli(satirBaslariylaYerlestir(s, [1, 3], 10))).toBe(true);
  expect(hepsiZamanli([])).toBe(false);
});

describe('keyboard', () => {
  const tus = (key: string, o: Partial<Tus> = {}): Tus => ({
    key, code: '', ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, repeat: false, altGraph: false, ...o,
  });
  const bos: TusDurumu = { dokunuyor: false, secimSayisi: 0, tekKelime: false, dugmede: false };
  const tek = { ...bos, tekKelime: true };
  const cok = { ...bos, secimSayisi: 3 };
  test.each<[string, Tus, TusDurumu, unknown]>([
    ['Escape with a selection', tus('Escape'), tek, { tur: 'secimiTemizle' }],
    ['Escape without', tus('Escape'), bos, { tur: 'kapat' }],
    ['Space while tapping', tus(' '), { ...bos, dokunuyor: true }, { tur: 'dokun' }],
    ['Space repeat while tapping', tus(' ', { repeat: true }), { ...bos, dokunuyor: true }, null],
    ['Space', tus(' '), bos, { tur: 'calDuraklat' }],
    ['Space on a button', tus(' '), { ...bos, dugmede: true }, null],
    ['Ctrl+Z', tus('z', { ctrlKey: true }), bos, { tur: 'geriAl' }],
    ['Cmd+Shift+Z', tus('Z', { metaKey: true, shiftKey: true }), bos, { tur: 'yinele' }],
    ['Ctrl+Y', tus('y', { ctrlKey: true }), bos, { tur: 'yinele' }],
    ['AltGraph+Z is no Ctrl', tus('z', { ctrlKey: true, altGraph: true }), bos, null],
    ['Ctrl+S', tus('s', { ctrlKey: true }), bos, { tur: 'kaydet' }],
    ['Ctrl+A', tus('a', { ctrlKey: true }), bos, { tur: 'hepsiniSec' }],
    ['Delete with a selection', tus('Delete'), cok, { tur: 'sil' }],
    ['Backspace without', tus('Backspace'), bos, null],
    ['→ with several', tus('ArrowRight'), cok, { tur: 'secileniKaydir', d: 0.05 }],
    ['Shift+← with several', tus('ArrowLeft', { shiftKey: true }), cok, { tur: 'secileniKaydir', d: -0.01 }],
    ['← with one', tus('ArrowLeft'), tek, { tur: 'kelimeKaydir', d: -0.05 }],
    ['Alt+→ with one', tus('ArrowRight', { altKey: true }), tek, { tur: 'satiriKaydir', d: 0.05 }],
    ['← without', tus('ArrowLeft'), bos, { tur: 'ara', d: -5 }],
    ['Shift+→ without', tus('ArrowRight', { shiftKey: true }), bos, { tur: 'ara', d: 1 }],
    ['Ğ', tus('ğ', { code: 'BracketLeft' }), tek, { tur: 'ucuKoy', uc: 'bas' }],
    ['Ü', tus('ü', { code: 'BracketRight' }), tek, { tur: 'ucuKoy', uc: 'bit' }],
    ['Ğ without a word', tus('ğ', { code: 'BracketLeft' }), bos, null],
    ['Home', tus('Home'), bos, { tur: 'basaGit' }],
    ['End', tus('End'), bos, { tur: 'sonaGit' }],
    ['=', tus('='), bos, { tur: 'yakinlas', carpan: 1.25 }],
    ['_', tus('_'), bos, { tur: 'yakinlas', carpan: 0.8 }],
    ['Shift+Tab', tus('Tab', { shiftKey: true }), bos, { tur: 'komsuKelime', yon: -1 }],
  ])('%s', (_, t, d, beklenen) => expect(tusEylemi(t, d)).toEqual(beklenen));
});

test('timeline: zoom slider, grid, keeping a point, follow', () => {
  expect([kaydiricidanZoom(0), kaydiricidanZoom(100)].map(Math.round)).toEqual([8, 1000]);
  expect(kaydiricidanZoom(zoomdanKaydirici(120))).toBeCloseTo(120);
  expect([izgaraAdimi(150), izgaraAdimi(149), izgaraAdimi(70), izgaraAdimi(69)]).toEqual([1, 5, 5, 10]);
  // the time under x = 100 px stays: 2 s at 100 px/s with no scroll → 400 px at 200 px/s
  expect(noktayiKoru(100, 200, 100, 100)).toBe(300);
  expect(takipKaydirmasi(500, 0, 900)).toBeNull();
  expect(takipKaydirmasi(850, 0, 900)).toBe(550);
  expect(takipKaydirmasi(120, 100, 900)).toBe(0);
});

test('rubber band: words whose row and span meet it, whole lines whose bar it meets', () => {
  const s = satirBaslariylaYerlestir(duzMetindenSatirlar('a b\nc d'), [0, 4], 10);
  // line 0's words sit on row 98, line 1's on 132
  expect([...bantSecimi(s, 0, 10, 130, 150)]).toEqual(['1:0', '1:1']);
  expect([...bantSecimi(s, 0, 0.1, 100, 110)]).toEqual(['0:0']);
  expect([...bantSecimi(s, 5, 4.5, 80, 84)]).toEqual(['1:0', '1:1']);
  expect(bantSecimi(s, 11, 12, 90, 170).size).toBe(0);
});

test('project store: write, list newest first without audio, read, delete', async () => {
  const d = new ProjeDeposu(new IDBFactory());
  const kayit = (id: string, zaman: number): ProjeKaydi => ({
    id, ad: id, sure: 10, satirlar: [], sozMetni: '', ses: new Blob(['x']), sesAdi: 'a.mp3', zaman,
  });
  await d.yaz(kayit('eski', 1));
  await d.yaz({ ...kayit('yeni', 2), muzik: new Blob(['m']) });
  const liste = await d.listele();
  expect(liste.map((p) => p.id)).toEqual(['yeni', 'eski']);
  expect(liste.some((p) => 'ses' in p || 'muzik' in p)).toBe(false);
  expect((await d.oku('yeni'))?.sesAdi).toBe('a.mp3');
  await d.sil('yeni');
  expect(await d.oku('yeni')).toBeUndefined();
});
