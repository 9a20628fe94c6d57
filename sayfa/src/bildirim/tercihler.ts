// The user's notification preferences and the show/sound decision.
import type { AyarDeposu } from '../ortak/depo';

export interface BildirimTercihleri {
  acik: boolean;
  dm: boolean;
  grup: boolean;
  etiket: boolean;
  davet: boolean;
  arkadas: boolean;
  ses: boolean;
  icerik: boolean;
  sureSn: number;
  rahatsizEtmeyinde: boolean;
}

export const TERCIH_ANAHTARI = 'quvana_bildirim_ayarlari';
// Mirrors `acik` as "true"/"false"; "false" wins over the JSON.
export const ACIK_AYNASI = 'quvana_desktop_notifications_enabled';
export const DURUM_ANAHTARI = 'quvana_manual_status';

export const VARSAYILAN_TERCIHLER: Readonly<BildirimTercihleri> = Object.freeze({
  acik: true,
  dm: true,
  grup: true,
  etiket: true,
  davet: true,
  arkadas: true,
  ses: true,
  icerik: true,
  sureSn: 6,
  rahatsizEtmeyinde: true,
});

const MANTIKSAL = ['acik', 'dm', 'grup', 'etiket', 'davet', 'arkadas', 'ses', 'icerik', 'rahatsizEtmeyinde'] as const;
type Tur = (typeof MANTIKSAL)[number];
// Kinds a notification may name: the per-kind switches.
const TURLER = new Set<string>(['dm', 'grup', 'etiket', 'davet', 'arkadas']);

export function tercihleriOku(depo: AyarDeposu): BildirimTercihleri {
  const t: BildirimTercihleri = { ...VARSAYILAN_TERCIHLER };
  if (depo.oku(ACIK_AYNASI) === 'false') t.acik = false;
  let kayit: unknown = null;
  try {
    kayit = JSON.parse(depo.oku(TERCIH_ANAHTARI) ?? 'null');
  } catch {
    kayit = null;
  }
  if (kayit && typeof kayit === 'object' && !Array.isArray(kayit)) {
    const k = kayit as Record<string, unknown>;
    for (const ad of MANTIKSAL) if (typeof k[ad] === 'boolean') t[ad as Tur] = k[ad] as boolean;
    const s = k.sureSn;
    if (typeof s === 'number' && Number.isFinite(s)) t.sureSn = Math.min(15, Math.max(3, Math.round(s)));
  }
  // The mirror's "false" holds whatever the JSON says.
  if (depo.oku(ACIK_AYNASI) === 'false') t.acik = false;
  return t;
}

export function tercihleriYaz(depo: AyarDeposu, t: BildirimTercihleri): void {
  depo.yaz(TERCIH_ANAHTARI, JSON.stringify(t));
  depo.yaz(ACIK_AYNASI, t.acik ? 'true' : 'false');
}

export function rahatsizEtmeyinMi(depo: AyarDeposu): boolean {
  return depo.oku(DURUM_ANAHTARI) === 'dnd';
}

export interface Karar {
  goster: boolean;
  ses: boolean;
}

export function bildirimKarari(t: BildirimTercihleri, tur: string, dnd: boolean): Karar {
  let goster: boolean;
  if (!t.acik || (dnd && t.rahatsizEtmeyinde)) goster = false;
  else goster = TURLER.has(tur) ? t[tur as Tur] : false;
  return { goster, ses: goster && t.ses };
}
