// The nine stage roles, what each may do, the badge over a player and the door rule.
import { EKIP_ROLLERI, type EkipRolu } from '../../oda/sahneEtkinligi';
import { ROL_YETKILERI, konserSesSinifi, yetkiVar } from '../../oda/konserPlani';
import { ROL_ADLARI, rolAdi } from '../../ana/rozetler';

export { EKIP_ROLLERI, type EkipRolu, konserSesSinifi, rolAdi, yetkiVar };

export const ROL_SIRASI = [...EKIP_ROLLERI, 'dinleyici'] as const;
export type Rol = (typeof ROL_SIRASI)[number];

export type Yetki =
  | 'rolDagit' | 'mekanSec' | 'sahneArkasi' | 'sustur' | 'sahneyeCik' | 'miksAyarla'
  | 'isikYak' | 'biletKontrol' | 'servis' | 'biletGeriAl';

export interface RolTanimi {
  ad: string;
  aciklama: string;
  yetkiler: readonly Yetki[];
}

const ACIKLAMALAR: Record<Rol, string> = {
  duzenleyen: 'Mekânı seçer, rolleri dağıtır.',
  muzisyen: 'Sahneye çıkar, çalar.',
  sesci: 'Salonun miksini yapar: seviyeler, EQ, efektler.',
  isikci: 'Sahne ışıklarını müziğe göre yönetir.',
  biletci: 'Girişte karşılar, bileti kontrol eder.',
  barmen: 'Barda servis yapar.',
  guvenlik: 'Konseri bozanı susturur ya da biletini geri alır; biletsiz içeri giremez.',
  juri: 'Konser sonunda müzisyenleri puanlar.',
  dinleyici: 'Konseri dinler.',
};

export const ROLLER: Readonly<Record<Rol, RolTanimi>> = Object.fromEntries(
  ROL_SIRASI.map((r) => [r, { ad: ROL_ADLARI[r], aciklama: ACIKLAMALAR[r], yetkiler: ROL_YETKILERI[r] as readonly Yetki[] }]),
) as Record<Rol, RolTanimi>;

export const rolMu = (v: unknown): v is Rol => typeof v === 'string' && (ROL_SIRASI as readonly string[]).includes(v);

export const sahneyeCikabilir = (roller: readonly string[]): boolean => yetkiVar(roller, 'sahneyeCik');

const ROZET_ONCELIGI: [EkipRolu, string][] = [
  ['muzisyen', '♪'], ['juri', 'Jüri'], ['guvenlik', 'Güvenlik'], ['isikci', 'Işık'],
  ['sesci', 'Ses'], ['biletci', 'Bilet'], ['barmen', 'Bar'], ['duzenleyen', 'Düzen'],
];

/** The badge over a player: the first of their roles in badge priority, none without a crew role. */
export function rolRozeti(roller: readonly string[]): { kisa: string; ad: string } | null {
  const r = ROZET_ONCELIGI.find(([rol]) => roller.includes(rol));
  return r ? { kisa: r[1], ad: ROLLER[r[0]].ad } : null;
}

export interface GirisBaglami {
  roller: readonly string[];
  biletVar: boolean;
  etkinlikVar: boolean;
  biletGerekli: boolean;
}

/** Whether a player passes a controlled door ("serbest", "bilet" or a crew-only door). */
export function girisIzni(b: GirisBaglami): (kapi: { denetim: string }) => boolean {
  return (kapi) => {
    if (!b.etkinlikVar || kapi.denetim === 'serbest') return true;
    if (kapi.denetim === 'bilet') return !b.biletGerekli || b.biletVar || b.roller.some((r) => r !== 'dinleyici');
    return yetkiVar(b.roller, 'sahneArkasi');
  };
}
