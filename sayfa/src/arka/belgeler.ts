// Document database side of the facade: documents in collections and sub-collections,
// reads, writes with field transforms, batches, queries, counts and live listeners.
import type { Agac } from './agac';
import { hataYap } from './agac';
import { ArkaHatasi, pushKimligi, yolParcala } from './ortak';
import type { Alanlar, BelgeSorgusu, BelgeYazisi } from './belge-ortak';

export type { Alanlar } from './belge-ortak';
export type Islec = '==' | '!=' | '<' | '<=' | '>' | '>=' | 'array-contains' | 'array-contains-any' | 'in';

// Field transforms.
export const deleteField = () => ({ __qv: 'sil' });
export const serverTimestamp = () => ({ __qv: 'zaman' });
export const increment = (n: number) => ({ __qv: 'artir', d: n });
export const arrayUnion = (...d: unknown[]) => ({ __qv: 'birlesim', d });
export const arrayRemove = (...d: unknown[]) => ({ __qv: 'cikar', d });

export class BelgeAnligi {
  constructor(
    readonly ref: BelgeRef,
    private readonly veri: Alanlar | null,
  ) {}
  get id(): string {
    return this.ref.id;
  }
  exists(): boolean {
    return this.veri !== null;
  }
  data(): Alanlar | undefined {
    return this.veri === null ? undefined : structuredClone(this.veri);
  }
  get(alan: string): unknown {
    let d: unknown = this.veri;
    for (const p of alan.split('.')) d = d && typeof d === 'object' ? (d as Alanlar)[p] : undefined;
    return d;
  }
}

export interface BelgeDegisimi {
  type: 'added' | 'modified' | 'removed';
  doc: BelgeAnligi;
}

export class SorguAnligi {
  constructor(
    readonly docs: BelgeAnligi[],
    private readonly degisimler: BelgeDegisimi[],
  ) {}
  get size(): number {
    return this.docs.length;
  }
  get empty(): boolean {
    return this.docs.length === 0;
  }
  forEach(f: (b: BelgeAnligi) => void): void {
    this.docs.forEach(f);
  }
  docChanges(): BelgeDegisimi[] {
    return this.degisimler;
  }
}

export class BelgeRef {
  readonly parcalar: string[];
  constructor(
    readonly belgeler: Belgeler,
    yol: string[],
  ) {
    this.parcalar = yol;
  }
  get id(): string {
    return this.parcalar[this.parcalar.length - 1];
  }
  get path(): string {
    return this.parcalar.join('/');
  }
  collection(yol: string): Sorgu {
    return this.belgeler.collection(`${this.path}/${yol}`);
  }
  async get(): Promise<BelgeAnligi> {
    const c = await this.belgeler.agac.istek({ t: 'belge_oku', yol: this.path });
    return new BelgeAnligi(this, (c.deger ?? null) as Alanlar | null);
  }
  set(veri: Alanlar, secenek?: { merge?: boolean }): Promise<void> {
    return this.belgeler.yaz([{ yol: this.path, tur: secenek?.merge ? 'birlestir' : 'koy', veri }]);
  }
  update(alanlar: Alanlar): Promise<void> {
    return this.belgeler.yaz([{ yol: this.path, tur: 'guncelle', veri: alanlar }]);
  }
  delete(): Promise<void> {
    return this.belgeler.yaz([{ yol: this.path, tur: 'sil' }]);
  }
  onSnapshot(sonraki: (b: BelgeAnligi) => void, hata?: (e: Error) => void): () => void {
    return this.belgeler.agac.hamDinle(
      { t: 'belge_dinle', yol: this.path },
      (m) => sonraki(new BelgeAnligi(this, (m.deger ?? null) as Alanlar | null)),
      (e) => hata?.(e),
    );
  }
}

export class Sorgu {
  constructor(
    readonly belgeler: Belgeler,
    readonly koleksiyon: string[],
    private readonly tanim: Omit<BelgeSorgusu, 'koleksiyon'> = {},
  ) {}
  get path(): string {
    return this.koleksiyon.join('/');
  }
  doc(id?: string): BelgeRef {
    return new BelgeRef(this.belgeler, [...this.koleksiyon, ...yolParcala(id ?? pushKimligi())]);
  }
  async add(veri: Alanlar): Promise<BelgeRef> {
    const r = this.doc();
    await r.set(veri);
    return r;
  }
  where(alan: string, islec: Islec, deger: unknown): Sorgu {
    return new Sorgu(this.belgeler, this.koleksiyon, {
      ...this.tanim,
      kosullar: [...(this.tanim.kosullar ?? []), [alan, islec, deger]],
    });
  }
  orderBy(alan: string, yon: 'asc' | 'desc' = 'asc'): Sorgu {
    return new Sorgu(this.belgeler, this.koleksiyon, { ...this.tanim, sira: [...(this.tanim.sira ?? []), [alan, yon]] });
  }
  limit(n: number): Sorgu {
    return new Sorgu(this.belgeler, this.koleksiyon, { ...this.tanim, sinir: n });
  }
  private sorgu(): BelgeSorgusu {
    return { koleksiyon: this.path, ...this.tanim };
  }
  private anlik(liste: [string, Alanlar][], onceki: Map<string, string> | null): SorguAnligi {
    const docs = liste.map(([id, v]) => new BelgeAnligi(this.doc(id), v));
    const degisimler: BelgeDegisimi[] = [];
    const simdiki = new Map(liste.map(([id, v]) => [id, JSON.stringify(v)]));
    for (const b of docs) {
      const o = onceki?.get(b.id);
      if (o === undefined) degisimler.push({ type: 'added', doc: b });
      else if (o !== simdiki.get(b.id)) degisimler.push({ type: 'modified', doc: b });
    }
    for (const [id, v] of onceki ?? [])
      if (!simdiki.has(id)) degisimler.push({ type: 'removed', doc: new BelgeAnligi(this.doc(id), JSON.parse(v)) });
    return new SorguAnligi(docs, degisimler);
  }
  async get(): Promise<SorguAnligi> {
    const c = await this.belgeler.agac.istek({ t: 'belge_sorgu', sorgu: this.sorgu() });
    return this.anlik(c.belgeler as [string, Alanlar][], null);
  }
  async count(): Promise<number> {
    const c = await this.belgeler.agac.istek({ t: 'belge_sorgu', sorgu: this.sorgu(), say: true });
    return Number(c.sayi);
  }
  onSnapshot(sonraki: (s: SorguAnligi) => void, hata?: (e: Error) => void): () => void {
    let onceki: Map<string, string> | null = null;
    return this.belgeler.agac.hamDinle(
      { t: 'belge_dinle', sorgu: this.sorgu() },
      (m) => {
        const liste = (m.belgeler ?? []) as [string, Alanlar][];
        const a = this.anlik(liste, onceki);
        onceki = new Map(liste.map(([id, v]) => [id, JSON.stringify(v)]));
        sonraki(a);
      },
      (e) => hata?.(e),
    );
  }
}

export class Toplu {
  private yazilar: BelgeYazisi[] = [];
  constructor(private readonly belgeler: Belgeler) {}
  set(r: BelgeRef, veri: Alanlar, secenek?: { merge?: boolean }): this {
    this.yazilar.push({ yol: r.path, tur: secenek?.merge ? 'birlestir' : 'koy', veri });
    return this;
  }
  // onceki: the document as read; the whole batch is refused with "degisti" once it changed
  update(r: BelgeRef, alanlar: Alanlar, onceki?: Alanlar): this {
    this.yazilar.push({ yol: r.path, tur: 'guncelle', veri: alanlar, ...(onceki ? { onceki } : {}) });
    return this;
  }
  delete(r: BelgeRef): this {
    this.yazilar.push({ yol: r.path, tur: 'sil' });
    return this;
  }
  commit(): Promise<void> {
    return this.yazilar.length ? this.belgeler.yaz(this.yazilar) : Promise.resolve();
  }
}

export class Belgeler {
  constructor(readonly agac: Agac) {}
  doc(yol: string): BelgeRef {
    const p = yolParcala(yol);
    if (!p.length || p.length % 2) throw hataYap('gecersiz');
    return new BelgeRef(this, p);
  }
  collection(yol: string): Sorgu {
    const p = yolParcala(yol);
    if (p.length % 2 !== 1) throw hataYap('gecersiz');
    return new Sorgu(this, p);
  }
  batch(): Toplu {
    return new Toplu(this);
  }
  async yaz(yazilar: BelgeYazisi[]): Promise<void> {
    await this.agac.istek({ t: 'belge_yaz', yazilar });
  }
}

// Reads the document, lets f turn it into the fields to update and writes them only if the
// document is still what was read; reads again and retries when another write came between.
// f returning null (or a missing document) writes nothing. True when written.
export async function belgeIslemi(ref: BelgeRef, f: (veri: Alanlar | null) => Alanlar | null): Promise<boolean> {
  for (let deneme = 0; deneme < 10; deneme++) {
    const b = await ref.get();
    const veri = b.data() ?? null;
    const alanlar = f(b.data() ?? null); // a copy of its own, f may change it
    if (!alanlar || !veri) return false;
    const c = await ref.belgeler.agac.istekHam({
      t: 'belge_yaz',
      yazilar: [{ yol: ref.path, tur: 'guncelle', veri: alanlar, onceki: veri }],
    });
    if (c.tamam) return true;
    if (c.hata !== 'degisti') throw hataYap(String(c.hata));
  }
  throw new ArkaHatasi('maxretry', 'İşlem çok kez çakıştı');
}
