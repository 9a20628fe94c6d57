// In-memory backend for page unit tests: accounts and the tree database with the
// same protocol and rules as quvana-sunucu, in the same process.
import { belgeSorgula, belgeYazisiUygula, type Alanlar, type BelgeSorgusu, type BelgeYazisi } from './belge-ortak';
import {
  HERKESE_ACIK,
  belgeOkuyabilir,
  belgeYazabilir,
  koleksiyonBelgeleri,
  type BelgeBaglami,
  okuyabilir,
  sorgulayabilir,
  sorguOrnegi,
  yazabilir,
  type KuralDosyasi,
  type KuralKimligi,
} from './kurallar';
import {
  agacAl,
  agacKoy,
  degerHazirla,
  esit,
  onEki,
  sorguUygula,
  yolParcala,
  type Deger,
  type SorguTanimi,
} from './ortak';
import type { HesapCevabi, Soket, Tasima } from './tasima';
import { izleyenler } from './toplulukOzeti';

interface BellekHesabi {
  uid: string;
  email: string;
  sifre: string;
  emailVerified: boolean;
  displayName: string | null;
  photoURL: string | null;
  jetonTabani: number;
}

interface Dinleme {
  yol: string[];
  sorgu?: SorguTanimi;
  son: string;
}

interface Baglanti {
  no: number;
  kimlik: KuralKimligi | null;
  dinlemeler: Map<number, Dinleme>;
  belgeDinlemeleri: Map<number, { yol?: string[]; sorgu?: BelgeSorgusu; son: string }>;
  kopunca: { yol: string[]; yazilar: [string[], unknown][] }[];
  soket: BellekSoketi;
}

class BellekSoketi implements Soket {
  acilinca = () => {};
  iletide = (_m: string) => {};
  kapaninca = () => {};
  acik = true;
  constructor(
    private readonly sunucu: BellekArka,
    public no = 0,
  ) {}
  gonder(metin: string): void {
    if (!this.acik) return;
    setTimeout(() => this.acik && this.sunucu.ileti(this.no, metin), 0);
  }
  kapat(): void {
    if (!this.acik) return;
    this.acik = false;
    setTimeout(() => {
      this.sunucu.koptu(this.no);
      this.kapaninca();
    }, 0);
  }
  // Server → client, asynchronously and in order.
  ilet(metin: string): void {
    if (this.acik) setTimeout(() => this.acik && this.iletide(metin), 0);
  }
}

const b64 = (s: string) => btoa(unescape(encodeURIComponent(s))).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
const b64Coz = (s: string) => decodeURIComponent(escape(atob(s.replace(/-/g, '+').replace(/_/g, '/'))));

export class BellekArka implements Tasima {
  private kok: Deger = null;
  private belgeler = new Map<string, Alanlar>(); // document path -> fields
  private readonly belgeOku = (y: string[]) => this.belgeler.get(y.join('/')) ?? null;
  private hesaplar = new Map<string, BellekHesabi>();
  private yenilemeler = new Map<string, { uid: string; giris: number }>();
  private eslestirmeler = new Map<string, string>();
  private baglantilar = new Map<number, Baglanti>();
  private sonraki = 1;
  private saniye: () => number;

  constructor(
    private readonly kurallar: KuralDosyasi = HERKESE_ACIK,
    private readonly saat: () => number = Date.now,
  ) {
    this.saniye = () => Math.floor(this.saat() / 1000);
  }

  // --- test control -----------------------------------------------------------
  dogrula(email: string): boolean {
    const h = [...this.hesaplar.values()].find((x) => x.email === email.toLowerCase());
    if (h) h.emailVerified = true;
    return !!h;
  }
  dusur(hedef: { uid?: string; baglanti?: number }): number {
    const d = [...this.baglantilar.values()].filter(
      (b) => b.no === hedef.baglanti || (hedef.uid !== undefined && b.kimlik?.uid === hedef.uid),
    );
    for (const b of d) b.soket.kapat();
    return d.length;
  }
  agac(): Deger {
    return this.kok;
  }

  // --- accounts ---------------------------------------------------------------
  private jeton(h: BellekHesabi, giris: number): string {
    const s = this.saniye();
    const yuk = {
      iss: 'quvana-sunucu', sub: h.uid, user_id: h.uid, email: h.email, email_verified: h.emailVerified,
      iat: s, exp: s + 3600, auth_time: giris, sign_in_provider: 'password',
    };
    return `${b64('{"alg":"none"}')}.${b64(JSON.stringify(yuk))}.bellek`;
  }
  private jetonCoz(j: string | undefined): { h: BellekHesabi; giris: number; dogrulandi: boolean } | null {
    try {
      const [, y, imza] = (j ?? '').split('.');
      if (imza !== 'bellek') return null;
      const yuk = JSON.parse(b64Coz(y));
      const h = this.hesaplar.get(yuk.sub);
      if (!h || yuk.exp <= this.saniye() || yuk.iat < h.jetonTabani) return null;
      return { h, giris: yuk.auth_time, dogrulandi: yuk.email_verified === true };
    } catch {
      return null;
    }
  }
  private kullanici(h: BellekHesabi) {
    return {
      uid: h.uid, email: h.email, emailVerified: h.emailVerified, displayName: h.displayName, photoURL: h.photoURL,
      providerData: [{ providerId: 'password', email: h.email }],
    };
  }
  private oturum(h: BellekHesabi, giris: number): HesapCevabi {
    const y = crypto.randomUUID();
    this.yenilemeler.set(y, { uid: h.uid, giris });
    return { durum: 200, govde: { idToken: this.jeton(h, giris), refreshToken: y, user: this.kullanici(h) } };
  }

  async hesap(rota: string, govde: unknown, jeton?: string): Promise<HesapCevabi> {
    await Promise.resolve();
    const g = (govde ?? {}) as Record<string, unknown>;
    const hata = (code: string, durum = 400): HesapCevabi => ({ durum, govde: { error: { code } } });
    const email = typeof g.email === 'string' ? g.email.toLowerCase() : '';
    const sifre = typeof g.password === 'string' ? g.password : '';
    const epostaGecerli = /^[^@\s]+@[^@\s.][^@\s]*\.[^@\s]*[^@\s.]$/.test(email);
    const bul = () => [...this.hesaplar.values()].find((h) => h.email === email);
    switch (rota) {
      case 'kayit': {
        if (!epostaGecerli) return hata('auth/invalid-email');
        if (sifre.length < 8) return hata('auth/weak-password');
        if (bul()) return hata('auth/email-already-in-use');
        const h: BellekHesabi = {
          uid: crypto.randomUUID().replace(/-/g, '').slice(0, 28), email, sifre, emailVerified: false,
          displayName: null, photoURL: null, jetonTabani: 0,
        };
        this.hesaplar.set(h.uid, h);
        return this.oturum(h, this.saniye());
      }
      case 'giris': {
        if (!epostaGecerli) return hata('auth/invalid-email');
        const h = bul();
        if (!h || h.sifre !== sifre) return hata('auth/invalid-credential');
        return this.oturum(h, this.saniye());
      }
      case 'yenile': {
        const y = this.yenilemeler.get(String(g.refreshToken));
        const h = y && this.hesaplar.get(y.uid);
        if (!y || !h) return hata('auth/user-token-expired', 401);
        return { durum: 200, govde: { idToken: this.jeton(h, y.giris), user: this.kullanici(h) } };
      }
      case 'cikis':
        this.yenilemeler.delete(String(g.refreshToken));
        return { durum: 200, govde: {} };
      case 'sifirlama-gonder':
        if (!epostaGecerli) return hata('auth/invalid-email');
        return { durum: 200, govde: {} };
      case 'kimlik-giris': {
        const b = this.jetonCoz(typeof g.idToken === 'string' ? g.idToken : '');
        const kod = String(g.accessToken ?? '');
        if (!b || this.eslestirmeler.get(kod) !== b.h.uid) return hata('auth/invalid-credential');
        this.eslestirmeler.delete(kod);
        return this.oturum(b.h, this.saniye());
      }
    }
    const b = this.jetonCoz(jeton);
    if (!b) return hata('auth/invalid-user-token', 401);
    const h = b.h;
    switch (rota) {
      case 'bilgi':
        return { durum: 200, govde: { user: this.kullanici(h) } };
      case 'profil':
        if ('displayName' in g) h.displayName = typeof g.displayName === 'string' && g.displayName ? g.displayName : null;
        if ('photoURL' in g) h.photoURL = typeof g.photoURL === 'string' && g.photoURL ? g.photoURL : null;
        return { durum: 200, govde: { user: this.kullanici(h) } };
      case 'dogrulama-gonder':
        return { durum: 200, govde: {} };
      case 'eslestirme': {
        const kod = crypto.randomUUID();
        this.eslestirmeler.set(kod, h.uid);
        return { durum: 200, govde: { accessToken: kod } };
      }
      case 'sil':
        if (this.saniye() - b.giris > 300) return hata('auth/requires-recent-login');
        this.hesaplar.delete(h.uid);
        for (const [k, v] of this.yenilemeler) if (v.uid === h.uid) this.yenilemeler.delete(k);
        return { durum: 200, govde: {} };
    }
    return hata('auth/operation-not-allowed', 404);
  }

  // --- documents ------------------------------------------------------------------
  private koleksiyon(yol: string[]): [string, Alanlar][] {
    const on = yol.join('/') + '/';
    const c: [string, Alanlar][] = [];
    for (const [y, v] of this.belgeler) {
      if (y.startsWith(on) && !y.slice(on.length).includes('/')) c.push([y.slice(on.length), v]);
    }
    return c;
  }
  private sorguYolu(q: BelgeSorgusu): string[] {
    const p = yolParcala(String(q?.koleksiyon ?? ''));
    if (p.length % 2 !== 1) throw new Error('gecersiz');
    return p;
  }
  private belgeYolu(y: unknown): string[] {
    const p = yolParcala(String(y ?? ''));
    if (!p.length || p.length % 2) throw new Error('gecersiz');
    return p;
  }
  // A document listener reads the stored document; a query listener what its filters hold.
  private belgeDinleyebilir(k: KuralKimligi | null, dn: { yol?: string[]; sorgu?: BelgeSorgusu }): boolean {
    if (dn.sorgu) return sorgulayabilir(this.kurallar, k, this.sorguYolu(dn.sorgu), sorguOrnegi(dn.sorgu.kosullar), this.belgeOku);
    return belgeOkuyabilir(this.kurallar, k, dn.yol!, this.belgeler.get(dn.yol!.join('/')) ?? null, this.belgeOku);
  }
  private belgeDegeri(dn: { yol?: string[]; sorgu?: BelgeSorgusu }): Record<string, unknown> {
    if (dn.sorgu) return { belgeler: belgeSorgula(dn.sorgu, this.koleksiyon(this.sorguYolu(dn.sorgu))) };
    return { deger: this.belgeler.get(dn.yol!.join('/')) ?? null };
  }
  private belgeIstegi(b: Baglanti, m: Record<string, unknown>, n: number): string | Record<string, unknown> {
    switch (m.t) {
      case 'belge_oku': {
        const y = this.belgeYolu(m.yol);
        const kayit = this.belgeler.get(y.join('/')) ?? null;
        if (!belgeOkuyabilir(this.kurallar, b.kimlik, y, kayit, this.belgeOku)) return 'permission_denied';
        return { deger: kayit };
      }
      case 'belge_sorgu': {
        const q = m.sorgu as BelgeSorgusu;
        const k = this.sorguYolu(q);
        if (!sorgulayabilir(this.kurallar, b.kimlik, k, sorguOrnegi(q.kosullar), this.belgeOku)) return 'permission_denied';
        const c = belgeSorgula(q, this.koleksiyon(k));
        return m.say === true ? { sayi: c.length } : { belgeler: c };
      }
      case 'belge_dinle': {
        const dn = m.sorgu ? { sorgu: m.sorgu as BelgeSorgusu, son: '' } : { yol: this.belgeYolu(m.yol), son: '' };
        if (!this.belgeDinleyebilir(b.kimlik, dn)) return 'permission_denied';
        const olay = this.belgeDegeri(dn);
        dn.son = JSON.stringify(olay);
        b.belgeDinlemeleri.set(Number(m.d), dn);
        b.soket.ilet(JSON.stringify({ t: 'cevap', n, tamam: true }));
        b.soket.ilet(JSON.stringify({ t: 'belge_olay', d: m.d, ...olay }));
        return { __gonderildi: true };
      }
      case 'belge_yaz': {
        const yazilar = m.yazilar as BelgeYazisi[];
        if (!Array.isArray(yazilar) || !yazilar.length) throw new Error('gecersiz');
        // The rules judge every write once the whole batch is known (a join writes the
        // community and its join record together).
        const calisma = new Map<string, Alanlar | null>();
        const yapilan: [string[], Alanlar | null, Alanlar | null][] = [];
        const simdi = this.saat();
        for (const y of yazilar) {
          const yol = this.belgeYolu(y.yol);
          const anahtar = yol.join('/');
          const eski = calisma.has(anahtar) ? calisma.get(anahtar)! : (this.belgeler.get(anahtar) ?? null);
          if (y.onceki !== undefined) {
            if (!belgeOkuyabilir(this.kurallar, b.kimlik, yol, eski, this.belgeOku)) return 'permission_denied';
            if (!esit(y.onceki as Deger, eski as Deger)) return 'degisti';
          }
          let yeni: Alanlar | null;
          try {
            yeni = belgeYazisiUygula(eski, y, simdi);
          } catch (e) {
            return (e as { code?: string }).code === 'not-found' ? 'not-found' : 'gecersiz';
          }
          calisma.set(anahtar, yeni);
          yapilan.push([yol, eski, yeni]);
        }
        const baglam: BelgeBaglami = {
          once: (y) => this.belgeler.get(y.join('/')) ?? null,
          toplu: (y) => calisma.get(y.join('/')),
          simdi,
          koleksiyon: (k) => koleksiyonBelgeleri(this.belgeler, k),
        };
        for (const [yol, eski, yeni] of yapilan) {
          if (!belgeYazabilir(this.kurallar, b.kimlik, yol, eski, yeni, baglam)) return 'permission_denied';
        }
        // community records take their summaries and ban lists along
        const degisimler = [...calisma].map(([y, yeni]) => ({ yol: y.split('/'), eski: this.belgeler.get(y) ?? null, yeni }));
        for (const [y, v] of izleyenler(degisimler, this.belgeOku)) calisma.set(y.join('/'), v as Alanlar | null);
        for (const [y, v] of calisma) {
          if (v === null) this.belgeler.delete(y);
          else this.belgeler.set(y, v);
        }
        const yollar = [...calisma.keys()];
        for (const c of this.baglantilar.values()) {
          for (const [d, dn] of c.belgeDinlemeleri) {
            const ilgili = dn.sorgu
              ? yollar.some((y) => y.slice(0, y.lastIndexOf('/')) === this.sorguYolu(dn.sorgu!).join('/'))
              : yollar.includes(dn.yol!.join('/'));
            if (!ilgili) continue;
            // a document whose reading depends on its content may have shut its reader out
            if (!dn.sorgu && !this.belgeDinleyebilir(c.kimlik, dn)) {
              c.belgeDinlemeleri.delete(d);
              c.soket.ilet(JSON.stringify({ t: 'iptal', d, hata: 'permission_denied' }));
              continue;
            }
            const olay = this.belgeDegeri(dn);
            const metin = JSON.stringify(olay);
            if (metin === dn.son) continue;
            dn.son = metin;
            c.soket.ilet(JSON.stringify({ t: 'belge_olay', d, ...olay }));
          }
        }
        return {};
      }
    }
    return 'gecersiz';
  }

  // --- tree -------------------------------------------------------------------
  soket(): Soket {
    const s = new BellekSoketi(this);
    const no = this.sonraki++;
    s.no = no;
    this.baglantilar.set(no, { no, kimlik: null, dinlemeler: new Map(), belgeDinlemeleri: new Map(), kopunca: [], soket: s });
    setTimeout(() => {
      if (!s.acik) return;
      s.acilinca();
      s.ilet(JSON.stringify({ t: 'merhaba', zaman: this.saat(), baglanti: no }));
    }, 0);
    return s;
  }

  private hazirla(yazilar: [string[], unknown][]): [string[], Deger][] {
    const simdi = this.saat();
    return yazilar.map(([y, d]) => [y, degerHazirla(d, simdi, y.length)]);
  }

  private izinli(k: KuralKimligi | null, yazilar: [string[], Deger][]): boolean {
    return yazilar.every(([y, d]) => yazabilir(this.kurallar, k, y, this.kok, d, this.belgeOku));
  }

  private uygula(yazilar: [string[], Deger][]): void {
    for (const [y, d] of yazilar) this.kok = agacKoy(this.kok, y, d);
    for (const b of this.baglantilar.values()) {
      for (const [d, dn] of b.dinlemeler) {
        if (!yazilar.some(([y]) => onEki(dn.yol, y) || onEki(y, dn.yol))) continue;
        const yeni = JSON.stringify(sorguUygula(agacAl(this.kok, dn.yol), dn.sorgu));
        if (yeni === dn.son) continue;
        dn.son = yeni;
        b.soket.ilet(`{"t":"olay","d":${d},"deger":${yeni}}`);
      }
    }
  }

  private degerler(g: unknown, taban: string[]): [string[], unknown][] {
    if (!g || typeof g !== 'object' || Array.isArray(g) || !Object.keys(g).length) throw new Error('gecersiz');
    const c = Object.entries(g as Record<string, unknown>).map(
      ([k, v]) => [[...taban, ...yolParcala(k)], v] as [string[], unknown],
    );
    for (const [a] of c) for (const [b] of c) if (a !== b && onEki(a, b)) throw new Error('gecersiz');
    return c;
  }

  ileti(no: number, metin: string): void {
    const b = this.baglantilar.get(no);
    if (!b) return;
    const cevap = (n: number, ek: Record<string, unknown> = {}) =>
      b.soket.ilet(JSON.stringify({ t: 'cevap', n, tamam: true, ...ek }));
    const red = (n: number, hata: string, ek: Record<string, unknown> = {}) =>
      b.soket.ilet(JSON.stringify(n < 0 ? { t: 'hata', hata } : { t: 'cevap', n, tamam: false, hata, ...ek }));
    let m: Record<string, unknown>;
    let n = -1;
    try {
      m = JSON.parse(metin);
      if (typeof m.n !== 'number' || !Number.isInteger(m.n) || m.n < 0) throw new Error();
      n = m.n;
    } catch {
      return red(-1, 'gecersiz');
    }
    try {
      const yol = () => {
        if (typeof m.yol !== 'string') throw new Error('gecersiz');
        return yolParcala(m.yol);
      };
      switch (m.t) {
        case 'yetki': {
          let k: KuralKimligi | null = null;
          if (m.jeton !== null) {
            const c = this.jetonCoz(String(m.jeton));
            if (c) k = { uid: c.h.uid, dogrulandi: c.dogrulandi };
          }
          b.kimlik = k;
          for (const [d, dn] of [...b.dinlemeler]) {
            if (okuyabilir(this.kurallar, k, dn.yol, this.kok, this.belgeOku)) continue;
            b.dinlemeler.delete(d);
            b.soket.ilet(JSON.stringify({ t: 'iptal', d, hata: 'permission_denied' }));
          }
          for (const [d, dn] of [...b.belgeDinlemeleri]) {
            if (this.belgeDinleyebilir(k, dn)) continue;
            b.belgeDinlemeleri.delete(d);
            b.soket.ilet(JSON.stringify({ t: 'iptal', d, hata: 'permission_denied' }));
          }
          if (m.jeton !== null && !k) return red(n, 'gecersiz_jeton');
          return cevap(n);
        }
        case 'oku':
        case 'dinle': {
          const y = yol();
          const sorgu = (m.sorgu ?? undefined) as SorguTanimi | undefined;
          if (!okuyabilir(this.kurallar, b.kimlik, y, this.kok, this.belgeOku)) return red(n, 'permission_denied');
          const deger = sorguUygula(agacAl(this.kok, y), sorgu);
          if (m.t === 'oku') return cevap(n, { deger });
          if (typeof m.d !== 'number') throw new Error('gecersiz');
          const son = JSON.stringify(deger);
          b.dinlemeler.set(m.d, { yol: y, sorgu, son });
          cevap(n);
          return b.soket.ilet(`{"t":"olay","d":${m.d},"deger":${son}}`);
        }
        case 'birak':
          b.dinlemeler.delete(Number(m.d));
          b.belgeDinlemeleri.delete(Number(m.d));
          return cevap(n);
        case 'belge_oku':
        case 'belge_sorgu':
        case 'belge_dinle':
        case 'belge_yaz': {
          const c = this.belgeIstegi(b, m, n);
          if (typeof c === 'string') return red(n, c);
          if (c.__gonderildi) return;
          return cevap(n, c);
        }
        case 'yaz':
        case 'guncelle':
        case 'islem': {
          const y = yol();
          const g: [string[], unknown][] = m.t === 'guncelle' ? this.degerler(m.degerler, y) : [[y, m.deger]];
          const yazilar = this.hazirla(g);
          if (m.t === 'islem') {
            if (!okuyabilir(this.kurallar, b.kimlik, y, this.kok, this.belgeOku)) return red(n, 'permission_denied');
            const simdiki = agacAl(this.kok, y);
            if (!esit(degerHazirla(m.onceki, 0), simdiki)) return red(n, 'degisti', { guncel: simdiki });
          }
          if (!this.izinli(b.kimlik, yazilar)) return red(n, 'permission_denied');
          this.uygula(yazilar);
          return cevap(n, m.t === 'islem' ? { deger: agacAl(this.kok, y) } : {});
        }
        case 'kopunca': {
          const y = yol();
          if (m.islem === 'iptal') {
            b.kopunca = b.kopunca.filter((k) => !onEki(y, k.yol));
            return cevap(n);
          }
          let g: [string[], unknown][];
          if (m.islem === 'guncelle') g = this.degerler(m.degerler, y);
          else if (m.islem === 'sil') g = [[y, null]];
          else if (m.islem === 'yaz') g = [[y, m.deger]];
          else throw new Error('gecersiz');
          if (!this.izinli(b.kimlik, this.hazirla(g))) return red(n, 'permission_denied');
          b.kopunca.push({ yol: y, yazilar: g });
          return cevap(n);
        }
      }
      return red(n, 'gecersiz');
    } catch {
      return red(n, 'gecersiz');
    }
  }

  koptu(no: number): void {
    const b = this.baglantilar.get(no);
    if (!b) return;
    this.baglantilar.delete(no);
    for (const k of b.kopunca) {
      try {
        const yazilar = this.hazirla(k.yazilar);
        if (this.izinli(b.kimlik, yazilar)) this.uygula(yazilar);
      } catch {
        // a hook whose value no longer fits is dropped
      }
    }
  }
}
