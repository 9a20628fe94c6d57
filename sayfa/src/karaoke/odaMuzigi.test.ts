import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { eskizCozumle, type EskizSonucu } from '../ses/eskiz';
import {
  analizDugmesi,
  analizNotu,
  ANALIZ_NOTLARI,
  BOS_ANALIZ,
  gosterilenMuzik,
  OdaAnalizi,
  odaMuzigiKaydi,
  odaMuzigiOku,
  type AnalizHali,
  type AnalizKaynagi,
} from './odaMuzigi';

test('reading the shared record: tempo 30..300 rounded, key defaults to ""', () => {
  const durumlar: [unknown, ReturnType<typeof odaMuzigiOku>][] = [
    [{ bpm: 119.6, ton: 'A Minör', olcen: 'u', at: 5 }, { bpm: 120, ton: 'A Minör', olcen: 'u', at: 5 }],
    [{ bpm: 30 }, { bpm: 30, ton: '', olcen: '', at: 0 }],
    [{ bpm: 300.4, ton: 7 }, { bpm: 300, ton: '', olcen: '', at: 0 }],
    [{ bpm: 29.4, ton: 'C Majör' }, null],
    [{ bpm: 310 }, null],
    [{ bpm: '120', ton: 'C Majör' }, null],
    [{ ton: 'C Majör' }, null],
    [null, null],
  ];
  for (const [v, b] of durumlar) expect([v, odaMuzigiOku(v)]).toEqual([v, b]);
});

test('the written record: a tempo outside 30..300 is left out; the key is cut to 20 characters', () => {
  expect(odaMuzigiKaydi(128.2, 'D Minör', 'u', 9)).toEqual({ bpm: 128, ton: 'D Minör', olcen: 'u', at: 9 });
  expect(odaMuzigiKaydi(310, 'E Majör', 'u', 9)).toEqual({ ton: 'E Majör', olcen: 'u', at: 9 });
  expect(odaMuzigiKaydi(null, null, 'u', 9)).toEqual({ ton: '', olcen: 'u', at: 9 });
  expect((odaMuzigiKaydi(90, 'x'.repeat(30), 'u', 9).ton as string).length).toBe(20);
  // 310 BPM is shown locally, yet a reader of that record sees nothing shared
  expect(odaMuzigiOku(odaMuzigiKaydi(310, 'E Majör', 'u', 9))).toBeNull();
  expect(gosterilenMuzik(null, { bpm: 310, ton: 'E Majör' })).toEqual({ bpm: '310', ton: 'E Majör' });
});

test('shown tempo and key: shared first, the own result otherwise, an empty shared key falls back', () => {
  const ortak = { bpm: 96, ton: '', olcen: 'x', at: 1 };
  expect(gosterilenMuzik(ortak, { bpm: 120, ton: 'G Majör' })).toEqual({ bpm: '96', ton: 'G Majör' });
  expect(gosterilenMuzik({ ...ortak, ton: 'C Minör' }, { bpm: null, ton: null })).toEqual({ bpm: '96', ton: 'C Minör' });
  expect(gosterilenMuzik(null, { bpm: null, ton: null })).toEqual({ bpm: '—', ton: '—' });
});

test('the result note', () => {
  const s = (bpm: number | null, bc: number, key: string | null, kc: number): EskizSonucu => ({ bpm, bpmConfidence: bc, key, keyConfidence: kc });
  expect(analizNotu(s(null, 0, null, 0))).toBe(ANALIZ_NOTLARI.bos);
  expect(analizNotu(s(120, 0.34, 'A Minör', 0.2))).toBe(ANALIZ_NOTLARI.tempo);
  expect(analizNotu(s(120, 0.35, 'A Minör', 0.69))).toBe(ANALIZ_NOTLARI.ton);
  expect(analizNotu(s(null, 0, 'A Minör', 0.5))).toBe(ANALIZ_NOTLARI.ton);
  expect(analizNotu(s(120, 0.9, 'A Minör', 0.7))).toBe('');
  expect(analizNotu(s(120, 0.9, null, 0))).toBe('');
});

test('the button per status', () => {
  const h = (p: Partial<AnalizHali>) => analizDugmesi({ ...BOS_ANALIZ, ...p });
  expect(h({}).metin).toBe('Analiz Et');
  expect(h({}).baslik).toBe('25 saniye boyunca kanaldaki sesi dinleyip tempo ve tonu bulur');
  expect(h({ durum: 'listening', ilerleme: 42 }).metin).toBe('Dinleniyor... %42');
  expect(h({ durum: 'analyzing' }).metin).toBe('Çözümleniyor...');
  expect(h({ durum: 'done', not: ANALIZ_NOTLARI.tempo })).toEqual({ metin: 'Tekrar Analiz', baslik: ANALIZ_NOTLARI.tempo });
  expect(h({ durum: 'error' }).metin).toBe('Hata — Tekrar');
});

// A source that hands 4096-sample blocks on a timer, like the script processor does.
function sahteKaynak(sr: number, ornek: (i: number) => number) {
  const k = { kapandi: 0, zamanlayici: 0 as unknown as ReturnType<typeof setInterval> };
  const kaynak: AnalizKaynagi = {
    ornekHizi: sr,
    dinle(f) {
      let i = 0;
      k.zamanlayici = setInterval(() => {
        const b = new Float32Array(4096);
        for (let j = 0; j < b.length; j++) b[j] = ornek(i++);
        f(b);
      }, (4096 / sr) * 1000);
    },
    kapat() {
      k.kapandi++;
      clearInterval(k.zamanlayici);
    },
  };
  return { k, kaynak };
}

describe('listening and analysis', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  test('25 s of clicks at 120 BPM over an A minor chord: progress, analysing, a shared result; the source closed', async () => {
    const sr = 8_000;
    const akor = [220, 261.63, 329.63];
    const ornek = (i: number) => {
      const t = i / sr;
      const vurus = (t % 0.5) < 0.03 ? 0.8 * Math.sin(2 * Math.PI * 440 * t) : 0;
      return vurus + akor.reduce((s, f) => s + 0.15 * Math.sin(2 * Math.PI * f * t), 0);
    };
    const { k, kaynak } = sahteKaynak(sr, ornek);
    const haller: AnalizHali[] = [];
    const biten: AnalizHali[] = [];
    const a = new OdaAnalizi({ kaynakAc: async () => kaynak, cozumle: eskizCozumle, bildir: (h) => haller.push(h), bitti: (h) => biten.push(h) });
    const is = a.baslat();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(a.hal.durum).toBe('listening');
    expect(a.hal.ilerleme).toBeGreaterThanOrEqual(38);
    expect(a.hal.ilerleme).toBeLessThanOrEqual(41);
    // a second start while one runs is ignored
    await a.baslat();
    await vi.advanceTimersByTimeAsync(15_100);
    expect(a.hal.durum).toBe('analyzing');
    expect(k.kapandi).toBeGreaterThanOrEqual(1);
    await vi.advanceTimersByTimeAsync(30);
    await is;
    expect(a.hal).toMatchObject({ durum: 'done', ilerleme: 100, ton: 'A Minör' });
    expect(Math.abs(a.hal.bpm! - 120)).toBeLessThanOrEqual(1);
    expect(biten).toHaveLength(1);
    const ilerlemeler = haller.filter((h) => h.durum === 'listening').map((h) => h.ilerleme);
    expect(Math.max(...ilerlemeler)).toBeGreaterThanOrEqual(95);
    expect(Math.max(...ilerlemeler)).toBeLessThanOrEqual(99);
    expect(ilerlemeler.every((p, i) => i === 0 || p >= ilerlemeler[i - 1])).toBe(true);
    expect(analizDugmesi(a.hal).metin).toBe('Tekrar Analiz');
  });

  test('a cancel returns progress 0 and the status before it; nothing is analysed or shared', async () => {
    const { k, kaynak } = sahteKaynak(8_000, () => 0);
    const cozumle = vi.fn(eskizCozumle);
    const bitti = vi.fn();
    const a = new OdaAnalizi({ kaynakAc: async () => kaynak, cozumle, bildir: () => undefined, bitti });
    const is = a.baslat();
    await vi.advanceTimersByTimeAsync(3_000);
    a.iptal();
    await is;
    expect(a.hal).toMatchObject({ durum: 'idle', ilerleme: 0 });
    expect(k.kapandi).toBeGreaterThanOrEqual(1);
    // after a result, a cancelled re-run returns to "done" with that result
    a.hal = { durum: 'done', ilerleme: 100, bpm: 90, ton: 'C Majör', not: '' };
    const ikinci = a.baslat();
    await vi.advanceTimersByTimeAsync(1_000);
    a.iptal();
    await ikinci;
    expect(a.hal).toMatchObject({ durum: 'done', ilerleme: 0, bpm: 90, ton: 'C Majör' });
    expect(cozumle).not.toHaveBeenCalled();
    expect(bitti).not.toHaveBeenCalled();
  });

  test('no source and a refused microphone end in "error"', async () => {
    const uyari = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const a = new OdaAnalizi({
      kaynakAc: () => Promise.reject(new DOMException('izin yok', 'NotAllowedError')),
      cozumle: eskizCozumle,
      bildir: () => undefined,
    });
    await a.baslat();
    expect(a.hal.durum).toBe('error');
    expect(analizDugmesi(a.hal).metin).toBe('Hata — Tekrar');
    expect(uyari.mock.calls[0][0]).toBe('>>> [analiz] cozumleme basarisiz:');
    uyari.mockRestore();
  });

  test('a failing analysis closes the source and ends in "error"', async () => {
    const uyari = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { k, kaynak } = sahteKaynak(8_000, () => 0);
    const a = new OdaAnalizi({ kaynakAc: async () => kaynak, cozumle: () => { throw new Error('bozuk'); }, bildir: () => undefined });
    const is = a.baslat(1);
    await vi.advanceTimersByTimeAsync(1_200);
    await is;
    expect(a.hal.durum).toBe('error');
    expect(k.kapandi).toBeGreaterThanOrEqual(1);
    uyari.mockRestore();
  });
});
