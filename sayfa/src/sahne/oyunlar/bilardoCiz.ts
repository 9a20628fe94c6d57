// Drawing of the billiards table: 2 px a unit inside a 14-unit frame (564 × 310 px).
import { CEPLER, GENISLIK, YARICAP, YUKSEKLIK, nisanCizgisi, type Top } from './bilardoFizik';

export const OLCEK = 2;
export const CERCEVE = 14;
export const TUVAL_EN = (GENISLIK + 2 * CERCEVE) * OLCEK;
export const TUVAL_BOY = (YUKSEKLIK + 2 * CERCEVE) * OLCEK;

const RENKLER = ['#f4f1e8', '#f2c230', '#2a5bd7', '#d9342b', '#6b2fa8', '#f07a1e', '#1f8f4a', '#8a2a2a', '#151515'];
export const topRengi = (n: number) => RENKLER[n > 8 ? n - 8 : n];

/** Table units to canvas pixels. */
export const piksel = (v: number) => (v + CERCEVE) * OLCEK;
/** Canvas pixels to table units. */
export const birim = (p: number) => p / OLCEK - CERCEVE;

export interface Nisan {
  aci: number;
  /** Power 0..1 while the pointer is held, else null. */
  guc: number | null;
}

function masa(c: CanvasRenderingContext2D): void {
  c.fillStyle = '#4a2a16';
  c.fillRect(0, 0, TUVAL_EN, TUVAL_BOY);
  c.fillStyle = '#6b3d20';
  c.fillRect(6, 6, TUVAL_EN - 12, TUVAL_BOY - 12);
  c.fillStyle = '#0f6b3c';
  c.fillRect(piksel(-4), piksel(-4), (GENISLIK + 8) * OLCEK, (YUKSEKLIK + 8) * OLCEK);
  const kumas = c.createRadialGradient(TUVAL_EN / 2, TUVAL_BOY / 2, 20, TUVAL_EN / 2, TUVAL_BOY / 2, TUVAL_EN / 2);
  kumas.addColorStop(0, '#1a9a55');
  kumas.addColorStop(1, '#12793f');
  c.fillStyle = kumas;
  c.fillRect(piksel(0), piksel(0), GENISLIK * OLCEK, YUKSEKLIK * OLCEK);
  // Diamonds on the rails and the head line.
  c.fillStyle = '#e9d9a6';
  for (let i = 1; i < 8; i++) {
    if (i === 4) continue;
    for (const y of [-8.5, YUKSEKLIK + 8.5]) c.fillRect(piksel((GENISLIK * i) / 8) - 1.5, piksel(y) - 1.5, 3, 3);
  }
  for (let i = 1; i < 4; i++) for (const x of [-8.5, GENISLIK + 8.5]) c.fillRect(piksel(x) - 1.5, piksel((YUKSEKLIK * i) / 4) - 1.5, 3, 3);
  c.strokeStyle = 'rgba(255,255,255,0.18)';
  c.beginPath();
  c.moveTo(piksel(63.5), piksel(0));
  c.lineTo(piksel(63.5), piksel(YUKSEKLIK));
  c.stroke();
  c.fillStyle = '#050505';
  for (const p of CEPLER) {
    c.beginPath();
    c.arc(piksel(p.x), piksel(p.y), p.r * OLCEK, 0, Math.PI * 2);
    c.fill();
  }
}

function top(c: CanvasRenderingContext2D, t: Top): void {
  const x = piksel(t.x);
  const y = piksel(t.y);
  const r = YARICAP * OLCEK;
  c.fillStyle = 'rgba(0,0,0,0.3)';
  c.beginPath();
  c.arc(x + 1.2, y + 1.6, r, 0, Math.PI * 2);
  c.fill();
  c.save();
  c.beginPath();
  c.arc(x, y, r, 0, Math.PI * 2);
  c.clip();
  c.fillStyle = t.n > 8 ? RENKLER[0] : topRengi(t.n);
  c.fillRect(x - r, y - r, 2 * r, 2 * r);
  if (t.n > 8) {
    c.fillStyle = topRengi(t.n);
    c.fillRect(x - r, y - r * 0.55, 2 * r, r * 1.1);
  }
  const parlak = c.createRadialGradient(x - r * 0.4, y - r * 0.4, 0.5, x, y, r);
  parlak.addColorStop(0, 'rgba(255,255,255,0.55)');
  parlak.addColorStop(0.5, 'rgba(255,255,255,0)');
  parlak.addColorStop(1, 'rgba(0,0,0,0.35)');
  c.fillStyle = parlak;
  c.fillRect(x - r, y - r, 2 * r, 2 * r);
  c.restore();
}

function nisan(c: CanvasRenderingContext2D, toplar: readonly Top[], n: Nisan): void {
  const beyaz = toplar.find((t) => t.n === 0 && !t.cepte);
  const yol = nisanCizgisi(toplar, n.aci);
  if (!beyaz || !yol) return;
  c.save();
  c.setLineDash([4, 4]);
  c.strokeStyle = 'rgba(255,255,255,0.55)';
  c.beginPath();
  c.moveTo(piksel(beyaz.x), piksel(beyaz.y));
  c.lineTo(piksel(yol.x), piksel(yol.y));
  c.stroke();
  c.setLineDash([]);
  if (yol.hedef) {
    c.beginPath();
    c.arc(piksel(yol.x), piksel(yol.y), YARICAP * OLCEK, 0, Math.PI * 2);
    c.stroke();
    const hedef = toplar.find((t) => t.n === yol.hedef!.n)!;
    c.strokeStyle = 'rgba(255,240,160,0.7)';
    c.beginPath();
    c.moveTo(piksel(hedef.x), piksel(hedef.y));
    c.lineTo(piksel(hedef.x + 30 * Math.cos(yol.hedef.yon)), piksel(hedef.y + 30 * Math.sin(yol.hedef.yon)));
    c.stroke();
  }
  // The cue behind the ball, drawn back further the more power.
  const geri = YARICAP + 2 + 22 * (n.guc ?? 0);
  const ux = Math.cos(n.aci);
  const uy = Math.sin(n.aci);
  c.lineCap = 'round';
  c.lineWidth = 4;
  c.strokeStyle = '#c9a26a';
  c.beginPath();
  c.moveTo(piksel(beyaz.x - ux * geri), piksel(beyaz.y - uy * geri));
  c.lineTo(piksel(beyaz.x - ux * (geri + 150)), piksel(beyaz.y - uy * (geri + 150)));
  c.stroke();
  c.lineWidth = 4.5;
  c.strokeStyle = '#2a1a10';
  c.beginPath();
  c.moveTo(piksel(beyaz.x - ux * (geri + 110)), piksel(beyaz.y - uy * (geri + 110)));
  c.lineTo(piksel(beyaz.x - ux * (geri + 150)), piksel(beyaz.y - uy * (geri + 150)));
  c.stroke();
  c.restore();
}

/** One frame; the aim is drawn when the local player may shoot. */
export function bilardoCiz(c: CanvasRenderingContext2D, toplar: readonly Top[], n: Nisan | null): void {
  masa(c);
  for (const t of toplar) if (!t.cepte) top(c, t);
  if (n) nisan(c, toplar, n);
}

/** The power meter's 16 segments: how many are lit and each one's colour. */
export function gucBolmeleri(guc: number): { yanik: boolean; renk: string }[] {
  const yanan = Math.round(guc * 16);
  return Array.from({ length: 16 }, (_, i) => ({ yanik: i < yanan, renk: i < 6 ? '#3ccf6a' : i < 11 ? '#f2b632' : '#e2483d' }));
}
