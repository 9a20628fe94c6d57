// The audio card's bars: a stable pattern from the file's name until the file is analysed,
// then the real peaks of its first channel.
export const CUBUK_SAYISI = 56;

export function tohumCubuklari(tohum: string, n = CUBUK_SAYISI): number[] {
  let h = 0;
  for (let i = 0; i < tohum.length; i++) h = (Math.imul(h, 31) + tohum.charCodeAt(i)) | 0;
  const out: number[] = [];
  for (let i = 0; i < n; i++) {
    h = (Math.imul(h, 1103515245) + 12345) & 0x7fffffff;
    out.push(0.25 + ((h >> 8) % 1000) / 1000 * 0.75);
  }
  return out;
}

export function tepeCubuklari(ornekler: ArrayLike<number>, n = CUBUK_SAYISI): number[] {
  const parca = Math.floor(ornekler.length / n);
  const out: number[] = [];
  for (let i = 0; i < n; i++) {
    let tepe = 0;
    for (let j = i * parca; j < (i + 1) * parca; j += 16) tepe = Math.max(tepe, Math.abs(ornekler[j]));
    out.push(Math.min(1, 0.08 + tepe * 1.6));
  }
  return out;
}

const dk = (s: number) => `${Math.floor(s / 60)}:${String(Math.floor(s % 60)).padStart(2, '0')}`;

// "m:ss / m:ss" once the length is known, else the size, else a plain label.
export function sesBilgisi(simdi: number, sure: number, boyut?: number): string {
  if (Number.isFinite(sure) && sure > 0) return `${dk(Math.max(0, simdi))} / ${dk(sure)}`;
  if (boyut !== undefined && boyut > 0) return `${(boyut / (1024 * 1024)).toFixed(2)} MB`;
  return 'Ses Dosyası';
}
