// Stage-mode settings on the host side: the stage's own preferences (kept in browser storage)
// and the validation of a change the document asks for against the settings snapshot.
import { iki, kis } from './mod/efektler';

export const TERCIH_ANAHTARI = 'quvana_sahne_tercihleri';
export type SahneTercihleri = Record<'uzunAcilis' | 'sesler' | 'titresim' | 'acilistaSahne', boolean>;
export const TERCIH_VARSAYILAN: Readonly<SahneTercihleri> = { uzunAcilis: true, sesler: true, titresim: true, acilistaSahne: false };
const TERCIHLER = Object.keys(TERCIH_VARSAYILAN) as (keyof SahneTercihleri)[];

type Alan = Record<string, unknown>;
const nesne = (v: unknown): v is Alan => !!v && typeof v === 'object' && !Array.isArray(v);

export function sahneTercihleriOku(metin: string | null): SahneTercihleri {
  const t: SahneTercihleri = { ...TERCIH_VARSAYILAN };
  let v: unknown = null;
  try {
    v = JSON.parse(metin ?? 'null');
  } catch {
    return t;
  }
  if (!nesne(v)) return t;
  for (const k of TERCIHLER) if (typeof v[k] === 'boolean') t[k] = v[k] as boolean;
  return t;
}

export function sahneTercihiUygula(t: SahneTercihleri, ad: keyof SahneTercihleri, deger: boolean): SahneTercihleri {
  return { ...t, [ad]: deger };
}

// The preference a "sahne." key names, or null.
export function tercihAdi(anahtar: string): keyof SahneTercihleri | null {
  const ad = anahtar.startsWith('sahne.') ? anahtar.slice(6) : '';
  return (TERCIHLER as string[]).includes(ad) ? (ad as keyof SahneTercihleri) : null;
}

const ANAHTARLI = ['eko', 'gurultu', 'rahatsizEtme', 'provaGizli', 'masaustuBildirim', 'hafifMod'];
const SECENEKLER: Record<string, [string, string]> = {
  mikrofon: ['ses', 'mikrofonlar'],
  cikis: ['ses', 'cikislar'],
  tema: ['gorunum', 'temalar'],
};
export const KAYDIRICI_UST: Record<string, number> = { mikKazanc: 4, anaSes: 1 };

// The change as it may be applied (number values rounded and capped), or null when refused.
export function sahneAyariDenetle(anahtar: unknown, deger: unknown, ayarlar: unknown): { anahtar: string; deger: unknown } | null {
  if (typeof anahtar !== 'string' || !nesne(ayarlar)) return null;
  const bol = (b: string): Alan => (nesne(ayarlar[b]) ? (ayarlar[b] as Alan) : {});
  if (tercihAdi(anahtar)) return typeof deger === 'boolean' ? { anahtar, deger } : null;
  if (ANAHTARLI.includes(anahtar)) {
    if (typeof deger !== 'boolean') return null;
    if (anahtar === 'masaustuBildirim' && bol('gorunum').bildirimVar !== true) return null;
    return { anahtar, deger };
  }
  if (Object.hasOwn(SECENEKLER, anahtar)) {
    const [b, liste] = SECENEKLER[anahtar];
    const s = bol(b)[liste];
    const var_ = typeof deger === 'string' && Array.isArray(s) && s.some((x) => nesne(x) && x.id === deger && typeof x.ad === 'string');
    return var_ ? { anahtar, deger } : null;
  }
  if (anahtar === 'sesModu') {
    const m = bol('ses').modlar;
    return Array.isArray(m) && m.length > 1 && m.includes(deger) ? { anahtar, deger } : null;
  }
  if (Object.hasOwn(KAYDIRICI_UST, anahtar)) {
    const ust = KAYDIRICI_UST[anahtar];
    if (typeof deger !== 'number' || !Number.isFinite(deger) || deger < -1e-9 || deger > ust + 1e-9) return null;
    return { anahtar, deger: kis(iki(deger), 0, ust) };
  }
  return null;
}
