// Decor sprites as cached canvases with their glowing pixels, and where a placement's sprite
// lands in the world.
import { donukBoyut, isikHexleri } from '../katalog';
import { dekorSprite } from '../dekorSprite';
import { dekorDikdortgeni, noktaYuksekligi } from '../geometri';
import type { DekorYeri, Mekan } from '../model';
import { baglam, yeniTuval } from './tuval';

export interface DekorTuvali {
  tuval: HTMLCanvasElement;
  w: number;
  h: number;
  parlak: { x: number; y: number; renk: string }[];
}

const onbellek = new Map<string, DekorTuvali>();
const hex2 = (v: number) => v.toString(16).padStart(2, '0');

export function dekorTuvali(tur: string, ayna: boolean, yon: number): DekorTuvali {
  const anahtar = `${tur}|${ayna ? 1 : 0}|${yon}`;
  let v = onbellek.get(anahtar);
  if (v) return v;
  const s = dekorSprite(tur, ayna, yon);
  const tuval = yeniTuval(s.w, s.h);
  const veri = new ImageData(s.w, s.h);
  veri.data.set(s.piksel);
  baglam(tuval).putImageData(veri, 0, 0);
  const parlak: DekorTuvali['parlak'] = [];
  for (let i = 0; i < s.w * s.h; i++) {
    const p = s.piksel;
    if (!p[i * 4 + 3]) continue;
    const h = hex2(p[i * 4]) + hex2(p[i * 4 + 1]) + hex2(p[i * 4 + 2]);
    if (isikHexleri.has(h)) parlak.push({ x: i % s.w, y: Math.floor(i / s.w), renk: '#' + h });
  }
  onbellek.set(anahtar, (v = { tuval, w: s.w, h: s.h, parlak }));
  return v;
}

// The sprite's bottom row sits on the front edge of the decor rectangle at its floor height.
export function dekorEkranDikdortgeni(m: Mekan, d: DekorYeri): { x: number; y: number; w: number; h: number; z: number } {
  const r = dekorDikdortgeni(d);
  const z = noktaYuksekligi(m, { x: r.x + r.w / 2, y: r.y + r.h / 2 });
  const b = donukBoyut(d.tur, d.yon ?? 0);
  const h = b.derin + b.yuk + 2;
  return { x: Math.round(32 * r.x) - 1, y: Math.round(24 * (r.y + r.h) - 24 * z) - (h - 1), w: b.en + 2, h, z };
}
