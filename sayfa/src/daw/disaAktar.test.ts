import { describe, expect, test, vi } from 'vitest';
import { klip } from './deneme';
import { kayitAdi } from '../ortak/kit/indir';
import type { Proje } from './model';
import { aktarimAdi, disaAktar, disaAktarmaEngeli, donguyeKes, normalle, ozet, VARSAYILAN_SECENEKLER, type Islenen } from './disaAktar';

const iz = (id: string, ad: string, alanlar = {}) => ({ id, ad, kazanc: 1, sessiz: false, yalniz: false, renk: '#f5a524', ...alanlar });
const PROJE: Proje = {
  ad: 'Şarkı',
  bpm: 120,
  vurusSayisi: 4,
  izler: [iz('a', 'Gitar', { yalniz: true }), iz('b', 'Boş'), iz('c', 'Synth', { sessiz: true, eklentiler: [{ id: 'e', uid: 'u', ad: 'E', yol: '/e' }] })],
  klipler: [klip('1', { izId: 'a', baslangic: 0, uzunluk: 2 }), klip('2', { izId: 'c', baslangic: 1, uzunluk: 1 })],
};

const ses = (...ornekler: number[]): Islenen => ({ kanallar: [Float32Array.from(ornekler), Float32Array.from(ornekler.map((x) => -x))], ornekHizi: 4 });

describe('export pieces', () => {
  test.each<[string, string | undefined, boolean, 16 | 24 | 32, string]>([
    ['a/b', undefined, true, 24, 'a-b-miks-bolum-24bit.wav'],
    ['a - b', undefined, false, 24, 'a-b-miks-24bit.wav'],
    ['Şarkı', 'Vokal  1', false, 16, 'Şarkı-Vokal-1-16bit.wav'],
    ['', '?', false, 32, 'mix-32bit.wav'],
    ['  x\tyz  ', 'İz: 2', false, 32, 'x-yz-İz-2-32bit.wav'],
  ])('name of %j / %j', (proje, izAdi, bolum, derinlik, beklenen) => {
    expect(kayitAdi(aktarimAdi(proje, izAdi, bolum, derinlik), '.wav')).toBe(beklenen);
  });

  test('normalising raises the peak to 0.98; silence stays', () => {
    const n = normalle(ses(0.5, -0.25));
    expect(n.kanallar[0][0]).toBeCloseTo(0.98, 6);
    expect(n.kanallar[1][1]).toBeCloseTo(0.49, 6);
    const sessiz = ses(0, 0);
    expect(normalle(sessiz)).toBe(sessiz);
  });

  test('loop cut keeps round(start × rate) … round(end × rate) within the render', () => {
    expect([...donguyeKes(ses(1, 2, 3, 4, 5, 6), { bas: 0.25, son: 0.9 }).kanallar[0]]).toEqual([2, 3, 4]);
    expect([...donguyeKes(ses(1, 2), { bas: 1, son: 3 }).kanallar[0]]).toEqual([]);
  });

  test.each([
    [0, 2, { tur: 'hata', metin: 'Aktarılacak ses bulunamadı.' }],
    [2, 1, { tur: 'basari', metin: '2 dosya indirildi.', aciklama: '1 kanal boş olduğu için atlandı.' }],
    [1, 0, { tur: 'basari', metin: 'Dışa aktarıldı.' }],
    [3, 0, { tur: 'basari', metin: '3 dosya indirildi.' }],
  ])('summary of %d files, %d skipped', (d, a, beklenen) => expect(ozet(d, a)).toEqual(beklenen));

  test('an empty project does not open the dialog', () => {
    expect(disaAktarmaEngeli({ ...PROJE, klipler: [] })).toBe('Karıştırılacak bir şey yok.');
    expect(disaAktarmaEngeli(PROJE)).toBeNull();
  });
});

describe('export flow', () => {
  function ortam(motorVar = false) {
    const indirilen: [string, Uint8Array][] = [];
    const ilerleme: string[] = [];
    const karistir = vi.fn(async (p: Proje) => ses(...p.klipler.map(() => 0.5)));
    const motordaKaristir = vi.fn(async () => ses(0.25));
    const bekle = vi.fn(async () => {});
    return {
      indirilen,
      ilerleme,
      karistir,
      motordaKaristir,
      bekle,
      o: { karistir, bekle, indir: (v: Uint8Array, ad: string) => indirilen.push([ad, v]), ilerleme: (m: string) => ilerleme.push(m), ...(motorVar ? { motordaKaristir } : {}) },
    };
  }

  test('per track: the empty track is skipped and counted; each track renders alone, unmuted', async () => {
    const x = ortam();
    const sonuc = await disaAktar(PROJE, null, { ...VARSAYILAN_SECENEKLER, kapsam: 'izler', derinlik: 16 }, x.o);
    expect(sonuc).toEqual({ tur: 'basari', metin: '2 dosya indirildi.', aciklama: '1 kanal boş olduğu için atlandı.' });
    expect(x.indirilen.map(([ad]) => ad)).toEqual(['Şarkı-Gitar-16bit.wav', 'Şarkı-Synth-16bit.wav']);
    expect(x.ilerleme).toEqual(['1/3 · Gitar', '2/3 · Boş', '3/3 · Synth']);
    const synth = x.karistir.mock.calls[1][0];
    expect(synth.izler).toEqual([expect.objectContaining({ id: 'c', sessiz: false, yalniz: false })]);
    expect(synth.klipler.map((k) => k.id)).toEqual(['2']);
    expect(x.bekle).toHaveBeenCalledTimes(1);
    expect(x.bekle).toHaveBeenCalledWith(350);
  });

  test('on the desktop a target with an active effect goes to the engine; the loop and normalising apply', async () => {
    const x = ortam(true);
    const sonuc = await disaAktar(PROJE, { bas: 0, son: 0.5 }, { kapsam: 'izler', derinlik: 32, yalnizcaDongu: true, normalize: true }, x.o);
    expect(sonuc.metin).toBe('2 dosya indirildi.');
    expect(x.motordaKaristir).toHaveBeenCalledTimes(1);
    expect(x.indirilen.map(([ad]) => ad)).toEqual(['Şarkı-Gitar-bolum-32bit.wav', 'Şarkı-Synth-bolum-32bit.wav']);
    const [, wav] = x.indirilen[1];
    expect(new DataView(wav.buffer).getFloat32(44, true)).toBeCloseTo(0.98, 6);
  });

  test('the mix is one file; a render that yields nothing counts as skipped; a failure throws', async () => {
    const x = ortam();
    expect(await disaAktar(PROJE, null, VARSAYILAN_SECENEKLER, x.o)).toEqual({ tur: 'basari', metin: 'Dışa aktarıldı.' });
    expect(x.indirilen[0][0]).toBe('Şarkı-miks-24bit.wav');
    expect(x.ilerleme).toEqual(['1/1']);
    expect(await disaAktar(PROJE, null, VARSAYILAN_SECENEKLER, { ...x.o, karistir: async () => null })).toEqual(ozet(0, 1));
    await expect(disaAktar(PROJE, null, VARSAYILAN_SECENEKLER, { ...x.o, karistir: async () => Promise.reject(new Error('bitti')) })).rejects.toThrow('bitti');
  });
});
