// Note rain's drum and bass backing: eighth-note ticks planned a little ahead on the audio clock,
// so a late frame never moves a beat.
import { akor, SAYIM, VURUS } from './notaYagmuru';
import { basNotasi, davul, hihat, trampet, type OyunSesi, type Parca } from './oyunSesleri';

export const ILERI_PLAN = 0.3;
const GEC_KALAN = 0.05;
export const BASLAMA_PAYI = 0.15;

/** What one eighth-note tick plays: a hi-hat always; on whole beats the count-in or the groove. */
export function tikSesleri(tik: number): Parca[] {
  const out = [...hihat()];
  if (tik % 2 !== 0) return out;
  const vurus = tik / 2;
  if (vurus < SAYIM) return [...out, ...trampet()];
  out.push(...davul());
  if (vurus % 2 === 1) out.push(...trampet());
  if ((vurus - SAYIM) % 2 === 0) out.push(...basNotasi(akor(vurus - SAYIM).bas, 1.8 * VURUS));
  return out;
}

/**
 * The ticks due now: after `sonTik`, starting no later than `simdi` + 0.3 s, none older than
 * 0.05 s (those are skipped, not played late), none from `bitis` on.
 */
export function planlanacakTikler(baslangic: number, simdi: number, sonTik: number, bitis: number): { tik: number; zaman: number }[] {
  const out: { tik: number; zaman: number }[] = [];
  const yarim = VURUS / 2;
  for (let tik = sonTik + 1; ; tik++) {
    const zaman = baslangic + tik * yarim;
    if (zaman > simdi + ILERI_PLAN || zaman - baslangic >= bitis) break;
    if (zaman >= simdi - GEC_KALAN) out.push({ tik, zaman });
  }
  return out;
}

/** Schedules the next ticks; returns the last tick handled. */
export function eslikPlanla(ses: OyunSesi, baslangic: number, sonTik: number, bitis: number): number {
  const simdi = ses.ctx.currentTime;
  let son = sonTik;
  for (const { tik, zaman } of planlanacakTikler(baslangic, simdi, sonTik, bitis)) {
    ses.cal(tikSesleri(tik), zaman);
    son = tik;
  }
  // Skipped ticks count as handled too.
  const gecen = Math.floor((simdi - GEC_KALAN - baslangic) / (VURUS / 2));
  return Math.max(son, Math.min(gecen, Math.ceil(bitis / (VURUS / 2))));
}
