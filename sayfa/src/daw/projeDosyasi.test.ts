import { describe, expect, test, vi } from 'vitest';
import { altinOku } from './deneme';
import { kayitAdi } from '../ortak/kit/indir';
import { type Proje } from './model';
import {
  dosyaOku,
  dosyaOlustur,
  kaydedilecekKaynaklar,
  projeDosyaAdi,
  projeDosyasiMi,
  ProjeDosyasiHatasi,
  type KaynakGirdisi,
} from './projeDosyasi';

const PROJE: Proje = {
  ad: 'Şarkı taslağı: İlk gün',
  bpm: 96,
  vurusSayisi: 3,
  izler: [
    { id: 'iz1', ad: 'Gitar çalgısı', kazanc: 0.8, sessiz: false, yalniz: false, renk: '#f5a524', pan: -0.25, genislik: 1.5 },
    {
      id: 'iz2',
      ad: 'Vokal — Öykü',
      kazanc: 1,
      sessiz: true,
      yalniz: false,
      renk: '#3b82f6',
      pan: 0,
      eklentiler: [{ id: 'ek-1', uid: 'ABCD', ad: 'Yankı', yol: '/usr/lib/vst3/Yanki.vst3', durum: 'AAEC' }],
    },
    { id: 'iz3', ad: 'Piyano', kazanc: 1, sessiz: false, yalniz: false, renk: '#22c55e', tur: 'calgi' },
  ],
  klipler: [
    { id: 'k1', izId: 'iz1', baslangic: 0, uzunluk: 2, kaynakOfset: 0, kaynakId: 'ses-a', kaynakSuresi: 2, ad: 'Giriş ığdır', kazanc: 1, girisSure: 0.1 },
    { id: 'k2', izId: 'iz2', baslangic: 1.5, uzunluk: 1, kaynakOfset: 0.25, kaynakId: 'ses-b', kaynakSuresi: 3, ad: 'Nakarat', kazanc: 1.2 },
    { id: 'k3', izId: 'iz1', baslangic: 3, uzunluk: 1, kaynakOfset: 1, kaynakId: 'ses-a', kaynakSuresi: 2, ad: 'Tekrar', kazanc: 1 },
    {
      id: 'k4',
      izId: 'iz3',
      baslangic: 0,
      uzunluk: 2.5,
      kaynakOfset: 0,
      kaynakId: 'midi:k4',
      kaynakSuresi: 3600,
      ad: 'MIDI',
      kazanc: 1,
      notalar: [{ bas: 0, sure: 0.5, perde: 60, hiz: 100 }],
    },
  ],
};

const HAM: Record<string, Uint8Array> = {
  'ses-a': new Uint8Array([1, 2, 3, 4, 5]),
  'ses-b': new TextEncoder().encode('ikinci ses ğüşıöç'),
};

const kaynaklar = () => kaydedilecekKaynaklar(PROJE, (id) => HAM[id]);
const dosya = () => dosyaOlustur(PROJE, kaynaklar(), { olusturanId: 'kullanici-1', toplulukId: 'topluluk-ç' }, 1_750_000_000_000);

describe('writing', () => {
  test('the bytes match the golden file', () => {
    const veri = dosya();
    expect(Buffer.from(veri).equals(Buffer.from(altinOku('iki_kaynak.quvana', veri)))).toBe(true);
  });

  test('layout: magic, version, header length, keys in order, sources back to back', () => {
    const veri = dosya();
    const g = new DataView(veri.buffer);
    expect(Buffer.from(veri.subarray(0, 8)).toString('latin1')).toBe('QUVANA\0\0');
    expect(g.getUint32(8, true)).toBe(1);
    const L = g.getUint32(12, true);
    const kunye = JSON.parse(new TextDecoder().decode(veri.subarray(16, 16 + L)));
    expect(Object.keys(kunye)).toEqual(['surum', 'olusturmaAni', 'proje', 'sesler', 'olusturanId', 'toplulukId']);
    expect(kunye.sesler).toEqual([
      { kaynakId: 'ses-a', ad: 'Giriş ığdır', bicim: 'audio/*', ofset: 0, uzunluk: 5 },
      { kaynakId: 'ses-b', ad: 'Nakarat', bicim: 'audio/*', ofset: 5, uzunluk: HAM['ses-b'].length },
    ]);
    expect(veri.length).toBe(16 + L + 5 + HAM['ses-b'].length);
  });

  test('a missing source stops the save', () => {
    const uyari = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(() => kaydedilecekKaynaklar(PROJE, (id) => (id === 'ses-a' ? HAM[id] : undefined))).toThrow(
      'Bazı seslerin verisi bulunamadı; dosya eksik olurdu.',
    );
    expect(uyari).toHaveBeenCalledWith('>>> [daw] kaynak bulunamadi:', 'ses-b');
    uyari.mockRestore();
  });

  test.each([
    ['///', 'proje.quvana', 'proje.quvana'],
    ['Yeni  proje: demo', 'Yeni-proje-demo.quvana', 'Yeni-proje-demo.quvana'],
    ['', 'proje.quvana', 'proje.quvana'],
    [' -a- ', 'a.quvana', 'a.quvana'],
    ['x'.repeat(59) + ' y', 'x'.repeat(59) + '-.quvana', 'x'.repeat(59) + '.quvana'],
  ])('file name of %j', (ad, dosyaAdi, indirilen) => {
    expect(projeDosyaAdi(ad)).toBe(dosyaAdi);
    expect(kayitAdi(dosyaAdi, '.quvana')).toBe(indirilen);
  });
});

describe('reading', () => {
  test('the golden file opens to the same project and sources', () => {
    const { kunye, sesler } = dosyaOku(altinOku('iki_kaynak.quvana', dosya()));
    expect(kunye.proje).toEqual(PROJE);
    expect(kunye.olusturmaAni).toBe(1_750_000_000_000);
    expect(kunye.toplulukId).toBe('topluluk-ç');
    expect([...sesler.keys()]).toEqual(['ses-a', 'ses-b']);
    expect(sesler.get('ses-b')).toEqual(HAM['ses-b']);
    expect(projeDosyasiMi(dosya())).toBe(true);
  });

  test('a project of note clips only is saved without sources and opens again', () => {
    const p = { ...PROJE, klipler: PROJE.klipler.filter((k) => k.notalar) };
    const veri = dosyaOlustur(p, kaydedilecekKaynaklar(p, () => undefined));
    const { kunye, sesler } = dosyaOku(veri);
    expect(kunye.sesler).toEqual([]);
    expect(kunye.proje).toEqual(p);
    expect(sesler.size).toBe(0);
  });

  test('the session id travels with the file; fields not given are left out', () => {
    const { kunye } = dosyaOku(dosyaOlustur(PROJE, kaynaklar(), { oturumId: 'oturum-7' }));
    expect(kunye.oturumId).toBe('oturum-7');
    expect(kunye).not.toHaveProperty('olusturanId');
    expect(kunye).not.toHaveProperty('toplulukId');
  });

  test('a source of 0 bytes at the very end is accepted', () => {
    const bos: KaynakGirdisi[] = [...kaynaklar(), { kaynakId: 'bos', ad: 'Boş', bicim: 'audio/*', veri: new Uint8Array() }];
    expect(dosyaOku(dosyaOlustur(PROJE, bos)).sesler.get('bos')).toEqual(new Uint8Array());
  });

  function bas(surum: number, L: number, govde: Uint8Array = new Uint8Array()): Uint8Array {
    const v = new Uint8Array(16 + govde.length);
    v.set(new TextEncoder().encode('QUVANA\0\0'));
    new DataView(v.buffer).setUint32(8, surum, true);
    new DataView(v.buffer).setUint32(12, L, true);
    v.set(govde, 16);
    return v;
  }
  const jsonIle = (x: unknown) => {
    const j = new TextEncoder().encode(typeof x === 'string' ? x : JSON.stringify(x));
    return bas(1, j.length, j);
  };
  const tamam = dosya();
  const L = new DataView(tamam.buffer).getUint32(12, true);
  const proje = { izler: [], klipler: [] };

  test.each<[string, Uint8Array, string]>([
    ['15 bytes', tamam.slice(0, 15), 'Dosya bozuk ya da eksik inmiş (çok kısa).'],
    ['another magic', Object.assign(tamam.slice(), { 5: 0x42 }), 'Bu bir Quvana proje dosyası değil.'],
    ['version 2', bas(2, 2, new TextEncoder().encode('{}')), "Bu dosya Quvana'nın daha yeni bir sürümüyle yapılmış (biçim 2). Uygulamayı güncelle."],
    ['version 0', bas(0, 2), 'Dosyanın biçim sürümü geçersiz.'],
    ['exactly 16 bytes with L = 0', bas(1, 0), 'Dosya bozuk: künye bilgisi okunamadı.'],
    ['L beyond the end', bas(1, 3, new TextEncoder().encode('{}')), 'Dosya bozuk: künye bilgisi okunamadı.'],
    ['JSON that does not parse', jsonIle('{"surum":'), 'Dosya bozuk: künye çözülemedi.'],
    ['a header that is a list', jsonIle([]), 'Dosya bozuk: proje bilgisi eksik.'],
    ['no sources list', jsonIle({ proje }), 'Dosya bozuk: proje bilgisi eksik.'],
    ['no clip list', jsonIle({ proje: { izler: [] }, sesler: [] }), 'Dosya bozuk: iz ya da klip listesi eksik.'],
    ['a project that is a list', jsonIle({ proje: [], sesler: [] }), 'Dosya bozuk: proje bilgisi eksik.'],
    ['an offset as text', jsonIle({ proje, sesler: [{ kaynakId: 's', ofset: '0', uzunluk: 0 }] }), 'Dosya bozuk: "s" sesi eksik.'],
    ['no offset', jsonIle({ proje, sesler: [{ kaynakId: 's', uzunluk: 0 }] }), 'Dosya bozuk: "s" sesi eksik.'],
    ['no length', jsonIle({ proje, sesler: [{ kaynakId: 's', ofset: 0 }] }), 'Dosya bozuk: "s" sesi eksik.'],
    ['a negative length', jsonIle({ proje, sesler: [{ kaynakId: 's', ofset: 0, uzunluk: -1 }] }), 'Dosya bozuk: "s" sesi eksik.'],
    ['a later source past the end', (() => {
      const j = new TextEncoder().encode(JSON.stringify({ proje, sesler: [{ kaynakId: 'a', ofset: 0, uzunluk: 4 }, { kaynakId: 'b', ofset: 4, uzunluk: 5 }] }));
      const v = bas(1, j.length, new Uint8Array([...j, 1, 2, 3, 4, 5, 6, 7, 8]));
      return v;
    })(), 'Dosya bozuk: "b" sesi eksik.'],
    ['a negative offset', jsonIle({ proje, sesler: [{ kaynakId: 's', ofset: -1, uzunluk: 0 }] }), 'Dosya bozuk: "s" sesi eksik.'],
    ['a length as text', jsonIle({ proje, sesler: [{ kaynakId: 's', ad: 'Ses', ofset: 0, uzunluk: '1' }] }), 'Dosya bozuk: "Ses" sesi eksik.'],
    ['truncated inside the source data', tamam.slice(0, 16 + L + 7), 'Dosya bozuk: "Nakarat" sesi eksik.'],
    [
      'clips whose sources are not in the file',
      jsonIle({ proje: { izler: [], klipler: [{ kaynakId: 'a' }, { kaynakId: 'a' }, { kaynakId: 'b' }, { kaynakId: 'midi:x' }] }, sesler: [] }),
      'Dosya eksik: 2 klibin sesi dosyada yok. Dosya yarım inmiş olabilir.',
    ],
  ])('refuses %s', (_, veri, mesaj) => {
    let hata: unknown;
    try {
      dosyaOku(veri);
    } catch (e) {
      hata = e;
    }
    expect(hata).toBeInstanceOf(ProjeDosyasiHatasi);
    expect((hata as Error).message).toBe(mesaj);
  });

  test('a later entry with the same id replaces the earlier one', () => {
    const j = new TextEncoder().encode(
      JSON.stringify({ proje, sesler: [{ kaynakId: 's', ofset: 0, uzunluk: 1 }, { kaynakId: 's', ofset: 1, uzunluk: 1 }] }),
    );
    const v = new Uint8Array(16 + j.length + 2);
    v.set(bas(1, j.length, j));
    v.set([7, 9], 16 + j.length);
    expect(dosyaOku(v).sesler.get('s')).toEqual(new Uint8Array([9]));
    expect(projeDosyasiMi(v.slice(0, 7))).toBe(false);
  });
});

test('clip entries that are not clips are passed over, not a crash; the magic check and the file name', () => {
  const j = new TextEncoder().encode(JSON.stringify({ proje: { izler: [], klipler: [null, 5, { kaynakId: 7 }, { kaynakId: 'midi:a' }] }, sesler: [] }));
  const v = new Uint8Array(16 + j.length);
  v.set(new TextEncoder().encode('QUVANA\0\0'));
  new DataView(v.buffer).setUint32(8, 1, true);
  new DataView(v.buffer).setUint32(12, j.length, true);
  v.set(j, 16);
  expect(dosyaOku(v).sesler.size).toBe(0);
  expect([projeDosyasiMi(v), projeDosyasiMi(v.slice(0, 7)), projeDosyasiMi(Object.assign(v.slice(), { 0: 0x51 + 1 })), projeDosyasiMi(v.slice(0, 8))]).toEqual([true, false, false, true]);
  expect(projeDosyaAdi('')).toBe('proje.quvana');
});
