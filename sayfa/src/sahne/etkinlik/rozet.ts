// The concert badge handed to everybody present, and its copy on the profile.
import { UID, profilRozeti, rozetOku, type KonserRozeti } from '../../oda/sahneEtkinligi';
import { profilRozetiOku, rozetSade, rozetleriSirala, type ProfilRozeti } from '../../ana/rozetler';
import { EKIP_ROLLERI } from './roller';
import type { SahneEtkinligi } from './etkinlik';

export { profilRozeti, profilRozetiOku, rozetOku, rozetSade, rozetleriSirala, type KonserRozeti, type ProfilRozeti };

export const KATILAN_SINIRI = 600;
const kirp = (v: unknown, sinir: number) => (typeof v === 'string' ? v.trim().slice(0, sinir) : '');
const taban36 = (n: number, uzunluk: number) => Math.floor(n).toString(36).padStart(uzunluk, '0');

export interface RozetGirdisi {
  rastgele?: () => number;
  simdi: number;
  ad?: string;
  topluluk?: string;
  muzisyenler?: readonly string[];
  mekan?: string;
}

function katilimRolu(e: SahneEtkinligi | null, uid: string): string {
  if (!e) return 'dinleyici';
  if (e.roller.muzisyen.includes(uid)) return 'muzisyen';
  return EKIP_ROLLERI.find((r) => e.roller[r].includes(uid)) ?? 'dinleyici';
}

export function rozetKur(e: SahneEtkinligi | null, uidler: Iterable<string>, g: RozetGirdisi): KonserRozeti | null {
  const kisiler = [...new Set(uidler)].filter((u) => UID.test(u)).slice(0, KATILAN_SINIRI);
  if (!kisiler.length) return null;
  const rastgele = g.rastgele ?? Math.random;
  const r: KonserRozeti = {
    id: `r${taban36(g.simdi, 0)}${taban36(rastgele() * 36 ** 5, 5)}`,
    ad: kirp(g.ad, 60) || 'Konser',
    topluluk: kirp(g.topluluk, 60) || 'Topluluk',
    tarih: Math.floor(g.simdi),
    katilanlar: Object.fromEntries(kisiler.map((u) => [u, katilimRolu(e, u)])),
  };
  const muzisyenler = (g.muzisyenler ?? []).map((m) => kirp(m, 40)).filter(Boolean).slice(0, 12);
  if (muzisyenler.length) r.muzisyenler = muzisyenler;
  const mekan = kirp(g.mekan, 30);
  if (mekan) r.mekan = mekan;
  return r;
}
