import { afterEach, describe, expect, test, vi } from 'vitest';
import { IDBFactory } from 'fake-indexeddb';
import { klip } from './deneme';
import type { Bildirim, Proje } from './model';
import {
  goreliZaman,
  KAYIT_GECIKMESI_MS,
  KAYIT_KAPANDI_UYARISI,
  OtomatikKayit,
  TaslakDeposu,
  taslakAnahtari,
  taslakMetni,
} from './taslak';

const iz = { id: 'a', ad: 'İz 1', kazanc: 1, sessiz: false, yalniz: false, renk: '#f5a524' };
const proje = (...kaynaklar: string[]): Proje => ({
  ad: 'Taslak',
  bpm: 100,
  vurusSayisi: 4,
  izler: [iz],
  klipler: [
    ...kaynaklar.map((kaynakId, i) => klip(`k${i}`, { kaynakId })),
    klip('m', { kaynakId: 'midi:m', notalar: [{ bas: 0, sure: 1, perde: 60, hiz: 90 }] }),
  ],
});
const HAM: Record<string, Uint8Array> = { s1: new Uint8Array([1]), s2: new Uint8Array([2, 2]), s3: new Uint8Array([3]) };

afterEach(() => vi.restoreAllMocks());

function kur(fabrika = new IDBFactory()) {
  const depo = new TaslakDeposu(fabrika);
  const bildirimler: Bildirim[] = [];
  let bekleyen: (() => void) | null = null;
  const o = {
    depo,
    hamVeri: (id: string) => HAM[id],
    bildir: (b: Bildirim) => bildirimler.push(b),
    zamanlayici: (is: () => void, ms: number) => {
      expect(ms).toBe(KAYIT_GECIKMESI_MS);
      bekleyen = is;
      return () => (bekleyen = null);
    },
    simdi: () => 1000,
  };
  const calistir = async () => {
    const is = bekleyen;
    bekleyen = null;
    is?.();
    await new Promise((r) => setTimeout(r, 50));
  };
  return { depo, o, bildirimler, calistir, bekliyor: () => bekleyen !== null, fabrika };
}

const seslerDepoda = async (depo: TaslakDeposu) =>
  Object.fromEntries(await Promise.all(['s1', 's2', 's3'].map(async (id) => [id, !!(await depo.sesAl(id))])));

function motor(yuklenemez: string[] = []) {
  const yuklu: string[] = [];
  return {
    yuklu,
    sesYukle: vi.fn(async (id: string) => {
      if (yuklenemez.includes(id)) return false;
      yuklu.push(id);
      return true;
    }),
    zirveAl: vi.fn(),
  };
}

describe('draft store', () => {
  test('keys and texts', () => {
    expect(taslakAnahtari('t', 'k')).toBe('t:k');
    expect(taslakAnahtari('t', null)).toBe('aktif');
    expect([0, 89_000, 90_000, 3_599_000, 3_600_000, 86_399_000, 86_400_000 * 3].map(goreliZaman)).toEqual([
      'az önce',
      'az önce',
      '1 dakika önce',
      '59 dakika önce',
      '1 saat önce',
      '23 saat önce',
      '3 gün önce',
    ]);
    expect(taslakMetni({ proje: proje('s1'), kaydedildi: 0 }, 120_000)).toBe('Yarım kalmış bir proje var (2 dakika önce, 2 klip).');
  });

  test('two editors keep separate drafts; a shared sound stays until neither uses it', async () => {
    const { depo } = kur();
    await depo.kaydet('t:1', proje('s1', 's2'), (id) => HAM[id], 5);
    await depo.kaydet('t:2', proje('s2', 's3'), (id) => HAM[id], 6);
    expect((await depo.oku('t:1'))?.kaydedildi).toBe(5);
    expect(await seslerDepoda(depo)).toEqual({ s1: true, s2: true, s3: true });
    await depo.sil('t:1');
    expect(await depo.oku('t:1')).toBeUndefined();
    expect(await seslerDepoda(depo)).toEqual({ s1: false, s2: true, s3: true });
    await depo.kaydet('t:2', proje('s3'), (id) => HAM[id]);
    expect(await seslerDepoda(depo)).toEqual({ s1: false, s2: false, s3: true });
  });
});

describe('autosave', () => {
  test('saves 2500 ms after the last change, never a project without clips, never while a draft waits', async () => {
    const x = kur();
    const k = new OtomatikKayit('aktif', x.o);
    k.degisti({ ...proje(), klipler: [] });
    expect(x.bekliyor()).toBe(false);
    k.degisti(proje('s1'));
    k.degisti(proje('s1', 's2'));
    await x.calistir();
    expect((await x.depo.oku('aktif'))?.proje).toEqual(proje('s1', 's2'));
    expect(await seslerDepoda(x.depo)).toEqual({ s1: true, s2: true, s3: false });
    k.bulunan = { proje: proje('s1'), kaydedildi: 0 };
    k.degisti(proje('s3'));
    expect(x.bekliyor()).toBe(false);
  });

  test('the first failure switches autosave off and warns once', async () => {
    const x = kur();
    const uyari = vi.spyOn(console, 'warn').mockImplementation(() => {});
    vi.spyOn(x.depo, 'kaydet').mockRejectedValue(new Error('QuotaExceededError'));
    const k = new OtomatikKayit('aktif', x.o);
    k.degisti(proje('s1'));
    await x.calistir();
    expect(k.kapali).toBe(true);
    expect(x.bildirimler).toEqual([{ tur: 'uyari', metin: KAYIT_KAPANDI_UYARISI }]);
    expect(uyari.mock.calls[0][0]).toBe('>>> [daw] otomatik kayit kapandi:');
    k.degisti(proje('s2'));
    expect(x.bekliyor()).toBe(false);
  });

  test('a blocked open is reported as a lock by another tab, and the next call tries again', async () => {
    const istek = {} as IDBOpenDBRequest;
    const fabrika = { open: vi.fn(() => (setTimeout(() => istek.onblocked?.({} as IDBVersionChangeEvent)), istek)) };
    const depo = new TaslakDeposu(fabrika as unknown as IDBFactory);
    await expect(depo.oku('aktif')).rejects.toThrow('IndexedDB baska sekme tarafindan kilitli');
    await expect(depo.oku('aktif')).rejects.toThrow('IndexedDB baska sekme tarafindan kilitli');
    expect(fabrika.open).toHaveBeenCalledTimes(2);
  });
});

describe('finding and restoring a draft', () => {
  async function kayitli(p: Proje, anahtar = 'aktif') {
    const x = kur();
    await x.depo.kaydet(anahtar, p, (id) => HAM[id], 1000 - 120_000);
    return x;
  }

  test('a draft without clips, or one that is not a project, is never offered', async () => {
    const x = kur();
    const uyari = vi.spyOn(console, 'warn').mockImplementation(() => {});
    await x.depo.kaydet('aktif', { ...proje(), klipler: [] }, () => undefined);
    expect(await new OtomatikKayit('aktif', x.o).bul()).toBeNull();
    await x.depo.kaydet('aktif', { ...proje(), bpm: 0 }, () => undefined);
    expect(await new OtomatikKayit('aktif', x.o).bul()).toBeNull();
    expect(uyari).toHaveBeenCalledWith('>>> [daw] taslak bozuk, atlandi.');
  });

  test('restoring loads the sounds into the engine and reports when asked', async () => {
    const x = await kayitli(proje('s1', 's2'));
    const k = new OtomatikKayit('aktif', x.o);
    const bulunan = await k.bul();
    expect(taslakMetni(bulunan!, 1000)).toBe('Yarım kalmış bir proje var (2 dakika önce, 3 klip).');
    const m = motor();
    expect(await k.geriYukle(m, true)).toEqual(proje('s1', 's2'));
    expect(m.yuklu).toEqual(['s1', 's2']);
    expect(m.zirveAl).toHaveBeenCalledTimes(2);
    expect(x.bildirimler).toEqual([{ tur: 'basari', metin: 'Yarım kalan proje geri yüklendi.' }]);
    expect(k.bulunan).toBeNull();
  });

  test('clips whose sounds are gone open without them and the count is told', async () => {
    const x = await kayitli(proje('s1', 's2'));
    const k = new OtomatikKayit('aktif', x.o);
    await k.bul();
    const p = await k.geriYukle(motor(['s2']), false);
    expect(p!.klipler.map((c) => c.id)).toEqual(['k0', 'm']);
    expect(x.bildirimler).toEqual([{ tur: 'uyari', metin: '1 klibin sesi bulunamadı; o klipler açılmadı.' }]);
  });

  test('discarding removes the draft and the sounds only it used; another channel keeps its own', async () => {
    const x = await kayitli(proje('s1', 's2'), 't:1');
    await x.depo.kaydet('t:2', proje('s2'), (id) => HAM[id]);
    const k = new OtomatikKayit('t:1', x.o);
    expect(await k.bul()).not.toBeNull();
    await k.at();
    expect(k.bulunan).toBeNull();
    expect(await x.depo.oku('t:1')).toBeUndefined();
    expect(await seslerDepoda(x.depo)).toEqual({ s1: false, s2: true, s3: false });
    expect(await k.anahtarDegisti('t:2')).not.toBeNull();
  });

  test('a failing restore is logged and, when asked for, reported', async () => {
    const x = await kayitli(proje('s1'));
    const uyari = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const k = new OtomatikKayit('aktif', x.o);
    await k.bul();
    vi.spyOn(x.depo, 'sesAl').mockRejectedValue(new Error('kapali'));
    expect(await k.geriYukle(motor(), true)).toBeNull();
    expect(uyari.mock.calls[0][0]).toBe('>>> [daw] taslak yuklenemedi:');
    expect(x.bildirimler).toEqual([{ tur: 'hata', metin: 'Yarım kalan proje açılamadı.' }]);
  });
});
