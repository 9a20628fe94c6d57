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

// With `koken` the page opens at that origin (mapped to this suite's server), e.g. one the engine accepts.
export async function dawSayfasiAc(ek: (cikti: string) => string[] = () => [], koken?: string): Promise<DawSayfasi> {
  const cikti = await mkdtemp(join(tmpdir(), 'quvana-daw-'));
  await build({
    root: __dirname,
    configFile: false,
    mode: 'production',
    logLevel: 'warn',
    build: { outDir: join(cikti, 'sayfa'), emptyOutDir: true },
  });
  const sunucu = await statikSunucu(join(cikti, 'sayfa'));
  const eslesme = koken ? ['--host-resolver-rules=MAP ' + new URL(koken).host + ' 127.0.0.1:' + new URL(sunucu.adres).port] : [];
  const tarayici: Browser = await tarayiciAc([...ek(cikti), ...eslesme]);
  const sayfa = await tarayici.newPage();
  await sayfa.goto((koken ?? sunucu.adres) + '/');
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
