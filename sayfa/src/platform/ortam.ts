// Which host runs the page, decided once at module load.
import { ESKI_IPC, GENEL_API, IC_KOPRU } from './kopru';

export type HostKind = 'vst' | 'desktop' | 'mobile' | 'web';
export type HostKindOrBot = HostKind | 'bot';

export interface OrtamBilgisi {
  quvanaEnv?: unknown;
  protocol: string;
  userAgent: string;
  icKopru: boolean;
  genelApi: boolean;
}

const MOBIL_UA = /android|iphone|ipad|ipod/i;

export function detectHostKind(o: OrtamBilgisi): HostKind {
  if (o.quvanaEnv === 'vst' || o.protocol === 'quvana:') return 'vst';
  if (o.icKopru || o.genelApi) return MOBIL_UA.test(o.userAgent) ? 'mobile' : 'desktop';
  return 'web';
}

function kuresel(): Record<string, unknown> {
  return globalThis as unknown as Record<string, unknown>;
}

export function suAnkiOrtam(): OrtamBilgisi {
  const g = kuresel();
  return {
    quvanaEnv: g.QUVANA_ENV,
    protocol: typeof location !== 'undefined' ? location.protocol : '',
    userAgent: typeof navigator !== 'undefined' ? navigator.userAgent : '',
    icKopru: g[IC_KOPRU] != null,
    genelApi: g[GENEL_API] != null,
  };
}

export const hostKind: HostKind = detectHostKind(suAnkiOrtam());

// A host kind read from a stored record or a remote document.
export function hostKindOku(deger: unknown): HostKindOrBot {
  return deger === 'vst' || deger === 'desktop' || deger === 'mobile' || deger === 'web' ? deger : 'bot';
}

export const HOST_ETIKETLERI: Record<HostKindOrBot, string> = {
  vst: 'VST',
  desktop: 'Masaüstü',
  mobile: 'Mobil',
  web: 'Web',
  bot: 'Bot',
};

// Platform code of usage pings and error reports.
export const PLATFORM_KODLARI: Record<HostKind, string> = {
  desktop: 'masaustu',
  mobile: 'android',
  web: 'web',
  vst: 'vst',
};

export const platformKodu = PLATFORM_KODLARI[hostKind];

export function kabukVarMi(): boolean {
  const g = kuresel();
  return g[IC_KOPRU] != null || g[ESKI_IPC] != null;
}

export const esBaglantisiVar: boolean = typeof (globalThis as { RTCPeerConnection?: unknown }).RTCPeerConnection === 'function';
