// The concert stage the light show plays on and the lamp positions on its truss.
import type { Alan, Bolum, Mekan } from '../model';

export interface KonserSahnesi {
  bolum: Bolum;
  sahne: Alan;
}

const onbellek = new WeakMap<Mekan, KonserSahnesi | null>();

export function konserSahnesi(m: Mekan): KonserSahnesi | null {
  let v = onbellek.get(m);
  if (v === undefined) {
    v = null;
    for (const b of m.bolumler) {
      if (b.tur !== 'konser') continue;
      const sahne = b.alanlar.find((a) => a.tur === 'sahne' && a.y === b.y);
      if (sahne) { v = { bolum: b, sahne }; break; }
    }
    onbellek.set(m, v);
  }
  return v;
}

export const lambaSayisi = (sahne: Alan): number => Math.max(2, Math.round(sahne.w / 3));

// Lamp k's column in tiles.
export const lambaX = (sahne: Alan, k: number, n: number): number => sahne.x + ((k + 0.5) / n) * sahne.w;

export const lambaXleri = (sahne: Alan): number[] => {
  const n = lambaSayisi(sahne);
  return [...Array(n)].map((_, k) => lambaX(sahne, k, n) * 32);
};

// The lens of the truss lamps sits 28 pixels below the wall top.
export const lensY = (sahne: Alan): number => 24 * sahne.y - 120 + 28;

export const sahneOnu = (sahne: Alan): number => 24 * (sahne.y + sahne.h) - 24 * sahne.yukseklik;
