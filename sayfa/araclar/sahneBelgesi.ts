// Vite plugin: the stage document as one inline HTML string (`virtual:sahne-belgesi`). It runs
// in a sandboxed frame with an opaque origin, so its script, style and fonts are all inside:
// the script bundled from src/sahne/belge/giris.ts, the fonts as data: addresses.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';
import type { Plugin } from 'vite';

const KIMLIK = 'virtual:sahne-belgesi';
const COZULMUS = '\0' + KIMLIK;
const kok = fileURLToPath(new URL('..', import.meta.url));
const gerek = createRequire(import.meta.url);

// [family, weight, package file, unicode range]
const YAZI_TIPLERI: [string, string, string, string][] = [
  ['Big Shoulders Display', '900', '@fontsource/big-shoulders-display/files/big-shoulders-display-latin-900-normal.woff2', 'U+0000-00FF,U+0131,U+0152-0153,U+02BB-02BC,U+02C6,U+02DA,U+02DC,U+0304,U+0308,U+0329,U+2000-206F,U+20AC,U+2122,U+2191,U+2193,U+2212,U+2215,U+FEFF,U+FFFD'],
  ['Big Shoulders Display', '900', '@fontsource/big-shoulders-display/files/big-shoulders-display-latin-ext-900-normal.woff2', 'U+0100-02BA,U+02BD-02C5,U+02C7-02CC,U+02CE-02D7,U+02DD-02FF,U+0304,U+0308,U+0329,U+1D00-1DBF,U+1E00-1E9F,U+1EF2-1EFF,U+2020,U+20A0-20AB,U+20AD-20C0,U+2113,U+2C60-2C7F,U+A720-A7FF'],
  ['Instrument Sans', '400 700', '@fontsource-variable/instrument-sans/files/instrument-sans-latin-wght-normal.woff2', 'U+0000-00FF,U+0131,U+0152-0153,U+02BB-02BC,U+02C6,U+02DA,U+02DC,U+0304,U+0308,U+0329,U+2000-206F,U+20AC,U+2122,U+2191,U+2193,U+2212,U+2215,U+FEFF,U+FFFD'],
  ['Instrument Sans', '400 700', '@fontsource-variable/instrument-sans/files/instrument-sans-latin-ext-wght-normal.woff2', 'U+0100-02BA,U+02BD-02C5,U+02C7-02CC,U+02CE-02D7,U+02DD-02FF,U+0304,U+0308,U+0329,U+1D00-1DBF,U+1E00-1E9F,U+1EF2-1EFF,U+2020,U+20A0-20AB,U+20AD-20C0,U+2113,U+2C60-2C7F,U+A720-A7FF'],
  ['JetBrains Mono', '400', '@fontsource/jetbrains-mono/files/jetbrains-mono-latin-400-normal.woff2', 'U+0000-00FF,U+2000-206F,U+2190-21FF,U+25A0-25FF'],
];

function yaziTipleri(): string {
  return YAZI_TIPLERI.map(([aile, agirlik, dosya, aralik]) => {
    const b64 = readFileSync(gerek.resolve(dosya)).toString('base64');
    return `@font-face{font-family:'${aile}';font-style:normal;font-weight:${agirlik};font-display:block;src:url(data:font/woff2;base64,${b64}) format('woff2');unicode-range:${aralik}}`;
  }).join('');
}

export async function sahneBelgesiKur(): Promise<{ html: string; dosyalar: string[] }> {
  const giris = `${kok}src/sahne/belge/giris.ts`;
  const sonuc = await build({
    entryPoints: [giris],
    bundle: true,
    write: false,
    format: 'iife',
    minify: true,
    target: 'es2020',
    metafile: true,
    loader: { '.css': 'text' },
  });
  const js = sonuc.outputFiles[0].text.replace(/<\/script/gi, '<\\/script');
  const dosyalar = Object.keys(sonuc.metafile.inputs).map((d) => (d.startsWith('/') ? d : kok + d));
  const html =
    '<!doctype html><html lang="tr"><head><meta charset="utf-8">' +
    '<meta name="viewport" content="width=device-width,initial-scale=1">' +
    `<style>${yaziTipleri()}</style></head><body><script>${js}</script></body></html>`;
  return { html, dosyalar };
}

export function sahneBelgesi(): Plugin {
  return {
    name: 'quvana-sahne-belgesi',
    resolveId: (id) => (id === KIMLIK ? COZULMUS : null),
    async load(id) {
      if (id !== COZULMUS) return null;
      const { html, dosyalar } = await sahneBelgesiKur();
      dosyalar.forEach((d) => this.addWatchFile(d));
      return `export default ${JSON.stringify(html)};`;
    },
  };
}
