// Small reference pictures of the promotional scenes, taken on this machine (its fonts, Debian's
// Chromium with SwiftShader) and kept in testdata/tanitim/. A screenshot is shrunk to the
// reference's width in the page and compared pixel by pixel; QUVANA_ALTIN_YAZ=1 writes the
// references anew instead.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import type { Page } from 'playwright-core';

export const ALTIN_KLASORU = resolve(__dirname, '../../../testdata/tanitim');
const GENISLIK = 240;
const yaz = process.env.QUVANA_ALTIN_YAZ === '1';

export interface AltinFarki {
  // mean difference per channel, 0..255
  ortalama: number;
  // share of pixels with a channel differing by more than 48
  farkliPay: number;
}

// The page's screenshot shrunk to GENISLIK wide (PNG, base64) and, given a reference, the
// difference to it.
async function kucultVeKarsilastir(sayfa: Page, png: string, altin: string | null): Promise<{ kucuk: string; fark: AltinFarki | null }> {
  return sayfa.evaluate(
    async ([png, altin, genislik]) => {
      const yukle = (b64: string) =>
        new Promise<HTMLImageElement>((ok, red) => {
          const r = new Image();
          r.onload = () => ok(r);
          r.onerror = red;
          r.src = 'data:image/png;base64,' + b64;
        });
      const kaynak = await yukle(png);
      const c = document.createElement('canvas');
      c.width = genislik;
      c.height = Math.round((kaynak.height * genislik) / kaynak.width);
      const g = c.getContext('2d', { willReadFrequently: true })!;
      g.imageSmoothingQuality = 'high';
      g.drawImage(kaynak, 0, 0, c.width, c.height);
      const kucuk = c.toDataURL('image/png').split(',')[1];
      if (!altin) return { kucuk, fark: null };
      const a = g.getImageData(0, 0, c.width, c.height).data;
      const ref = await yukle(altin);
      if (ref.width !== c.width || ref.height !== c.height) return { kucuk, fark: { ortalama: 255, farkliPay: 1 } };
      g.clearRect(0, 0, c.width, c.height);
      g.drawImage(ref, 0, 0);
      const b = g.getImageData(0, 0, c.width, c.height).data;
      let toplam = 0;
      let farkli = 0;
      for (let i = 0; i < a.length; i += 4) {
        let enCok = 0;
        for (let k = 0; k < 3; k++) {
          const d = Math.abs(a[i + k] - b[i + k]);
          toplam += d;
          enCok = Math.max(enCok, d);
        }
        if (enCok > 48) farkli++;
      }
      const n = a.length / 4;
      return { kucuk, fark: { ortalama: toplam / (3 * n), farkliPay: farkli / n } };
    },
    [png, altin, GENISLIK] as const,
  );
}

// Compares the page as it stands with the reference `ad`; the difference (null when written).
export async function altinla(sayfa: Page, ad: string): Promise<AltinFarki | null> {
  const dosya = join(ALTIN_KLASORU, `${ad}.png`);
  const png = (await sayfa.screenshot({ animations: 'disabled' })).toString('base64');
  const altin = !yaz && existsSync(dosya) ? readFileSync(dosya).toString('base64') : null;
  if (!yaz && !altin) throw new Error(`${dosya} yok: QUVANA_ALTIN_YAZ=1 ile alın`);
  const { kucuk, fark } = await kucultVeKarsilastir(sayfa, png, altin);
  if (yaz) {
    mkdirSync(ALTIN_KLASORU, { recursive: true });
    writeFileSync(dosya, Buffer.from(kucuk, 'base64'));
  }
  return fark;
}
