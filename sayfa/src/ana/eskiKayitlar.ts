// Recordings an older version kept in a browser database the app no longer shows: counted
// once per session and, when the user agrees, saved to the downloads folder one by one.
import { useEffect } from 'react';
import { toast } from 'sonner';
import { adTemizle, dosyaIndir } from '../ortak/kit/indir';

export const ESKI_KAYIT_VERITABANI = 'quvana-kayitlar';
const DEPO = 'items';

export interface EskiKayit {
  id: IDBValidKey;
  createdAt: number;
}

const iki = (n: number) => String(n).padStart(2, '0');

// Local time as YYYY-MM-DD_HH-MM-SS.
export function zamanDamgasi(t: Date = new Date()): string {
  return `${t.getFullYear()}-${iki(t.getMonth() + 1)}-${iki(t.getDate())}_${iki(t.getHours())}-${iki(t.getMinutes())}-${iki(t.getSeconds())}`;
}

export function kayitDosyaAdi(ad: string, t: Date): string {
  return `quvana-${adTemizle(ad, 80, '') || 'kayit'}-${zamanDamgasi(t)}`;
}

function istek<T>(r: IDBRequest<T>): Promise<T> {
  return new Promise((coz, red) => {
    r.onsuccess = () => coz(r.result);
    r.onerror = () => red(r.error);
  });
}

export class EskiKayitDeposu {
  constructor(private fabrika: IDBFactory = indexedDB) {}

  // Opening must not leave an empty database behind where there was none: null then.
  private ac(): Promise<IDBDatabase | null> {
    return new Promise((coz, red) => {
      const r = this.fabrika.open(ESKI_KAYIT_VERITABANI);
      let yeni = false;
      r.onupgradeneeded = () => {
        yeni = true;
        r.transaction?.abort();
      };
      r.onsuccess = () => coz(r.result);
      r.onerror = () => (yeni ? coz(null) : red(r.error));
    });
  }

  private async depo<T>(kip: IDBTransactionMode, is: (d: IDBObjectStore) => IDBRequest<T>, bos: T): Promise<T> {
    const db = await this.ac();
    if (!db) return bos;
    try {
      if (!db.objectStoreNames.contains(DEPO)) return bos;
      return await istek(is(db.transaction(DEPO, kip).objectStore(DEPO)));
    } finally {
      db.close();
    }
  }

  say(): Promise<number> {
    return this.depo('readonly', (d) => d.count(), 0);
  }

  // Newest first.
  async listele(): Promise<EskiKayit[]> {
    const hepsi = (await this.depo('readonly', (d) => d.getAll(), [] as unknown[])) as Record<string, unknown>[];
    return hepsi
      .filter((x) => x && typeof x === 'object' && x.id !== undefined)
      .map((x) => ({ id: x.id as IDBValidKey, createdAt: typeof x.createdAt === 'number' ? x.createdAt : 0 }))
      .sort((a, b) => b.createdAt - a.createdAt);
  }

  async ses(id: IDBValidKey): Promise<Blob | null> {
    const x = (await this.depo('readonly', (d) => d.get(id), undefined)) as { blob?: unknown } | undefined;
    return x?.blob instanceof Blob ? x.blob : null;
  }

  async sil(id: IDBValidKey): Promise<void> {
    await this.depo('readwrite', (d) => d.delete(id), undefined);
  }
}

export interface CikarmaSecenekleri {
  indir?(ses: Blob, ad: string): void;
  bekle?(ms: number): Promise<void>;
}

// Each saved entry is deleted; a missing blob or a failure leaves the entry and counts as left.
export async function eskiKayitlariCikar(depo: EskiKayitDeposu, o: CikarmaSecenekleri = {}): Promise<{ indirilen: number; kalan: number }> {
  const indir = o.indir ?? ((ses, ad) => dosyaIndir(ses, ad, '.wav', 'audio/wav'));
  const bekle = o.bekle ?? ((ms) => new Promise<void>((coz) => setTimeout(coz, ms)));
  let liste: EskiKayit[];
  try {
    liste = await depo.listele();
  } catch (e) {
    console.error('>>> [kayit] liste okunamadi:', e);
    liste = [];
  }
  let indirilen = 0;
  let kalan = 0;
  for (const k of liste) {
    try {
      let ses: Blob | null = null;
      try {
        ses = await depo.ses(k.id);
      } catch (e) {
        console.error('>>> [kayit] ses verisi okunamadi:', e);
      }
      if (!ses) {
        kalan++;
        continue;
      }
      indir(ses, kayitDosyaAdi('kayit', new Date(k.createdAt)));
      await depo.sil(k.id);
      indirilen++;
      await bekle(400);
    } catch (e) {
      console.error('>>> [eski kayit] cikarilamadi:', e);
      kalan++;
    }
  }
  return { indirilen, kalan };
}

async function eskiKayitlariIndir(depo: EskiKayitDeposu): Promise<void> {
  try {
    const { indirilen, kalan } = await eskiKayitlariCikar(depo);
    if (kalan > 0) toast.warning(`${indirilen} kayıt indirildi, ${kalan} tanesi çıkarılamadı.`);
    else toast.success(`${indirilen} kayıt İndirilenler klasörüne indirildi.`);
  } catch {
    toast.error('Eski kayıtlar çıkarılamadı.');
  }
}

// Once per signed-in session.
export function useEskiKayitBildirimi(uid: string | null): void {
  useEffect(() => {
    if (!uid || typeof indexedDB === 'undefined') return;
    let bitti = false;
    const d = new EskiKayitDeposu();
    void d
      .say()
      .catch((e) => {
        console.error('>>> [eski kayit] sayilamadi:', e);
        return 0;
      })
      .then((n) => {
        if (bitti || n <= 0) return;
        toast.info(`Eski sürümden kalan ${n} kayıt bulundu`, {
          id: 'eski-kayitlar',
          description: 'Bu kayıtlar uygulama içinde görünmeyen bir depoda kalmış. İndirilenler klasörüne çıkarabilirim.',
          duration: Infinity,
          action: { label: 'İndir', onClick: () => void eskiKayitlariIndir(d) },
        });
      });
    return () => {
      bitti = true;
    };
  }, [uid]);
}
