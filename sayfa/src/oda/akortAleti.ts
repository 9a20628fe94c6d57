// The tuner's arithmetic on top of the shared detector: smoothing, the needle and its texts.
import { akorttaMi, notaBul, perdeBul, type Nota } from '../ortak/model/perde';

export const CERCEVE = 4_096;
export const YUMUSATMA = 0.1;
export const GOSTERIM_MS = 50;

/** A new note jumps the needle; the same note eases towards the new reading. */
export function sentYumusat(oncekiNota: string | null, yumusak: number, nota: Nota): number {
  return oncekiNota !== nota.nota ? nota.sent : yumusak + (nota.sent - yumusak) * 0.25;
}

/** Needle position in percent of the −50..+50 cent scale. */
export const ibreKonumu = (sent: number) => 50 + Math.max(-50, Math.min(50, sent));

export function ibreRengi(sent: number): 'yesil' | 'sari' | 'kirmizi' {
  if (akorttaMi(sent)) return 'yesil';
  return Math.abs(sent) <= 15 ? 'sari' : 'kirmizi';
}

/** The line under the scale for a rounded cent value. */
export function akortMetni(sent: number): string {
  if (akorttaMi(sent)) return 'Akortlu';
  const yon = sent < 0 ? 'Pes — gerginliği artır' : 'Tiz — gerginliği azalt';
  return `${yon} ${sent > 0 ? '+' : ''}${sent} sent`;
}

export interface AkortOkumasi {
  nota: string;
  hz: number;
  sent: number;
  akortlu: boolean;
}

/**
 * A running tuner's note: detection, cents eased within a note, and the 50 ms gate of the
 * shown values. The tuners build their readings on it.
 */
export class NotaIzi {
  private sonNota: string | null = null;
  private sonGosterim = -Infinity;
  protected yumusak = 0;

  /** The frame's note once the display may change (its cents eased in `yumusak`), else null. */
  protected gosterilecekNota(x: ArrayLike<number>, sr: number, simdi: number): Nota | null {
    const hz = perdeBul(x, sr);
    const nota = hz === null ? null : notaBul(hz);
    if (!nota) return null;
    this.yumusak = sentYumusat(this.sonNota, this.yumusak, nota);
    this.sonNota = nota.nota;
    if (simdi - this.sonGosterim < GOSTERIM_MS) return null;
    this.sonGosterim = simdi;
    return nota;
  }
}

/**
 * Per-frame state of a running tuner: silence and noise keep the last reading,
 * and the shown values change at most every 50 ms.
 */
export class AkortIzleyici extends NotaIzi {
  okuma: AkortOkumasi = { nota: '-', hz: 0, sent: 0, akortlu: false };

  /** Returns the reading when the display should change, else null. */
  cerceve(x: ArrayLike<number>, sr: number, simdi: number): AkortOkumasi | null {
    const nota = this.gosterilecekNota(x, sr, simdi);
    if (!nota) return null;
    const sent = Math.round(this.yumusak) || 0; // never show "-0"
    this.okuma = { nota: nota.nota, hz: Math.round(nota.hz * 10) / 10, sent, akortlu: akorttaMi(sent) };
    return this.okuma;
  }
}
