// Global set-up of the browser suites: the page the screen rigs open is built once per run,
// for the shared backend address that each rig's Chromium resolves to its own server.
import type { TestProject } from 'vitest/node';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { RIG_ARKASI, sayfaDerle } from './rig_sayfasi';

declare module 'vitest' {
  export interface ProvidedContext {
    rigSayfasi: string;
  }
}

export default async function kurulum(proje: TestProject): Promise<() => void> {
  const cikti = mkdtempSync(join(tmpdir(), 'quvana-rig-sayfasi-'));
  await sayfaDerle(RIG_ARKASI, cikti);
  proje.provide('rigSayfasi', cikti);
  return () => rmSync(cikti, { recursive: true, force: true });
}
