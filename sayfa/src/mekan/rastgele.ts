// The seeded generator behind painted details, so every machine paints the same pixels.
// The seed is rounded to an integer (half away from zero) and taken modulo 2^32 before the
// multiplication; the product is formed with Math.imul so no precision is lost. xorshift never
// leaves state 0, so a seed that would give 0 (0 itself, or any multiple of 2^32) starts from a
// fixed non-zero state instead of returning 0 for ever.
const SIFIR_YERINE = 0x9e3779b9;

export function tohumluRastgele(tohum: number): () => number {
  const n = Number.isFinite(tohum) ? Math.sign(tohum) * Math.round(Math.abs(tohum)) : 0;
  let s = Math.imul(n % 4294967296 | 0, 2654435761 | 0) >>> 0;
  if (s === 0) s = SIFIR_YERINE;
  return () => {
    s ^= s << 13;
    s >>>= 0;
    s ^= s >>> 17;
    s ^= s << 5;
    s >>>= 0;
    return (s % 10000) / 10000;
  };
}
