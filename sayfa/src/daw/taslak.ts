// Draft autosave: the open project and its sources' bytes kept in IndexedDB a moment after every
// change, found again when the editor opens, restored or thrown away.
import { bulunmayanKaynaklariAt, gecerliProjeMi } from './gecerlilik';
import type { Bildirim, Proje } from './model';
import { kaynakIdleri } from './projeDosyasi';

export const TASLAK_VERITABANI = 'quvana-daw';
export const TASLAK_SURUMU = 1;
const PROJELER = 'proje';
const SESLER = 'sesler';
export const KAYIT_GECIKMESI_MS = 2500;

export const KAYIT_KAPANDI_UYARISI =
  'Otomatik kayıt çalışmıyor (depo dolu ya da kapalı olabilir). Projeyi Ctrl+S ile indirmeyi unutma.';

export const taslakAnahtari = (toplulukId?: string | null, kanalId?: string | null) =>
  toplulukId && kanalId ? `${toplulukId}:${kanalId}` : 'aktif';

export interface Taslak {
  proje: unknown;
  kaydedildi: number;
}

function istek<T>(r: IDBRequest<T>): Promise<T> {
  return new Promise((ok, hata) => {
    r.onsuccess = () => ok(r.result);
    r.onerror = () => hata(r.error);
  });
}

export class TaslakDeposu {
  private db: Promise<IDBDatabase> | null = null;
  private readonly fabrika: IDBFactory;

  constructor(fabrika: IDBFactory = indexedDB) {
    this.fabrika = fabrika;
  }

  private ac(): Promise<IDBDatabase> {
    this.db ??= new Promise<IDBDatabase>((ok, hata) => {
      const r = this.fabrika.open(TASLAK_VERITABANI, TASLAK_SURUMU);
      r.onupgradeneeded = () => {
        const db = r.result;
        if (!db.objectStoreNames.contains(PROJELER)) db.createObjectStore(PROJELER);
        if (!db.objectStoreNames.contains(SESLER)) db.createObjectStore(SESLER);
      };
      r.onblocked = () => hata(new Error('IndexedDB baska sekme tarafindan kilitli'));
      r.onsuccess = () => ok(r.result);
      r.onerror = () => hata(r.error);
    }).catch((e) => {
      this.db = null;
      throw e;
    });
    return this.db;
  }

  // Runs `is` in one transaction and settles when the transaction does.
  private async islem<T>(kip: IDBTransactionMode, is: (p: IDBObjectStore, s: IDBObjectStore) => Promise<T>): Promise<T> {
    const db = await this.ac();
    const tx = db.transaction([PROJELER, SESLER], kip);
    const bitti = new Promise<void>((ok, hata) => {
      tx.oncomplete = () => ok();
      tx.onerror = () => hata(tx.error);
      tx.onabort = () => hata(tx.error ?? new Error('IndexedDB islemi iptal edildi'));
    });
    const sonuc = await is(tx.objectStore(PROJELER), tx.objectStore(SESLER));
    await bitti;
    return sonuc;
  }

  // Stores the sources not stored yet, then the draft, then drops sources no draft uses.
  async kaydet(anahtar: string, proje: Proje, hamVeri: (kaynakId: string) => Uint8Array | undefined, simdi = Date.now()): Promise<void> {
    await this.islem('readwrite', async (projeler, sesler) => {
      const kayitli = new Set((await istek(sesler.getAllKeys())).map(String));
      for (const id of kaynakIdleri(proje)) {
        const veri = hamVeri(id);
        if (veri && !kayitli.has(id)) sesler.put(veri, id);
      }
      await istek(projeler.put({ proje, kaydedildi: simdi } satisfies Taslak, anahtar));
      await kullanilmayanlariSil(projeler, sesler);
    });
  }

  oku(anahtar: string): Promise<Taslak | undefined> {
    return this.islem('readonly', (projeler) => istek(projeler.get(anahtar)) as Promise<Taslak | undefined>);
  }

  async sesAl(kaynakId: string): Promise<Uint8Array | undefined> {
    return this.islem('readonly', (_, sesler) => istek(sesler.get(kaynakId)) as Promise<Uint8Array | undefined>);
  }

  async sil(anahtar: string): Promise<void> {
    await this.islem('readwrite', async (projeler, sesler) => {
      await istek(projeler.delete(anahtar));
      await kullanilmayanlariSil(projeler, sesler);
    });
  }

  async kapat(): Promise<void> {
    const db = this.db;
    this.db = null;
    (await db?.catch(() => null))?.close();
  }
}

async function kullanilmayanlariSil(projeler: IDBObjectStore, sesler: IDBObjectStore): Promise<void> {
  const kullanilan = new Set<string>();
  for (const t of (await istek(projeler.getAll())) as Taslak[])
    if (gecerliProjeMi(t?.proje)) for (const id of kaynakIdleri(t.proje)) kullanilan.add(id);
  for (const id of await istek(sesler.getAllKeys())) if (!kullanilan.has(String(id))) sesler.delete(id);
}

export function goreliZaman(gecenMs: number): string {
  const sn = Math.max(0, gecenMs) / 1000;
  if (sn < 90) return 'az önce';
  if (sn < 3600) return `${Math.floor(sn / 60)} dakika önce`;
  if (sn < 86400) return `${Math.floor(sn / 3600)} saat önce`;
  return `${Math.floor(sn / 86400)} gün önce`;
}

export interface BulunanTaslak {
  proje: Proje;
  kaydedildi: number;
}

export const taslakMetni = (t: BulunanTaslak, simdi = Date.now()) =>
  `Yarım kalmış bir proje var (${goreliZaman(simdi - t.kaydedildi)}, ${t.proje.klipler.length} klip).`;

export interface TaslakOrtami {
  depo: TaslakDeposu;
  hamVeri: (kaynakId: string) => Uint8Array | undefined;
  bildir: (b: Bildirim) => void;
  zamanlayici?: (is: () => void, ms: number) => () => void;
  simdi?: () => number;
}

const birKez = (is: () => void, ms: number) => {
  const id = setTimeout(is, ms);
  return () => clearTimeout(id);
};

// One editor's autosave: saves a while after the last change, finds, restores and discards drafts.
export class OtomatikKayit {
  anahtar: string;
  bulunan: BulunanTaslak | null = null;
  kapali = false;
  private iptal: (() => void) | null = null;
  private readonly o: TaslakOrtami;

  constructor(anahtar: string, o: TaslakOrtami) {
    this.anahtar = anahtar;
    this.o = o;
  }

  degisti(proje: Proje): void {
    this.iptal?.();
    this.iptal = null;
    if (this.bulunan || this.kapali || !proje.klipler.length) return;
    const anahtar = this.anahtar;
    this.iptal = (this.o.zamanlayici ?? birKez)(() => {
      this.iptal = null;
      void this.kaydet(anahtar, proje);
    }, KAYIT_GECIKMESI_MS);
  }

  private async kaydet(anahtar: string, proje: Proje): Promise<void> {
    try {
      await this.o.depo.kaydet(anahtar, proje, this.o.hamVeri, (this.o.simdi ?? Date.now)());
    } catch (e) {
      if (this.kapali) return;
      this.kapali = true;
      console.warn('>>> [daw] otomatik kayit kapandi:', e);
      this.o.bildir({ tur: 'uyari', metin: KAYIT_KAPANDI_UYARISI });
    }
  }

  // Reads the stored draft of the current key; one with clips waits for a decision.
  async bul(): Promise<BulunanTaslak | null> {
    this.bulunan = null;
    try {
      const t = await this.o.depo.oku(this.anahtar);
      if (!t) return null;
      if (!gecerliProjeMi(t.proje)) {
        console.warn('>>> [daw] taslak bozuk, atlandi.');
        return null;
      }
      if (!t.proje.klipler.length) return null;
      this.bulunan = { proje: t.proje, kaydedildi: t.kaydedildi };
      return this.bulunan;
    } catch (e) {
      console.warn('>>> [daw] taslak okunamadi:', e);
      return null;
    }
  }

  anahtarDegisti(anahtar: string): Promise<BulunanTaslak | null> {
    this.iptal?.();
    this.iptal = null;
    this.anahtar = anahtar;
    return this.bul();
  }

  // Loads the draft's sources into the engine; clips whose sound is gone are dropped. The editor
  // then makes the result its project without an undo entry and moves the playhead to 0.
  async geriYukle(
    motor: { sesYukle: (id: string, veri: Uint8Array) => Promise<boolean>; zirveAl: (id: string) => unknown },
    kullaniciIstedi: boolean,
  ): Promise<Proje | null> {
    const t = this.bulunan;
    if (!t) return null;
    try {
      const yuklenen = new Set<string>();
      for (const id of kaynakIdleri(t.proje)) {
        const veri = await this.o.depo.sesAl(id);
        if (veri && (await motor.sesYukle(id, veri))) {
          yuklenen.add(id);
          motor.zirveAl(id);
        }
      }
      const { proje, atilan } = bulunmayanKaynaklariAt(t.proje, yuklenen);
      this.bulunan = null;
      if (atilan) this.o.bildir({ tur: 'uyari', metin: `${atilan} klibin sesi bulunamadı; o klipler açılmadı.` });
      else if (kullaniciIstedi) this.o.bildir({ tur: 'basari', metin: 'Yarım kalan proje geri yüklendi.' });
      return proje;
    } catch (e) {
      console.warn('>>> [daw] taslak yuklenemedi:', e);
      if (kullaniciIstedi) this.o.bildir({ tur: 'hata', metin: 'Yarım kalan proje açılamadı.' });
      return null;
    }
  }

  async at(): Promise<void> {
    this.bulunan = null;
    try {
      await this.o.depo.sil(this.anahtar);
    } catch (e) {
      console.warn('>>> [daw] taslak silinemedi:', e);
    }
  }

  kapat(): void {
    this.iptal?.();
    this.iptal = null;
  }
}
