// The page's areas import downwards only (the table is in sayfa/README.md): a file may import
// its own layer's area and the layers below it, never a layer above. Type-only imports of the
// test doubles in `sahte/` are free; every other import counts, dynamic `import()` included.
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';
import { expect, test } from 'vitest';

const KOK = dirname(fileURLToPath(import.meta.url));

// Lowest first. One row is one layer; the areas on a row do not import each other.
const KATMANLAR: string[][] = [
  ['arka'],
  ['platform'],
  ['ortak'],
  ['motor'],
  ['uygulama'], // the app context
  ['copadam'], // the companion figure: drawing, motion, behaviour, animator
  ['ses'],
  ['giris', 'bildirim', 'guncelleme'],
  ['ana'], // the main screen's core: state and records, no features
  ['mekan'], // venues and their decor: pure model and pixel painters
  ['daw'],
  ['oda'],
  ['cagri'],
  ['topluluk'],
  ['ayarlar'], // settings reach into the features' preferences and the admin tools
  ['profil'],
  ['karaoke'],
  ['sahne'],
  ['kabuk'], // the main screen's shell
  ['kok'], // App, main, development screens, test doubles
];

// The main screen's shell lives in `ana/` beside its core.
const KABUK = new Set(['ana/AnaEkran', 'ana/alanlar', 'ana/Kenar', 'ana/BaslikCubugu', 'ana/UstCubuk']);
const KOK_ALANLARI = new Set(['App', 'AppHenuzYok', 'main', 'gelistirme', 'sahte']);

// Imports that still run upwards, each to be removed by inverting the dependency (a slot the
// shell fills, as `ana/veri.ts` does for the sidebar). Empty; keep it so.
const BEKLEYENLER: string[] = [];

export function katman(yol: string): string {
  const p = yol.replace(/\.(tsx?|jsx?)$/, '').replace(/\/index$/, '');
  if (KABUK.has(p)) return 'kabuk';
  const alan = p.split('/')[0];
  // An area's development screens register into the development route.
  if (KOK_ALANLARI.has(alan) || /\/gelistirme$|Denemesi$/.test(p)) return 'kok';
  return alan;
}

const sira = (k: string) => KATMANLAR.findIndex((s) => s.includes(k));

interface Kenar {
  kimden: string;
  kime: string;
  tip: boolean;
}

function dosyalar(klasor: string): string[] {
  return readdirSync(klasor, { withFileTypes: true }).flatMap((g) => {
    const yol = join(klasor, g.name);
    if (g.isDirectory()) return dosyalar(yol);
    return /\.tsx?$/.test(g.name) && !/\.test\.tsx?$|\.d\.ts$/.test(g.name) ? [yol] : [];
  });
}

function kenarlar(dosya: string): Kenar[] {
  const kaynak = ts.createSourceFile(dosya, readFileSync(dosya, 'utf8'), ts.ScriptTarget.Latest, true);
  const out: Kenar[] = [];
  const ekle = (belirtec: string, tip: boolean) => {
    if (!belirtec.startsWith('.') || belirtec.endsWith('.css')) return;
    const kime = relative(KOK, resolve(dirname(dosya), belirtec));
    if (!kime.startsWith('..')) out.push({ kimden: relative(KOK, dosya), kime, tip });
  };
  const gez = (d: ts.Node) => {
    if (ts.isImportDeclaration(d) && ts.isStringLiteral(d.moduleSpecifier)) {
      const c = d.importClause;
      const adlar = c?.namedBindings && ts.isNamedImports(c.namedBindings) ? c.namedBindings.elements : undefined;
      const tip = !!c && (c.isTypeOnly || (!c.name && !!adlar && adlar.length > 0 && adlar.every((e) => e.isTypeOnly)));
      ekle(d.moduleSpecifier.text, tip);
    } else if (ts.isExportDeclaration(d) && d.moduleSpecifier && ts.isStringLiteral(d.moduleSpecifier)) {
      ekle(d.moduleSpecifier.text, d.isTypeOnly);
    } else if (ts.isCallExpression(d) && d.expression.kind === ts.SyntaxKind.ImportKeyword) {
      const [a] = d.arguments;
      if (a && ts.isStringLiteral(a)) ekle(a.text, false);
    }
    ts.forEachChild(d, gez);
  };
  gez(kaynak);
  return out;
}

function ihlaller(): string[] {
  const out: string[] = [];
  for (const d of dosyalar(KOK)) {
    for (const k of kenarlar(d)) {
      if (k.tip && k.kime.startsWith('sahte/')) continue;
      const a = katman(k.kimden);
      const b = katman(k.kime);
      if (a === b) continue;
      const ra = sira(a);
      const rb = sira(b);
      if (ra < 0 || rb < 0 || rb >= ra) out.push(`${k.kimden} -> ${k.kime.replace(/\.(tsx?|jsx?)$/, '')}`);
    }
  }
  return [...new Set(out)].sort();
}

test.each([
  ['arka/index.ts', 'arka'],
  ['uygulama.tsx', 'uygulama'],
  ['ana/anaDurumu.ts', 'ana'],
  ['ana/AnaEkran.tsx', 'kabuk'],
  ['ayarlar/gelistirme.tsx', 'kok'],
  ['ses/SesYoluDenemesi.tsx', 'kok'],
  ['sahte/index.ts', 'kok'],
])('%s is in layer %s', (yol, beklenen) => expect(katman(yol)).toBe(beklenen));

test('every area has a layer', () => {
  const alanlar = new Set(dosyalar(KOK).map((d) => katman(relative(KOK, d))));
  expect([...alanlar].filter((a) => sira(a) < 0)).toEqual([]);
});

test('no import runs up a layer', () => {
  const simdi = ihlaller();
  const bekleyen = new Set(BEKLEYENLER);
  expect(simdi.filter((i) => !bekleyen.has(i)), 'new upward imports').toEqual([]);
  expect(BEKLEYENLER.filter((i) => !simdi.includes(i)), 'gone: drop them from BEKLEYENLER').toEqual([]);
});
