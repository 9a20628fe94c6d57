// Timing shared by the page's animated scenes: the light-mode frame limiter and the seeded
// random source the companion draws from.

export function hafifModKapali(): boolean {
  return typeof document !== 'undefined' && !!document.documentElement && !document.documentElement.classList.contains('hafif-mod');
}

// A test of an animation-frame time: in light mode only frames at least 1000 / fps - 1.5 ms
// after the last one that passed get through.
export function kareSiniri(fps = 60): (zaman: number) => boolean {
  let son = -Infinity;
  const aralik = 1000 / fps - 1.5;
  return (zaman) => {
    if (hafifModKapali()) return true;
    if (zaman - son < aralik) return false;
    son = zaman;
    return true;
  };
}

// xorshift32; numbers in 0..1 with five decimals.
export function tohumluRastgele(tohum: number): () => number {
  let d = tohum | 0 || 1;
  return () => {
    d ^= d << 13;
    d ^= d >>> 17;
    d ^= d << 5;
    return ((d >>> 0) % 100000) / 100000;
  };
}
