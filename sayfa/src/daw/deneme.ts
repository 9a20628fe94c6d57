// Test fixtures of the DAW suites. Golden files shared with other tools live in testdata/daw;
// QUVANA_ALTIN_YAZ=1 rewrites them.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import type { ProjeKlibi } from './model';

export const ALTIN_DIZIN = resolve(__dirname, '../../../testdata/daw');

export function altinOku(ad: string, uretilen: Uint8Array): Uint8Array {
  const yol = resolve(ALTIN_DIZIN, ad);
  if (process.env.QUVANA_ALTIN_YAZ === '1' || !existsSync(yol)) {
    if (process.env.QUVANA_ALTIN_YAZ !== '1') throw new Error(`golden file missing: ${yol} (QUVANA_ALTIN_YAZ=1 writes it)`);
    mkdirSync(ALTIN_DIZIN, { recursive: true });
    writeFileSync(yol, uretilen);
  }
  return new Uint8Array(readFileSync(yol));
}

export function klip(id: string, alanlar: Partial<ProjeKlibi> = {}): ProjeKlibi {
  return { id, izId: 'a', baslangic: 1, uzunluk: 4, kaynakOfset: 0, kaynakId: 'ses1', kaynakSuresi: 10, ad: id, kazanc: 1, ...alanlar };
}
