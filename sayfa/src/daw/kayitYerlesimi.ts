// Where a finished take lands: at its start minus the latency compensation, over whatever lay there.
import type { AyarDeposu } from '../ortak/depo';
import { araligiTemizle, klipEkle } from './klipler';
import { EN_KISA_KLIP, type Proje } from './model';

export const KAYIT_TELAFISI_ANAHTARI = 'quvana_daw_kayit_telafisi_ms';
export const EN_BUYUK_TELAFI_MS = 300;

// Whole milliseconds 0…300 from a number or numeric text; anything else is 0.
export function telafiMsCoz(ham: unknown): number {
  const n = typeof ham === 'number' ? ham : typeof ham === 'string' && ham.trim() !== '' ? Number(ham) : NaN;
  if (!Number.isFinite(n)) return 0;
  return Math.min(EN_BUYUK_TELAFI_MS, Math.max(0, Math.round(n)));
}

export const telafiOku = (depo: Pick<AyarDeposu, 'oku'>) => telafiMsCoz(depo.oku(KAYIT_TELAFISI_ANAHTARI));

export function telafiYaz(depo: Pick<AyarDeposu, 'yaz'>, ms: unknown): number {
  const deger = telafiMsCoz(ms);
  depo.yaz(KAYIT_TELAFISI_ANAHTARI, String(deger));
  return deger;
}

export interface Kayit {
  izId: string;
  kaynakId: string;
  ad: string;
  // playhead when the take's first sample arrived, seconds
  baslangic: number;
  sure: number;
}

export function kaydiYerlestir(
  p: Proje,
  kayit: Kayit,
  telafiMs: number,
  yeniId: () => string,
): { proje: Proje; klipId: string | null } {
  const c = Math.max(0, Math.min(telafiMs / 1000, 0.3, Math.max(0, kayit.sure - 0.01)));
  const s = Math.max(0, kayit.baslangic) - c;
  const l = Math.max(0, s);
  const h = l - s;
  const d = kayit.sure - h;
  if (!(d >= EN_KISA_KLIP) || !p.izler.some((iz) => iz.id === kayit.izId)) return { proje: p, klipId: null };
  const temiz = araligiTemizle(p, kayit.izId, l, l + d, yeniId);
  const klipId = yeniId();
  const proje = klipEkle(temiz, {
    id: klipId,
    izId: kayit.izId,
    baslangic: l,
    uzunluk: d,
    kaynakOfset: h,
    kaynakId: kayit.kaynakId,
    kaynakSuresi: kayit.sure,
    ad: kayit.ad,
    kazanc: 1,
  });
  return { proje, klipId };
}

// The compensation commands of the palette: raise, lower by 5 ms, reset, or take the measured latency.
export type TelafiKomutu = 'artir' | 'azalt' | 'sifirla';

export function telafiKomutu(depo: AyarDeposu, komut: TelafiKomutu): { tur: 'basari' | 'uyari'; metin: string } {
  const simdi = telafiOku(depo);
  if (komut === 'sifirla') {
    telafiYaz(depo, 0);
    return { tur: 'basari', metin: 'Kayıt telafisi kapalı.' };
  }
  if (komut === 'azalt' && simdi <= 0) return { tur: 'uyari', metin: 'Telafi zaten 0' };
  const deger = telafiYaz(depo, simdi + (komut === 'artir' ? 5 : -5));
  return { tur: 'basari', metin: `Kayıt telafisi ${deger} ms.` };
}

// The measured latency of the current set-up (none unless above 0 and below 1000 ms).
export function olculenTelafi(depo: AyarDeposu, olculenMs: number | null | undefined): { tur: 'basari' | 'hata'; metin: string } {
  if (!(typeof olculenMs === 'number' && olculenMs > 0 && olculenMs < 1000))
    return { tur: 'hata', metin: 'Bu kurulum için ölçüm yok. Ayarlar > Ses Motoru > Gerçek Gecikmeyi Ölç ile ölç, sonra yeniden dene.' };
  const deger = telafiYaz(depo, olculenMs);
  return { tur: 'basari', metin: `Kayıt telafisi ${deger} ms. Yeni kayıtlar bu kadar erkene oturacak.` };
}
