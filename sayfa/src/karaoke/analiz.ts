// Automatic lyric placing and vocal separation: the karaoke analysis server's client
// (POST "/analiz", then polling), and the pieces of the local path through the shell.
import { adresler } from '../arka/adresler';
import { authHeader } from '../ortak/uzak/dosya';
import type { HostKind } from '../platform/ortam';
import { kayitliSatirlar, type Satir } from './sozModeli';

/** Status shown by the workshop while a run goes on. */
export interface AnalizDurumu {
  durum: string; // "calisiyor", "gonderiliyor", a server status, or "hata"
  ilerleme: number;
  asama: string;
  hata?: string;
}

export type AnalizSonucu =
  | { tur: 'ayrildi'; vokal: Blob | null; muzik: Blob | null }
  | { tur: 'yerlesti'; satirlar: Satir[]; muzik: Blob | null };

export const ULASILAMADI = 'Analiz sunucusuna ulaşılamadı. Dokunarak yerleştirmeyi kullanabilirsin.';

/** A failure whose text is shown as it is. */
export class AnalizHatasi extends Error {}

/** The local engines only in the desktop shell on Windows; everywhere else the server. */
export function yerelYolMu(ev: HostKind, userAgent: string): boolean {
  return ev === 'desktop' && /windows/i.test(userAgent);
}

/** A shell error: "motor:" sends the run to the server; the rest is shown trimmed. */
export function kabukHatasi(metin: unknown): { sunucuya: boolean; gosterilen: string } {
  const m = typeof metin === 'string' ? metin : metin instanceof Error ? metin.message : String(metin ?? '');
  const sunucuya = m.startsWith('motor:');
  const gosterilen = (sunucuya ? m.slice('motor:'.length) : m).trim() || 'bilinmeyen hata';
  return { sunucuya, gosterilen };
}

/** "Song.mp3" → the name for downloads, without extension and characters files cannot hold. */
export function indirmeAdi(sarkiAdi?: string, dosyaAdi?: string): string {
  const ad = (sarkiAdi?.trim() || dosyaAdi?.trim() || 'sarki').replace(/\.[\p{L}\p{N}]{1,5}$/u, '');
  return ad.replace(/[\\/:*?"<>|]+/g, '_');
}

export interface SunucuAnalizi {
  dosya: Blob;
  dosyaAdi?: string;
  sozler: string;
  vokalAyir: boolean;
  yalnizAyir: boolean;
  /** False once the run is stale (closed, another project, a new start): it stops quietly. */
  gecerli: () => boolean;
  durum: (d: AnalizDurumu) => void;
  taban?: string;
  basliklar?: () => Promise<Record<string, string>>;
  getir?: typeof fetch;
  bekle?: (ms: number) => Promise<void>;
}

const uyu = (ms: number) => new Promise<void>((r) => setTimeout(r, ms));

async function detay(y: Response, yedek: string): Promise<string> {
  try {
    const j = (await y.json()) as { detail?: unknown };
    return typeof j?.detail === 'string' && j.detail ? j.detail : yedek;
  } catch {
    return yedek;
  }
}

/** Runs one analysis on the server; null when the run went stale. Failures throw AnalizHatasi. */
export async function sunucudaAnaliz(a: SunucuAnalizi): Promise<AnalizSonucu | null> {
  const taban = a.taban ?? adresler.karaokeAnaliz;
  const getir = a.getir ?? fetch;
  const bekle = a.bekle ?? uyu;
  const basliklar = a.basliklar ?? authHeader;
  const istek = async (yol: string, init?: RequestInit) => {
    try {
      return await getir(`${taban}${yol}`, { ...init, headers: { ...(await basliklar()), ...(init?.headers ?? {}) } });
    } catch (e) {
      if (e instanceof AnalizHatasi) throw e;
      throw new AnalizHatasi(ULASILAMADI);
    }
  };

  a.durum({ durum: 'gonderiliyor', ilerleme: 0, asama: 'Gönderiliyor' });
  const form = new FormData();
  form.append('dosya', a.dosya, a.dosyaAdi || 'sarki.mp3');
  form.append('sozler', a.sozler);
  form.append('vokal_ayir', a.vokalAyir ? 'true' : 'false');
  if (a.yalnizAyir) form.append('yalniz_ayir', 'true');
  const basla = await istek('/analiz', { method: 'POST', body: form });
  if (!basla.ok) throw new AnalizHatasi(await detay(basla, 'Analiz başlatılamadı.'));
  const id = String(((await basla.json()) as { is?: unknown }).is ?? '');

  for (;;) {
    if (!a.gecerli()) return null;
    const y = await istek(`/analiz/${encodeURIComponent(id)}`);
    if (!a.gecerli()) return null;
    if (!y.ok) throw new AnalizHatasi(await detay(y, 'Analiz durumu alınamadı.'));
    const d = (await y.json()) as Record<string, unknown>;
    if (d.durum === 'hata') throw new AnalizHatasi(typeof d.hata === 'string' && d.hata ? d.hata : 'Analiz yapılamadı.');
    const sira = typeof d.sira === 'number' ? d.sira : 0;
    a.durum({
      durum: String(d.durum ?? ''),
      ilerleme: typeof d.ilerleme === 'number' ? d.ilerleme : 0,
      asama: sira > 1 ? `Sırada (${sira}.)` : String(d.asama ?? ''),
    });
    if (d.durum === 'bitti') {
      const ses = async (tur: 'vokal' | 'muzik') => {
        if (!d[tur]) return null;
        const c = await istek(`/analiz/${encodeURIComponent(id)}/${tur}`);
        return c.ok ? c.blob() : null;
      };
      if (a.yalnizAyir) {
        const [vokal, muzik] = [await ses('vokal'), await ses('muzik')];
        if (!a.gecerli()) return null;
        if (!vokal && !muzik) throw new AnalizHatasi('Ayrılmış sesler alınamadı.');
        return { tur: 'ayrildi', vokal, muzik };
      }
      const satirlar = kayitliSatirlar((d.sonuc as { satirlar?: unknown } | undefined)?.satirlar);
      if (satirlar.length === 0) throw new AnalizHatasi('Sözler yerleştirilemedi.');
      const muzik = await ses('muzik');
      if (!a.gecerli()) return null;
      return { tur: 'yerlesti', satirlar, muzik };
    }
    await bekle(2000);
  }
}

export const AYRILDI_BILDIRIMI = 'Vokal ayrıldı; vokal ve vokalsiz hali İndirilenler klasöründe.';

/** Saves the vocal, then the accompaniment 400 ms later (browsers drop a second download at once). */
export async function ayrilmisSesleriKaydet(
  ad: string,
  vokal: Blob | null,
  muzik: Blob | null,
  kaydet: (dosya: Blob, ad: string) => void,
  bekle: (ms: number) => Promise<void> = uyu,
): Promise<void> {
  if (vokal) kaydet(vokal, `${ad} (vokal).mp3`);
  if (muzik) {
    await bekle(400);
    kaydet(muzik, `${ad} (vokalsiz).mp3`);
  }
}

type Olay = Record<string, unknown>;
const sayi = (x: unknown) => (typeof x === 'number' && Number.isFinite(x) ? x : 0);
const kesir = (o: Olay) => (sayi(o.toplam) > 0 ? Math.min(1, sayi(o.indirilen) / sayi(o.toplam)) : 0);
const mb = (o: Olay, varsayilan: number) => Math.round(sayi(o.toplam) / 1048576) || varsayilan;
const yuzde = (o: Olay) => Math.min(1, sayi(o.yuzde) / 100);
const EVRELER: Record<string, [number, string]> = {
  read_audio: [0.3, 'Şarkı okunuyor'],
  infer: [0.3, 'Vokal ayrılıyor'],
  write_stems: [0.95, 'Kaydediliyor'],
  finalize: [0.98, 'Kaydediliyor'],
};

/** A "vokal-ayir" event of the shell → which bar it moves, the fraction and the text; null for others. */
export function motorIlerlemesi(o: Olay): { cubuk: 'ayirma' | 'dinleme'; ilerleme: number; asama: string } | null {
  const ayirma = (ilerleme: number, asama: string) => ({ cubuk: 'ayirma' as const, ilerleme, asama });
  const dinleme = (ilerleme: number, asama: string) => ({ cubuk: 'dinleme' as const, ilerleme, asama });
  switch (o.asama) {
    case 'motor':
      return ayirma(0.05 * kesir(o), `Ayırma motoru iniyor (ilk kullanım, ${mb(o, 25)} MB)`);
    case 'model':
      return ayirma(0.05 + 0.25 * kesir(o), `Model iniyor (ilk kullanım, ${mb(o, 200)} MB)`);
    case 'ayir':
      return ayirma(0.3 + 0.65 * yuzde(o), 'Vokal ayrılıyor');
    case 'yaz':
      return ayirma(0.95 + 0.05 * yuzde(o), 'Kaydediliyor');
    case 'evre': {
      const e = EVRELER[String(o.ad)];
      return e ? ayirma(e[0], e[1]) : null;
    }
    case 'soz-motor':
      return dinleme(0.03 * kesir(o), `Söz motoru iniyor (ilk kullanım, ${mb(o, 55)} MB)`);
    case 'soz-model':
      return dinleme(0.03 + 0.22 * kesir(o), `Söz modeli iniyor (ilk kullanım, ${mb(o, 550)} MB)`);
    case 'aygit':
      return dinleme(0.25, o.gpu === true ? 'Sözler dinleniyor (ekran kartı)' : 'Sözler dinleniyor (işlemci, biraz sürebilir)');
    case 'dinle':
      return dinleme(0.25 + 0.72 * yuzde(o), 'Sözler dinleniyor');
    default:
      return null;
  }
}
