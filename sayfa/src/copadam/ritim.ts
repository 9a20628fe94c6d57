// Music heard in the room: the beat phase and how strongly the body follows it.
import { sinirla } from './matematik';

export interface RitimGirdisi {
  bpm: number;
  baslangic: number;
  seviye: number;
  duyuluyor: boolean;
  // the loudest measured RMS and peak in dB and the spectral centroid in Hz, when measured
  rmsDb?: number | null;
  tepeDb?: number | null;
  tini?: number | null;
}
export interface Ritim {
  faz: number;
  vurusNo: number;
  seviye: number;
  guc: number;
  t: number;
}

export const yeniRitim = (): Ritim => ({ faz: 0, vurusNo: 0, seviye: 0, guc: 0, t: 0 });

// Milliseconds between the beats the body follows; null when the input is not music to follow.
export function vurusAraligi(g: RitimGirdisi | null | undefined): number | null {
  if (!g || !g.duyuluyor || !(g.bpm >= 40 && g.bpm <= 220)) return null;
  return (60000 / g.bpm) * (g.bpm >= 140 ? 2 : g.bpm <= 70 ? 0.5 : 1);
}

export function ritimAdimi(r: Ritim, g: RitimGirdisi | null | undefined, simdi: number, dt: number): void {
  r.t = simdi;
  const hedef = g && g.duyuluyor ? sinirla(g.seviye, 0, 1) : 0;
  const oran = hedef > r.seviye ? 14 : 3.2;
  r.seviye += (hedef - r.seviye) * Math.min(1, oran * dt);
  const aralik = vurusAraligi(g);
  if (aralik !== null && g) {
    const x = (simdi - g.baslangic) / aralik;
    r.vurusNo = Math.floor(x);
    r.faz = x - r.vurusNo;
    r.guc = Math.min(1, r.guc + 1.6 * dt);
  } else {
    r.faz = (r.faz + 0.5 * dt) % 1;
    r.guc = Math.max(0, r.guc - 1.2 * dt);
  }
}

export function vurusNabzi(f: number): number {
  return f > 0.88 ? ((f - 0.88) / 0.12) * 0.35 : Math.exp(-4.2 * f);
}
