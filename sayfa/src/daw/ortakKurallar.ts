// Small rules of the shared session: the sound size limit, recording presence and following the shared cursor.

export const EN_BUYUK_ORTAK_SES = 25 * 1024 * 1024;

export interface SesYayinSonucu {
  ok: boolean;
  asama?: 'kayit' | 'yukleme';
  mesaj?: string;
}

const mb = (bayt: number) => `${(bayt / (1024 * 1024)).toFixed(1)} MB`;

// Checked before anything is uploaded.
export function sesBoyutuDenetimi(bayt: number): SesYayinSonucu | null {
  if (bayt <= EN_BUYUK_ORTAK_SES) return null;
  return { ok: false, asama: 'yukleme', mesaj: `dosya çok büyük: ${mb(bayt)}, sınır ${mb(EN_BUYUK_ORTAK_SES)}` };
}

// What the editor does with the first reading of the shared node. A starter's project over an
// empty node is published whole; edits made while the reading was on its way (a watcher who
// just became a participant, say) are published as changes from the project held when the
// reading was asked for, rather than lost to the remote project; otherwise the remote is adopted.
export type IlkOkuma = 'hepsini-yayinla' | 'degisiklikleri-yayinla' | 'benimse';
export function ilkOkumaKarari(o: { yazar: boolean; uzakBos: boolean; yerelIzVar: boolean; yerelDegisti: boolean }): IlkOkuma {
  if (!o.yazar) return 'benimse';
  if (o.uzakBos && o.yerelIzVar) return 'hepsini-yayinla';
  return o.yerelDegisti ? 'degisiklikleri-yayinla' : 'benimse';
}

export interface KayitDurumu {
  ad: string;
  izler: Record<string, true>;
  konum: number;
}

const IZ_ID = /^[A-Za-z0-9_-]{1,64}$/;
const EN_COK_KAYIT_IZI = 32;
const kisiAdi = (ad: unknown) => (typeof ad === 'string' ? ad.trim().slice(0, 40) : '') || 'Biri';

// The presence record of a recording under way; none when no armed track id is usable.
export function kayitDurumu(ad: string, izIdleri: readonly string[], konum: number): KayitDurumu | null {
  const izler: Record<string, true> = {};
  let sayi = 0;
  for (const id of izIdleri) {
    if (sayi >= EN_COK_KAYIT_IZI) break;
    if (typeof id !== 'string' || !IZ_ID.test(id) || izler[id]) continue;
    izler[id] = true;
    sayi += 1;
  }
  if (!sayi) return null;
  return { ad: kisiAdi(ad), izler, konum: Number.isFinite(konum) ? Math.max(0, konum) : 0 };
}

export interface UzakKayit {
  uid: string;
  ad: string;
  izler: string[];
  konum: number;
  basladi: number;
}

const KAYIT_OMRU = 7_200_000;

// Others' recordings under `kayitlar`, newest state of the node, sorted by user id.
export function uzakKayitlar(dugum: unknown, kendiUid: string, sunucuSimdi: number): UzakKayit[] {
  if (!dugum || typeof dugum !== 'object') return [];
  const liste: UzakKayit[] = [];
  for (const [uid, v] of Object.entries(dugum as Record<string, unknown>)) {
    if (uid === kendiUid || !v || typeof v !== 'object') continue;
    const k = v as Record<string, unknown>;
    if (!Number.isFinite(k.konum) || !Number.isFinite(k.basladi)) continue;
    if ((k.basladi as number) < sunucuSimdi - KAYIT_OMRU) continue;
    const izler =
      k.izler && typeof k.izler === 'object'
        ? Object.entries(k.izler as Record<string, unknown>)
            .filter(([, acik]) => acik === true)
            .map(([id]) => id)
            .slice(0, EN_COK_KAYIT_IZI)
        : [];
    if (!izler.length) continue;
    liste.push({ uid, ad: kisiAdi(k.ad), izler, konum: k.konum as number, basladi: k.basladi as number });
  }
  return liste.sort((a, b) => (a.uid < b.uid ? -1 : a.uid > b.uid ? 1 : 0));
}

export interface OrtakImlec {
  konum: number;
  calisiyor: boolean;
  kim: string;
  baslangic: number;
}

const TAKIP_PAYI = 0.05;
const EN_UZUN_ILERI = 3600;

// What a follower does when the shared cursor changes: seek, start or stop, or nothing.
export function ortakImleciIzle(
  imlec: OrtakImlec,
  kendiUid: string,
  sunucuSimdi: number,
  kendiKonum: number,
  caliyor: boolean,
): { konum: number | null; calma: 'baslat' | 'durdur' | null } {
  if (imlec.kim === kendiUid) return { konum: null, calma: null };
  const gecen = (sunucuSimdi - imlec.baslangic) / 1000;
  const beklenen = imlec.konum + (imlec.calisiyor && gecen > 0 ? Math.min(gecen, EN_UZUN_ILERI) : 0);
  return {
    konum: Math.abs(beklenen - kendiKonum) > TAKIP_PAYI ? beklenen : null,
    calma: imlec.calisiyor === caliyor ? null : imlec.calisiyor ? 'baslat' : 'durdur',
  };
}

export interface SesGetirmeHatasi {
  kaynakId: string;
  ad: string;
  mesaj: string;
}

// The editor's notice row while a session is shared: sounds not sent yet and failed fetches.
export function ortakSesNotu(gonderilmemis: number, hatalar: readonly SesGetirmeHatasi[]): string[] {
  const satirlar: string[] = [];
  if (gonderilmemis > 0) satirlar.push(`${gonderilmemis} sesin dosyası henüz gönderilmedi; o klipler sessiz çalıyor.`);
  if (hatalar.length) {
    satirlar.push(`${hatalar.length} ses indirilemedi (${hatalar[0].mesaj})${hatalar.length > 1 ? ' ve diğerleri' : ''}.`);
  }
  return satirlar;
}

export interface DigerImlec {
  uid: string;
  ad: string;
  konum: number;
  calisiyor: boolean;
}

// A cursor not refreshed for this long belongs to an editor that went away without removing it.
export const IMLEC_TAZELIGI = 6000;

// Others' cursors from `imlecler`: numeric positions written less than 6 s before `simdi`.
export function digerImlecler(x: unknown, kendiUid: string, simdi: number): DigerImlec[] {
  if (!x || typeof x !== 'object') return [];
  const r: DigerImlec[] = [];
  for (const [uid, v] of Object.entries(x as Record<string, Record<string, unknown>>)) {
    if (uid === kendiUid || !v || typeof v !== 'object') continue;
    if (typeof v.konum !== 'number' || !Number.isFinite(v.konum)) continue;
    if (typeof v.guncel !== 'number' || !(simdi - v.guncel < IMLEC_TAZELIGI)) continue;
    r.push({ uid, ad: typeof v.ad === 'string' && v.ad ? v.ad : 'Müzisyen', konum: v.konum, calisiyor: v.calisiyor === true });
  }
  return r.sort((a, b) => (a.uid < b.uid ? -1 : a.uid > b.uid ? 1 : 0));
}

// The own cursor goes out at most once per 200 ms. A change inside that time waits for its end
// (only the latest one is sent): dropping it would leave others a stale position or a cursor
// that still plays after a stop.
export const IMLEC_ARALIGI = 200;
export class ImlecKisici {
  private son = -Infinity;
  private anahtar = '';
  // true: write now; a number: milliseconds until the change may go; null: nothing new.
  sira(konum: number, calisiyor: boolean, simdi: number): true | number | null {
    const a = `${konum}|${calisiyor}`;
    if (a === this.anahtar) return null;
    const kalan = this.son + IMLEC_ARALIGI - simdi;
    if (kalan > 0) return kalan;
    this.anahtar = a;
    this.son = simdi;
    return true;
  }
}
