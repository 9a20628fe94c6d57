// A community's shared DAW project on the tree database: watching the node, publishing local
// changes as the difference from the last published state, recording presence and the cursors.
import type { Agac, Anlik } from '../arka/agac';
import { SUNUCU_ZAMANI } from '../arka/ortak';
import { agacFarki, agactanProjeye, derinEsit, ORTAK_DUGUM, projedenAgaca, type ProjeAgaci } from './ortakAgac';
import { digerImlecler, ImlecKisici, kayitDurumu, sesBoyutuDenetimi, uzakKayitlar, type DigerImlec, type OrtakImlec, type SesYayinSonucu, type UzakKayit } from './ortakKurallar';
import type { Proje } from './model';

export interface OrtakSes {
  url: string;
  sure: number;
  ad: string;
  yukleyen: string;
}

export type ImlecModu = 'tek' | 'ayri';

export interface OrtakProjeSecenekleri {
  db: Agac;
  toplulukId: string;
  uid: string;
  ad: string;
  yazabilir: boolean;
  // Called after the watched node changed something the editor shows.
  degisti?: () => void;
  gunluk?: (...x: unknown[]) => void;
  // The page's file upload; answers the stored file's address.
  yukle?: (dosya: Blob) => Promise<{ url: string }>;
}

const varsayilanYukle = async (dosya: Blob) => (await import('../ortak/uzak/dosya')).uploadFile(dosya);
function hataMetni(e: unknown): string {
  const kod = e && typeof e === 'object' && 'code' in e ? (e as { code: unknown }).code : null;
  if (typeof kod === 'string' && kod) return kod;
  return e instanceof Error ? e.message : String(e);
}

export const YAYIN_GECIKMESI = 150;

const sesleriOku = (x: unknown): Record<string, OrtakSes> => {
  const s: Record<string, OrtakSes> = {};
  if (!x || typeof x !== 'object') return s;
  for (const [id, v] of Object.entries(x as Record<string, Record<string, unknown>>)) {
    if (!v || typeof v !== 'object') continue;
    s[id] = {
      url: typeof v.url === 'string' ? v.url : '',
      sure: typeof v.sure === 'number' ? v.sure : 0,
      ad: typeof v.ad === 'string' ? v.ad : '',
      yukleyen: typeof v.yukleyen === 'string' ? v.yukleyen : '',
    };
  }
  return s;
};

function ortakImlecOku(x: unknown): OrtakImlec | null {
  if (!x || typeof x !== 'object') return null;
  const v = x as Record<string, unknown>;
  if (typeof v.konum !== 'number' || !Number.isFinite(v.konum)) return null;
  return {
    konum: v.konum,
    calisiyor: v.calisiyor === true,
    kim: typeof v.kim === 'string' ? v.kim : '',
    baslangic: typeof v.baslangic === 'number' ? v.baslangic : 0,
  };
}

export class OrtakProje {
  uzakProje: Proje | null = null;
  sesler: Record<string, OrtakSes> = {};
  hazir = false;
  imlecModu: ImlecModu = 'ayri';
  ortakImlec: OrtakImlec | null = null;
  kayitlar: UzakKayit[] = [];
  private hamImlecler: unknown = null;
  private readonly imlecKisici = new ImlecKisici();
  private imlecYazildi = false;
  private imlecZamanlayici: ReturnType<typeof setTimeout> | null = null;
  private sonImlec: { konum: number; calisiyor: boolean } | null = null;
  private kapandi = false;
  private sonYayin: ProjeAgaci | null = null;
  private sonAlinan: unknown = undefined;
  private sunucuFarki = 0;
  private kayitta = false;
  private zamanlayici: ReturnType<typeof setTimeout> | null = null;
  private bekleyen: Proje | null = null;
  private bakilan: Proje | null = null;
  private yayinSuruyor: Promise<void> = Promise.resolve();
  private ucusta = 0;
  private readonly loglanan = new Set<string>();
  private readonly birak: (() => void)[] = [];

  constructor(private readonly s: OrtakProjeSecenekleri) {
    const d = this.dugum();
    this.birak.push(
      d.on('value', (a) => this.oku(a), (e) => {
        this.hazir = false;
        this.hata('okunamadi', e);
        s.degisti?.();
      }),
      s.db.ref('.info/serverTimeOffset').on('value', (a) => {
        const v = a.val();
        if (typeof v === 'number') this.sunucuFarki = v;
      }),
    );
  }

  private dugum(alt = '') {
    return this.s.db.ref(alt ? `${ORTAK_DUGUM(this.s.toplulukId)}/${alt}` : ORTAK_DUGUM(this.s.toplulukId));
  }

  private hata(ne: string, e: unknown) {
    if (this.loglanan.has(ne)) return;
    this.loglanan.add(ne);
    (this.s.gunluk ?? console.warn)(`>>> [daw ortak] ${ne} (RTDB kurali?):`, e);
  }

  sunucuAni(): number {
    return Date.now() + this.sunucuFarki;
  }

  private oku(a: Anlik) {
    const v = (a.val() ?? {}) as Record<string, unknown>;
    const kayitlar = uzakKayitlar(v.kayitlar, this.s.uid, this.sunucuAni());
    if (!derinEsit(kayitlar, this.kayitlar)) this.kayitlar = kayitlar;
    const projeKismi = { meta: v.meta ?? null, izler: v.izler ?? null, klipler: v.klipler ?? null, eklentiler: v.eklentiler ?? null };
    if (!derinEsit(projeKismi, this.sonAlinan)) {
      this.sonAlinan = projeKismi;
      this.uzakProje = agactanProjeye(projeKismi);
    }
    const sesler = sesleriOku(v.sesler);
    if (!derinEsit(sesler, this.sesler)) this.sesler = sesler;
    this.imlecModu = v.imlecModu === 'tek' ? 'tek' : 'ayri';
    const imlec = ortakImlecOku(v.ortakImlec);
    if (!derinEsit(imlec, this.ortakImlec)) this.ortakImlec = imlec;
    this.hamImlecler = v.imlecler ?? null;
    this.hazir = true;
    this.s.degisti?.();
  }

  // Publishes 150 ms after the last change; until then a remote project is not adopted.
  degisti(p: Proje) {
    if (!this.s.yazabilir) return;
    this.bekleyen = p;
    if (this.zamanlayici) clearTimeout(this.zamanlayici);
    this.zamanlayici = setTimeout(() => {
      this.zamanlayici = null;
      const q = this.bekleyen;
      this.bekleyen = null;
      if (q) this.yayinSuruyor = this.yayinSuruyor.then(() => this.yayinla(q));
    }, YAYIN_GECIKMESI);
  }

  // Pending until the write has landed: an echo of the node from before it would undo the own edit.
  get yayinBekliyor(): boolean {
    return this.bekleyen !== null || this.ucusta > 0;
  }

  // Whether the editor takes the remote project over its own now. Each remote value is weighed
  // once, and only with no own edit under way: one that came during the own write is weighed when
  // that lands (the server sends a write's echo before its answer, so it then holds the own edit);
  // weighing it early would drop the other side's edit for good.
  benimsenecek(yerel: Proje, surukleniyor: boolean): Proje | null {
    const u = this.uzakProje;
    if (!u || u === this.bakilan || surukleniyor || this.yayinBekliyor) return null;
    this.bakilan = u;
    return derinEsit(projedenAgaca(u), projedenAgaca(yerel)) ? null : u;
  }

  // An adopted project is what the node holds, so the next publish sends only the own edits
  // from there and cannot write back others' older values.
  benimsendi(p: Proje) {
    this.sonYayin = projedenAgaca(p);
  }

  async yayinla(p: Proje): Promise<void> {
    if (!this.s.yazabilir) return;
    const yeni = projedenAgaca(p);
    const fark = this.sonYayin && derinEsit(this.sonYayin, yeni) ? {} : agacFarki(this.sonYayin, yeni);
    if (!Object.keys(fark).length) {
      this.sonYayin = yeni;
      // a remote value held back while this publish was pending is weighed now
      if (!this.yayinBekliyor && this.uzakProje !== this.bakilan) this.s.degisti?.();
      return;
    }
    this.ucusta += 1;
    try {
      await this.dugum().update(fark);
      this.sonYayin = yeni;
    } catch (e) {
      this.hata('proje yazilamadi', e);
    } finally {
      this.ucusta -= 1;
      // a remote value that came while the write was under way is adopted only now
      if (!this.yayinBekliyor) this.s.degisti?.();
    }
  }

  async sesYayinla(kaynakId: string, veri: Blob | Uint8Array, ad: string, sure: number): Promise<SesYayinSonucu> {
    if (!this.s.toplulukId) return { ok: false, asama: 'kayit', mesaj: 'Ortak oturum yok' };
    if (!this.s.yazabilir) return { ok: false, asama: 'kayit', mesaj: 'Bu oturumda yazma iznin yok' };
    const dosya = veri instanceof Blob ? veri : new Blob([veri as Uint8Array<ArrayBuffer>], { type: 'audio/wav' });
    const buyuk = sesBoyutuDenetimi(dosya.size);
    if (buyuk) return buyuk;
    const gunluk = this.s.gunluk ?? console.warn;
    let url: string;
    try {
      ({ url } = await (this.s.yukle ?? varsayilanYukle)(new File([dosya], `${kaynakId}.wav`, { type: 'audio/wav' })));
    } catch (e) {
      gunluk('>>> [daw ortak] ses R2\'ye yuklenemedi:', e);
      return { ok: false, asama: 'yukleme', mesaj: hataMetni(e) };
    }
    const yol = `sesler/${kaynakId}`;
    try {
      await this.dugum(yol).set({ url, sure, ad, yukleyen: this.s.uid || '' });
    } catch (e) {
      gunluk(`>>> [daw ortak] ses kaydi yazilamadi (RTDB kurali?): ${ORTAK_DUGUM(this.s.toplulukId)}/${yol}`, e);
      return { ok: false, asama: 'kayit', mesaj: hataMetni(e) };
    }
    return { ok: true };
  }

  async kayitBaslat(izIdleri: readonly string[], konum: number): Promise<void> {
    if (!this.s.yazabilir) return;
    const d = kayitDurumu(this.s.ad, izIdleri, konum);
    if (!d) return;
    const ref = this.dugum(`kayitlar/${this.s.uid}`);
    try {
      await ref.onDisconnect().remove();
    } catch (e) {
      this.hata('kayit icin baglanti kopma temizligi kurulamadi', e);
      return;
    }
    try {
      await ref.set({ ...d, basladi: SUNUCU_ZAMANI });
      this.kayitta = true;
    } catch (e) {
      this.hata('kayit durumu yazilamadi', e);
    }
  }

  async kayitBitir(): Promise<void> {
    if (!this.kayitta) return;
    this.kayitta = false;
    const ref = this.dugum(`kayitlar/${this.s.uid}`);
    try {
      await ref.remove();
      await ref.onDisconnect().cancel();
    } catch (e) {
      this.hata('kayit durumu silinemedi', e);
    }
  }

  // Others' cursors fresh at the local clock's `simdi`.
  digerImlecler(simdi = Date.now()): DigerImlec[] {
    return digerImlecler(this.hamImlecler, this.s.uid, simdi);
  }

  async imlecYayinla(konum: number, calisiyor: boolean, simdi = Date.now()): Promise<void> {
    if (!this.s.yazabilir || this.kapandi) return;
    this.sonImlec = { konum, calisiyor };
    const r = this.imlecKisici.sira(konum, calisiyor, simdi);
    if (r === null) return;
    if (r !== true) {
      this.imlecZamanlayici ??= setTimeout(() => {
        this.imlecZamanlayici = null;
        if (this.sonImlec) void this.imlecYayinla(this.sonImlec.konum, this.sonImlec.calisiyor);
      }, r);
      return;
    }
    this.imlecYazildi = true;
    const imlec = { konum: Number.isFinite(konum) ? Math.max(0, konum) : 0, calisiyor, ad: this.s.ad || 'Müzisyen', guncel: SUNUCU_ZAMANI };
    await this.dugum(`imlecler/${this.s.uid}`).set(imlec).catch((e) => this.hata('imlec yazilamadi', e));
  }

  async imlecModuYaz(mod: ImlecModu): Promise<void> {
    await this.dugum('imlecModu').set(mod).catch((e) => this.hata('imlec modu yazilamadi', e));
  }

  async ortakImlecYaz(konum: number, calisiyor: boolean): Promise<void> {
    if (!this.s.yazabilir) return;
    const imlec = { konum: Math.max(0, konum), calisiyor, kim: this.s.uid, baslangic: this.sunucuAni(), guncel: SUNUCU_ZAMANI };
    await this.dugum('ortakImlec').set(imlec).catch((e) => this.hata('ortak imlec yazilamadi', e));
  }

  async aynayiYaz(katilimcilar: readonly string[]): Promise<void> {
    const ayna = Object.fromEntries(katilimcilar.map((k) => [k, true]));
    await this.dugum('katilimcilar').set(ayna).catch((e) => this.hata('katilimci aynasi yazilamadi', e));
  }

  async kapat(): Promise<void> {
    this.kapandi = true;
    if (this.zamanlayici) clearTimeout(this.zamanlayici);
    if (this.imlecZamanlayici) clearTimeout(this.imlecZamanlayici);
    this.birak.forEach((f) => f());
    if (this.imlecYazildi) await this.dugum(`imlecler/${this.s.uid}`).remove().catch((e) => this.hata('imlec yazilamadi', e));
    await this.kayitBitir();
  }
}
