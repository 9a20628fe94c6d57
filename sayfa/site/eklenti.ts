// The page build's plugin: writes the static site and the npm fonts into the built folder,
// and serves the fonts from the development server too.
import { readFileSync } from 'node:fs';
import type { Plugin } from 'vite';
import { siteAyarlari } from './ayarlar';
import { siteDosyalari } from './uret';
import { PIKSEL_YAZI_STILI, pikselYaziStili, yaziTipiDosyalari } from './yazitipleri';

const TURLER: Record<string, string> = {
  woff2: 'font/woff2', txt: 'text/plain; charset=utf-8', css: 'text/css; charset=utf-8', html: 'text/html; charset=utf-8',
  xml: 'application/xml', json: 'application/json', js: 'text/javascript',
};

export function siteEklentisi(ortam: Record<string, string | undefined>): Plugin {
  return {
    name: 'quvana-site',
    configureServer(sunucu) {
      const dosyalar = yaziTipiDosyalari();
      sunucu.middlewares.use((istek, yanit, sonraki) => {
        let yol: string;
        try {
          yol = decodeURIComponent((istek.url ?? '').split('?')[0]).slice(1);
        } catch {
          return sonraki();
        }
        if (yol === '' || yol === 'index.html') return sonraki();
        // The call page's addresses, as quvana-sunucu serves them: the address stays.
        if (/^gorusme\/?$|^g\/./.test(yol)) {
          istek.url = `/gorusme.html${(istek.url ?? '').slice((istek.url ?? '').split('?')[0].length)}`;
          return sonraki();
        }
        // The site's pages are made afresh on each request, so edits show at once.
        const site = siteDosyalari(siteAyarlari(ortam));
        if (!site.has(yol) && site.has(`${yol.replace(/\/?$/, '/')}index.html`)) yol = `${yol.replace(/\/?$/, '/')}index.html`;
        const icerik = yol === PIKSEL_YAZI_STILI ? pikselYaziStili() : dosyalar.has(yol) ? readFileSync(dosyalar.get(yol)!) : site.get(yol);
        if (icerik === undefined) return sonraki();
        yanit.setHeader('Content-Type', TURLER[yol.split('.').pop()!] ?? 'text/html; charset=utf-8');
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
