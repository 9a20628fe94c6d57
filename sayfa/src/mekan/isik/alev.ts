// The animated camp-fire flame: three tongues drawn row by row, and rising sparks.
type Ctx = CanvasRenderingContext2D;

export const titreme = (t: number): number => 0.9 + 0.07 * Math.sin(9.1 * t) + 0.05 * Math.sin(23.7 * t + 1) + 0.03 * Math.sin(2.3 * t);

const DILLER = [[-4.5, 0.62, 4.2], [4.5, 0.68, 4.2], [0, 1, 6.5]] as const;
const RENKLER: readonly [number, string][] = [[0.32, '#fff6d8'], [0.58, '#ffe6a6'], [0.82, '#ffb347'], [1.08, '#ff6a3a']];
const SON_RENK = '#c8342a';
const PERIYOTLAR = [1.4, 1.85, 2.3];

export function alevRengi(k: number): string {
  for (const [sinir, renk] of RENKLER) if (k < sinir) return renk;
  return SON_RENK;
}

// (x, y) is the flame's origin on the ground; zaman in milliseconds.
export function alevCiz(ctx: Ctx, x: number, y: number, boy: number, faz: number, zaman: number): void {
  const T = zaman / 1000 + faz;
  DILLER.forEach(([ofset, olcek, yari], d) => {
    const H = boy * olcek * (0.84 + 0.12 * Math.sin(T * (5.3 + 1.7 * d) + 2 * d) + 0.05 * Math.sin(13.1 * T + 4 * d));
    for (let c = 0; c < H; c++) {
      const q = c / H;
      let w = yari * Math.pow(1 - q, 0.75);
      if (q < 0.12) w *= 0.75 + 2 * q;
      if (w < 0.5) continue;
      const merkez = x + ofset * (1 - 0.7 * q) + Math.sin(4.2 * T + 0.32 * c + 1.3 * d) * 2.4 * q;
      for (let px = Math.round(merkez - w); px <= Math.round(merkez + w); px++) {
        ctx.fillStyle = alevRengi(q + 0.6 * (Math.abs(px - merkez) / w));
        ctx.fillRect(px, Math.round(y - c), 1, 1);
      }
    }
  });
  for (let i = 0; i < 7; i++) {
    const p = PERIYOTLAR[i % 3];
    const a = (((T + i * 0.37) % p) + p) % p / p;
    const sx = x + Math.sin(i * 2.1 + T * 1.3) * (3 + i);
    const sy = y - 0.55 * boy - 34 * a;
    ctx.globalAlpha = 1 - a;
    ctx.fillStyle = a < 0.5 ? '#ffd84f' : '#ff6a3a';
    ctx.fillRect(Math.round(sx), Math.round(sy), 1, 1);
  }
  ctx.globalAlpha = 1;
}
