// Draws the companion app's screenshots for "/connect/" as SVG at their page sizes: a dark
// mixer with lanes, meters and routing, drawn from fixed numbers. Prints one file per line:
// "<name> <width> <height> <svg path>". Run by araclar/medya-uret.sh, which makes the WebP files.
import { kutu as kutuCiz, METIN, SOLUK, VURGU, yazdir, yazi as yaziCiz, YUZEY } from './svgCizim.mjs';

const RENKLER = ['#22c55e', '#3b82f6', '#ec4899', '#06b6d4', '#a855f7', '#f97316'];
const SERITLER = ['Mikrofon', 'Gitar', 'Tarayıcı', 'Müzik', 'Sanal 1', 'Sanal 2'];

const yazi = (x, y, s, boy = 14, renk = METIN, agirlik = 400) => yaziCiz(x, y, s, boy, renk, agirlik);
const kutu = (x, y, w, h, renk = YUZEY, r = 10) => kutuCiz(x, y, w, h, renk, r);

function serit(x, y, w, h, i) {
  const seviye = [0.72, 0.55, 0.38, 0.64, 0.3, 0.46][i % 6];
  const olcu = h - 120;
  return [
    kutu(x, y, w, h),
    yazi(x + 12, y + 26, SERITLER[i % 6], 14, METIN, 700),
    `<rect x="${x + 14}" y="${y + 44}" width="10" height="${olcu}" rx="3" fill="#26241f"/>`,
    `<rect x="${x + 14}" y="${y + 44 + olcu * (1 - seviye)}" width="10" height="${olcu * seviye}" rx="3" fill="${RENKLER[i % 6]}"/>`,
    `<rect x="${x + w / 2 - 3}" y="${y + 44}" width="6" height="${olcu}" rx="3" fill="#26241f"/>`,
    `<rect x="${x + w / 2 - 14}" y="${y + 44 + olcu * (1 - seviye * 0.9)}" width="28" height="14" rx="4" fill="${SOLUK}"/>`,
    kutu(x + 12, y + h - 62, w - 24, 22, '#26241f', 6),
    yazi(x + 20, y + h - 46, 'M   S', 12, SOLUK),
    kutu(x + 12, y + h - 34, w - 24, 22, i % 2 ? '#26241f' : VURGU, 6),
    yazi(x + 20, y + h - 18, 'Quvana', 12, i % 2 ? SOLUK : '#1a1204', 700),
  ].join('');
}

const cizimler = {
  'arayuz.webp': [1727, 936, () => {
    let s = kutu(16, 16, 1695, 72) + yazi(40, 62, 'Quvana Connect', 26, VURGU, 700) + yazi(1420, 60, 'Gecikme 6,2 ms', 18, SOLUK);
    for (let i = 0; i < 6; i++) s += serit(16 + i * 190, 104, 176, 640, i);
    s += kutu(1172, 104, 539, 640) + yazi(1196, 140, 'Çıkışlar', 20, METIN, 700);
    ['Kulaklık', 'Hoparlör', 'Quvana'].forEach((c, i) => (s += kutu(1196, 164 + i * 96, 491, 80, '#26241f') + yazi(1216, 212 + i * 96, c, 18)));
    s += kutu(16, 760, 1695, 160) + yazi(40, 800, 'Sinyal akışı', 20, METIN, 700);
    for (let i = 0; i < 6; i++) s += `<path d="M ${120 + i * 180} 830 C ${200 + i * 180} 900, 1300 820, 1500 880" stroke="${RENKLER[i]}" stroke-width="3" fill="none"/>`;
    return s;
  }],
  'seritler.webp': [381, 708, () => serit(16, 16, 170, 676, 0) + serit(195, 16, 170, 676, 1)],
  'sanal.webp': [392, 736, () => serit(16, 16, 172, 704, 4) + serit(204, 16, 172, 704, 5)],
  'akis.webp': [529, 500, () => {
    let s = kutu(16, 16, 497, 468);
    SERITLER.forEach((ad, i) => {
      s += kutu(36, 40 + i * 72, 150, 48, '#26241f', 8) + yazi(50, 70 + i * 72, ad, 14);
      s += `<path d="M 186 ${64 + i * 72} C 280 ${64 + i * 72}, 300 ${120 + (i % 3) * 120}, 360 ${120 + (i % 3) * 120}" stroke="${RENKLER[i]}" stroke-width="3" fill="none"/>`;
    });
    ['Kulaklık', 'Hoparlör', 'Quvana'].forEach((c, i) => (s += kutu(360, 96 + i * 120, 130, 48, '#26241f', 8) + yazi(376, 126 + i * 120, c, 14)));
    return s;
  }],
  'cikislar.webp': [529, 268, () => {
    let s = kutu(16, 16, 497, 236) + yazi(36, 50, 'Çıkışlar', 18, METIN, 700);
    ['Kulaklık', 'Hoparlör', 'Quvana'].forEach((c, i) => {
      s += yazi(36, 98 + i * 56, c, 15) + `<rect x="160" y="${86 + i * 56}" width="320" height="12" rx="6" fill="#26241f"/>`;
      s += `<rect x="160" y="${86 + i * 56}" width="${[250, 120, 290][i]}" height="12" rx="6" fill="${RENKLER[i]}"/>`;
    });
    return s;
  }],
  'kayit.webp': [1282, 152, () =>
    kutu(16, 16, 1250, 120) + yazi(40, 66, 'Quvana Connect', 24, VURGU, 700) + yazi(40, 104, 'Ana seviye', 14, SOLUK) +
    `<rect x="150" y="94" width="420" height="12" rx="6" fill="#26241f"/><rect x="150" y="94" width="300" height="12" rx="6" fill="#22c55e"/>` +
    `<circle cx="700" cy="76" r="18" fill="#ef4444"/>` + yazi(730, 82, 'Kayıt', 18) + yazi(1000, 82, 'Gecikme 6,2 ms', 18, SOLUK)],
};

yazdir('connect-', cizimler, (ad) => ad.replace('.webp', '.svg'));
