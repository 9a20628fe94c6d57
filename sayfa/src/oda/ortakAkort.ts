// The shared tuner: each player's reading is published under the room so everybody sees who is
// in tune. Detection, smoothing and the throttles of reading, showing and writing.
import { akorttaMi } from '../ortak/model/perde';
import { NotaIzi } from './akortAleti';
import { tazelikYasi, type Gorulme } from './tazelik';

export const YAZMA_ARALIGI_MS = 330;
export const YENIDEN_YAZMA_MS = 1_000;
export const SENT_ADIMI = 2;
export const ESKIME_MS = 6_000;
export const ALGILAMA_MS = 1_000 / 60;
export { GOSTERIM_MS } from './akortAleti';
// cents beyond which the reading shows red
export const UZAK_SENT = 25;

export const akortYolu = (oda: string) => `rooms/${oda}/akort`;

export const AKORT_METINLERI = {
  baslik: 'Ortak Akort',
  notaBekle: 'Bir nota çal...',
  kapaliIpucu: 'Mikrofonu açınca hem kendi akordunu görürsün hem de odaya yayınlanır.',
  kimseYok: 'Odada akort eden başka kimse yok.',
  kapaliListe: 'Odadakilerin akordu burada listelenir.',
  altBilgi: 'Sapma ±5 sent içindeyse akortlu sayılıyor.',
  izinYok: 'Mikrofon izni verilmedi.',
  erisilemedi: 'Mikrofona erişilemedi.',
} as const;

export interface OrtakOkuma {
  nota: string;
  oktav: number;
  // smoothed, to 0.1
  sent: number;
  hz: number;
}

export interface AkortGirdisi {
  ad: string;
  enstruman?: string;
  nota: string;
  oktav: number;
  sent: number;
  hz: number;
  at: number;
}

const onda = (x: number) => Math.round(x * 10) / 10 || 0;

/** The own entry as written under the room. */
export function akortGirdisi(o: OrtakOkuma, ad: string, enstruman: string | undefined, simdi: number): AkortGirdisi {
  const g: AkortGirdisi = { ad, nota: o.nota, oktav: o.oktav, sent: onda(o.sent), hz: onda(o.hz), at: simdi };
  if (enstruman) g.enstruman = enstruman;
  return g;
}

export interface SonYazma {
  nota: string;
  sent: number;
  zaman: number;
}

/** Writes go at least 330 ms apart, and only for a new note, a move of 2 cents, or after 1 s. */
export function yazilmaliMi(son: SonYazma | null, o: Pick<OrtakOkuma, 'nota' | 'sent'>, simdi: number): boolean {
  if (!son) return true;
  const gecen = simdi - son.zaman;
  if (gecen < YAZMA_ARALIGI_MS) return false;
  return o.nota !== son.nota || Math.abs(o.sent - son.sent) >= SENT_ADIMI || gecen >= YENIDEN_YAZMA_MS;
}

/**
 * One running tuner: frames come as often as the screen draws; at most 60 are analysed a
 * second, the shown reading changes at most every 50 ms, and each shown reading tells whether
 * it is to be published.
 */
export class OrtakAkortIzleyici extends NotaIzi {
  private sonAlgilama = -Infinity;
  private sonYazma: SonYazma | null = null;
  okuma: OrtakOkuma | null = null;

  /** Whether a frame taken now is to be analysed. */
  algila(simdi: number): boolean {
    if (simdi - this.sonAlgilama < ALGILAMA_MS - 0.5) return false;
    this.sonAlgilama = simdi;
    return true;
  }

  /** An analysed frame: the new reading to show (and whether to publish it), else null. */
  cerceve(x: ArrayLike<number>, sr: number, simdi: number): { okuma: OrtakOkuma; yaz: boolean } | null {
    const nota = this.gosterilecekNota(x, sr, simdi);
    if (!nota) return null;
    const okuma: OrtakOkuma = { nota: nota.nota, oktav: nota.oktav, sent: onda(this.yumusak), hz: onda(nota.hz) };
    this.okuma = okuma;
    const yaz = yazilmaliMi(this.sonYazma, okuma, simdi);
    if (yaz) this.sonYazma = { nota: okuma.nota, sent: okuma.sent, zaman: simdi };
    return { okuma, yaz };
  }
}

export interface AkortEsi {
  uid: string;
  ad: string;
  enstruman: string;
  nota: string;
  oktav: number;
  sent: number;
}

/**
 * The others' entries: the own one, those without "at" and those whose "at" has not changed for
 * 6 s of local time are left out; missing fields are filled; sorted by name in Turkish order.
 */
export function akortEsleri(deger: unknown, ben: string | null, gorulmeler: Map<string, Gorulme>, simdi: number): AkortEsi[] {
  const c: AkortEsi[] = [];
  const kayitlar = deger && typeof deger === 'object' ? (deger as Record<string, unknown>) : {};
  for (const [uid, v] of Object.entries(kayitlar)) {
    if (uid === ben || !v || typeof v !== 'object') continue;
    const r = v as Record<string, unknown>;
    if (typeof r.at !== 'number' || !Number.isFinite(r.at)) continue;
    if (tazelikYasi(gorulmeler, uid, r.at, simdi, ESKIME_MS) === undefined) continue;
    const metin = (x: unknown, yok: string) => (typeof x === 'string' && x ? x : yok);
    const sayi = (x: unknown) => (typeof x === 'number' && Number.isFinite(x) ? x : 0);
    c.push({ uid, ad: metin(r.ad, 'Müzisyen'), enstruman: metin(r.enstruman, ''), nota: metin(r.nota, '-'), oktav: sayi(r.oktav), sent: sayi(r.sent) });
  }
  return c.sort((a, b) => a.ad.localeCompare(b.ad, 'tr'));
}

/** Cents as the panel shows them: "+3", "-12", "0". */
export function sentMetni(sent: number): string {
  const s = Math.round(sent) || 0;
  return s > 0 ? `+${s}` : String(s);
}

/** The bar marker's place in percent; the in-tune zone is 45..55. */
export const cubukKonumu = (sent: number) => 50 + Math.max(-50, Math.min(50, sent));

export function akortRengi(sent: number): 'akortlu' | 'uzak' | 'yakin' {
  if (akorttaMi(sent)) return 'akortlu';
  return Math.abs(sent) > UZAK_SENT ? 'uzak' : 'yakin';
}

/** The text for a failed microphone. */
export function mikrofonHatasi(e: unknown): string {
  const ad = e && typeof e === 'object' && 'name' in e ? String((e as { name: unknown }).name) : '';
  return ad === 'NotAllowedError' || ad === 'SecurityError' ? AKORT_METINLERI.izinYok : AKORT_METINLERI.erisilemedi;
}
