// Presence: the visible status of a person, its colours and glow, the manual status and automatic away.
import { yerelDepolama } from '../depo';

export type Durum = 'jamming' | 'online' | 'listening' | 'dnd' | 'away' | 'offline';
export type ElleDurum = 'none' | 'away' | 'dnd';

export const BIRINCIL_RENK = 'hsl(var(--primary))';

export const DURUM_RENGI: Readonly<Record<Durum, string>> = {
  jamming: BIRINCIL_RENK,
  online: '#22c55e',
  listening: '#22c55e',
  dnd: '#ef4444',
  away: '#f59e0b',
  offline: '#6b7280',
};

export const DURUM_ETIKETI: Readonly<Record<Durum, string>> = {
  jamming: 'Provalıyor',
  online: 'Çevrimiçi',
  listening: 'Müzik Dinliyor',
  dnd: 'Rahatsız Etmeyin',
  away: 'Uzakta',
  offline: 'Çevrimdışı',
};

export interface DurumGirdisi {
  baglanti?: string | null;
  elle?: string | null;
  profil?: string | null;
  bosta?: boolean | null;
  muzik?: boolean | null;
}

export function presenceOf(g: DurumGirdisi): Durum {
  if (g.baglanti !== 'online') return 'offline';
  if (g.elle === 'dnd') return 'dnd';
  if (g.elle === 'away') return 'away';
  if (g.profil === 'jamming') return 'jamming';
  if (g.profil === 'away' || g.bosta === true) return 'away';
  if (g.muzik === true) return 'listening';
  return 'online';
}

export function normalizeStatus(text: string | null | undefined): Durum {
  switch (text) {
    case 'jamming':
    case 'in-voice':
      return 'jamming';
    case 'listening':
    case 'spotify':
      return 'listening';
    case 'dnd':
    case 'busy':
      return 'dnd';
    case 'away':
    case 'idle':
      return 'away';
    case 'online':
      return 'online';
    default:
      return 'offline';
  }
}

export function menuValueOf(manual: string | null | undefined): ElleDurum {
  return manual === 'away' || manual === 'dnd' ? manual : 'none';
}

function durumu(status: string | null | undefined): Durum {
  return status && Object.hasOwn(DURUM_RENGI, status) ? (status as Durum) : 'offline';
}

export function presenceColor(status: string | null | undefined): string {
  return DURUM_RENGI[durumu(status)];
}

export function presenceLabel(status: string | null | undefined): string {
  return DURUM_ETIKETI[durumu(status)];
}

export function presenceGlowVars(status: string | null | undefined, size = 40): Record<string, string> {
  const d = durumu(status);
  const renk = DURUM_RENGI[d];
  const yogunluk = d === 'offline' ? 22 : 55;
  return {
    '--presence-color': renk,
    '--presence-ring': `${Math.max(1.5, Math.round(size * 0.055))}px`,
    '--presence-halo': `${Math.max(5, Math.round(size * 0.28))}px`,
    '--presence-halo-soft': `color-mix(in srgb, ${renk} ${yogunluk}%, transparent)`,
  };
}

export function presenceGlowClass(status: string | null | undefined): string {
  const d = durumu(status);
  if (d === 'listening') return 'presence-glow presence-wave';
  if (d === 'jamming') return 'presence-glow presence-breathe';
  return 'presence-glow';
}

// The ring around a conversation avatar in the side rail.
export function presenceRingColor(status: string | null | undefined): string {
  return durumu(status) === 'jamming' ? '#0a0a0a' : BIRINCIL_RENK;
}

export interface ElleDurumSecenegi {
  deger: ElleDurum;
  renk: Durum;
  ad: string;
  aciklama: string;
}

export const ELLE_DURUMLAR: readonly ElleDurumSecenegi[] = [
  {
    deger: 'none',
    renk: 'online',
    ad: 'Çevrimiçi',
    aciklama: 'Seste “Provalıyor”, müzik çalarken “Müzik Dinliyor” görünürsün.',
  },
  { deger: 'away', renk: 'away', ad: 'Uzakta', aciklama: 'Mesajlar ve bildirimler gelmeye devam eder.' },
  { deger: 'dnd', renk: 'dnd', ad: 'Rahatsız Etmeyin', aciklama: 'Bildirim kutuları ve sesleri susar.' },
];

export const OTOMATIK_UZAKTA_ANAHTARI = 'quvana_otomatik_uzakta';
export const UZAKTA_DAKIKALARI = [5, 10, 15, 30] as const;

export interface OtomatikUzakta {
  acik: boolean;
  dk: number;
}

export const OTOMATIK_UZAKTA_VARSAYILAN: Readonly<OtomatikUzakta> = { acik: true, dk: 10 };

// Each field falls back to its default on its own, so a bad "dk" keeps a good "acik".
export function otomatikUzaktaCoz(ham: string | null | undefined): OtomatikUzakta {
  let veri: unknown = null;
  try {
    veri = ham ? JSON.parse(ham) : null;
  } catch {
    veri = null;
  }
  const v = veri && typeof veri === 'object' ? (veri as Record<string, unknown>) : {};
  const acik = typeof v.acik === 'boolean' ? v.acik : OTOMATIK_UZAKTA_VARSAYILAN.acik;
  const dk = (UZAKTA_DAKIKALARI as readonly unknown[]).includes(v.dk) ? (v.dk as number) : OTOMATIK_UZAKTA_VARSAYILAN.dk;
  return { acik, dk };
}

export function otomatikUzaktaOku(depo: Pick<Storage, 'getItem'> | null = yerelDepolama): OtomatikUzakta {
  let ham: string | null = null;
  try {
    ham = depo?.getItem(OTOMATIK_UZAKTA_ANAHTARI) ?? null;
  } catch {
    ham = null;
  }
  return otomatikUzaktaCoz(ham);
}

export function bostaMi(bostaSaniye: number | null | undefined, ayar: OtomatikUzakta): boolean {
  if (!ayar.acik || typeof bostaSaniye !== 'number' || !Number.isFinite(bostaSaniye)) return false;
  return bostaSaniye >= ayar.dk * 60;
}

// Shown away only because of idleness: no manual status, idle, and the visible status is away.
export function hareketsizliktenUzakta(gorunen: Durum, elle: ElleDurum, bosta: boolean): boolean {
  return elle === 'none' && bosta && gorunen === 'away';
}
