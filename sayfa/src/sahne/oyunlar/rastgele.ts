// Seeded Park-Miller generator: every client of a table draws the same numbers.
export function tohumluRastgele(tohum: number): () => number {
  let s = Math.floor(Math.abs(tohum)) % 2147483647 || 1;
  return () => {
    s = (s * 16807) % 2147483647;
    return (s - 1) / 2147483646;
  };
}
