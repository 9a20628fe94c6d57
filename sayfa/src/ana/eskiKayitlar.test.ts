import { IDBFactory } from 'fake-indexeddb';
import { expect, test, vi } from 'vitest';
import { ESKI_KAYIT_VERITABANI, EskiKayitDeposu, eskiKayitlariCikar, kayitDosyaAdi, zamanDamgasi } from './eskiKayitlar';

// An old store as the earlier version left it.
async function eskiDepo(kayitlar: Record<string, unknown>[]): Promise<IDBFactory> {
  const f = new IDBFactory();
  await new Promise<void>((coz, red) => {
    const r = f.open(ESKI_KAYIT_VERITABANI, 1);
    r.onupgradeneeded = () => {
      const d = r.result.createObjectStore('items', { keyPath: 'id' });
      for (const k of kayitlar) d.put(k);
    };
    r.onsuccess = () => {
      r.result.close();
      coz();
    };
    r.onerror = () => red(r.error);
  });
  return f;
}

test('no old database: nothing to count, and none is created by looking', async () => {
  const f = new IDBFactory();
  const depo = new EskiKayitDeposu(f);
  expect(await depo.say()).toBe(0);
  expect(await eskiKayitlariCikar(depo, { bekle: async () => {} })).toEqual({ indirilen: 0, kalan: 0 });
  expect((await f.databases()).map((d) => d.name)).not.toContain(ESKI_KAYIT_VERITABANI);
});

test('entries are saved newest first and deleted; one without audio stays and counts as left', async () => {
  const t1 = new Date(2024, 0, 2, 3, 4, 5).getTime();
  const t2 = new Date(2024, 5, 6, 7, 8, 9).getTime();
  const f = await eskiDepo([
    { id: 'a', createdAt: t1, blob: new Blob(['a']) },
    { id: 'b', createdAt: t2, blob: new Blob(['b']) },
    { id: 'c', createdAt: t2 + 1 },
  ]);
  const depo = new EskiKayitDeposu(f);
  expect(await depo.say()).toBe(3);
  const indir = vi.fn();
  const bekle = vi.fn(async () => {});
  expect(await eskiKayitlariCikar(depo, { indir, bekle })).toEqual({ indirilen: 2, kalan: 1 });
  expect(indir.mock.calls.map((c) => c[1])).toEqual(['quvana-kayit-2024-06-06_07-08-09', 'quvana-kayit-2024-01-02_03-04-05']);
  expect(bekle).toHaveBeenCalledWith(400);
  expect((await depo.listele()).map((k) => k.id)).toEqual(['c']);
});

test('a failing download leaves its entry in the store', async () => {
  const depo = new EskiKayitDeposu(await eskiDepo([{ id: 'a', createdAt: 1, blob: new Blob(['a']) }]));
  const hata = vi.spyOn(console, 'error').mockImplementation(() => {});
  const sonuc = await eskiKayitlariCikar(depo, { indir: () => { throw new Error('disk'); }, bekle: async () => {} });
  expect(sonuc).toEqual({ indirilen: 0, kalan: 1 });
  expect(hata.mock.calls[0][0]).toBe('>>> [eski kayit] cikarilamadi:');
  expect(await depo.say()).toBe(1);
  hata.mockRestore();
});

test.each([
  ['kayit', 'quvana-kayit-2024-01-02_03-04-05'],
  ['a/b: c', 'quvana-a-b-c-2024-01-02_03-04-05'],
  ['///', 'quvana-kayit-2024-01-02_03-04-05'],
])('download name of %j', (ad, beklenen) => {
  const t = new Date(2024, 0, 2, 3, 4, 5);
  expect(zamanDamgasi(t)).toBe('2024-01-02_03-04-05');
  expect(kayitDosyaAdi(ad, t)).toBe(beklenen);
});
