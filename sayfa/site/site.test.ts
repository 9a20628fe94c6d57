import { describe, expect, test } from 'vitest';
import { sozlesmeMetinleri } from '../src/giris/sozlesmeMetinleri';
import { siteAyarlari } from './ayarlar';
import { aramaBicimi, kartCapasi, okumaSuresi } from './metin';
import { YONLENDIRMELER } from './sayfalar';
import { KOLEKSIYONLAR, siteDosyalari } from './uret';

const a = siteAyarlari({ VITE_QUVANA_SITE: 'https://quvana.example' }, 2026);
const dosyalar = siteDosyalari(a);
const oku = (yol: string) => {
  const s = dosyalar.get(yol);
  if (s === undefined) throw new Error(`yok: ${yol}`);
  return s;
};
const sayfaOf = (yol: string) => oku(`${yol.slice(1)}index.html`);
const varlik = (s: string) => s.replace(/&quot;/g, '"').replace(/&#39;/g, "'").replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
const jsonBloklari = (html: string) =>
  [...html.matchAll(/<script type="application\/ld\+json">([\s\S]*?)<\/script>/g)].map((m) => JSON.parse(m[1]) as Record<string, unknown>);

const KONU_YOLLARI = KOLEKSIYONLAR.flatMap((k) => k.konular.map((t) => t.yol));

test('the sitemap lists exactly the 30 addresses in order and no redirect page', () => {
  const locs = [...oku('sitemap.xml').matchAll(/<loc>([^<]*)<\/loc>/g)].map((m) => m[1].replace(a.koken, ''));
  expect(locs).toEqual([
    '/', '/rehber/', '/belgeler/', '/connect/', '/indir/', '/destek/', '/gizlilik/', '/kosullar/', '/en/',
    '/rehber/quvana-nedir/', '/rehber/nasil-kullanilir/', '/rehber/topluluklar/', '/rehber/kesfet/', '/rehber/proje-bul/',
    '/rehber/ogretmen-ogrenci/', '/rehber/asio-nedir/', '/rehber/dusuk-gecikme/', '/rehber/quvana-connect/', '/rehber/muzik-kulagi/',
    '/belgeler/kurulum-ve-platformlar/', '/belgeler/hata-kaydi-gonder/', '/belgeler/ses-ayarlari/', '/belgeler/karaoke/',
    '/belgeler/ses-sorunlari/', '/belgeler/baglanti-sorunlari/', '/belgeler/kurulum-sorunlari/', '/belgeler/hesap-sorunlari/',
    '/belgeler/hata-ses-ve-cihaz/', '/belgeler/hata-topluluk-ve-sohbet/', '/belgeler/hata-daw-ve-kayit/',
  ]);
  expect(oku('sitemap.xml')).not.toMatch(/lastmod|priority/);
  // Every listed address has its page.
  for (const y of locs.filter((y) => y !== '/')) expect(dosyalar.has(`${y.slice(1)}index.html`), y).toBe(true);
});

test.each(YONLENDIRMELER)('%s moves the reader on to %s at once', (yol, hedef) => {
  const s = sayfaOf(yol);
  expect(s).toContain(`<meta http-equiv="refresh" content="0; url=${hedef}">`);
  expect(s).toContain(`<link rel="canonical" href="${a.koken}${hedef.replace(/#.*/, '')}">`);
  expect(s).toContain('<meta name="robots" content="noindex, follow">');
  expect(s).toContain('<title>Quvana Rehberi</title>');
  expect(s).toContain(`href="${hedef}"`);
  expect(s).not.toContain('application/ld+json');
});

test('redirect targets are pages of the site, fragments are section ids of their page', () => {
  for (const [, hedef] of YONLENDIRMELER) {
    const [yol, parca] = hedef.split('#');
    const s = sayfaOf(yol);
    if (parca) expect(s).toContain(`<h2 id="${parca}">`);
  }
});

describe('topics', () => {
  const gezinti = (s: string) => ({
    onceki: s.match(/<a class="onceki" href="([^"]+)"/)?.[1],
    sonraki: s.match(/<a class="sonraki" href="([^"]+)"/)?.[1],
  });

  test.each(KOLEKSIYONLAR.map((k) => [k.yol, k] as const))('%s: previous and next walk the table without wrapping', (_, k) => {
    const yollar = k.konular.map((t) => t.yol);
    yollar.forEach((y, i) => expect(gezinti(sayfaOf(y)), y).toEqual({ onceki: yollar[i - 1], sonraki: yollar[i + 1] }));
  });

  test('the first guide shows only "Sonraki", the last document only "Önceki"', () => {
    expect(sayfaOf('/rehber/quvana-nedir/')).toContain('<small>Sonraki</small>');
    expect(sayfaOf('/rehber/quvana-nedir/')).not.toContain('<small>Önceki</small>');
    expect(sayfaOf('/belgeler/hata-daw-ve-kayit/')).toContain('<small>Önceki</small>');
    expect(sayfaOf('/belgeler/hata-daw-ve-kayit/')).not.toContain('<small>Sonraki</small>');
  });

  test('groups in navigation order, current topic marked, colour on the page', () => {
    const s = sayfaOf('/rehber/asio-nedir/');
    const sol = s.slice(s.indexOf('<nav class="sol"'), s.indexOf('</nav>', s.indexOf('<nav class="sol"')));
    expect([...sol.matchAll(/<h3>([^<]+)<\/h3>/g)].map((m) => m[1])).toEqual(['Başlarken', 'İnsanlar ve topluluklar', 'Ses ve gecikme', 'Araçlar']);
    expect(sol.match(/aria-current="page"/g)).toHaveLength(1);
    expect(sol).toContain('<a href="/rehber/asio-nedir/" aria-current="page">ASIO nedir?</a>');
    expect(s).toMatch(/^<!doctype html>\n<html lang="tr" style="--renk:#ef4444">/);
    expect(s).toContain('<title>ASIO nedir? Ses kartı sürücüsü ve gecikme · Quvana</title>');
    expect(s).toMatch(/\d+ dakikalık okuma · Ses ve gecikme/);
    const b = sayfaOf('/belgeler/');
    expect([...b.matchAll(/<section data-grup="([^"]+)">/g)].map((m) => varlik(m[1]))).toEqual(['Başlarken', 'Özellikler', 'Sorun giderme', 'Hata mesajları']);
    expect([...b.matchAll(/<b class="sira">(\d)<\/b>/g)].map((m) => m[1])).toEqual(['1', '2']);
  });

  test('every "Bu sayfada" link and every section anchor points at an id of its own page', () => {
    for (const y of KONU_YOLLARI) {
      const s = sayfaOf(y);
      const idler = new Set([...s.matchAll(/ id="([^"]+)"/g)].map((m) => m[1]));
      const sag = s.slice(s.indexOf('<aside class="sag">'));
      for (const m of sag.matchAll(/href="#([^"]+)"/g)) expect(idler.has(m[1]), `${y}#${m[1]}`).toBe(true);
      expect(idler.size).toBe([...s.matchAll(/ id="([^"]+)"/g)].length); // ids unique
    }
  });
});

test.each([
  ['Mikrofon açılamadı', 'mikrofon-acilamadi'],
  ['Cihaz değiştirilemedi: <sebep>', 'cihaz-degistirilemedi-sebep-'],
  ['İÇERİK ŞİFRE ĞÜÖ', 'icerik-sifre-guo'],
  ['Bu ses dosyası açılamadı. MP3, WAV, FLAC, OGG ya da M4A dene.', 'bu-ses-dosyasi-acilamadi-mp3-wav-flac-ogg-ya-da-m4a-dene-'],
  ['Windows kurulum dosyası için uyarı veriyor, güvenli mi? Gerçekten uzun bir soru', 'windows-kurulum-dosyasi-icin-uyari-veriyor-guvenli-mi-gercek'],
])('card anchor of %j is %j', (metin, capa) => {
  expect(kartCapasi(metin)).toBe(capa);
  expect(capa.length).toBeLessThanOrEqual(60);
});

test('error cards carry their anchor and become question/answer pairs', () => {
  const s = sayfaOf('/belgeler/hata-ses-ve-cihaz/');
  expect(s).toContain('<div class="hata-karti" id="mikrofon-acilamadi"><h3>“Mikrofon açılamadı”</h3>');
  const soru = jsonBloklari(s).find((b) => b['@type'] === 'FAQPage') as { mainEntity: { name: string; acceptedAnswer: { text: string } }[] };
  expect(soru.mainEntity).toHaveLength(4);
  expect(soru.mainEntity[0].name).toBe('Quvana\'da “Mikrofon açılamadı” hatası ne demek, ne yapmalıyım?');
  expect(soru.mainEntity[0].acceptedAnswer.text).toMatch(/^Sistem ya da tarayıcı .* Sistem ayarlarında mikrofon iznini aç\./);
  expect(s).toContain('&lt;sebep&gt;');
});

test('every structured-data block of every page parses and names its type', () => {
  let sayi = 0;
  for (const [yol, s] of dosyalar) {
    if (!yol.endsWith('index.html')) continue;
    for (const b of jsonBloklari(s)) {
      expect(b['@context'], yol).toBe('https://schema.org');
      expect(typeof b['@type'], yol).toBe('string');
      sayi++;
    }
  }
  expect(sayi).toBeGreaterThan(50);
  const turler = (y: string) => jsonBloklari(sayfaOf(y)).map((b) => b['@type']);
  expect(turler('/rehber/asio-nedir/')).toEqual(['Article', 'BreadcrumbList']);
  expect(turler('/belgeler/ses-sorunlari/')).toEqual(['Article', 'BreadcrumbList', 'FAQPage']);
  expect(turler('/rehber/')).toEqual(['CollectionPage', 'BreadcrumbList']);
  expect(turler('/connect/')).toEqual(['SoftwareApplication', 'FAQPage', 'BreadcrumbList']);
  expect(turler('/indir/')).toEqual(['SoftwareApplication', 'BreadcrumbList']);
  expect(turler('/destek/')).toEqual(['WebPage', 'BreadcrumbList']);
  expect(turler('/en/')).toEqual(['WebPage', 'BreadcrumbList']);
  const [makale, kirinti] = jsonBloklari(sayfaOf('/rehber/asio-nedir/')) as Record<string, any>[];
  expect(makale.publisher).toEqual({ '@id': 'https://quvana.example/#kurulus' });
  expect(makale.isPartOf).toMatchObject({ name: 'Quvana Rehberi', url: 'https://quvana.example/rehber/' });
  expect(kirinti.itemListElement.map((e: { name: string }) => e.name)).toEqual(['Quvana', 'Quvana Rehberi', 'ASIO nedir?']);
  const [koleksiyon] = jsonBloklari(sayfaOf('/belgeler/')) as Record<string, any>[];
  expect(koleksiyon.hasPart).toHaveLength(11);
  const [yazilim] = jsonBloklari(sayfaOf('/indir/')) as Record<string, any>[];
  expect(yazilim).toMatchObject({ operatingSystem: 'Windows, Web', applicationCategory: 'MultimediaApplication', offers: { price: '0', priceCurrency: 'TRY' } });
});

describe('search', () => {
  test.each([
    ['ASIO', 'asio'],
    ['asıo', 'asio'],
    ['Asıo', 'asio'],
    ['İNDİR', 'indir'],
    ['mikrofon açılamadı', 'mikrofon acilamadi'],
    ['ÇĞÖŞÜ', 'cgosu'],
  ])('%j folds to %j', (g, b) => expect(aramaBicimi(g)).toBe(b));

  const kartlar = (yol: string) =>
    [...sayfaOf(yol).matchAll(/<a class="konu-karti[^"]*" href="([^"]+)"[^>]*data-ara="([^"]*)"/g)].map((m) => ({ yol: m[1], ara: aramaBicimi(varlik(m[2])) }));
  const bul = (yol: string, q: string) => kartlar(yol).filter((k) => k.ara.includes(aramaBicimi(q))).map((k) => k.yol);

  test.each([
    ['/rehber/', 'asıo', ['/rehber/asio-nedir/']],
    ['/rehber/', 'ASIO', ['/rehber/asio-nedir/']],
    ['/belgeler/', 'mikrofon acilamadi', ['/belgeler/hata-ses-ve-cihaz/']],
    ['/rehber/', 'zzzz', []],
  ])('on %s %j finds %j', (yol, q, beklenen) => expect(bul(yol, q)).toEqual(beklenen));

  test('every topic has exactly one card on its index', () => {
    for (const k of KOLEKSIYONLAR) expect(kartlar(k.yol).map((c) => c.yol).sort()).toEqual(k.konular.map((t) => t.yol).sort());
  });
});

test('legal pages render the texts the consent screens show', () => {
  for (const [yol, id, sayi] of [['/gizlilik/', 'aydinlatma', 8], ['/kosullar/', 'kosullar', 10]] as const) {
    const s = sayfaOf(yol);
    const basliklar = sozlesmeMetinleri(id).filter((b) => b.baslik);
    expect(basliklar).toHaveLength(sayi);
    expect([...s.matchAll(/<span class="kunye">(\d\d)<\/span>/g)].map((m) => Number(m[1]))).toEqual(basliklar.map((_, i) => i + 1));
    for (const b of sozlesmeMetinleri(id)) for (const p of b.paragraflar) expect(s).toContain(p.replace(/&/g, '&amp;').replace(/'/g, '&#39;').replace(/"/g, '&quot;'));
    expect(s).toContain('Son güncelleme: 29 Ekim 2026');
    expect(s).toContain("Quvana'ya Dön");
    expect(s).not.toMatch(/canonical|name="robots"|ld\+json/);
  }
});

test('service files', () => {
  expect(oku('robots.txt').split('\n').filter((l) => !l.startsWith('#'))).toEqual([
    'User-agent: *', 'Allow: /', 'Disallow: /__/', 'Disallow: /api/', 'Sitemap: https://quvana.example/sitemap.xml', '',
  ]);
  expect(Object.keys(JSON.parse(oku('__/firebase/init.json')))).toEqual([
    'apiKey', 'authDomain', 'databaseURL', 'projectId', 'storageBucket', 'messagingSenderId', 'appId',
  ]);
  expect(JSON.parse(oku('wrangler.json'))).toMatchObject({ name: 'quvana-desktop', compatibility_date: '2026-11-01', assets: { directory: '.' } });
  expect(oku('.assetsignore')).toBe('wrangler.json\n.dev.vars\n');
  const llms = oku('llms.txt');
  for (const h of ['# Quvana', '## Sayfalar', '## Özellikler', '## Şu an olmayanlar', '## Rehber', '## Belgeler (sorun giderme ve hata mesajları)']) expect(llms).toContain(`\n${h}\n`.slice(h === '# Quvana' ? 1 : 0));
  expect(llms.match(/^- \[.*\]\(https:\/\/quvana\.example\/(rehber|belgeler)\/.+\/\): /gm)).toHaveLength(21);
  const tam = oku('llms-full.txt');
  expect(tam.match(/^# /gm)).toHaveLength(21);
  expect(tam.match(/^## /gm)).toHaveLength(KOLEKSIYONLAR.flatMap((k) => k.konular).reduce((n, t) => n + t.bolumler.length, 0));
});

test('reading time is whole minutes, at least one', () => {
  expect(okumaSuresi('')).toBe(1);
  expect(okumaSuresi('a '.repeat(200))).toBe(1);
  expect(okumaSuresi('a '.repeat(201))).toBe(2);
});
