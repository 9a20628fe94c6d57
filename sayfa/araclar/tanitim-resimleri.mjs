// Draws the landing page's pictures as SVG from fixed numbers: the four views of the app
// (the jam room, the recording, the mixer, the community), the trailer's poster and its title
// and closing cards. Prints one file per line: "<name> <width> <height> <svg path>".
// Run by araclar/medya-uret.sh, which makes the WebP files and the trailer.
import { readFileSync } from 'node:fs';
import { KOYU, kutu, METIN, SOLUK, VURGU, yazdir, yazi } from './svgCizim.mjs';

const RENKLER = ['#f59e0b', '#ef4444', '#22c55e', '#ec4899', '#3b82f6', '#a855f7'];
const KISILER = [
  ['Deniz', 'Gitar'],
  ['Ece', 'Davul'],
  ['Mert', 'Bas'],
  ['Selin', 'Vokal'],
];

const logoIci = readFileSync(new URL('../public/vlm-logo.svg', import.meta.url), 'utf8').replace(/^<svg[^>]*>|<\/svg>\s*$/g, '');
const logo = (x, y, boy) =>
  `<svg x="${x}" y="${y}" width="${boy}" height="${boy}" viewBox="0 0 24 24" color="${VURGU}" fill="none" stroke="currentColor" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round">${logoIci}</svg>`;
// A waveform of bars, the same shape every run.
function dalga(x, y, w, h, faz, renk) {
  let s = '';
  for (let i = 0; i < w; i += 4) {
    const a = Math.abs(Math.sin(0.045 * i + faz) * Math.cos(0.013 * i + 0.7 * faz)) * (h / 2) + 1.5;
    s += `<rect x="${x + i}" y="${y + h / 2 - a}" width="2.4" height="${2 * a}" fill="${renk}"/>`;
  }
  return s;
}
const ustCubuk = (w, baslik) => kutu(16, 16, w - 32, 60) + logo(36, 30, 32) + yazi(80, 55, 'Quvana', 22, METIN, 700) + yazi(w / 2, 54, baslik, 18, SOLUK, 400, 'middle');

const cizimler = {
  // the jam room: four musicians on the stage, rings on those playing, the meters below
  'oda-1': [1280, 800, () => {
    let s = ustCubuk(1280, 'Prova Odası · Ses Kanalı');
    s += kutu(16, 92, 1248, 520, '#12110f', 18);
    KISILER.forEach(([ad, enstruman], i) => {
      const cx = 196 + i * 296;
      const calan = i !== 2;
      if (calan) s += `<circle cx="${cx}" cy="300" r="92" fill="none" stroke="${VURGU}" stroke-width="5" opacity="0.8"/>`;
      s += `<circle cx="${cx}" cy="300" r="78" fill="${RENKLER[i]}" opacity="0.85"/>`;
      s += yazi(cx, 318, ad[0], 56, '#1a1204', 700, 'middle');
      s += yazi(cx, 430, ad, 24, METIN, 700, 'middle') + yazi(cx, 460, enstruman, 18, SOLUK, 400, 'middle');
      s += `<rect x="${cx - 80}" y="500" width="160" height="10" rx="5" fill="${KOYU}"/>`;
      s += `<rect x="${cx - 80}" y="500" width="${[128, 104, 30, 142][i]}" height="10" rx="5" fill="${RENKLER[i]}"/>`;
    });
    s += kutu(16, 628, 1248, 156) + yazi(40, 668, 'Gecikme', 16, SOLUK) + yazi(40, 712, '18 ms', 40, VURGU, 700);
    s += yazi(300, 668, 'Tempo', 16, SOLUK) + yazi(300, 712, '104 BPM', 40, METIN, 700);
    ['Mikrofon', 'Kulaklık', 'Kayıt', 'Ayrıl'].forEach((d, i) => (s += kutu(700 + i * 140, 660, 124, 56, i === 3 ? '#d93a3a' : KOYU, 28) + yazi(762 + i * 140, 695, d, 16, METIN, 600, 'middle')));
    return s;
  }],
  // the recording: four tracks with their waveforms and the playhead
  'oda-2': [1280, 800, () => {
    let s = ustCubuk(1280, 'Kayıt · Prova 12');
    ['Davul', 'Bas', 'Gitar', 'Vokal'].forEach((ad, i) => {
      const y = 108 + i * 150;
      s += kutu(16, y, 200, 134) + yazi(36, y + 40, ad, 20, METIN, 700) + yazi(36, y + 70, KISILER[[1, 2, 0, 3][i]][0], 16, SOLUK);
      s += kutu(232, y, 1032, 134, '#12110f');
      s += dalga(248, y + 12, 1000, 110, i * 1.7 + 0.4, RENKLER[[1, 2, 0, 3][i]]);
    });
    s += `<rect x="760" y="96" width="3" height="620" fill="${VURGU}"/>`;
    s += kutu(16, 720, 1248, 64) + yazi(40, 760, '00:42.318', 24, VURGU, 700) + yazi(1240, 760, '4 kanal · 48 kHz', 18, SOLUK, 400, 'end');
    return s;
  }],
  // the mixer: one strip per musician, each with its own level
  'oda-3': [1280, 800, () => {
    let s = ustCubuk(1280, 'Mikser · Kendi miksin');
    KISILER.concat([['Metronom', 'Tık'], ['Sen', 'Keman']]).forEach(([ad, enstruman], i) => {
      const x = 16 + i * 210;
      const seviye = [0.72, 0.55, 0.38, 0.64, 0.3, 0.46][i];
      s += kutu(x, 92, 196, 692);
      s += yazi(x + 98, 128, ad, 20, METIN, 700, 'middle') + yazi(x + 98, 154, enstruman, 15, SOLUK, 400, 'middle');
      s += `<rect x="${x + 40}" y="180" width="14" height="460" rx="4" fill="${KOYU}"/>`;
      s += `<rect x="${x + 40}" y="${180 + 460 * (1 - seviye)}" width="14" height="${460 * seviye}" rx="4" fill="${RENKLER[i]}"/>`;
      s += `<rect x="${x + 120}" y="180" width="8" height="460" rx="4" fill="${KOYU}"/>`;
      s += `<rect x="${x + 104}" y="${180 + 460 * (1 - seviye * 0.9)}" width="40" height="20" rx="5" fill="${SOLUK}"/>`;
      s += kutu(x + 16, 664, 76, 40, KOYU, 8) + yazi(x + 54, 690, 'M', 16, SOLUK, 700, 'middle');
      s += kutu(x + 104, 664, 76, 40, i === 3 ? VURGU : KOYU, 8) + yazi(x + 142, 690, 'S', 16, i === 3 ? '#1a1204' : SOLUK, 700, 'middle');
      s += yazi(x + 98, 748, `${Math.round(seviye * 100)}`, 18, METIN, 600, 'middle');
    });
    return s;
  }],
  // the community: rail, channels and a conversation
  'oda-4': [1280, 800, () => {
    let s = kutu(16, 16, 76, 768, '#0f1013');
    ['G', 'K', 'S'].forEach((h, i) => (s += `<circle cx="54" cy="${64 + i * 72}" r="26" fill="${RENKLER[i]}"/>` + yazi(54, 72 + i * 72, h, 22, '#1a1204', 700, 'middle')));
    s += kutu(104, 16, 280, 768, '#1b1d22') + yazi(124, 56, 'Gece Grubu', 20, METIN, 700);
    s += yazi(124, 100, 'YAZI KANALLARI', 13, SOLUK, 700);
    ['# genel', '# kayıtlar', '# sözler'].forEach((k, i) => (s += yazi(136, 132 + i * 32, k, 17, i === 0 ? METIN : SOLUK)));
    s += yazi(124, 250, 'SES KANALLARI', 13, SOLUK, 700) + yazi(136, 282, 'Prova Odası', 17, METIN);
    KISILER.slice(0, 3).forEach(([ad], i) => (s += `<circle cx="156" cy="${314 + i * 34}" r="12" fill="${RENKLER[i]}"/>` + yazi(178, 320 + i * 34, ad, 16, SOLUK)));
    s += kutu(396, 16, 868, 768, '#16181c') + yazi(420, 58, '# genel', 20, METIN, 700);
    [
      ['Deniz', 'Bu akşam 21:00 prova, herkes geliyor mu?'],
      ['Ece', 'Geliyorum, yeni ritmi deneyelim.'],
      ['Selin', 'Sözlerin son hali #sözler kanalında.'],
      ['Mert', 'Dünkü kaydı dinledim, köprü çok iyi olmuş!'],
    ].forEach(([ad, m], i) => {
      const y = 110 + i * 110;
      const r = RENKLER[KISILER.findIndex((k) => k[0] === ad)];
      s += `<circle cx="444" cy="${y + 20}" r="22" fill="${r}"/>` + yazi(480, y + 14, ad, 18, METIN, 700) + yazi(480, y + 44, m, 17, SOLUK);
    });
    s += kutu(420, 704, 820, 56, '#1b1d22', 10) + yazi(444, 739, '#genel kanalına mesaj gönder', 17, SOLUK);
    return s;
  }],
  // the trailer's poster
  'fragman-kapak': [1280, 720, () =>
    logo(560, 180, 160) + yazi(640, 440, 'Elli saniyede Quvana', 56, METIN, 700, 'middle') + yazi(640, 500, 'Müzisyenler için birlikte çalışma odası', 26, SOLUK, 400, 'middle')],
  // the trailer's cards: its opening and its end
  'fragman-giris': [1280, 720, () =>
    logo(580, 200, 120) + yazi(640, 420, 'Aynı odada, aynı anda.', 60, METIN, 700, 'middle') + yazi(640, 476, 'Uzaktaki arkadaşlarınla birlikte çal.', 26, SOLUK, 400, 'middle')],
  'fragman-son': [1280, 720, () =>
    logo(580, 170, 120) + yazi(640, 390, 'Birlikte çal.', 72, METIN, 700, 'middle') + yazi(640, 456, 'Quvana · Ücretsiz', 30, VURGU, 600, 'middle')],
};

// The trailer's scenes: each view with its caption along the bottom.
const ALTYAZILAR = {
  'oda-1': 'Ses kanalına gir: herkes aynı anda çalar.',
  'oda-2': 'Provayı kaydet, kanal kanal düzenle.',
  'oda-3': 'Herkesin sesi ayrı; kendi miksin sende.',
  'oda-4': 'Grubunun kanalları, mesajları ve kayıtları.',
};
for (const [ad, metin] of Object.entries(ALTYAZILAR)) {
  const [, , ciz] = cizimler[ad];
  cizimler[`fragman-${ad}`] = [1280, 800, () => ciz() + `<rect x="0" y="700" width="1280" height="100" fill="#000" opacity="0.78"/>` + yazi(640, 762, metin, 34, METIN, 700, 'middle')];
}

yazdir('tanitim-', cizimler);
