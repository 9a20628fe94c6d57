// The page build's plugin: writes the static site and the npm fonts into the built folder,
// and serves the fonts from the development server too.
import { readFileSync } from 'node:fs';
import type { Plugin } from 'vite';
import { siteAyarlari } from './ayarlar';
import { siteDosyalari } from './uret';
import { PIKSEL_YAZI_STILI, pikselYaziStili, yaziTipiDosyalari } from './yazitipleri';

const TURLER: Record<string, string> = { woff2: 'font/woff2', txt: 'text/plain; charset=utf-8', css: 'text/css; charset=utf-8' };

export function siteEklentisi(ortam: Record<string, string | undefined>): Plugin {
  return {
    name: 'quvana-site',
    configureServer(sunucu) {
      const dosyalar = yaziTipiDosyalari();
      sunucu.middlewares.use((istek, yanit, sonraki) => {
        const yol = (istek.url ?? '').split('?')[0].slice(1);
        const icerik = yol === PIKSEL_YAZI_STILI ? pikselYaziStili() : dosyalar.has(yol) ? readFileSync(dosyalar.get(yol)!) : null;
        if (icerik === null) return sonraki();
        yanit.setHeader('Content-Type', TURLER[yol.split('.').pop()!]);
        yanit.end(icerik);
      });
    },
    generateBundle() {
      for (const [fileName, source] of siteDosyalari(siteAyarlari(ortam))) this.emitFile({ type: 'asset', fileName, source });
      for (const [fileName, kaynak] of yaziTipiDosyalari()) this.emitFile({ type: 'asset', fileName, source: readFileSync(kaynak) });
      this.emitFile({ type: 'asset', fileName: PIKSEL_YAZI_STILI, source: pikselYaziStili() });
    },
  };
}
