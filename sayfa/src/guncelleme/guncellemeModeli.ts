// Pure rules of the update badge and the mandatory gate: reading the shell's pending
// update, the gate's event and the site's mandatory-version package.

export const YERLESIK_SURUM = '2.6.629';
export const EN_COK_NOT = 12;
export const ILK_WEB_YOKLAMA_MS = 60_000;
export const WEB_YOKLAMA_MS = 5 * 60_000;
export const EKLENTI_YOKLAMA_MS = 30 * 60_000;
export const GERI_SAYIM_SN = 30;
export const YENILENDI_ANAHTARI = 'quvana_zorunlu_yenilendi';
export const PAKET_YOLU = '/guncelleme/paket.json';

export interface Bekleyen {
  surum: string;
  notlar: string[];
  elle: boolean;
}

export interface KapiKaydi {
  surum: string;
  saniye: number;
  elle: boolean;
}

const SURUM_KALIBI = /^\d+\.\d+\.\d+$/;

const nesneMi = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

export function bekleyeniOku(deger: unknown): Bekleyen | null {
  if (!nesneMi(deger) || typeof deger.surum !== 'string' || !SURUM_KALIBI.test(deger.surum)) return null;
  const notlar = Array.isArray(deger.notlar)
    ? deger.notlar.filter((n): n is string => typeof n === 'string' && n.trim() !== '').slice(0, EN_COK_NOT)
    : [];
  return { surum: deger.surum, notlar, elle: deger.elle === true };
}

export function surumParcala(metin: string): [number, number, number] {
  const p = metin.split('.').slice(0, 3).map((s) => {
    const n = Number.parseInt(s.trim(), 10);
    return Number.isFinite(n) && n >= 0 ? n : 0;
  });
  return [p[0] ?? 0, p[1] ?? 0, p[2] ?? 0];
}

export function surumBuyuk(a: string, b: string): boolean {
  const x = surumParcala(a);
  const y = surumParcala(b);
  for (let i = 0; i < 3; i++) if (x[i] !== y[i]) return x[i]! > y[i]!;
  return false;
}

const metin = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

export function zorunluSurumBul(paket: unknown, yerlesik: string, yenilenen: string | null): string | null {
  if (!nesneMi(paket)) return null;
  const zorunlu = metin(paket.zorunlu);
  const surum = metin(paket.surum);
  if (!zorunlu || !surum || !SURUM_KALIBI.test(zorunlu) || !SURUM_KALIBI.test(yerlesik)) return null;
  if (!surumBuyuk(zorunlu, yerlesik) || !surumBuyuk(surum, yerlesik) || zorunlu === yenilenen) return null;
  return zorunlu;
}

export function zorunluOlayiOku(veri: unknown): KapiKaydi | null {
  if (!nesneMi(veri) || typeof veri.surum !== 'string') return null;
  const s = veri.saniye;
  const saniye = typeof s === 'number' && Number.isFinite(s) ? Math.min(600, Math.max(0, Math.round(s))) : GERI_SAYIM_SN;
  return { surum: veri.surum, saniye, elle: veri.elle === true };
}

const windowsMu = (ua: string) => /windows/i.test(ua);

// Where a user who cannot update in place gets the new version.
export function elleIndirmeAdresi(site: string, ua: string): string {
  return site + (windowsMu(ua) ? '/downloads/Quvana-Kur.exe' : '/indir/');
}

export function kapiIndirmeAdresi(site: string, eklenti: boolean): string {
  return site + (eklenti ? '/vstupdate/QuvanaVST_Setup.msi' : '/downloads/Quvana-Kur.exe');
}

export function eylemEtiketi(b: Bekleyen, mesgul: boolean, ua: string): string {
  if (mesgul) return windowsMu(ua) ? 'Başlatılıyor…' : 'İndiriliyor…';
  return b.elle ? 'İndir' : 'Güncelle';
}

// Seconds left on the countdown at `simdi`.
export function kalanSaniye(bitis: number, simdi: number): number {
  return Math.max(0, Math.ceil((bitis - simdi) / 1000));
}
