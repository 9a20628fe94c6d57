// The note editor's arithmetic: rows and zoom, grid rounding of drags, velocity drags, the first
// scroll position and the arrow keys. Note times are seconds of the clip's source; the grid is in beats.
import { sinirla, type ProjeNotasi } from './model';
import { notalariTasi } from './notalar';

export const SATIR = 14;
export const SATIR_SAYISI = 128;
export const KLAVYE = 56;
export const HIZ_SERIDI = 72;
export const BOYUT_KULPU = 6;
export const BASLANGIC_VURUS_PX = 96;
export const EN_AZ_VURUS_PX = 16;
export const EN_COK_VURUS_PX = 480;
export const NOTA_IZGARALARI = [
  { ad: '1/4', vurus: 1 },
  { ad: '1/8', vurus: 0.5 },
  { ad: '1/16', vurus: 0.25 },
  { ad: '1/32', vurus: 0.125 },
] as const;
export const BASLANGIC_NOTA_IZGARASI = 0.25;
export const YARDIM =
  'Boş yere tıkla: nota · sürükle: taşı · sağ kenar: uzat · çift tık ya da Delete: sil · oklar: kaydır (Shift+↑↓ oktav) · Alt ile ızgarasız · Ctrl+tekerlek yakınlaş';

export const perdeY = (perde: number) => (127 - perde) * SATIR;
export const yPerde = (y: number) => 127 - Math.floor(y / SATIR);

export const notaZoomu = (vurusPx: number, deltaY: number) => sinirla(vurusPx * Math.exp(-deltaY * 0.0015), EN_AZ_VURUS_PX, EN_COK_VURUS_PX);

// A drag's horizontal travel in seconds: whole grid steps, or free with Alt.
export function suruklemeZamani(dxPx: number, vurusPx: number, izgaraVurus: number, serbest: boolean, vurusSn: number): number {
  const vurus = dxPx / vurusPx;
  return (serbest ? vurus : Math.round(vurus / izgaraVurus) * izgaraVurus) * vurusSn;
}

export const suruklemePerdesi = (dyPx: number) => -Math.round(dyPx / SATIR);

// A click on empty grid: the note starts at the grid step under the pointer.
export const tiklamaZamani = (t: number, izgaraSn: number) => Math.floor(t / izgaraSn + 1e-9) * izgaraSn;

// Velocity lane: a stem's height and a vertical drag of it.
export const hizYuksekligi = (hiz: number) => Math.max(3, (hiz / 127) * 62);
export const hizSurukle = (basHiz: number, basY: number, y: number) => sinirla(basHiz + ((basY - y) / 64) * 127, 1, 127);
export const notaOpakligi = (hiz: number) => 0.45 + (hiz / 127) * 0.55;

// The first scroll: the middle of the lowest and highest pitch (60 without notes) centred.
export function ilkKaydirma(notalar: ProjeNotasi[], gorunur: number): number {
  const perdeler = notalar.map((n) => n.perde);
  const orta = perdeler.length ? (Math.min(...perdeler) + Math.max(...perdeler)) / 2 : 60;
  return Math.max(0, perdeY(orta) + SATIR / 2 - gorunur / 2);
}

// Arrow keys with a selection: a semitone (an octave with Shift) or one grid step.
export function okTusu(notalar: ProjeNotasi[], secim: number[], tus: string, shift: boolean, izgaraSn: number): ProjeNotasi[] {
  if (!secim.length) return notalar;
  switch (tus) {
    case 'ArrowUp':
      return notalariTasi(notalar, secim, 0, shift ? 12 : 1);
    case 'ArrowDown':
      return notalariTasi(notalar, secim, 0, shift ? -12 : -1);
    case 'ArrowLeft':
      return notalariTasi(notalar, secim, -izgaraSn, 0);
    case 'ArrowRight':
      return notalariTasi(notalar, secim, izgaraSn, 0);
    default:
      return notalar;
  }
}
