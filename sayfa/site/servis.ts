// The service files: what crawlers read, the static host's deployment files and the
// backend's sign-in helpers under "/__/".
import type { SiteAyarlari } from './ayarlar';
import { blokMetni } from './sablon';
import type { Koleksiyon } from './tur';

export const LISTELENEN_SAYFALAR = ['/', '/rehber/', '/belgeler/', '/connect/', '/indir/', '/destek/', '/gizlilik/', '/kosullar/', '/en/'];

export function robotsTxt(a: SiteAyarlari): string {
  return `# Quvana · ${a.koken}/
# Bu dosya sitenin üreticisi tarafından yazıldı (sayfa/site).
# Arama motorları ve dil modeli tarayıcıları bu siteyi okuyabilir.
User-agent: *
Allow: /
Disallow: /__/
Disallow: /api/
Sitemap: ${a.koken}/sitemap.xml
`;
}

// The listed pages, then every topic in table order; no redirect page, no dates.
export function siteHaritasi(a: SiteAyarlari, koleksiyonlar: Koleksiyon[]): string {
  const yollar = [...LISTELENEN_SAYFALAR, ...koleksiyonlar.flatMap((k) => k.konular.map((t) => t.yol))];
  const satirlar = yollar.map((y) => `  <url><loc>${a.koken}${y}</loc></url>`).join('\n');
  return `<?xml version="1.0" encoding="UTF-8"?>\n<urlset xmlns="http://www.sitemaps.org/schemas/sitemap/0.9">\n${satirlar}\n</urlset>\n`;
}

export function llmsTxt(a: SiteAyarlari, rehber: Koleksiyon, belgeler: Koleksiyon): string {
  const konular = (k: Koleksiyon) => k.konular.map((t) => `- [${t.baslik}](${a.koken}${t.yol}): ${t.ozet}`).join('\n');
  return `# Quvana

> Quvana, müzisyenlerin uzaktan birlikte çalabildiği, prova yapıp ders verebildiği ve topluluk kurabildiği düşük gecikmeli ses odaları uygulamasıdır.

Durum: beta · ücretsiz · yayıncı: Quvana Studio · dil: Türkçe

## Sayfalar

- [Ana sayfa](${a.koken}/): uygulamanın web sürümü
- [Rehber](${a.koken}/rehber/): uygulamayı tanıtan kısa rehberler
- [Belgeler](${a.koken}/belgeler/): kurulum, sorun giderme ve hata mesajları
- [Quvana Connect](${a.koken}/connect/): Windows için sanal mikser
- [İndir](${a.koken}/indir/): Windows, Android, Linux, Mac ve tarayıcı
- [Destek Ol](${a.koken}/destek/): gönüllü bağış
- [English](${a.koken}/en/): İngilizce özet

## Özellikler

- Düşük gecikmeli ses odaları ve online jam
- Topluluklar, kanallar, roller ve davetler
- Efekt zinciri, gürültü bastırma ve VST3 eklentisi
- Karaoke atölyesi, kulak eğitimi ve küçük bir DAW
- Öğretmen ve öğrenci görüşmeleri

## Şu an olmayanlar

- Görüntülü konser yayını için ayrı bir yayın platformu
- Mac ve Linux için kararlı sürüm (şimdilik beta)
- Türkçe dışında uygulama dili

## Rehber

${konular(rehber)}

## Belgeler (sorun giderme ve hata mesajları)

${konular(belgeler)}
`;
}

// Every topic in full: "# " its title, "## " its sections.
export function llmsFullTxt(koleksiyonlar: Koleksiyon[]): string {
  return koleksiyonlar
    .flatMap((k) => k.konular)
    .map((t) => [`# ${t.tamBaslik}`, t.giris, ...t.bolumler.map((b) => [`## ${b.baslik}`, ...b.bloklar.flatMap(blokMetni)].join('\n\n'))].join('\n\n') + '\n')
    .join('\n');
}

export const dagitimTanimi = () =>
  JSON.stringify(
    {
      name: 'quvana-desktop',
      compatibility_date: '2026-11-01',
      assets: { directory: '.' },
      observability: { enabled: true },
      dev: { ip: '127.0.0.1' },
      vars: {},
      kv_namespaces: [],
      r2_buckets: [],
      d1_databases: [],
      services: [],
      routes: [],
      queues: { producers: [], consumers: [] },
    },
    null,
    2,
  ) + '\n';

export const DAGITIM_DOSYASI = 'wrangler.json';

const YARDIMCI_SAYFA = (ad: string) => `<!doctype html>
<html lang="tr"><head><meta charset="utf-8"><title>Quvana</title><meta name="robots" content="noindex"></head>
<body><script src="/__/auth/${ad}.js"></script></body></html>
`;

const YARDIMCI_BETIK = `// Sign-in in Quvana goes through the app's own backend; this helper only keeps the
// backend's redirect address on the site's origin and does nothing by itself.
`;

export function yardimciDosyalar(a: SiteAyarlari): Record<string, string> {
  return {
    '__/auth/handler': YARDIMCI_SAYFA('handler'),
    '__/auth/handler.js': YARDIMCI_BETIK,
    '__/auth/iframe': YARDIMCI_SAYFA('iframe'),
    '__/auth/iframe.js': YARDIMCI_BETIK,
    '__/auth/experiments.js': YARDIMCI_BETIK,
    '__/auth/.htaccess': '<Files "handler">\n  ForceType text/html\n</Files>\n<Files "iframe">\n  ForceType text/html\n</Files>\n',
    '__/firebase/init.json': JSON.stringify(a.firebase, null, 2) + '\n',
  };
}
