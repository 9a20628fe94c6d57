// The download, donation and English pages (the simpler template), the legal pages and the
// redirect pages of retired addresses.
import type { SiteAyarlari } from './ayarlar';
import { sozlesmeMetinleri, SON_GUNCELLEME } from '../src/giris/sozlesmeMetinleri';
import { LOGO } from './ikonlar';
import { ekmekKirintisi, webSayfasi, yazilim } from './jsonld';
import { Ham, html, kartCapasi } from './metin';
import { altBilgi, bas, sayfa, SIMGELER } from './sablon';
import { STIL } from './stil';

interface Basit {
  yol: string;
  dil: string;
  rozet: string;
  baslik: string;
  giris: string;
  dugme: string;
  veri: Record<string, unknown>;
  bloklar: Ham;
  ek?: Ham;
}

function basitSayfa(a: SiteAyarlari, s: Basit): string {
  const govde = html`<header class="ust"><a class="logo" href="/">${LOGO}Quvana</a><span class="bosluk"></span><a class="hap" href="/indir/">${s.dugme}</a></header>
<main class="tek"><p class="rozet">${s.rozet}</p><h1>${s.baslik}</h1><p>${s.giris}</p>${s.bloklar}</main>${altBilgi(a, s.yol)}`;
  const veriler = [s.veri, ekmekKirintisi(a, [[s.baslik, s.yol]])];
  return sayfa(s.dil, bas(a, { baslik: s.baslik, aciklama: s.giris, yol: s.yol, dil: s.dil, ogTuru: 'website', veriler, ek: s.ek }), govde);
}

export const INDIRMELER: { ad: string; metin: string; dugmeler: [string, string][] }[] = [
  { ad: 'Microsoft Store', metin: 'Otomatik güncellenen mağaza sürümü.', dugmeler: [['Microsoft Store’dan Ücretsiz İndir', 'magaza']] },
  { ad: 'Windows', metin: 'Windows 10 ve 11 için kurulum dosyası.', dugmeler: [['Windows İçin İndir (.EXE)', '/downloads/Quvana-Kur.exe']] },
  { ad: 'Android', metin: 'Telefon ve tabletler için.', dugmeler: [['Android İçin İndir (.APK)', '/downloads/app-arm64-release.apk']] },
  { ad: 'VST3 eklentisi', metin: 'DAW’ındaki sesi doğrudan odaya gönder.', dugmeler: [['VST Eklentisini İndir (.MSI)', '/vstupdate/QuvanaVST_Setup.msi']] },
  { ad: 'Quvana Connect', metin: 'Windows için sanal mikser.', dugmeler: [["Quvana Connect'i İndir (.EXE)", '/connect/indir.php']] },
  { ad: 'Linux (beta)', metin: 'Debian ve Ubuntu paketi ya da her dağıtımda çalışan AppImage.', dugmeler: [['Linux İçin İndir (.DEB)', '/downloads/linux/Quvana_amd64.deb'], ['AppImage (her dağıtım)', '/downloads/linux/Quvana_x86_64.AppImage']] },
  { ad: 'Mac (beta)', metin: 'Intel ve Apple işlemciler için.', dugmeler: [['Mac İçin İndir (.DMG)', '/downloads/mac/Quvana_universal.dmg']] },
  { ad: 'Tarayıcı', metin: 'Kurulum gerekmez.', dugmeler: [['Tarayıcıda Aç', '/']] },
];

// A button's address: the store listing, the site itself, or a path on the download server.
export const indirmeAdresi = (a: SiteAyarlari, hedef: string) =>
  hedef === 'magaza' ? a.magaza : hedef === '/' ? '/' : a.indirmeSunucusu + hedef;

export function indirSayfasi(a: SiteAyarlari): string {
  const bloklar = html`${INDIRMELER.map((b) => html`<section class="blok"><h2>${b.ad}</h2><p>${b.metin}</p><div class="dugmeler">${b.dugmeler.map(([m, h], i) =>
    html`<a class="dugme${i === 0 ? ' ana' : ''}" href="${indirmeAdresi(a, h)}">${m}</a>`)}</div></section>`)}`;
  return basitSayfa(a, {
    yol: '/indir/', dil: 'tr', rozet: 'Quvana · İndir', baslik: 'Quvana’yı İndir', dugme: 'Quvana’yı İndir',
    giris: 'Quvana ücretsizdir. Sistemine uygun paketi seç ya da hemen tarayıcıda aç.',
    veri: yazilim(a, { ad: 'Quvana', yol: '/indir/', sistemler: 'Windows, Web', indirme: `${a.indirmeSunucusu}/downloads/Quvana-Kur.exe` }),
    bloklar,
  });
}

const KADEMELER: [string, string][] = [['Dinleyici', '50 ₺'], ['Müzisyen', '150 ₺'], ['Sahne Arkası', '400 ₺'], ['Yapımcı', '1.000 ₺']];

export function destekSayfasi(a: SiteAyarlari): string {
  const dis = (m: string) => html`<a class="dugme" href="${a.bagis}" target="_blank" rel="noopener">${m}</a>`;
  const bloklar = html`<p>Hiçbir özellik bağışa bağlı değildir. Bağış yaptığın platformda uygulamadaki e-posta adresini kullanırsan profil kartında destekçi etiketi görünür.</p>
<div class="kiyas">${KADEMELER.map(([ad, tutar]) => html`<section class="kart"><h2>${ad}</h2><p><strong>${tutar}</strong></p><div class="dugmeler">${dis('Aylık destekle')}${dis('Bir kez destekle')}</div></section>`)}</div>
<section class="blok"><h2>Dilediğin kadar</h2><p>Tutarı kendin belirle.</p>${dis('Serbest tutarla destekle')}</section>`;
  return basitSayfa(a, {
    yol: '/destek/', dil: 'tr', rozet: 'Quvana · Destek', baslik: 'Quvana’ya Destek Ol', dugme: 'Quvana’yı İndir',
    giris: 'Quvana ücretsiz ve reklamsız. Sunucuların ve geliştirmenin sürmesine gönüllü bağışla katkı verebilirsin.',
    veri: webSayfasi(a, 'Quvana’ya Destek Ol', 'Quvana için gönüllü bağış kademeleri.', '/destek/', 'tr'),
    bloklar,
  });
}

export const DIL_ESLERI = (a: SiteAyarlari) =>
  html`<link rel="alternate" hreflang="tr" href="${a.koken}/"><link rel="alternate" hreflang="en" href="${a.koken}/en/"><link rel="alternate" hreflang="x-default" href="${a.koken}/">`;

const EN_BOLUMLER: [string, string][] = [
  ['Find musicians', 'Browse open communities, musicians in your city and the project board to find people to play with.'],
  ['Play together in real time', 'Low-latency voice rooms made for music: direct audio paths, small buffers and a latency meter.'],
  ['Studio effects', 'A per-channel effect chain with compressor, equaliser, reverb and delay, plus noise suppression for speech.'],
  ['Practice coach', 'Ear training with intervals, chords and rhythm; the coach suggests what to practise next.'],
  ['Communities and channels', 'Voice and text channels, roles, invitations and join codes for bands, schools and groups.'],
  ['VST3 plug-in', 'Send your DAW’s audio straight into a room with the Quvana VST3 plug-in.'],
  ['Status and contact', 'Quvana is in beta and free. The app is in Turkish.'],
];

export function enSayfasi(a: SiteAyarlari): string {
  const bloklar = html`${EN_BOLUMLER.map(([b, m]) => html`<section class="blok"><h2>${b}</h2><p>${m}${b === 'Status and contact' ? html` Write to <a href="mailto:${a.iletisim}">${a.iletisim}</a>.` : ''}</p></section>`)}
<div class="dugmeler"><a class="dugme ana" href="/indir/">Download</a><a class="dugme" href="/">Turkish site</a></div>`;
  return basitSayfa(a, {
    yol: '/en/', dil: 'en', rozet: 'Quvana · Beta', baslik: 'Quvana: play music together online', dugme: 'Download Quvana',
    giris: 'Quvana is a free app for musicians: rehearse, jam and teach in real time, and build communities around your music.',
    veri: webSayfasi(a, 'Quvana: play music together online', 'An English overview of Quvana.', '/en/', 'en'),
    bloklar, ek: DIL_ESLERI(a),
  });
}

// The privacy policy and the terms, from the same texts the app's consent screens show.
export function yasalSayfa(a: SiteAyarlari, id: 'aydinlatma' | 'kosullar', baslik: string): string {
  const bolumler = sozlesmeMetinleri(id);
  const giris = bolumler.filter((b) => !b.baslik).flatMap((b) => b.paragraflar);
  const basliklilar = bolumler.filter((b): b is { baslik: string; paragraflar: string[] } => !!b.baslik);
  const no = (i: number) => String(i + 1).padStart(2, '0');
  const govde = html`<main class="tek"><p><a href="/">← Quvana'ya Dön</a></p>
<nav class="blok" aria-label="İçindekiler"><h2>İçindekiler</h2><ol>${basliklilar.map((b) => html`<li><a href="#${kartCapasi(b.baslik)}">${b.baslik}</a></li>`)}</ol></nav>
<h1>${baslik}</h1><p class="kunye">Son güncelleme: ${SON_GUNCELLEME} · <a href="mailto:${a.iletisim}">${a.iletisim}</a></p>${giris.map((p) => html`<p>${p}</p>`)}
${basliklilar.map((b, i) => html`<section><h2 id="${kartCapasi(b.baslik)}"><span class="kunye">${no(i)}</span> ${b.baslik}</h2>${b.paragraflar.map((p) => html`<p>${p}</p>`)}</section>`)}</main>`;
  const basKismi = html`<meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1"><meta name="theme-color" content="#0b0a09"><title>${baslik} · Quvana</title>${SIMGELER}<style>${new Ham(STIL)}</style>`;
  return sayfa('tr', basKismi, govde);
}

export const YONLENDIRMELER: [string, string][] = [
  ['/asio/', '/rehber/asio-nedir/'],
  ['/baslarken/', '/rehber/quvana-nedir/'],
  ['/kurulum/', '/rehber/nasil-kullanilir/'],
  ['/muzisyen-bul/', '/rehber/proje-bul/'],
  ['/online-jam/', '/rehber/dusuk-gecikme/'],
  ['/online-prova/', '/rehber/topluluklar/#prova'],
  ['/ses-kipleri/', '/rehber/dusuk-gecikme/'],
  ['/sss/', '/rehber/'],
  ['/uzaktan-muzik-dersi/', '/rehber/ogretmen-ogrenci/'],
  ['/vst-eklentisi/', '/rehber/nasil-kullanilir/#vst'],
];

export function yonlendirmeSayfasi(a: SiteAyarlari, hedef: string): string {
  const kanonik = a.koken + hedef.replace(/#.*$/, '');
  const govde = html`<p style="margin:40px 24px;font:16px/1.7 system-ui,sans-serif">Bu sayfa rehbere taşındı: <a href="${hedef}" style="color:#fbb315">${hedef}</a></p>`;
  const basKismi = html`<meta charset="utf-8"><title>Quvana Rehberi</title><link rel="canonical" href="${kanonik}"><meta name="robots" content="noindex, follow"><meta http-equiv="refresh" content="0; url=${hedef}"><meta name="theme-color" content="#0b0a09">${SIMGELER}<style>body{margin:0;background:#0b0a09;color:#f4f2ee}</style>`;
  return `<!doctype html>\n<html lang="tr"><head>${basKismi}</head><body>${govde}</body></html>\n`;
}
