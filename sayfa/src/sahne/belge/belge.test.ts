// The stage document is bundled on its own into a sandboxed frame with an opaque origin: it may
// import only its own folder and the shared stage pieces, and the bundle loads nothing from outside.
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { expect, test } from 'vitest';
import { sahneBelgesiKur } from '../../../araclar/sahneBelgesi';

const BELGE = __dirname;
const SAHNE = resolve(BELGE, '..');

test('the stage document imports only belge/ and mod/', () => {
  const disari: string[] = [];
  for (const klasor of [BELGE, join(SAHNE, 'mod')]) {
    for (const ad of readdirSync(klasor)) {
      if (!/\.ts$/.test(ad) || ad.endsWith('.test.ts')) continue;
      const metin = readFileSync(join(klasor, ad), 'utf8');
      for (const m of metin.matchAll(/(?:from|import)\s*\(?\s*'([^']+)'/g)) {
        const hedef = relative(SAHNE, resolve(dirname(join(klasor, ad)), m[1]));
        if (!m[1].startsWith('.') || !/^(belge|mod)\//.test(hedef)) disari.push(`${ad}: ${m[1]}`);
      }
    }
  }
  expect(disari).toEqual([]);
});

test('the built document is one page with its script, style and the three font families inline', async () => {
  const { html } = await sahneBelgesiKur();
  expect(html.startsWith('<!doctype html>')).toBe(true);
  for (const aile of ['Big Shoulders Display', 'Instrument Sans', 'JetBrains Mono'])
    expect(html).toMatch(new RegExp(`font-family:'${aile}'[^}]*src:url\\(data:font/woff2;base64,`));
  // Nothing is fetched: no script or style file, no font or picture address.
  expect(html).not.toMatch(/<script[^>]+src=|<link[^>]+href=|url\((?!data:)/);
  expect(html.match(/<script>/g)).toHaveLength(1);
  expect(html.match(/<\/script>/g)).toHaveLength(1);
  expect(html.length).toBeLessThan(400_000);
}, 60_000);
