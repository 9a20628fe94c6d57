// Grid snapping and the time read-outs of the timeline.
import { secondsToBarBeat } from '../ortak/kit/olcu';
import { sayiMi, type Proje } from './model';

export const IZGARA_BOLUMLERI = [0, 1, 2, 4, 8, 16] as const;
export const VARSAYILAN_IZGARA = 4;

export function izgarayaOturt(t: number, p: Pick<Proje, 'bpm' | 'vurusSayisi'>, bolum: number): number {
  const g = (60 / p.bpm) * (p.vurusSayisi / bolum);
  if (bolum === 0 || !sayiMi(p.bpm) || p.bpm <= 0 || !sayiMi(g)) return Math.max(0, t);
  return Math.max(0, Math.round(t / g) * g);
}

export function olcuVurusMetni(t: number, p: Pick<Proje, 'bpm' | 'vurusSayisi'>): string {
  const ov = secondsToBarBeat(Math.max(0, t), p.bpm, p.vurusSayisi);
  return ov ? `${ov.bar}.${Math.floor(ov.beat)}` : '—';
}

const iki = (n: number) => String(n).padStart(2, '0');

export function sureMetni(t: number): string {
  if (!sayiMi(t) || t < 0) return '0:00';
  const s = Math.floor(t);
  const saat = Math.floor(s / 3600);
  return saat > 0 ? `${saat}:${iki(Math.floor((s % 3600) / 60))}:${iki(s % 60)}` : `${Math.floor(s / 60)}:${iki(s % 60)}`;
}
