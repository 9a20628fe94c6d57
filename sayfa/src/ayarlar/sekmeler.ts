// The settings screen's tabs: which exist where, what a requested tab opens, and the tab the
// screen starts on.
import { AYAR_SEKMESI_ANAHTARI } from './ayarSekmesi';

export type AyarSekmesiId =
  | 'profil'
  | 'genel'
  | 'gizlilik'
  | 'integrations'
  | 'audio'
  | 'devices'
  | 'appearance'
  | 'karakter'
  | 'bildirimler'
  | 'shortcuts';

export interface SekmeKosullari {
  profilVar: boolean;
  telefon: boolean;
  masaustu: boolean;
}

interface SekmeTanimi {
  id: AyarSekmesiId;
  ad: string;
  var(k: SekmeKosullari): boolean;
}

const her = () => true;
const telefonDisi = (k: SekmeKosullari) => !k.telefon;

export const AYAR_GRUPLARI: readonly { baslik: string; sekmeler: readonly SekmeTanimi[] }[] = [
  {
    baslik: 'Hesap',
    sekmeler: [
      { id: 'profil', ad: 'Profil ve Envanter', var: (k) => k.profilVar },
      { id: 'genel', ad: 'Genel', var: her },
      { id: 'gizlilik', ad: 'Gizlilik', var: her },
      { id: 'integrations', ad: 'Entegrasyonlar', var: her },
    ],
  },
  {
    baslik: 'Stüdyo',
    sekmeler: [
      { id: 'audio', ad: 'Ses', var: her },
      { id: 'devices', ad: 'Cihazlar', var: telefonDisi },
    ],
  },
  {
    baslik: 'Uygulama',
    sekmeler: [
      { id: 'appearance', ad: 'Görünüm', var: her },
      { id: 'karakter', ad: 'Çöp Adam', var: telefonDisi },
      { id: 'bildirimler', ad: 'Bildirimler', var: her },
      { id: 'shortcuts', ad: 'Kısayollar', var: (k) => k.masaustu && !k.telefon },
    ],
  },
];

export function gorunenGruplar(k: SekmeKosullari) {
  return AYAR_GRUPLARI.map((g) => ({ baslik: g.baslik, sekmeler: g.sekmeler.filter((s) => s.var(k)) })).filter(
    (g) => g.sekmeler.length > 0,
  );
}

export function sekmeAdi(id: AyarSekmesiId): string {
  for (const g of AYAR_GRUPLARI) for (const s of g.sekmeler) if (s.id === id) return s.ad;
  return id;
}

const TAKMA_ADLAR: Record<string, AyarSekmesiId> = { connection: 'audio', downloads: 'genel' };
const TUM_SEKMELER = new Set<string>(AYAR_GRUPLARI.flatMap((g) => g.sekmeler.map((s) => s.id)));

// A requested tab as the screen opens it: aliases, the phone's replacements; unknown → null.
export function sekmeCoz(
  istek: string | null | undefined,
  k: Pick<SekmeKosullari, 'telefon'> & Partial<Pick<SekmeKosullari, 'masaustu'>>,
): AyarSekmesiId | null {
  if (!istek) return null;
  const id = TAKMA_ADLAR[istek] ?? istek;
  if (!TUM_SEKMELER.has(id)) return null;
  if (k.telefon && (id === 'devices' || id === 'shortcuts')) return 'audio';
  // the shortcuts are the desktop shell's own
  if (id === 'shortcuts' && k.masaustu === false) return null;
  return id as AyarSekmesiId;
}

export function ilkSekme(bekleyen: string | null, acilis: 'profile' | 'settings', k: SekmeKosullari): AyarSekmesiId {
  return sekmeCoz(bekleyen, k) ?? (acilis === 'profile' && k.profilVar ? 'profil' : 'genel');
}

// The opening mode changed: the profile opens on its tab, settings leave it.
export function acilisDegisti(simdiki: AyarSekmesiId, acilis: 'profile' | 'settings', profilVar: boolean): AyarSekmesiId {
  if (acilis === 'profile' && profilVar) return 'profil';
  if (acilis === 'settings' && simdiki === 'profil') return 'genel';
  return simdiki;
}

const TELEFON_UA = /Android|webOS|iPhone|iPad|iPod|BlackBerry|IEMobile|Opera Mini/i;
export const telefonMu = (ua: string) => TELEFON_UA.test(ua);

// The pending tab is used once.
export function bekleyenSekmeAl(s: Pick<Storage, 'getItem' | 'removeItem'> | null): string | null {
  try {
    const v = s?.getItem(AYAR_SEKMESI_ANAHTARI) ?? null;
    if (v !== null) s?.removeItem(AYAR_SEKMESI_ANAHTARI);
    return v;
  } catch {
    return null;
  }
}

// The card the index marks: the last whose top is within 140 px of the container's top, or the
// last card once the container is scrolled to within 4 px of its end.
export function guncelKart(ustler: readonly number[], kaydirma: { ust: number; yukseklik: number; gorunen: number }): number {
  if (ustler.length === 0) return -1;
  if (kaydirma.ust + kaydirma.gorunen >= kaydirma.yukseklik - 4) return ustler.length - 1;
  let i = 0;
  ustler.forEach((u, j) => {
    if (u <= 140) i = j;
  });
  return i;
}
