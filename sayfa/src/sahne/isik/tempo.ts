// Tap tempo: the last few taps within 2.5 s give the beats per minute.
export const TAP_OMRU_MS = 2500;
export const TAP_SAYISI = 4;

export function tempoVur(onceki: readonly number[], simdi: number): { tapler: number[]; tempo: number | null } {
  const tapler = [...onceki.filter((t) => simdi - t <= TAP_OMRU_MS), simdi].slice(-TAP_SAYISI);
  if (tapler.length < 2) return { tapler, tempo: null };
  const ara = (tapler[tapler.length - 1] - tapler[0]) / (tapler.length - 1);
  if (ara <= 0) return { tapler, tempo: null };
  return { tapler, tempo: Math.min(200, Math.max(60, Math.round(60_000 / ara))) };
}
