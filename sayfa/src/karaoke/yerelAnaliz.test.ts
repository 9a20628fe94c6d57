import { describe, expect, it, vi } from 'vitest';
import type { KabukKoprusu, OlayIsleyici } from '../platform/kopru';
import { kokDosyasi, yereldeAyir, yerelIptal } from './yerelAnaliz';

function kopru(cevaplar: Record<string, (a: unknown) => unknown>) {
  let dinleyici: OlayIsleyici | null = null;
  const cagrilar: [string, unknown, unknown][] = [];
  const k: KabukKoprusu = {
    invoke: vi.fn(async (komut: string, a?: unknown, s?: unknown) => {
      cagrilar.push([komut, a instanceof Blob ? 'blob' : a, s]);
      const f = cevaplar[komut];
      if (!f) throw new Error('yok');
      return f(a);
    }),
    listen: async (_o, i) => {
      dinleyici = i;
      return () => (dinleyici = null);
    },
  };
  const olay = (payload: unknown) => dinleyici?.({ event: 'vokal-ayir', id: 1, payload });
  return { k, cagrilar, olay, dinliyor: () => dinleyici !== null };
}

describe('local separation', () => {
  it.each([
    ['/a/vokal.flac', 'audio/flac', 'vokal.flac'],
    ['/a/vokal.MP3', 'audio/mpeg', 'vokal.mp3'],
    ['/a/vokal.ogg', 'audio/wav', 'vokal.wav'],
    ['/a/vokal', 'audio/wav', 'vokal.wav'],
  ])('a stem at %s is %s', (yol, tur, ad) => {
    const f = kokDosyasi([1, 2, 3], yol, 'vokal');
    expect([f.type, f.name, f.size]).toEqual([tur, ad, 3]);
  });

  it('sends the song with its name, fetches both stems, follows progress forward only and cleans up', async () => {
    const r = kopru({
      vokal_ayir: () => {
        r.olay({ asama: 'ayir', yuzde: 50 });
        r.olay({ asama: 'motor', indirilen: 1, toplam: 2 });
        r.olay({ asama: 'dinle', yuzde: 10 });
        return { vokal: '/d/vokal.flac', muzik: '/d/muzik.flac', sure_sn: 12.5, dizin: '/d' };
      },
      vokal_ayir_dosya: () => [0, 1],
      vokal_ayir_temizle: () => ({}),
    });
    const ilerlemeler: unknown[] = [];
    const s = await yereldeAyir(r.k, new Blob(['x']), 'Şarkı 1.mp3', (i) => ilerlemeler.push(i));
    expect([s.vokal.type, s.muzik.name, s.sureSn, s.muzikUzanti]).toEqual(['audio/flac', 'muzik.flac', 12.5, 'flac']);
    expect(ilerlemeler).toEqual([
      { ilerleme: 0.625, asama: 'Vokal ayrılıyor' },
      { ilerleme: 0.625, asama: 'Ayırma motoru iniyor (ilk kullanım, 25 MB)' },
    ]);
    expect(r.cagrilar.map((c) => c[0])).toEqual(['vokal_ayir', 'vokal_ayir_dosya', 'vokal_ayir_dosya', 'vokal_ayir_temizle']);
    expect(r.cagrilar[0]![2]).toEqual({ headers: { 'x-ad': '%C5%9Eark%C4%B1%201.mp3' } });
    expect(r.cagrilar[3]![1]).toEqual({ yol: '/d' });
    expect(r.dinliyor()).toBe(false);
  });

  it('stops listening on a failure and passes the shell error on; cancelling ignores errors', async () => {
    const r = kopru({ vokal_ayir: () => Promise.reject(new Error('motor: vokal indirilemedi')) });
    await expect(yereldeAyir(r.k, new Blob(['x']), '', () => {})).rejects.toThrow('motor: vokal indirilemedi');
    expect(r.cagrilar[0]![2]).toEqual({ headers: { 'x-ad': 'sarki.mp3' } });
    expect(r.dinliyor()).toBe(false);
    await expect(yerelIptal(r.k)).resolves.toBeUndefined();
  });
});
