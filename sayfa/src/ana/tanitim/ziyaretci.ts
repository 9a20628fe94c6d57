// The landing page's pure rules: who is visiting, how much motion the page may use, the hero
// tunnel's geometry and what the main buttons offer.

export type ZiyaretciPlatformu = 'android' | 'ios' | 'masaustu';

export function ziyaretciPlatformu(ua: string, dokunmaNoktasi: number): ZiyaretciPlatformu {
  if (ua.includes('Android')) return 'android';
  if (/iPhone|iPad|iPod/.test(ua) || (ua.includes('Macintosh') && dokunmaNoktasi > 1)) return 'ios';
  return 'masaustu';
}

// Fewer effects on phones, narrow windows and coarse pointers.
export const hafifKip = (p: ZiyaretciPlatformu, genislik: number, kabaIsaretci: boolean) =>
  p !== 'masaustu' || genislik <= 820 || kabaIsaretci;

export const sinirla = (x: number, a: number, b: number) => Math.min(b, Math.max(a, x));

export interface Tunel {
  f: number; // share of the stage the back wall's opening takes
  p: number; // perspective, px
  d: number; // depth, px
  yanYukseklik: number;
  tavan: number;
  arkaEn: number;
  arkaBoy: number;
}

export function tunelGeometrisi(w: number, h: number): Tunel {
  const f = w / h < 0.9 ? 0.6 : 0.44;
  const p = sinirla(0.85 * h, 520, 900);
  const d = p * (1 / f - 1);
  return { f, p, d, yanYukseklik: 0.34 * h, tavan: 0.27 * d, arkaEn: 1.35 * f * w, arkaBoy: 1.35 * f * h };
}

export interface KahramanKaresi {
  yaklasma: number; // px the box moves towards the viewer
  olcek: number; // centre text scale
  yaziOpakligi: number;
  logo: number; // 0..1, the logo at the far end
  perde: number; // light mode's curtain
}

// The hero at scroll progress s (0 at the section's top, 1 when its bottom meets the window's).
export function kahramanKaresi(t: Tunel, s: number, hafif: boolean, azHareket: boolean): KahramanKaresi {
  const logo = sinirla((s - 0.3) / 0.28, 0, 1);
  if (azHareket) return { yaklasma: 0, olcek: 1, yaziOpakligi: 1, logo: 0, perde: 1 };
  const yaziOpakligi = Math.max(0, 1 - 3.2 * s);
  if (hafif) return { yaklasma: 0, olcek: 1, yaziOpakligi, logo, perde: 1 - 0.85 * logo };
  const yaklasma = 0.82 * s * t.d;
  return { yaklasma, olcek: (t.p + t.d) / (t.p + t.d - yaklasma), yaziOpakligi, logo, perde: 1 };
}

// Scroll progress of a section: 0 at its top, 1 when its bottom reaches the window's bottom.
export function bolumIlerlemesi(ust: number, yukseklik: number, pencere: number): number {
  const yol = yukseklik - pencere;
  return yol <= 0 ? (ust < 0 ? 1 : 0) : sinirla(-ust / yol, 0, 1);
}

export interface AnaDugme {
  metin: string;
  kisa: string;
  tur: 'apk' | 'kayit' | 'indirmeler';
}

export function anaDugme(p: ZiyaretciPlatformu): AnaDugme {
  if (p === 'android') return { metin: 'Android İçin İndir', kisa: 'İndir', tur: 'apk' };
  if (p === 'ios') return { metin: 'Tarayıcıda Başla', kisa: 'Başla', tur: 'kayit' };
  return { metin: 'Quvana’yı İndir', kisa: 'İndir', tur: 'indirmeler' };
}

export const ikinciDugme = (p: ZiyaretciPlatformu) =>
  p === 'ios' ? ({ metin: 'Giriş Yap', kip: 'login' } as const) : ({ metin: 'Hesap Oluştur', kip: 'register' } as const);

// The VST3 drawing's waveform bar height at x.
export const dalgaBoyu = (x: number, faz: number, genlik: number) =>
  Math.abs(Math.sin(0.045 * x + faz) * Math.cos(0.013 * x + 0.7 * faz)) * genlik + 1.5;

// A gallery card's vertical shift, in viewport-height units.
export const galeriKaymasi = (s: number, hiz: number, sabit: boolean) => (sabit ? 0 : (0.5 - s) * hiz * 70);
