// Structured data (Schema.org in JSON) of the site pages.
import { Ham } from './metin';
import type { SiteAyarlari } from './ayarlar';
import type { Blok, Koleksiyon, Konu } from './tur';

type Nesne = Record<string, unknown>;

const yayinci = (a: SiteAyarlari) => ({ '@id': `${a.koken}/#kurulus` });

// The publisher in full; the home page defines it, every other page refers to it by id.
export const kurulus = (a: SiteAyarlari): Nesne => ({
  '@context': 'https://schema.org',
  '@type': 'Organization',
  '@id': `${a.koken}/#kurulus`,
  name: 'Quvana',
  alternateName: 'Quvana Studio',
  url: `${a.koken}/`,
  logo: `${a.koken}/logo-512.png`,
  email: a.iletisim,
  sameAs: a.profiller.slice(0, 2),
});

export const webSitesi = (a: SiteAyarlari): Nesne => ({
  '@context': 'https://schema.org',
  '@type': 'WebSite',
  name: 'Quvana',
  url: `${a.koken}/`,
  inLanguage: 'tr',
  publisher: yayinci(a),
});

const uygulamaAdi = 'Quvana';

export function makale(a: SiteAyarlari, k: Koleksiyon, konu: Konu): Nesne {
  return {
    '@context': 'https://schema.org',
    '@type': 'Article',
    headline: konu.tamBaslik,
    description: konu.aciklama,
    inLanguage: 'tr',
    url: a.koken + konu.yol,
    mainEntityOfPage: a.koken + konu.yol,
    author: { '@type': 'Organization', name: 'Quvana Studio', '@id': `${a.koken}/#kurulus` },
    publisher: yayinci(a),
    isPartOf: { '@type': 'CollectionPage', name: k.uzunAd, url: a.koken + k.yol },
    about: { '@type': 'SoftwareApplication', name: uygulamaAdi, url: `${a.koken}/` },
  };
}

export function koleksiyonSayfasi(a: SiteAyarlari, k: Koleksiyon): Nesne {
  return {
    '@context': 'https://schema.org',
    '@type': 'CollectionPage',
    name: k.uzunAd,
    description: k.giris,
    inLanguage: 'tr',
    url: a.koken + k.yol,
    publisher: yayinci(a),
    hasPart: k.konular.map((t) => ({ '@type': 'Article', headline: t.tamBaslik, url: a.koken + t.yol })),
  };
}

// "Quvana" (the origin), the collection, then the page's own name when there is one.
export function ekmekKirintisi(a: SiteAyarlari, adimlar: [string, string][]): Nesne {
  const tum: [string, string][] = [['Quvana', '/'], ...adimlar];
  return {
    '@context': 'https://schema.org',
    '@type': 'BreadcrumbList',
    itemListElement: tum.map(([ad, yol], i) => ({ '@type': 'ListItem', position: i + 1, name: ad, item: a.koken + yol })),
  };
}

// Question/answer pairs of the question and error cards.
export function soruListesi(bloklar: Blok[]): Nesne | null {
  const ciftler = bloklar.flatMap((b) =>
    b.tur === 'soru'
      ? [[b.soru, b.cevap]]
      : b.tur === 'hata'
        ? [[`Quvana'da “${b.mesaj}” hatası ne demek, ne yapmalıyım?`, `${b.anlam} ${b.adimlar.join(' ')}`]]
        : [],
  );
  if (!ciftler.length) return null;
  return {
    '@context': 'https://schema.org',
    '@type': 'FAQPage',
    mainEntity: ciftler.map(([s, c]) => ({ '@type': 'Question', name: s, acceptedAnswer: { '@type': 'Answer', text: c } })),
  };
}

export function yazilim(a: SiteAyarlari, s: { ad: string; yol: string; sistemler: string; indirme: string; resim?: string; ekran?: string }): Nesne {
  return {
    '@context': 'https://schema.org',
    '@type': 'SoftwareApplication',
    name: s.ad,
    url: a.koken + s.yol,
    applicationCategory: 'MultimediaApplication',
    operatingSystem: s.sistemler,
    inLanguage: 'tr',
    downloadUrl: s.indirme,
    offers: { '@type': 'Offer', price: '0', priceCurrency: 'TRY' },
    publisher: yayinci(a),
    ...(s.resim ? { image: a.koken + s.resim } : {}),
    ...(s.ekran ? { screenshot: a.koken + s.ekran } : {}),
  };
}

export function webSayfasi(a: SiteAyarlari, ad: string, aciklama: string, yol: string, dil: string): Nesne {
  return { '@context': 'https://schema.org', '@type': 'WebPage', name: ad, description: aciklama, inLanguage: dil, url: a.koken + yol, publisher: yayinci(a) };
}

// A script block; "<" is escaped so no text can close the element early.
export const jsonBlogu = (n: Nesne) =>
  new Ham(`<script type="application/ld+json">${JSON.stringify(n).replace(/</g, '\\u003c')}</script>`);
