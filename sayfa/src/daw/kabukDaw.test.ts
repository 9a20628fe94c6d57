import { describe, expect, test, vi } from 'vitest';
import { altinOku, klip } from './deneme';
import { EklentiOrnekleri, KabukDawIstemcisi, kanallar, ornekSay, yerelKarisimGerekli, zincirler, zincirUyarisi } from './kabukDaw';
import type { Iz, Proje } from './model';

const VST3 = 'VST3 eklentileri yalnizca Windows surumunde destekleniyor.';
const ek = (id: string, atlandi?: boolean) => ({ id, uid: 'U' + id, ad: 'Eklenti ' + id, yol: '/p/' + id + '.vst3', ...(atlandi ? { atlandi } : {}) });
const iz = (id: string, alanlar: Partial<Iz> = {}): Iz => ({ id, ad: id, kazanc: 1, sessiz: false, yalniz: false, renk: '#fff', ...alanlar });

const proje: Proje = {
  ad: 'P',
  bpm: 100,
  vurusSayisi: 4,
  izler: [
    iz('a', { kazanc: -2, pan: -0.5, genislik: 1.4, kenarlar: true, eklentiler: [ek('e1'), ek('e2', true)] }),
    iz('b', { tur: 'calgi', calgi: ek('c1', true), eklentiler: [ek('e3', true)] }),
    iz('c', { tur: 'calgi', calgi: ek('c2'), eklentiler: [ek('e4')], kazanc: NaN }),
  ],
  klipler: [
    klip('k1', { izId: 'a', baslangic: 0.5, uzunluk: 1, kaynakOfset: 0.25, kazanc: 0.8, girisSure: 0.1, cikisSure: 0.2 }),
    klip('k2', { izId: 'a', baslangic: 2, uzunluk: 0.000001 }),
    klip('n1', {
      izId: 'c',
      kaynakId: 'midi:n1',
      baslangic: 1,
      uzunluk: 2,
      kaynakSuresi: 3600,
      notalar: [
        { bas: 0.5, sure: 0.25, perde: 64, hiz: 90 },
        { bas: 0, sure: 0.5, perde: 67, hiz: 80 },
        { bas: 0, sure: 0.5, perde: 60, hiz: 100 },
      ],
    }),
  ],
};

test.each([
  [1.5, 48000, 72000],
  [-1, 48000, 0],
  [1, 0, 0],
  [NaN, 48000, 0],
])('%s s at %s Hz is %s samples', (x, hiz, n) => expect(ornekSay(x, hiz)).toBe(n));

test('the project as the shell records it (golden file, also decoded by the shell table test)', () => {
  const k = kanallar(proje, 48000);
  expect(k.map((x) => x.id)).toEqual(['a', 'b', 'c']);
  expect(k[0]).toMatchObject({ kazanc: 0, pan: -0.5, genislik: { deger: 1.4, kenarlar: true, haas_ornek: 720 } });
  expect(k[0].klipler).toEqual([{ kaynak_id: 'ses1', baslangic: 24000, uzunluk: 48000, kaynak_ofset: 12000, kazanc: 0.8, giris: 4800, cikis: 9600 }]);
  expect(k[2].kazanc).toBe(1);
  expect(k[2].notalar.map((n) => [n.bas, n.perde])).toEqual([
    [48000, 60],
    [48000, 67],
    [72000, 64],
  ]);
  expect(zincirler(proje)).toEqual({ a: ['e1'], c: ['c2', 'e4'] });
  const metin = JSON.stringify({ kanallar: k, zincirler: zincirler(proje), metronom: true, bpm: 100, vurusSayisi: 4, ornekleme: 48000 }, null, 1);
  expect(new TextDecoder().decode(altinOku('kabuk_proje.json', new TextEncoder().encode(metin + '\n')))).toBe(metin + '\n');
});

test('a note of length 0 samples ends one sample after its start', () => {
  const p: Proje = { ...proje, klipler: [klip('n', { izId: 'c', kaynakId: 'midi:n', kaynakSuresi: 3600, baslangic: 0, uzunluk: 1, notalar: [{ bas: 0.1, sure: 0, perde: 60, hiz: 1 }] })] };
  const [n] = kanallar(p, 10)[2].notalar;
  expect([n.bas, n.bit]).toEqual([1, 2]);
});

test('only active instruments and effects run; bypassed ones alone need no native mixdown', () => {
  const p: Proje = { ...proje, izler: [proje.izler[1]] };
  expect(zincirler(p)).toEqual({});
  expect([yerelKarisimGerekli(p), yerelKarisimGerekli(proje)]).toEqual([false, true]);
});

describe('client', () => {
  const sahte = (cevap: (k: string, a: unknown) => unknown = () => null) => {
    const cagrilar: [string, unknown, unknown][] = [];
    const cagir = vi.fn(async (k: string, a?: unknown, s?: unknown) => {
      cagrilar.push([k, a, s]);
      return cevap(k, a);
    });
    return { cagir, cagrilar };
  };

  test('a source is uploaded once with its id header; pruning is sent only when a source stopped being used', async () => {
    const { cagir, cagrilar } = sahte();
    const c = new KabukDawIstemcisi(cagir);
    const wav = new Uint8Array([1, 2]);
    await c.kaynakGonder('s1', wav);
    await c.kaynakGonder('s1', wav);
    await c.kaynakGonder('s2', wav);
    expect(cagrilar.map((x) => x[0])).toEqual(['daw_kaynak_yukle', 'daw_kaynak_yukle']);
    expect(cagrilar[0][2]).toEqual({ headers: { 'x-quvana-kaynak': 's1' } });
    await c.budama(['s1', 's2']);
    expect(cagrilar.length).toBe(2);
    await c.budama(['s1']);
    expect(cagrilar[2]).toEqual(['daw_kaynak_budama', { yasayanlar: ['s1'] }, undefined]);
    expect([c.yukluMu('s1'), c.yukluMu('s2')]).toEqual([true, false]);
  });

  test('a failed upload is not counted; two edits each push the whole project', async () => {
    const { cagir, cagrilar } = sahte((k) => {
      if (k === 'daw_kaynak_yukle') throw VST3;
      return null;
    });
    const c = new KabukDawIstemcisi(cagir);
    await expect(c.kaynakGonder('s1', new Uint8Array(1))).rejects.toBe(VST3);
    expect(c.yukluMu('s1')).toBe(false);
    await c.projeGonder(proje, 48000, false);
    await c.projeGonder(proje, 48000, true);
    const [, a1] = cagrilar[1];
    const [, a2] = cagrilar[2];
    expect((a1 as { kanallar: unknown[] }).kanallar.length).toBe(3);
    expect(a2).toMatchObject({ metronom: true, bpm: 100, vurusSayisi: 4, ornekleme: 48000 });
  });

  test('the mixdown answer is split into left and right; loop and position are sent in samples', async () => {
    const f = new Float32Array([0.1, -0.1, 0.2, -0.2, 0.3]);
    const { cagir, cagrilar } = sahte((k) => (k === 'daw_aktar' ? f.buffer : null));
    const c = new KabukDawIstemcisi(cagir);
    const [sol, sag] = await c.aktar(proje, 48000, 0, 1);
    expect([Array.from(sol).map((x) => +x.toFixed(2)), Array.from(sag).map((x) => +x.toFixed(2))]).toEqual([
      [0.1, 0.2],
      [-0.1, -0.2],
    ]);
    await c.cal(1, { bas: 1, son: 2 }, 48000);
    await c.cal(0.5, null, 48000);
    expect(cagrilar.slice(1).map((x) => x[1])).toEqual([
      { konum: 48000, dongu: { bas: 48000, son: 96000 }, ornekleme: 48000 },
      { konum: 24000, dongu: null, ornekleme: 48000 },
    ]);
  });
});

test.each([
  [{ zincir_hatasi: 'x' }, 0, false, 'Eklenti zinciri çalışmıyor: x'],
  [{ zincir_blogu: 0 }, 1999, true, null],
  [{ zincir_blogu: 0 }, 2000, true, 'Ses eklenti zincirinden geçmiyor. Eklentiler açılmamış olabilir.'],
  [{}, 5000, false, null],
  [{ zincir_blogu: 3 }, 5000, true, null],
])('chain status %j after %d ms (active effect %s)', (d, ms, etkin, beklenen) => expect(zincirUyarisi(d, ms, etkin)).toBe(beklenen));

describe('plug-in instances', () => {
  test('processing with a closed instance fails before any command is sent', async () => {
    const cagir = vi.fn(async () => null);
    const o = new EklentiOrnekleri(cagir);
    await expect(o.kanaliIsle(['e1', 'e2'], new Uint8Array(4))).rejects.toThrow('Zincirdeki eklenti acik degil: e1, e2');
    expect(cagir).not.toHaveBeenCalled();
  });

  test('on this platform no instance opens; closing an unknown one sends nothing', async () => {
    const cagir = vi.fn(async () => Promise.reject(VST3));
    const o = new EklentiOrnekleri(cagir);
    await expect(o.ac({ id: 'e1' }, '/p', 48000)).rejects.toBe(VST3);
    expect(o.acikMi('e1')).toBe(false);
    await o.kapat('e1');
    expect(cagir).toHaveBeenCalledTimes(1);
  });

  test('an open instance: the state is read after opening and writing; the same state is not written again; pruning closes unused ones', async () => {
    let durum = 'AA==';
    const cagir = vi.fn(async (k: string, a?: unknown, _s?: unknown): Promise<unknown> => {
      if (k === 'vst3_ornek_durumu') return durum;
      if (k === 'vst3_ornek_durum_yaz') durum = (a as { durumB64: string }).durumB64;
      if (k === 'vst3_kanal_isle') return new Uint8Array([9]);
      return { ok: true };
    });
    const o = new EklentiOrnekleri(cagir);
    await o.ac({ id: 'e1' }, '/p', 48000, null);
    await o.ac({ id: 'e1' }, '/p', 48000, null);
    expect(cagir.mock.calls.filter((c) => c[0] === 'vst3_ornek_ac')).toEqual([['vst3_ornek_ac', { ornekId: 'e1', yol: '/p', ornekleme: 48000, durumB64: null }]]);
    expect(o.ayar('e1')).toBe('AA==');
    expect(await o.durumYaz('e1', 'AA==')).toBe(false);
    expect(await o.durumYaz('e1', 'AQ==')).toBe(true);
    expect(o.ayar('e1')).toBe('AQ==');
    expect(await o.kanaliIsle(['e1'], new Uint8Array(2))).toEqual(new Uint8Array([9]));
    expect(cagir.mock.calls.find((c) => c[0] === 'vst3_kanal_isle')?.[2]).toEqual({ headers: { 'x-quvana-zincir': 'e1' } });
    await o.budama({ ...proje, izler: [] });
    expect([o.acikMi('e1'), o.ayar('e1')]).toEqual([false, undefined]);
  });
});
