// Small platform helpers: operating system, external addresses, app version.
import { invoke } from './kopru';
import { hostKind, type HostKind } from './ortam';

export type IsletimSistemi = 'android' | 'ios' | 'win11' | 'win10' | 'mac' | 'linux' | 'diger';

// platformSurumu: the browser's reported platform version (client hints), if any.
export function detectOs(userAgent: string, platformSurumu?: string | null): IsletimSistemi {
  if (/android/i.test(userAgent)) return 'android';
  if (/iphone|ipad|ipod/i.test(userAgent)) return 'ios';
  if (/windows/i.test(userAgent)) {
    const ana = parseInt((platformSurumu ?? '').split('.')[0] ?? '', 10);
    return Number.isFinite(ana) && ana >= 13 ? 'win11' : 'win10';
  }
  if (/Mac OS X|Macintosh/.test(userAgent)) return 'mac';
  if (/linux|x11/i.test(userAgent)) return 'linux';
  return 'diger';
}

interface IstemciIpuclari {
  getHighEntropyValues?(ipuclari: string[]): Promise<{ platformVersion?: string }>;
}

// Reads the platform version from client hints when the browser offers them.
export async function isletimSistemiBul(): Promise<IsletimSistemi> {
  const ua = typeof navigator !== 'undefined' ? navigator.userAgent : '';
  let surum: string | null = null;
  try {
    const ipucu = (navigator as unknown as { userAgentData?: IstemciIpuclari }).userAgentData;
    if (ipucu?.getHighEntropyValues) surum = (await ipucu.getHighEntropyValues(['platformVersion'])).platformVersion ?? null;
  } catch {
    surum = null;
  }
  return detectOs(ua, surum);
}

export function indirmeBaglantisi(siteKoku: string, userAgent: string): string {
  return siteKoku + (/windows/i.test(userAgent) ? '/downloads/Quvana-Kur.exe' : '/indir/');
}

function yeniSekme(adres: string): void {
  window.open(adres, '_blank', 'noopener,noreferrer');
}

type Gonderici = { postMessage?: (m: string) => void };

function eklentiKoprusu(): Gonderici | null {
  const g = globalThis as unknown as { ipc?: Gonderici; chrome?: { webview?: Gonderici } };
  if (typeof g.ipc?.postMessage === 'function') return g.ipc;
  if (typeof g.chrome?.webview?.postMessage === 'function') return g.chrome.webview;
  return null;
}

export async function openExternalUrl(adres: string, tur: HostKind = hostKind): Promise<void> {
  if (!adres) return;
  if (tur === 'web') {
    yeniSekme(adres);
    return;
  }
  if (tur === 'vst') {
    try {
      const k = eklentiKoprusu();
      if (!k) throw new Error('eklenti koprusu yok');
      k.postMessage!(JSON.stringify({ type: 'open_url', url: adres }));
      return;
    } catch (e) {
      console.warn('>>> [baglanti] eklenti koprusu kullanilamadi:', e);
    }
  }
  try {
    const { acAdres } = await import('./acici');
    await acAdres(adres);
    return;
  } catch (e) {
    console.warn('>>> [baglanti] opener eklentisi kullanilamadi:', e);
  }
  try {
    yeniSekme(adres);
  } catch {
    // nothing left to try
  }
}

export async function readAppVersion(tur: HostKind = hostKind): Promise<string | null> {
  if (tur === 'desktop' || tur === 'mobile') {
    try {
      const s = await invoke<unknown>('plugin:app|version');
      if (typeof s === 'string') return s;
    } catch {
      // fall back to the update manifest
    }
  }
  try {
    const yanit = await fetch('/downloads/update.json', { cache: 'no-store' });
    if (!yanit.ok) return null;
    const veri = (await yanit.json()) as { version_name?: unknown };
    return typeof veri?.version_name === 'string' ? veri.version_name : null;
  } catch {
    return null;
  }
}
