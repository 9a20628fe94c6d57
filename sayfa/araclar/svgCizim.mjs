// What the picture scripts share: the app's dark palette, text and box shapes in SVG, and
// writing each drawing to a temporary SVG file with its line "<name> <width> <height> <path>".
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const ZEMIN = '#0b0a09';
export const YUZEY = '#181715';
export const KOYU = '#26241f';
export const CIZGI = '#34312a';
export const METIN = '#f4f2ee';
export const SOLUK = '#b1aca3';
export const VURGU = '#fbb315';

export const yazi = (x, y, s, boy = 16, renk = METIN, agirlik = 400, hiza = 'start') =>
  `<text x="${x}" y="${y}" font-family="DejaVu Sans, sans-serif" font-size="${boy}" font-weight="${agirlik}" fill="${renk}" text-anchor="${hiza}">${s}</text>`;
export const kutu = (x, y, w, h, renk = YUZEY, r = 12) => `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="${r}" fill="${renk}" stroke="${CIZGI}"/>`;
export const svg = (w, h, icerik) =>
  `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}"><rect width="${w}" height="${h}" fill="${ZEMIN}"/>${icerik}</svg>`;

// Writes every drawing {name: [width, height, draw]} and prints its line; `dosya` names the SVG file.
export function yazdir(onEk, cizimler, dosya = (ad) => `${ad}.svg`) {
  const klasor = mkdtempSync(join(tmpdir(), onEk));
  for (const [ad, [w, h, ciz]] of Object.entries(cizimler)) {
    const yol = join(klasor, dosya(ad));
    writeFileSync(yol, svg(w, h, ciz()));
    console.log(`${ad} ${w} ${h} ${yol}`);
  }
}
