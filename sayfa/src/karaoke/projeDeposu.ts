// Workshop projects kept on the device: the song, its lyrics and timing, the accompaniment.
import type { Satir } from './sozModeli';

export const PROJE_VERITABANI = 'quvana-karaoke';
const PROJELER = 'projeler';
export const DEPO_ACILAMADI = 'Proje deposu açılamadı.';
export const DEPO_HATASI = 'Proje deposu hatası.';

export interface ProjeKaydi {
  id: string;
  ad: string;
  sure: number;
  satirlar: Satir[];
  sozMetni: string;
  ses: Blob;
  sesAdi: string;
  muzik?: Blob;
  zaman: number;
}

export type ProjeOzeti = Omit<ProjeKaydi, 'ses' | 'muzik'>;

const istek = <T>(r: IDBRequest<T>) =>
  new Promise<T>((ok, hata) => {
    r.onsuccess = () => ok(r.result);
    r.onerror = () => hata(new Error(DEPO_HATASI));
  });

export class ProjeDeposu {
  private db: Promise<IDBDatabase> | null = null;
  constructor(private readonly fabrika: IDBFactory = indexedDB) {}

  private ac(): Promise<IDBDatabase> {
    this.db ??= new Promise<IDBDatabase>((ok, hata) => {
      let r: IDBOpenDBRequest;
      try {
        r = this.fabrika.open(PROJE_VERITABANI, 1);
      } catch {
        hata(new Error(DEPO_ACILAMADI));
        return;
      }
      r.onupgradeneeded = () => {
        if (!r.result.objectStoreNames.contains(PROJELER)) r.result.createObjectStore(PROJELER, { keyPath: 'id' });
      };
      r.onsuccess = () => ok(r.result);
      r.onerror = () => hata(new Error(DEPO_ACILAMADI));
      r.onblocked = () => hata(new Error(DEPO_ACILAMADI));
    }).catch((e) => {
      this.db = null;
      throw e;
    });
    return this.db;
  }

  private async islem<T>(kip: IDBTransactionMode, is: (p: IDBObjectStore) => IDBRequest<T>): Promise<T> {
    const db = await this.ac();
    let tx: IDBTransaction;
    try {
      tx = db.transaction(PROJELER, kip);
    } catch {
      throw new Error(DEPO_HATASI);
    }
    const bitti = new Promise<void>((ok, hata) => {
      tx.oncomplete = () => ok();
      tx.onerror = () => hata(new Error(DEPO_HATASI));
      tx.onabort = () => hata(new Error(DEPO_HATASI));
    });
    const [sonuc] = await Promise.all([istek(is(tx.objectStore(PROJELER))), bitti]);
    return sonuc;
  }

  /** Every project without its audio, newest first. */
  async listele(): Promise<ProjeOzeti[]> {
    const hepsi = await this.islem('readonly', (p) => p.getAll() as IDBRequest<ProjeKaydi[]>);
    return hepsi
      .map(({ ses: _s, muzik: _m, ...ozet }) => ozet)
      .sort((a, b) => b.zaman - a.zaman);
  }

  oku(id: string): Promise<ProjeKaydi | undefined> {
    return this.islem('readonly', (p) => p.get(id) as IDBRequest<ProjeKaydi | undefined>);
  }

  async yaz(k: ProjeKaydi): Promise<void> {
    await this.islem('readwrite', (p) => p.put(k));
  }

  async sil(id: string): Promise<void> {
    await this.islem('readwrite', (p) => p.delete(id));
  }
}
