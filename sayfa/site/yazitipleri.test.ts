import { readFileSync } from 'node:fs';
import { expect, test } from 'vitest';
import { PIKSEL_YAZI_STILI, pikselYaziStili, yaziTipiDosyalari } from './yazitipleri';

test('every font comes from its npm package, as WOFF2 beside its licence', () => {
  const d = yaziTipiDosyalari();
  expect([...d.keys()].sort()).toEqual([
    'fonts/onest/OFL.txt', 'fonts/onest/onest-latin-ext.woff2', 'fonts/onest/onest-latin.woff2',
    'fonts/pixelify-sans/OFL.txt', 'fonts/pixelify-sans/pixelify-sans-latin-ext.woff2', 'fonts/pixelify-sans/pixelify-sans-latin.woff2',
  ]);
  for (const [yol, kaynak] of d) {
    const b = readFileSync(kaynak);
    if (yol.endsWith('.woff2')) expect(b.subarray(0, 4).toString('latin1'), yol).toBe('wOF2');
    else expect(b.toString('utf8'), yol).toContain('SIL Open Font License');
  }
});

test('the pixel font style sheet names the family the venues ask for and only files that ship', () => {
  const css = pikselYaziStili();
  expect(PIKSEL_YAZI_STILI).toBe('fonts/pixelify-sans/pixelify-sans.css');
  expect(css.match(/font-family:'Pixelify Sans'/g)).toHaveLength(2);
  const urller = [...css.matchAll(/url\(\/([^)]+)\)/g)].map((m) => m[1]);
  expect(urller.every((u) => yaziTipiDosyalari().has(u))).toBe(true);
  // Turkish letters (U+011E-U+015F) are in the latin-ext subset's range.
  expect(css).toMatch(/latin-ext\.woff2\) format\('woff2'\);unicode-range:U\+0100-02BA/);
});
