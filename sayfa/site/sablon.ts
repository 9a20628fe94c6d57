// The shared pieces of the site pages (head, header, footer) and the topic page.
import type { SiteAyarlari } from './ayarlar';
import { ikon, LOGO } from './ikonlar';
import { ekmekKirintisi, jsonBlogu, makale, soruListesi } from './jsonld';
import { Ham, html, kartCapasi, okumaSuresi } from './metin';
import { BETIK, STIL } from './stil';
import type { Blok, Koleksiyon, Konu } from './tur';

type Nesne = Record<string, unknown>;

export const SIMGELER = html`<link rel="icon" href="/vlm-logo.svg" type="image/svg+xml"><link rel="icon" href="/favicon.ico" sizes="48x48"><link rel="icon" href="/favicon-96.png" sizes="96x96" type="image/png"><link rel="icon" href="/favicon-192.png" sizes="192x192" type="image/png"><link rel="apple-touch-icon" href="/apple-touch-icon.png" sizes="180x180">`;

export interface Bas {
  baslik: string; // the full title, without the " · Quvana" ending
  aciklama: string;
  yol: string;
  dil?: string;
  ogTuru?: string;
  veriler: Nesne[];
  ek?: Ham; // extra head lines (language alternates)
}

export function bas(a: SiteAyarlari, b: Bas): Ham {
  const adres = a.koken + b.yol;
  const baslik = `${b.baslik} · Quvana`;
  return html`<meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1"><meta name="theme-color" content="#0b0a09">
<title>${baslik}</title><meta name="description" content="${b.aciklama}"><link rel="canonical" href="${adres}"><meta name="robots" content="index, follow">
<meta property="og:type" content="${b.ogTuru ?? 'article'}"><meta property="og:site_name" content="Quvana"><meta property="og:locale" content="${b.dil === 'en' ? 'en_US' : 'tr_TR'}"><meta property="og:url" content="${adres}"><meta property="og:title" content="${baslik}"><meta property="og:description" content="${b.aciklama}"><meta property="og:image" content="${a.paylasimResmi}">
<meta name="twitter:card" content="summary_large_image">${SIMGELER}${b.ek ?? ''}
${b.veriler.map(jsonBlogu)}<style>${new Ham(STIL)}</style>`;
}

export const sayfa = (dil: string, basKismi: Ham, govde: Ham, renk?: string) =>
  `<!doctype html>\n<html lang="${dil}"${renk ? ` style="--renk:${renk}"` : ''}><head>${basKismi}</head><body>${govde}<script>${BETIK}</script></body></html>\n`;

export function ustCubuk(koleksiyon?: { ad: string; yol: string }): Ham {
  return html`<header class="ust"><a class="logo" href="/">${LOGO}Quvana</a>${koleksiyon ? html`<span class="ayrac"></span><a class="koleksiyon" href="${koleksiyon.yol}">${koleksiyon.ad}</a>` : ''}<span class="bosluk"></span><a class="ac" href="/">Uygulamayı Aç</a><a class="hap" href="/indir/">İndir</a><div class="ilerleme"></div></header>`;
}

const ALT_SAYFALAR: [string, string][] = [
  ['Ana Sayfa', '/'], ['Rehber', '/rehber/'], ['Belgeler', '/belgeler/'], ['Quvana Connect', '/connect/'], ['İndir', '/indir/'],
  ['Destek Ol', '/destek/'], ['Gizlilik Politikası', '/gizlilik/'], ['Kullanım Koşulları', '/kosullar/'], ['English', '/en/'],
];

export function altBilgi(a: SiteAyarlari, yol: string, vst = false): Ham {
  return html`<footer class="alt"><ul>${ALT_SAYFALAR.map(([ad, y]) =>
    y === yol ? html`<li><span aria-current="page">${ad}</span></li>` : html`<li><a href="${y}">${ad}</a></li>`,
  )}</ul><p>© ${a.yil} Quvana Studio. Tüm hakları saklıdır.</p><p>ASIO, Steinberg Media Technologies GmbH’nin ticari markasıdır.${vst ? ' VST, Steinberg Media Technologies GmbH’nin tescilli ticari markasıdır.' : ''}</p></footer>`;
}

export const kapanis = (baslik: string) =>
  html`<section class="cagri"><h2>${baslik}</h2><div class="dugmeler"><a class="dugme ana" href="/indir/">Quvana’yı İndir</a><a class="dugme" href="/">Tarayıcıda Aç</a></div></section>`;

export const gruplar = (k: Koleksiyon) => [...new Set(k.konular.map((t) => t.grup))];

function blok(b: Blok): Ham {
  switch (b.tur) {
    case 'p':
      return html`<p>${b.metin}</p>`;
    case 'not':
    case 'ipucu':
    case 'uyari':
      return html`<div class="kutu ${b.tur}"><strong>${{ not: 'Not', ipucu: 'İpucu', uyari: 'Dikkat' }[b.tur]}:</strong> ${b.metin}</div>`;
    case 'liste':
      return html`<ul>${b.maddeler.map((m) => html`<li>${m}</li>`)}</ul>`;
    case 'adimlar':
      return html`<ol>${b.maddeler.map((m) => html`<li>${m}</li>`)}</ol>`;
    case 'karsilastir':
      return html`<div class="kiyas">${b.kartlar.map((k) => html`<div class="kart"><h4>${k.baslik}</h4><p>${k.metin}</p></div>`)}</div>`;
    case 'soru':
      return html`<div class="soru-karti" id="${kartCapasi(b.soru)}"><h3>${b.soru}</h3><p>${b.cevap}</p></div>`;
    case 'hata':
      return html`<div class="hata-karti" id="${kartCapasi(b.mesaj)}"><h3>“${b.mesaj}”</h3><p class="nerede">${b.nerede}</p><p><strong>Ne demek:</strong> ${b.anlam}</p><p><strong>Ne yapmalı:</strong></p><ol>${b.adimlar.map((m) => html`<li>${m}</li>`)}</ol></div>`;
  }
}

export const blokMetni = (b: Blok): string[] =>
  b.tur === 'liste' || b.tur === 'adimlar' ? b.maddeler
    : b.tur === 'karsilastir' ? b.kartlar.flatMap((k) => [k.baslik, k.metin])
      : b.tur === 'soru' ? [b.soru, b.cevap]
        : b.tur === 'hata' ? [b.mesaj, b.nerede, b.anlam, ...b.adimlar]
          : [b.metin];

// The plain text of a topic (its sections as lines), for the reading time and llms-full.txt.
export const konuMetni = (t: Konu) => [t.giris, ...t.bolumler.flatMap((s) => [s.baslik, ...s.bloklar.flatMap(blokMetni)])].join('\n');

export const dakika = (t: Konu) => okumaSuresi(konuMetni(t));

function solMenu(k: Koleksiyon, yol: string): Ham {
  return html`<a href="${k.yol}">Bütün konular</a>${gruplar(k).map((g) => html`<h3>${g}</h3>${k.konular.filter((t) => t.grup === g).map((t) =>
    html`<a href="${t.yol}"${t.yol === yol ? new Ham(' aria-current="page"') : ''}>${t.baslik}</a>`)}`)}`;
}

// "Önceki" and "Sonraki" walk the table order without wrapping.
export function komsular(k: Koleksiyon, yol: string): { onceki?: Konu; sonraki?: Konu } {
  const i = k.konular.findIndex((t) => t.yol === yol);
  return { onceki: i > 0 ? k.konular[i - 1] : undefined, sonraki: i >= 0 ? k.konular[i + 1] : undefined };
}

export function konuSayfasi(a: SiteAyarlari, k: Koleksiyon, t: Konu, tum: Konu[]): string {
  const { onceki, sonraki } = komsular(k, t.yol);
  const soruVerisi = soruListesi(t.bolumler.flatMap((s) => s.bloklar));
  const veriler = [makale(a, k, t), ekmekKirintisi(a, [[k.uzunAd, k.yol], [t.baslik, t.yol]]), ...(soruVerisi ? [soruVerisi] : [])];
  const ilgili = t.ilgili.map((y) => tum.find((x) => x.yol === y)).filter((x): x is Konu => !!x);
  const govde = html`${ustCubuk(k)}<div class="govde"><nav class="sol" aria-label="${k.ad}">${solMenu(k, t.yol)}</nav>
<main><article><details class="katlanir"><summary>Bütün konular</summary>${solMenu(k, t.yol)}</details>
<nav class="iz" aria-label="Konum"><a href="/">Quvana</a> › <a href="${k.yol}">${k.ad}</a> › <span>${t.grup}</span></nav>
<header class="baslik-blok"><span class="ikon">${ikon(t.ikon)}</span><p class="soru-satiri">“${t.soru}”</p><h1>${t.tamBaslik}</h1><p>${t.giris}</p><p class="kunye">${dakika(t)} dakikalık okuma · ${t.grup}</p></header>
${t.bolumler.map((s) => html`<section><h2 id="${s.id}">${s.baslik}<a class="capa" href="#${s.id}" aria-label="Bu bölümün bağlantısı">#</a></h2>${s.bloklar.map(blok)}</section>`)}
<section><h2 id="ilgili">Bunlar da işine yarar</h2><div class="ilgili">${ilgili.map((r) => html`<a href="${r.yol}" style="--renk:${r.renk}"><strong>${r.baslik}</strong><br><small>${r.ozet}</small></a>`)}</div></section>
<nav class="gezinti" aria-label="Önceki ve sonraki">${onceki ? html`<a class="onceki" href="${onceki.yol}"><small>Önceki</small>${onceki.baslik}</a>` : ''}${sonraki ? html`<a class="sonraki" href="${sonraki.yol}"><small>Sonraki</small>${sonraki.baslik}</a>` : ''}</nav>
${kapanis('Denemeye hazır mısın?')}</article></main>
<aside class="sag"><h3>Bu sayfada</h3>${t.bolumler.map((s) => html`<a href="#${s.id}">${s.baslik}</a>`)}</aside></div>${altBilgi(a, t.yol, t.vst)}`;
  return sayfa('tr', bas(a, { baslik: t.tamBaslik, aciklama: t.aciklama, yol: t.yol, veriler }), govde, t.renk);
}
