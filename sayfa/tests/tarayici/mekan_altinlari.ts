// Small goldens of the venue pictures: the canvas shrunk to 160 pixels wide, kept as PNG under
// testdata/mekan/ beside the Chromium major version that drew them. Another major draws gradients
// and scaling a little differently, so there the comparison is skipped (and said so); a missing
// golden, or QUVANA_ALTIN_YAZ=1, writes them anew from this run.
import type { Page } from 'playwright-core';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

const KLASOR = resolve(__dirname, '../../../testdata/mekan');
const SURUM_DOSYASI = join(KLASOR, 'chromium-surumu.txt');
const EN = 160;

export type AltinSonucu = { tur: 'yazildi' | 'atlandi'; neden: string } | { tur: 'karsilastirildi'; farkli: number };

async function kucukResim(sayfa: Page, secici: string): Promise<string> {
  return sayfa.evaluate(
    ([s, en]) => {
      const c = document.querySelector(s) as HTMLCanvasElement;
      const k = document.createElement('canvas');
      k.width = en;
      k.height = Math.round((c.height * en) / c.width);
      const g = k.getContext('2d')!;
      g.imageSmoothingEnabled = true;
      g.imageSmoothingQuality = 'high';
      g.drawImage(c, 0, 0, k.width, k.height);
      return k.toDataURL('image/png');
    },
    [secici, EN] as const,
  );
}

// Share of pixels whose any channel differs by more than 8 between two PNG data addresses.
function farkOrani(sayfa: Page, a: string, b: string): Promise<number> {
  return sayfa.evaluate(
    async ([a, b]) => {
      const oku = async (adres: string) => {
        const r = new Image();
        r.src = adres;
        await r.decode();
        const c = document.createElement('canvas');
        c.width = r.width;
        c.height = r.height;
        const g = c.getContext('2d')!;
        g.drawImage(r, 0, 0);
        return g.getImageData(0, 0, c.width, c.height);
      };
      const [x, y] = await Promise.all([oku(a), oku(b)]);
      if (x.width !== y.width || x.height !== y.height) return 1;
      let farkli = 0;
      for (let i = 0; i < x.data.length; i += 4) {
        const d = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]), Math.abs(x.data[i + 2] - y.data[i + 2]));
        if (d > 8) farkli++;
      }
      return farkli / (x.width * x.height);
    },
    [a, b] as const,
  );
}

export async function altinlaKarsilastir(sayfa: Page, secici: string, ad: string): Promise<AltinSonucu> {
  const major = sayfa.context().browser()!.version().split('.')[0];
  const yol = join(KLASOR, `${ad}.png`);
  const simdi = await kucukResim(sayfa, secici);
  const kayitli = existsSync(SURUM_DOSYASI) ? readFileSync(SURUM_DOSYASI, 'utf8').trim() : '';
  if (process.env.QUVANA_ALTIN_YAZ === '1' || !existsSync(yol)) {
    mkdirSync(KLASOR, { recursive: true });
    writeFileSync(yol, Buffer.from(simdi.split(',')[1], 'base64'));
    writeFileSync(SURUM_DOSYASI, major + '\n');
    return { tur: 'yazildi', neden: `${ad}: golden written with Chromium ${major}` };
  }
  if (kayitli !== major) return { tur: 'atlandi', neden: `${ad}: goldens drawn with Chromium ${kayitli}, this is ${major}; not compared` };
  const altin = 'data:image/png;base64,' + readFileSync(yol).toString('base64');
  return { tur: 'karsilastirildi', farkli: await farkOrani(sayfa, simdi, altin) };
}
