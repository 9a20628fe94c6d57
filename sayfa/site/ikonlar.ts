// Topic icons (24-unit line drawings in the current colour) and the logo mark of the headers.
import { readFileSync } from 'node:fs';
import { Ham } from './metin';
import type { Ikon } from './tur';

const YOLLAR: Record<Ikon, string> = {
  yildiz: '<path d="m12 3 2.7 5.6 6.1.9-4.4 4.3 1 6.1L12 17l-5.4 2.9 1-6.1L3.2 9.5l6.1-.9z"/>',
  oynat: '<circle cx="12" cy="12" r="9"/><path d="m10 8 6 4-6 4z"/>',
  kisiler: '<circle cx="9" cy="8" r="3.5"/><path d="M2.5 20c.8-3.6 3.4-5.5 6.5-5.5s5.7 1.9 6.5 5.5"/><path d="M16 4.6a3.5 3.5 0 0 1 0 6.8M18 14.8c1.9.7 3.1 2.4 3.5 5.2"/>',
  pusula: '<circle cx="12" cy="12" r="9"/><path d="m15.5 8.5-2 5-5 2 2-5z"/>',
  klasor: '<path d="M3 7a2 2 0 0 1 2-2h4l2 2h8a2 2 0 0 1 2 2v8a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z"/>',
  sapka: '<path d="m2 9 10-5 10 5-10 5z"/><path d="M6 11v5c3 2.5 9 2.5 12 0v-5M22 9v6"/>',
  dalga: '<path d="M2 12h3l2-6 3 12 3-9 2 5 2-2h5"/>',
  simsek: '<path d="M13 2 4 14h7l-1 8 9-12h-7z"/>',
  kablo: '<path d="M7 3v5M17 3v5M5 8h14v3a7 7 0 0 1-14 0zM12 18v4"/>',
  nota: '<path d="M9 18V5l11-2v13"/><circle cx="6" cy="18" r="3"/><circle cx="17" cy="16" r="3"/>',
  indir: '<path d="M12 3v12M7 10l5 5 5-5M4 20h16"/>',
  yardim: '<circle cx="12" cy="12" r="9"/><path d="M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.6.3-1 .9-1 1.6v.6M12 17.5h.01"/>',
  ayar: '<path d="M4 6h10M18 6h2M4 12h4M12 12h8M4 18h12M20 18h0"/><circle cx="16" cy="6" r="2"/><circle cx="10" cy="12" r="2"/><circle cx="18" cy="18" r="2"/>',
  mikrofon: '<rect x="9" y="2.5" width="6" height="12" rx="3"/><path d="M5 11a7 7 0 0 0 14 0M12 18v3.5"/>',
  uyari: '<path d="M12 3 2 20h20z"/><path d="M12 10v4M12 17h.01"/>',
  kilit: '<rect x="4" y="10" width="16" height="11" rx="2"/><path d="M8 10V7a4 4 0 0 1 8 0v3"/>',
  sohbet: '<path d="M4 5h16v11H9l-5 4z"/>',
  kayit: '<circle cx="12" cy="12" r="9"/><circle cx="12" cy="12" r="4" fill="currentColor"/>',
  ag: '<path d="M2 9a15 15 0 0 1 20 0M5.5 12.5a10 10 0 0 1 13 0M9 16a5 5 0 0 1 6 0M12 19.5h.01"/>',
};

export const ikon = (ad: Ikon) =>
  new Ham(`<svg viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round" aria-hidden="true">${YOLLAR[ad]}</svg>`);

// The same mark as "/vlm-logo.svg", drawn inline so the header needs no request.
export const LOGO = new Ham(
  readFileSync(new URL('../public/vlm-logo.svg', import.meta.url), 'utf8').trim().replace('<svg ', '<svg aria-hidden="true" '),
);
