// The visitor as the landing page sees it, read once when the page opens.
import { hafifKip, ziyaretciPlatformu, type ZiyaretciPlatformu } from './ziyaretci';

export interface ZiyaretciDurumu {
  platform: ZiyaretciPlatformu;
  hafif: boolean;
  azHareket: boolean;
}

export function ziyaretciOku(): ZiyaretciDurumu {
  const platform = ziyaretciPlatformu(navigator.userAgent, navigator.maxTouchPoints ?? 0);
  const eslesir = (q: string) => typeof matchMedia === 'function' && matchMedia(q).matches;
  return {
    platform,
    hafif: hafifKip(platform, innerWidth, eslesir('(pointer: coarse)')),
    azHareket: eslesir('(prefers-reduced-motion: reduce)'),
  };
}
