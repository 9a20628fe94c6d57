// Builds the DAW test page and opens it in Chromium with extra switches; `cikti` is a scratch folder.
import type { Browser, Page } from 'playwright-core';
import { build } from 'vite';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { statikSunucu, tarayiciAc } from '../rig';

export interface DawSayfasi {
  sayfa: Page;
  cikti: string;
  kapat(): Promise<void>;
}

export async function dawSayfasiAc(ek: (cikti: string) => string[] = () => []): Promise<DawSayfasi> {
  const cikti = await mkdtemp(join(tmpdir(), 'quvana-daw-'));
  await build({
    root: __dirname,
    configFile: false,
    mode: 'production',
    logLevel: 'warn',
    build: { outDir: join(cikti, 'sayfa'), emptyOutDir: true },
  });
  const tarayici: Browser = await tarayiciAc(ek(cikti));
  const sunucu = await statikSunucu(join(cikti, 'sayfa'));
  const sayfa = await tarayici.newPage();
  await sayfa.goto(sunucu.adres + '/');
  await sayfa.waitForFunction(() => 'daw' in window);
  return {
    sayfa,
    cikti,
    kapat: async () => {
      await tarayici.close();
      await sunucu.kapat();
      await rm(cikti, { recursive: true, force: true });
    },
  };
}
