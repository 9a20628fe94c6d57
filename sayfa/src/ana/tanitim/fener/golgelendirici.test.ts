// The GLSL (the flashlight film's and the trace story's desk) passes Debian's reference compiler (glslangValidator) as OpenGL ES 3.00; without
// the tool installed the check is skipped (scripts/debian-packages.txt lists it).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, test } from 'vitest';
import { MASA_PROGRAMI } from '../iz/masaGolgelendirici';
import { derlemeHatasi, PROGRAMLAR } from './golgelendirici';

const ARAC = ['/usr/bin/glslangValidator', '/usr/local/bin/glslangValidator'].find(existsSync);

test.skipIf(!ARAC).each(Object.entries({ ...PROGRAMLAR, masa: MASA_PROGRAMI }))('%s compiles and links as ES 3.00', (ad, [vs, fs]) => {
  const klasor = mkdtempSync(join(tmpdir(), 'glsl-'));
  try {
    writeFileSync(join(klasor, `${ad}.vert`), vs);
    writeFileSync(join(klasor, `${ad}.frag`), fs);
    const cikti = (() => {
      try {
        return execFileSync(ARAC!, ['-l', join(klasor, `${ad}.vert`), join(klasor, `${ad}.frag`)], { encoding: 'utf8' });
      } catch (e) {
        return String((e as { stdout?: string }).stdout ?? e);
      }
    })();
    expect(cikti).not.toMatch(/ERROR/);
  } finally {
    rmSync(klasor, { recursive: true, force: true });
  }
});

test('a compile error shows the lines around the one it names', () => {
  const kaynak = ['a', 'b', 'c', 'd', 'e', 'f', 'g'].join('\n');
  expect(derlemeHatasi(kaynak, "ERROR: 0:5: 'x' : undeclared")).toBe("GLSL derlenmedi: ERROR: 0:5: 'x' : undeclared\n2: b\n3: c\n4: d\n5: e\n6: f\n7: g");
  expect(derlemeHatasi(kaynak, 'bozuk')).toBe('GLSL derlenmedi: bozuk\n');
});
