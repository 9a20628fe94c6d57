// Drawing of the note-rain cabinet screen (180 × 280 px, four lanes of 45): falling notes, the hit
// line, lane pads, the judgement word, combo, count-in and progress.
import { SAYIM, VURUS, type NotaDurumu } from './notaYagmuru';

export const NOTA_EN = 180;
export const NOTA_BOY = 280;
const CIZGI = 240;
const GORUS = 1.35;
const SERIT = 45;
export const SERIT_RENKLERI = ['#ff4d6d', '#ffd24a', '#4dd0ff', '#7dff8a'];
export const SERIT_TUSLARI = ['D', 'F', 'J', 'K'];
export const YARGILAR = {
  kusursuz: { metin: 'KUSURSUZ', renk: '#7dff8a' },
  iyi: { metin: 'İYİ', renk: '#4dd0ff' },
  kacti: { metin: 'KAÇTI', renk: '#ff4d6d' },
  erken: { metin: 'ERKEN', renk: '#ffb04d' },
} as const;
export type Yargi = keyof typeof YARGILAR;

export interface NotaEkrani {
  tau: number;
  /** Song time of each lane's last hit (its glow lasts 0.18 s). */
  parlama: number[];
  basili: boolean[];
  yargi: { tur: Yargi; tau: number } | null;
  bitis: number;
}

export const notaY = (t: number, tau: number) => CIZGI - ((t - tau) / GORUS) * CIZGI;

export function notaCiz(c: CanvasRenderingContext2D, d: NotaDurumu, e: NotaEkrani): void {
  const { tau } = e;
  c.fillStyle = '#0b0a16';
  c.fillRect(0, 0, NOTA_EN, NOTA_BOY);
  for (let s = 0; s < 4; s++) {
    const parlak = tau - e.parlama[s] < 0.18;
    c.fillStyle = parlak ? `${SERIT_RENKLERI[s]}33` : s % 2 ? '#12102a' : '#161331';
    c.fillRect(s * SERIT, 0, SERIT, NOTA_BOY);
  }
  // Beat lines, brighter every bar.
  const ilk = Math.ceil((tau - 0.2) / VURUS);
  for (let b = ilk; b * VURUS < tau + GORUS; b++) {
    const y = notaY(b * VURUS, tau);
    c.fillStyle = b % 4 === 0 ? 'rgba(255,255,255,0.22)' : 'rgba(255,255,255,0.07)';
    c.fillRect(0, y, NOTA_EN, 1);
  }
  for (const n of d.notalar) {
    if (n.t < tau - 0.4) continue;
    if (n.t > tau + GORUS) break;
    if (n.sonuc === 'kusursuz' || n.sonuc === 'iyi') continue;
    c.globalAlpha = n.sonuc === 'kacti' ? 0.25 : 1;
    c.fillStyle = SERIT_RENKLERI[n.serit];
    c.fillRect(n.serit * SERIT + 5, notaY(n.t, tau) - 5, SERIT - 10, 10);
  }
  c.globalAlpha = 1;
  c.fillStyle = 'rgba(255,255,255,0.8)';
  c.fillRect(0, CIZGI - 1, NOTA_EN, 2);
  c.font = 'bold 12px system-ui, sans-serif';
  c.textAlign = 'center';
  for (let s = 0; s < 4; s++) {
    c.fillStyle = e.basili[s] || tau - e.parlama[s] < 0.18 ? SERIT_RENKLERI[s] : '#2a2745';
    c.fillRect(s * SERIT + 4, CIZGI + 8, SERIT - 8, 26);
    c.fillStyle = e.basili[s] ? '#0b0a16' : '#d8d6ec';
    c.fillText(SERIT_TUSLARI[s], s * SERIT + SERIT / 2, CIZGI + 25);
  }
  if (e.yargi && tau - e.yargi.tau < 0.45) {
    const y = YARGILAR[e.yargi.tur];
    c.font = 'bold 16px system-ui, sans-serif';
    c.fillStyle = y.renk;
    c.fillText(y.metin, NOTA_EN / 2, 120);
  }
  if (d.kombo >= 5) {
    c.font = 'bold 14px system-ui, sans-serif';
    c.fillStyle = '#fff';
    c.fillText(`${d.kombo} KOMBO`, NOTA_EN / 2, 142);
  }
  const sayim = Math.floor(tau / VURUS);
  if (tau >= 0 && sayim < SAYIM) {
    c.font = 'bold 48px system-ui, sans-serif';
    c.fillStyle = 'rgba(255,255,255,0.85)';
    c.fillText(String(SAYIM - sayim), NOTA_EN / 2, 110);
  }
  c.fillStyle = '#2a2745';
  c.fillRect(0, NOTA_BOY - 4, NOTA_EN, 4);
  c.fillStyle = '#7dff8a';
  c.fillRect(0, NOTA_BOY - 4, NOTA_EN * Math.min(1, Math.max(0, tau / e.bitis)), 4);
}
