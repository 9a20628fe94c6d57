// The page's fonts, taken from their npm packages at build time so no font is fetched from
// a public font host: Onest (the app's text) and Pixelify Sans (the venues' display font),
// each with its licence, and a style sheet declaring the pixel font.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';

const paket = (ad: string) => dirname(createRequire(import.meta.url).resolve(`${ad}/package.json`));

// Path in the built folder → file in node_modules.
export function yaziTipiDosyalari(): Map<string, string> {
  const onest = paket('@fontsource-variable/onest');
  const piksel = paket('@fontsource-variable/pixelify-sans');
  return new Map([
    ['fonts/onest/onest-latin.woff2', join(onest, 'files/onest-latin-wght-normal.woff2')],
    ['fonts/onest/onest-latin-ext.woff2', join(onest, 'files/onest-latin-ext-wght-normal.woff2')],
    ['fonts/onest/OFL.txt', join(onest, 'LICENSE')],
    ['fonts/pixelify-sans/pixelify-sans-latin.woff2', join(piksel, 'files/pixelify-sans-latin-wght-normal.woff2')],
    ['fonts/pixelify-sans/pixelify-sans-latin-ext.woff2', join(piksel, 'files/pixelify-sans-latin-ext-wght-normal.woff2')],
    ['fonts/pixelify-sans/OFL.txt', join(piksel, 'LICENSE')],
  ]);
}

// The unicode ranges of the package's own style sheet, under the family name the venues ask for.
export function pikselYaziStili(): string {
  const kaynak = readFileSync(join(paket('@fontsource-variable/pixelify-sans'), 'wght.css'), 'utf8');
  const aralik = (alt: string) => kaynak.match(new RegExp(`${alt}-wght-normal\\.woff2[^}]*unicode-range:\\s*([^;]+);`))?.[1] ?? 'U+0000-00FF';
  return ['latin-ext', 'latin']
    .map((alt) => `@font-face{font-family:'Pixelify Sans';font-style:normal;font-display:swap;font-weight:400 700;src:url(/fonts/pixelify-sans/pixelify-sans-${alt}.woff2) format('woff2');unicode-range:${aralik(`pixelify-sans-${alt}`)}}`)
    .join('\n') + '\n';
}

export const PIKSEL_YAZI_STILI = 'fonts/pixelify-sans/pixelify-sans.css';
