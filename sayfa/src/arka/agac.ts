// Tree database side of the facade: references, reads and writes, listeners,
// onDisconnect operations, key-ordered queries, transactions and the connection.
import type { Kimlik } from './kimlik';
import {
  ArkaHatasi,
  SUNUCU_ZAMANI,
  YETKI_YOK,
  agacAl,
  degerHazirla,
  esit,
  pushKimligi,
  siraliAnahtarlar,
  yolParcala,
  type Deger,
  type SorguTanimi,
} from './ortak';
import type { Soket, Tasima } from './tasima';

export type OlayTuru = 'value' | 'child_added' | 'child_changed' | 'child_removed';

export class Anlik {
  constructor(
    readonly ref: Ref,
    private readonly deger: Deger,
  ) {}
  get key(): string | null {
    return this.ref.key;
  }
  val(): Deger {
    return this.deger === null ? null : structuredClone(this.deger);
  }
  exists(): boolean {
    return this.deger !== null;
  }
  child(yol: string): Anlik {
    const p = yolParcala(yol);
    return new Anlik(this.ref.child(yol), agacAl(this.deger, p));
  }
  hasChild(yol: string): boolean {
    return this.child(yol).exists();
  }
  hasChildren(): boolean {
    return this.numChildren() > 0;
  }
  numChildren(): number {
    return siraliAnahtarlar(this.deger).length;
  }
  get size(): number {
    return this.numChildren();
  }
  // Children in key order; returning true stops.
  forEach(f: (c: Anlik) => boolean | void): boolean {
    for (const k of siraliAnahtarlar(this.deger)) if (f(this.child(k)) === true) return true;
    return false;
  }
  toJSON(): Deger {
    return this.val();
  }
}

interface YerelDinleyici {
  tur: OlayTuru;
  geri: (a: Anlik, oncekiAnahtar?: string | null) => void;
  iptal?: (e: ArkaHatasi) => void;
  ref: Ref;
}

interface SunucuDinlemesi {
  d: number;
  ref: Ref;
  deger: Deger | undefined; // undefined until the first value arrives
  yereller: Set<YerelDinleyici>;
}

interface Bekleyen {
  ileti: Record<string, unknown>;
  coz: (c: Record<string, unknown>) => void;
  red: (e: unknown) => void;
  gonderildi: boolean;
}

export interface KopuncaIslemleri {
  set(deger: unknown): Promise<void>;
  update(degerler: Record<string, unknown>): Promise<void>;
  remove(): Promise<void>;
  cancel(): Promise<void>;
}

export class Ref {
  readonly parcalar: string[];
  constructor(
    readonly agac: Agac,
    yol: string[] | string,
    readonly sorgu: SorguTanimi = {},
  ) {
    this.parcalar = typeof yol === 'string' ? yolParcala(yol) : yol;
  }
  get key(): string | null {
    return this.parcalar.length ? this.parcalar[this.parcalar.length - 1] : null;
  }
  get path(): string {
    return this.parcalar.join('/');
  }
  get parent(): Ref | null {
    return this.parcalar.length ? new Ref(this.agac, this.parcalar.slice(0, -1)) : null;
  }
  get root(): Ref {
    return new Ref(this.agac, []);
  }
  toString(): string {
    return '/' + this.path;
  }
  child(yol: string): Ref {
    return new Ref(this.agac, [...this.parcalar, ...yolParcala(yol)]);
  }
  // A child with a new time-ordered key; with a value, tamam settles when it is written.
  push(deger?: unknown): Ref & { tamam: Promise<void> } {
    const r = this.child(pushKimligi(Date.now() + this.agac.sunucuFarki)) as Ref & { tamam: Promise<void> };
    r.tamam = deger === undefined ? Promise.resolve() : r.set(deger);
    return r;
  }

  // Key-ordered queries.
  private sorgula(ek: SorguTanimi): Ref {
    return new Ref(this.agac, this.parcalar, { ...this.sorgu, sira: 'anahtar', ...ek });
  }
  orderByKey(): Ref {
    return this.sorgula({});
  }
  limitToFirst(n: number): Ref {
    return this.sorgula({ ilk: n, son: undefined });
  }
  limitToLast(n: number): Ref {
    return this.sorgula({ son: n, ilk: undefined });
  }
  startAt(k: string): Ref {
    return this.sorgula({ baslangic: k });
  }
  startAfter(k: string): Ref {
    return this.sorgula({ sonrasi: k });
  }
  endAt(k: string): Ref {
    return this.sorgula({ bitis: k });
  }
  endBefore(k: string): Ref {
    return this.sorgula({ oncesi: k });
  }

  async get(): Promise<Anlik> {
    if (this.agac.bilgiYolu(this)) return new Anlik(this, this.agac.bilgi(this.path));
    const c = await this.agac.istek({ t: 'oku', yol: this.path, ...this.sorguAlani() });
    return new Anlik(this, (c.deger ?? null) as Deger);
  }
  async set(deger: unknown): Promise<void> {
    await this.agac.istek({ t: 'yaz', yol: this.path, deger: deger ?? null });
  }
  async update(degerler: Record<string, unknown>): Promise<void> {
    if (!Object.keys(degerler).length) return;
    await this.agac.istek({ t: 'guncelle', yol: this.path, degerler });
  }
  remove(): Promise<void> {
    return this.set(null);
  }
  // Runs f on the current value until the write lands unchanged underneath; f returning
  // undefined aborts.
  async transaction(f: (simdiki: Deger) => unknown): Promise<{ committed: boolean; snapshot: Anlik }> {
    let simdiki = ((await this.agac.istek({ t: 'oku', yol: this.path })).deger ?? null) as Deger;
    for (let deneme = 0; deneme < 25; deneme++) {
      const yeni = f(simdiki === null ? null : structuredClone(simdiki));
      if (yeni === undefined) return { committed: false, snapshot: new Anlik(this, simdiki) };
      const c = await this.agac.istekHam({ t: 'islem', yol: this.path, onceki: simdiki, deger: yeni });
      if (c.tamam) return { committed: true, snapshot: new Anlik(this, (c.deger ?? null) as Deger) };
      if (c.hata !== 'degisti') throw hataYap(String(c.hata));
      simdiki = (c.guncel ?? null) as Deger;
    }
    throw new ArkaHatasi('maxretry', 'İşlem çok kez çakıştı');
  }
  onDisconnect(): KopuncaIslemleri {
    const yol = this.path;
    const a = this.agac;
    return {
      set: async (deger) => void (await a.istek({ t: 'kopunca', yol, islem: 'yaz', deger: deger ?? null })),
      update: async (degerler) => void (await a.istek({ t: 'kopunca', yol, islem: 'guncelle', degerler })),
      remove: async () => void (await a.istek({ t: 'kopunca', yol, islem: 'sil' })),
      cancel: async () => void (await a.istek({ t: 'kopunca', yol, islem: 'iptal' })),
    };
  }

  // Listens until the returned function is called; iptal is called (and the listener
  // dropped) when the rules refuse the read.
  on(tur: OlayTuru, geri: (a: Anlik, oncekiAnahtar?: string | null) => void, iptal?: (e: ArkaHatasi) => void): () => void {
    return this.agac.dinle({ tur, geri, iptal, ref: this });
  }
  once(tur: OlayTuru = 'value'): Promise<Anlik> {
    return new Promise((coz, red) => {
      const birak = this.on(
        tur,
        (a) => {
          queueMicrotask(() => birak());
          coz(a);
        },
        red,
      );
    });
  }

  sorguAlani(): { sorgu?: SorguTanimi } {
    return Object.keys(this.sorgu).length ? { sorgu: this.sorgu } : {};
  }
  dinlemeAnahtari(): string {
    return this.path + '?' + JSON.stringify(this.sorgu);
  }
}

export function hataYap(kod: string): ArkaHatasi {
  if (kod === 'permission_denied') return new ArkaHatasi(YETKI_YOK, 'permission_denied');
  return new ArkaHatasi(kod);
}

export class Agac {
  sunucuFarki = 0;
  private soket: Soket | null = null;
  private hazir = false;
  private cevrimdisi = false;
  private sonrakiN = 1;
  private sonrakiD = 1;
  private bekleyenler = new Map<number, Bekleyen>();
  private dinlemeler = new Map<string, SunucuDinlemesi>();
  private dinlemeNo = new Map<number, SunucuDinlemesi>();
  private bilgiDinleyicileri = new Set<YerelDinleyici>();
  private hamDinlemeler = new Map<
    number,
    { ileti: Record<string, unknown>; olay: (m: Record<string, unknown>) => void; iptal: (e: ArkaHatasi) => void }
  >();
  private yenidenZamanlayici: ReturnType<typeof setTimeout> | null = null;
  private gecikme = 500;
  private baglantiNo = 0;

  constructor(
    private readonly tasima: Tasima,
    private readonly kimlik: Kimlik,
  ) {
    kimlik.jetonDinle((j) => {
      if (this.hazir) void this.istekHam({ t: 'yetki', jeton: j }, false).catch(() => undefined);
    });
  }

  ref(yol = ''): Ref {
    return new Ref(this, yol.startsWith('.info') ? ['.info', ...yol.split('/').slice(1).filter(Boolean)] : yol);
  }
  serverTimestamp(): typeof SUNUCU_ZAMANI {
    return SUNUCU_ZAMANI;
  }
  // The server's connection number for this client (test control uses it).
  get baglanti(): number {
    return this.baglantiNo;
  }

  // --- .info -----------------------------------------------------------------------
  bilgiYolu(r: Ref): boolean {
    return r.parcalar[0] === '.info';
  }
  bilgi(yol: string): Deger {
    if (yol === '.info/connected') return this.hazir;
    if (yol === '.info/serverTimeOffset') return this.sunucuFarki;
    return null;
  }
  private bilgiBildir(): void {
    for (const y of this.bilgiDinleyicileri) if (y.tur === 'value') y.geri(new Anlik(y.ref, this.bilgi(y.ref.path)));
  }

  // --- connection -----------------------------------------------------------------
  goOffline(): void {
    this.cevrimdisi = true;
    if (this.yenidenZamanlayici) clearTimeout(this.yenidenZamanlayici);
    this.yenidenZamanlayici = null;
    this.soket?.kapat();
  }
  goOnline(): void {
    this.cevrimdisi = false;
    this.baglan();
  }

  private baglan(): void {
    if (this.cevrimdisi || this.soket) return;
    const s = this.tasima.soket();
    this.soket = s;
    s.acilinca = () => {};
    s.iletide = (m) => this.ileti(s, m);
    s.kapaninca = () => {
      if (this.soket !== s) return;
      this.soket = null;
      const bagliydi = this.hazir;
      this.hazir = false;
      for (const b of this.bekleyenler.values()) b.gonderildi = false;
      for (const [n, b] of [...this.bekleyenler]) {
        // Listens and identities are restored from state on the next connection.
        if (b.ileti.t === 'yetki' || b.ileti.t === 'dinle' || b.ileti.t === 'birak') {
          this.bekleyenler.delete(n);
          b.coz({ tamam: true });
        }
      }
      if (bagliydi) this.bilgiBildir();
      if (!this.cevrimdisi) {
        this.yenidenZamanlayici = setTimeout(() => {
          this.yenidenZamanlayici = null;
          this.baglan();
        }, this.gecikme);
        this.gecikme = Math.min(8000, this.gecikme * 2);
      }
    };
  }

  private async ileti(s: Soket, metin: string): Promise<void> {
    if (this.soket !== s) return;
    let m: Record<string, unknown>;
    try {
      m = JSON.parse(metin);
    } catch {
      return;
    }
    switch (m.t) {
      case 'merhaba': {
        this.sunucuFarki = Number(m.zaman) - Date.now();
        this.baglantiNo = Number(m.baglanti);
        await this.kimlik.gecerliJeton();
        if (this.soket !== s) return;
        const gonder = (o: Record<string, unknown>) => s.gonder(JSON.stringify(o));
        // Identity first, then the listens, then whatever waited for the connection.
        gonder({ t: 'yetki', n: this.sonrakiN++, jeton: this.kimlik.simdikiJeton() });
        for (const sd of this.dinlemeler.values()) {
          const n = this.sonrakiN++;
          const coz = (c: Record<string, unknown>) => {
            if (c.tamam === false) this.iptalEt(sd, String(c.hata));
          };
          this.bekleyenler.set(n, { ileti: { t: 'dinle' }, coz, red: () => {}, gonderildi: true });
          gonder({ t: 'dinle', n, d: sd.d, yol: sd.ref.path, ...sd.ref.sorguAlani() });
        }
        for (const [d, h] of this.hamDinlemeler) {
          const n = this.sonrakiN++;
          const coz = (c: Record<string, unknown>) => {
            if (c.tamam === false) this.hamIptal(d, String(c.hata));
          };
          this.bekleyenler.set(n, { ileti: { t: 'dinle' }, coz, red: () => {}, gonderildi: true });
          gonder({ ...h.ileti, n, d });
        }
        for (const [bn, b] of this.bekleyenler) {
          if (b.gonderildi) continue;
          b.gonderildi = true;
          gonder({ ...b.ileti, n: bn });
        }
        this.hazir = true;
        this.gecikme = 500;
        this.bilgiBildir();
        return;
      }
      case 'cevap': {
        const b = this.bekleyenler.get(Number(m.n));
        if (!b) return;
        this.bekleyenler.delete(Number(m.n));
        b.coz(m);
        return;
      }
      case 'olay': {
        const sd = this.dinlemeNo.get(Number(m.d));
        if (sd) this.olay(sd, (m.deger ?? null) as Deger);
        return;
      }
      case 'iptal': {
        const sd = this.dinlemeNo.get(Number(m.d));
        if (sd) this.iptalEt(sd, String(m.hata));
        else this.hamIptal(Number(m.d), String(m.hata));
        return;
      }
      case 'belge_olay': {
        this.hamDinlemeler.get(Number(m.d))?.olay(m);
        return;
      }
    }
  }

  // Sends (or queues until connected) and answers the raw reply.
  istekHam(ileti: Record<string, unknown>, sirada = true): Promise<Record<string, unknown>> {
    this.baglan();
    const n = this.sonrakiN++;
    return new Promise((coz, red) => {
      const b: Bekleyen = { ileti, coz, red, gonderildi: false };
      if (this.hazir && this.soket) {
        b.gonderildi = true;
        this.soket.gonder(JSON.stringify({ ...ileti, n }));
      } else if (!sirada) {
        coz({ tamam: true });
        return;
      }
      this.bekleyenler.set(n, b);
    });
  }

  // Like istekHam, failing with ArkaHatasi on a refusal.
  async istek(ileti: Record<string, unknown>): Promise<Record<string, unknown>> {
    if (ileti.t === 'yaz' || ileti.t === 'kopunca' || ileti.t === 'islem') {
      // Values are checked here too, so a bad value fails at once and offline.
      if ('deger' in ileti) degerHazirla(ileti.deger, 0);
    }
    const c = await this.istekHam(ileti);
    if (c.tamam !== true) throw hataYap(String(c.hata));
    return c;
  }

  // --- listeners ------------------------------------------------------------------
  dinle(y: YerelDinleyici): () => void {
    if (this.bilgiYolu(y.ref)) {
      this.bilgiDinleyicileri.add(y);
      queueMicrotask(() => {
        if (this.bilgiDinleyicileri.has(y) && y.tur === 'value') y.geri(new Anlik(y.ref, this.bilgi(y.ref.path)));
      });
      this.baglan();
      return () => this.bilgiDinleyicileri.delete(y);
    }
    const anahtar = y.ref.dinlemeAnahtari();
    let sd = this.dinlemeler.get(anahtar);
    if (!sd) {
      const yeni: SunucuDinlemesi = { d: this.sonrakiD++, ref: y.ref, deger: undefined, yereller: new Set() };
      sd = yeni;
      this.dinlemeler.set(anahtar, yeni);
      this.dinlemeNo.set(yeni.d, yeni);
      void this.istekHam({ t: 'dinle', d: yeni.d, yol: y.ref.path, ...y.ref.sorguAlani() }, false).then((c) => {
        if (c.tamam === false) this.iptalEt(yeni, String(c.hata));
      });
    } else if (sd.deger !== undefined) {
      const s = sd;
      queueMicrotask(() => {
        if (s.yereller.has(y) && s.deger !== undefined) this.ilkOlaylar(y, s.deger);
      });
    }
    sd.yereller.add(y);
    const s = sd;
    return () => {
      if (!s.yereller.delete(y) || s.yereller.size) return;
      this.dinlemeler.delete(anahtar);
      this.dinlemeNo.delete(s.d);
      void this.istekHam({ t: 'birak', d: s.d }, false).catch(() => undefined);
    };
  }

  // A listen whose events the caller reads itself (the document side).
  hamDinle(
    ileti: Record<string, unknown>,
    olay: (m: Record<string, unknown>) => void,
    iptal: (e: ArkaHatasi) => void,
  ): () => void {
    const d = this.sonrakiD++;
    this.hamDinlemeler.set(d, { ileti, olay, iptal });
    void this.istekHam({ ...ileti, d }, false).then((c) => {
      if (c.tamam === false) this.hamIptal(d, String(c.hata));
    });
    return () => {
      if (!this.hamDinlemeler.delete(d)) return;
      void this.istekHam({ t: 'birak', d }, false).catch(() => undefined);
    };
  }

  private hamIptal(d: number, hata: string): void {
    const h = this.hamDinlemeler.get(d);
    if (!h) return;
    this.hamDinlemeler.delete(d);
    h.iptal(hataYap(hata));
  }

  private iptalEt(sd: SunucuDinlemesi, hata: string): void {
    if (this.dinlemeNo.get(sd.d) !== sd) return;
    this.dinlemeler.delete(sd.ref.dinlemeAnahtari());
    this.dinlemeNo.delete(sd.d);
    const e = hataYap(hata);
    for (const y of sd.yereller) y.iptal?.(e);
    sd.yereller.clear();
  }

  private ilkOlaylar(y: YerelDinleyici, deger: Deger): void {
    const ref = new Ref(this, y.ref.parcalar);
    if (y.tur === 'value') y.geri(new Anlik(y.ref, deger));
    else if (y.tur === 'child_added') {
      let onceki: string | null = null;
      for (const k of siraliAnahtarlar(deger)) {
        y.geri(new Anlik(ref.child(k), agacAl(deger, [k])), onceki);
        onceki = k;
      }
    }
  }

  private olay(sd: SunucuDinlemesi, yeni: Deger): void {
    const eski = sd.deger;
    sd.deger = yeni;
    const yereller = [...sd.yereller];
    if (eski === undefined) {
      for (const y of yereller) if (sd.yereller.has(y)) this.ilkOlaylar(y, yeni);
      return;
    }
    const ref = new Ref(this, sd.ref.parcalar);
    const ea = siraliAnahtarlar(eski);
    const ya = siraliAnahtarlar(yeni);
    const eSet = new Set(ea);
    const ySet = new Set(ya);
    const cocuk = (d: Deger, k: string) => agacAl(d, [k]);
    const onceki = (k: string) => {
      const i = ya.indexOf(k);
      return i > 0 ? ya[i - 1] : null;
    };
    const cagir = (tur: OlayTuru, f: (y: YerelDinleyici) => void) => {
      for (const y of yereller) if (y.tur === tur && sd.yereller.has(y)) f(y);
    };
    for (const k of ea) if (!ySet.has(k)) cagir('child_removed', (y) => y.geri(new Anlik(ref.child(k), cocuk(eski, k))));
    for (const k of ya) if (!eSet.has(k)) cagir('child_added', (y) => y.geri(new Anlik(ref.child(k), cocuk(yeni, k)), onceki(k)));
    for (const k of ya)
      if (eSet.has(k) && !esit(cocuk(eski, k), cocuk(yeni, k)))
        cagir('child_changed', (y) => y.geri(new Anlik(ref.child(k), cocuk(yeni, k)), onceki(k)));
    cagir('value', (y) => y.geri(new Anlik(y.ref, yeni)));
  }

  kapat(): void {
    this.goOffline();
  }
}
