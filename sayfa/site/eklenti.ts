// The page build's plugin: writes the static site into the built folder.
import type { Plugin } from 'vite';
import { siteAyarlari } from './ayarlar';
import { siteDosyalari } from './uret';

export function siteEklentisi(ortam: Record<string, string | undefined>): Plugin {
  return {
    name: 'quvana-site',
    apply: 'build',
    generateBundle() {
      for (const [fileName, source] of siteDosyalari(siteAyarlari(ortam))) this.emitFile({ type: 'asset', fileName, source });
    },
  };
}
