// The application icon in the theme's colour: the document's favicon and, inside the desktop
// shell, the window's and the tray's icon from a 64 × 64 drawing.
import { MARKA_YOLU } from './marka';
import { kopru } from '../../platform/kopru';
import { temaRengi } from './tema';

// The mark's drawing box (both axes); see ortak/kit/marka.
const KOK = 21.4;
const BOY = 417.7 - 21.4;
const KENAR = 64;

export function simgeSvg(renk: string): string {
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="${KOK} ${KOK} ${BOY} ${BOY}" width="${BOY}" height="${BOY}">`
    + `<g fill="${renk}" stroke="${renk}" stroke-width="9" stroke-linejoin="round" stroke-linecap="round"><path d="${MARKA_YOLU}"/></g></svg>`;
}

function faviconAyarla(renk: string) {
  let l = [...document.querySelectorAll<HTMLLinkElement>('link[rel]')].find((e) => e.rel.split(/\s+/).includes('icon'));
  if (!l) {
    l = document.createElement('link');
    l.rel = 'icon';
    document.head.appendChild(l);
  }
  l.href = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(simgeSvg(renk));
}

function simgePikselleri(renk: string): Uint8ClampedArray {
  const tuval = document.createElement('canvas');
  tuval.width = KENAR;
  tuval.height = KENAR;
  const c = tuval.getContext('2d');
  if (!c) throw new Error('2d çizim yok');
  c.clearRect(0, 0, KENAR, KENAR);
  c.fillStyle = renk;
  c.strokeStyle = renk;
  c.lineJoin = 'round';
  c.lineCap = 'round';
  const olcek = (KENAR - 4) / BOY;
  c.translate(2 - KOK * olcek, 2 - KOK * olcek);
  c.scale(olcek, olcek);
  c.lineWidth = 9;
  const yol = new Path2D(MARKA_YOLU);
  c.fill(yol);
  c.stroke(yol);
  return c.getImageData(0, 0, KENAR, KENAR).data;
}

export function uygulamaSimgesiniGuncelle(tema: string) {
  try {
    const renk = temaRengi(tema);
    faviconAyarla(renk);
    const k = kopru();
    if (!k) return;
    const veri = simgePikselleri(renk);
    k.invoke('set_app_dynamic_icon', { rgbaBytes: Array.from(veri), width: KENAR, height: KENAR })
      .catch((e: unknown) => console.warn('Dynamic taskbar & tray icon update:', e));
  } catch (e) {
    console.warn('Dynamic taskbar & tray icon update:', e);
  }
}
