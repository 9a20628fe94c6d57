// The light colour presets shared by the light show, the lighting desks and the stage cards.
// An index without a preset reads as preset 0.
export type RGB = readonly [number, number, number];

export const ISIK_ONAYARLARI: readonly { ad: string; renkler: readonly RGB[] }[] = [
  { ad: 'Sıcak', renkler: [[255, 214, 150]] },
  { ad: 'Kırmızı', renkler: [[255, 70, 60]] },
  { ad: 'Mavi', renkler: [[80, 140, 255]] },
  { ad: 'Mor', renkler: [[190, 90, 255]] },
  { ad: 'Yeşil', renkler: [[90, 255, 140]] },
  { ad: 'Beyaz', renkler: [[255, 255, 255]] },
  { ad: 'Gökkuşağı', renkler: [[255, 70, 60], [255, 190, 60], [90, 255, 140], [80, 140, 255], [190, 90, 255]] },
];

export function onayarRengi(onayar: number, k: number): RGB {
  const o = ISIK_ONAYARLARI[onayar] ?? ISIK_ONAYARLARI[0];
  return o.renkler[((k % o.renkler.length) + o.renkler.length) % o.renkler.length];
}
