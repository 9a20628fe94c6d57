// Music numbers shared by the music screens: bars, beats and durations.

export const VARSAYILAN_OLCU_VURUSU = 4;

export interface OlcuVurus {
  bar: number;
  beat: number;
}

const sayiMi = (x: unknown): x is number => typeof x === 'number' && Number.isFinite(x);

export function secondsToBarBeat(
  seconds: number,
  bpm: number,
  beatsPerBar = VARSAYILAN_OLCU_VURUSU,
  offset = 0,
): OlcuVurus | null {
  if (![seconds, bpm, beatsPerBar, offset].every(sayiMi) || bpm <= 0 || beatsPerBar <= 0) return null;
  const vuruslar = Math.max(0, seconds - offset) / (60 / bpm);
  return { bar: Math.floor(vuruslar / beatsPerBar) + 1, beat: (vuruslar % beatsPerBar) + 1 };
}

export function barBeatToSeconds(
  konum: OlcuVurus,
  bpm: number,
  beatsPerBar = VARSAYILAN_OLCU_VURUSU,
  offset = 0,
): number | null {
  if (![konum?.bar, konum?.beat, bpm, beatsPerBar, offset].every(sayiMi) || bpm <= 0) return null;
  return offset + ((konum.bar - 1) * beatsPerBar + (konum.beat - 1)) * (60 / bpm);
}

export function formatBarBeat(konum: OlcuVurus | null): string | null {
  if (!konum || !sayiMi(konum.bar) || !sayiMi(konum.beat)) return null;
  const tam = Math.round(konum.beat);
  const vurus = Math.abs(konum.beat - tam) <= 0.05 ? String(tam) : konum.beat.toFixed(1).replace('.', ',');
  return `${konum.bar}. ölçü, ${vurus}. vuruş`;
}

const iki = (n: number) => String(n).padStart(2, '0');

export function formatMinSec(saniye: number): string {
  if (!sayiMi(saniye) || saniye < 0) return '0:00';
  const s = Math.floor(saniye);
  return `${Math.floor(s / 60)}:${iki(s % 60)}`;
}

export function formatLongDuration(saniye: number): string {
  const s = sayiMi(saniye) && saniye > 0 ? Math.floor(saniye) : 0;
  const gun = Math.floor(s / 86400);
  const saat = Math.floor((s % 86400) / 3600);
  const dk = Math.floor((s % 3600) / 60);
  const sn = s % 60;
  if (gun > 0) return `${gun} gün ${iki(saat)}:${iki(dk)}:${iki(sn)}`;
  if (saat > 0) return `${saat}:${iki(dk)}:${iki(sn)}`;
  return `${iki(dk)}:${iki(sn)}`;
}
