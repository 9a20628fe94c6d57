import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { klip } from './deneme';
import { EklentiOrnekleri } from './kabukDaw';
import { islemeEngeli, islenmisIzEkle, kanaliIsleVePaylas, tekBasinaIz, type IslemeOrtami } from './kanalIsleme';
import type { Iz, Proje } from './model';
import { wav32Yaz } from './wav';

beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => undefined));
afterEach(() => vi.restoreAllMocks());

const ek = (id: string, atlandi = false) => ({ id, uid: 'U' + id, ad: id, yol: '/' + id, atlandi });
const iz = (id: string, alanlar: Partial<Iz> = {}): Iz => ({ id, ad: 'Gitar', kazanc: 0.5, sessiz: false, yalniz: true, renk: '#0f0', pan: -1, ...alanlar });
const proje: Proje = {
  ad: 'P',
  bpm: 120,
  vurusSayisi: 4,
  izler: [iz('a', { eklentiler: [ek('e1'), ek('e2', true)], genislik: 1.5 }), iz('b', { eklentiler: [ek('e3', true)] }), iz('c', { eklentiler: [ek('e4')] }), iz('d')],
  klipler: [klip('k1', { izId: 'a', kaynakId: 's1' }), klip('k2', { izId: 'b' }), klip('k3', { izId: 'd' })],
};

test.each([
  [false, 'a', 'Efekt işleme yalnızca masaüstü uygulamasında var.'],
  [true, 'yok', 'Kanal bulunamadı.'],
  [true, 'd', 'Bu kanalda efekt yok; işlenecek bir şey de yok.'],
  [true, 'b', 'Zincirdeki efektlerin hepsi kapalı.'],
  [true, 'c', 'Bu kanalda ses yok.'],
  [true, 'a', null],
])('desktop %s, track %s: %s', (masaustu, izId, metin) => expect(islemeEngeli(masaustu, proje, izId)).toBe(metin));

test('the track renders alone, neutral and without its chain', () => {
  const t = tekBasinaIz(proje, 'a');
  expect(t.izler).toEqual([{ id: 'a', ad: 'Gitar', kazanc: 1, sessiz: false, yalniz: false, renk: '#0f0', pan: 0, genislik: 1, kenarlar: false }]);
  expect(t.klipler.map((k) => k.id)).toEqual(['k1']);
});

test('processing twice replaces the processed track below its source, which is muted', () => {
  const bir = islenmisIzEkle(proje, 'a', 'ses1', 3);
  const iki = islenmisIzEkle(bir, 'a', 'ses2', 2);
  expect(iki.izler.map((i) => [i.id, i.sessiz])).toEqual([
    ['a', true],
    ['a__islenmis', false],
    ['b', false],
    ['c', false],
    ['d', false],
  ]);
  expect(iki.izler[1]).toMatchObject({ ad: 'Gitar (işlenmiş)', renk: '#0f0', kazanc: 1, pan: 0 });
  expect(iki.klipler.filter((k) => k.izId === 'a__islenmis')).toEqual([
    { id: 'a__islenmis__klip', izId: 'a__islenmis', baslangic: 0, uzunluk: 2, kaynakOfset: 0, kaynakId: 'ses2', kaynakSuresi: 2, ad: 'Gitar (işlenmiş)', kazanc: 1 },
  ]);
});

function ortam(o: Partial<IslemeOrtami> = {}): IslemeOrtami {
  return {
    durdur: vi.fn(),
    karistir: async () => ({ kanallar: [new Float32Array(480).fill(0.1), new Float32Array(480).fill(0.1)], ornekHizi: 48000 }),
    kanaliIsle: async () => wav32Yaz([new Float32Array(96000), new Float32Array(96000)], 48000),
    hiz: 48000,
    yeniKaynakId: () => 'ses9',
    sesYukle: async () => true,
    ...o,
  };
}

test('on this platform the chain is never open: the error names it and nothing reaches the shell', async () => {
  const cagir = vi.fn(async () => null);
  const ornekler = new EklentiOrnekleri(cagir);
  const r = await kanaliIsleVePaylas(proje, 'a', ortam({ kanaliIsle: (idler, wav) => ornekler.kanaliIsle(idler, wav) }));
  expect(r).toEqual({ proje: null, bildirim: { tur: 'hata', metin: 'İşleme başarısız: Zincirdeki eklenti acik degil: e1' } });
  expect(cagir).not.toHaveBeenCalled();
});

test.each([
  ['nothing rendered', { karistir: async () => null }, 'Kanal işlenemedi; zincirde açık efekt kalmamış olabilir.'],
  ['an empty answer', { kanaliIsle: async () => wav32Yaz([new Float32Array(0)], 48000) }, 'İşleme başarısız: İşlenmiş ses boş döndü.'],
  ['another rate', { kanaliIsle: async () => wav32Yaz([new Float32Array(10)], 44100) }, 'İşleme başarısız: İşlenmiş ses 44100 Hz döndü, 48000 Hz bekleniyordu.'],
  ['a result that does not load', { sesYukle: async () => false }, 'İşleme başarısız: İşlenmiş ses çözülemedi.'],
] as [string, Partial<IslemeOrtami>, string][])('%s', async (_ad, o, metin) => {
  expect((await kanaliIsleVePaylas(proje, 'a', ortam(o))).bildirim).toEqual({ tur: 'hata', metin });
});

test('a processed track alone and in a shared session', async () => {
  const yalniz = await kanaliIsleVePaylas(proje, 'a', ortam());
  expect(yalniz.bildirim).toEqual({ tur: 'basari', metin: 'Gitar işlendi (0:02).' });
  expect(yalniz.proje!.klipler.at(-1)).toMatchObject({ kaynakId: 'ses9', uzunluk: 2 });
  const paylasilan = await kanaliIsleVePaylas(proje, 'a', ortam({ paylas: async () => undefined }));
  expect([paylasilan.bildirim.metin, paylasilan.sureMs]).toEqual(['Gitar işlendi ve paylaşıldı (0:02). Efekt kimsede kurulu olmasa da duyulur.', 8000]);
  const olmayan = await kanaliIsleVePaylas(proje, 'a', ortam({ paylas: () => Promise.reject(new Error('izin yok')) }));
  expect([olmayan.bildirim.metin, olmayan.sureMs, !!olmayan.proje]).toEqual(['İşlendi ama paylaşılamadı (izin yok). Kanal sende duyuluyor, diğerlerinde duyulmayacak.', 10000, true]);
});
