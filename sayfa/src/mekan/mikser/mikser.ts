// The front-of-house mixing desk as pixel art: one strip per musician, the master, the hall
// screen with its send switch and the talkback button. Drawing returns the hit zones, so the
// sound desk maps pointer positions back to controls; the gestures and audio are the desk's.
import { kucukGenislik, kucukPikseller } from './kucukYazi';

export interface MikserKanali {
  uid: string;
  ad: string;
  seviye: number;
  pan: number;
  sessiz: boolean;
  send: boolean;
  olcu: number;
}

export interface MikserGorunumu {
  kanallar: readonly MikserKanali[];
  master: number;
  send: boolean;
  telsiz: boolean;
  masterOlcu: number;
  salonOlcu: number;
  zaman: number;
}

export interface MikserBolgesi {
  tur: 'pan' | 'send' | 'mute' | 'fader' | 'telsiz';
  hedef?: string;
  x: number;
  y: number;
  w: number;
  h: number;
  ust?: number;
  alt?: number;
}

export const MIKSER_YUKSEKLIGI = 178;
export const EN_COK_KANAL = 8;
const YANAK = 10;
const SERIT = 30;
const MASTER = 86;
const FADER_UST = 108;
const FADER_ALT = 152;
const YOL = FADER_ALT - FADER_UST;

export const seritSayisi = (kanalSayisi: number) => Math.min(EN_COK_KANAL, Math.max(4, kanalSayisi));
export const mikserGenisligi = (kanalSayisi: number) => YANAK + SERIT * seritSayisi(kanalSayisi) + 4 + MASTER + YANAK;

const sinir = (v: number, a: number, b: number) => Math.min(b, Math.max(a, Number.isFinite(v) ? v : a));
export const faderY = (seviye: number) => Math.round(FADER_ALT - (sinir(seviye, 0, 150) / 150) * YOL);
export const faderSeviyesi = (y: number) => Math.round(sinir((FADER_ALT - y) / YOL, 0, 1) * 150);

export const R = {
  govde: '#2a2a31', acik: '#3c3c46', koyu: '#1b1b21', panel: '#222228', yuva: '#121216',
  ahsap: ['#5a3a22', '#6e4a2c', '#47301c', '#7a5434'], beyaz: '#e8e8f0', karalama: '#e9e2cc', karalamaYazi: '#2e2a26',
  etiket: '#9a9aa6', kirmizi: '#c8343a', yananKirmizi: '#ff5a4a', koyuKirmizi: '#4a1716', turuncu: '#ff8a2a',
  koyuTuruncu: '#7a3a12', ekran: '#0e1a2c', ekranYazi: '#7ad0ff', mavi: '#3aa8f0', koyuMavi: '#1d3f5c',
  ledYesil: '#34d399', ledSari: '#ffd24a', ledKirmizi: '#ff5a4a', ledSonuk: '#1a2a22',
} as const;
export const DUGME_RENKLERI = ['#e8b84a', '#4fb8ff', '#34d399', '#e8e2d2', '#ff8a5a', '#b07aff', '#ff6a9a', '#7ae0d0'];

// What the panel needs of a 2D context.
export interface MikserBaglami {
  fillStyle: string | CanvasGradient | CanvasPattern;
  fillRect(x: number, y: number, w: number, h: number): void;
}

export function mikserCiz(ctx: MikserBaglami, g: MikserGorunumu): MikserBolgesi[] {
  const kanallar = g.kanallar.slice(0, EN_COK_KANAL);
  const n = seritSayisi(kanallar.length);
  const W = mikserGenisligi(kanallar.length);
  const H = MIKSER_YUKSEKLIGI;
  const bolgeler: MikserBolgesi[] = [];
  const kare = (x: number, y: number, w: number, h: number, renk: string) => {
    ctx.fillStyle = renk;
    ctx.fillRect(x, y, w, h);
  };
  const yaz = (metin: string, x: number, y: number, renk: string) => {
    ctx.fillStyle = renk;
    for (const [px, py] of kucukPikseller(metin)) ctx.fillRect(x + px, y + py, 1, 1);
  };
  const ortaYaz = (metin: string, cx: number, y: number, renk: string) => yaz(metin, Math.round(cx - kucukGenislik(metin) / 2), y, renk);
  const daire = (cx: number, cy: number, r: number, renk: string) => {
    for (let y = Math.floor(cy - r); y <= cy + r; y++)
      for (let x = Math.floor(cx - r); x <= cx + r; x++) if ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r) kare(x, y, 1, 1, renk);
  };
  const dugme = (x: number, y: number, w: number, h: number, renk: string, yazi: string, yaziRengi: string) => {
    kare(x, y, w, h, R.koyu);
    kare(x + 1, y + 1, w - 2, h - 2, renk);
    kare(x + 1, y + 1, w - 2, 1, R.acik);
    ortaYaz(yazi, x + w / 2, y + Math.floor((h - 5) / 2), yaziRengi);
  };
  const led = (x: number, y: number, lit: number, genis: number) => {
    for (let k = 0; k < 10; k++) {
      const renk = k >= 8 ? R.ledKirmizi : k >= 6 ? R.ledSari : R.ledYesil;
      kare(x, y + 3 * (9 - k), genis, 2, k < lit ? renk : R.ledSonuk);
    }
  };
  const yanan = (v: number) => Math.round(10 * sinir(v, 0, 1));
  const fader = (cx: number, seviye: number, kapak: string) => {
    kare(cx - 1, FADER_UST, 2, YOL + 8, R.yuva);
    for (const [l, uzun] of [[150, 1], [125, 1], [100, 1], [75, 0], [50, 0], [25, 0], [0, 0]] as const)
      kare(uzun ? cx - 9 : cx - 7, faderY(l) + 4, uzun ? 4 : 3, 1, uzun ? R.beyaz : R.etiket), kare(cx + (uzun ? 5 : 4), faderY(l) + 4, uzun ? 4 : 3, 1, uzun ? R.beyaz : R.etiket);
    const y = faderY(seviye);
    kare(cx - 7, y, 14, 8, kapak);
    kare(cx - 7, y + 3, 14, 2, R.koyu);
    kare(cx - 7, y, 14, 1, '#ffffff');
  };

  // Body, wooden cheeks, bevels and the top panel.
  kare(0, 0, W, H, R.govde);
  for (const x0 of [0, W - YANAK])
    for (let y = 0; y < H; y++)
      for (let x = x0; x < x0 + YANAK; x++) {
        const t = Math.sin(y * 0.21 + x * 0.9 + Math.sin(y * 0.05) * 2.5);
        kare(x, y, 1, 1, t > 0.55 ? R.ahsap[3] : t < -0.55 ? R.ahsap[2] : R.ahsap[x === x0 || x === x0 + YANAK - 1 ? 2 : 1]);
      }
  kare(YANAK, 0, W - 2 * YANAK, 2, R.acik);
  kare(YANAK, H - 3, W - 2 * YANAK, 3, R.koyu);
  kare(YANAK, 5, W - 2 * YANAK, 38, R.panel);
  kare(YANAK, 43, W - 2 * YANAK, 1, R.koyu);
  for (const x of [YANAK + 3, W - YANAK - 5]) {
    daire(x + 1, 8, 1.6, R.etiket);
    kare(x, 7, 2, 1, R.koyu);
  }

  let gonderen = 0;
  for (let p = 0; p < n; p++) {
    const k = kanallar[p];
    const c = YANAK + SERIT * p + 15;
    const canli = k !== undefined;
    const v = !k || k.sessiz ? 0 : sinir(k.olcu, 0, 1) * sinir(k.seviye, 0, 150) / 100;
    if (p) kare(c - 15, 44, 1, H - 47, R.koyu);
    led(c - 2, 10, yanan(v), 5);
    kare(c - 12, 47, 24, 8, canli ? R.karalama : R.etiket);
    ortaYaz(canli ? [...k.ad].slice(0, 6).join('') : '-', c, 48, R.karalamaYazi);
    ortaYaz('PAN', c, 58, R.etiket);
    const renk = DUGME_RENKLERI[p];
    daire(c, 71.5, 5.5, canli ? renk : R.acik);
    daire(c, 71.5, 3.5, R.koyu);
    const aci = (sinir(canli ? k.pan : 0, -100, 100) / 100) * 0.75 * Math.PI;
    for (let r = 0; r < 4; r++) kare(Math.round(c - 0.5 + Math.sin(aci) * r), Math.round(71 - Math.cos(aci) * r), 1, 1, R.beyaz);
    const sendRengi = !canli || !k.send ? R.acik : g.send && !k.sessiz ? R.mavi : R.koyuMavi;
    dugme(c - 11, 80, 22, 9, sendRengi, 'SEND', canli && k.send ? R.beyaz : R.etiket);
    dugme(c - 11, 92, 22, 10, canli && k.sessiz ? R.yananKirmizi : R.koyuKirmizi, 'MUTE', canli && k.sessiz ? R.beyaz : R.etiket);
    fader(c, canli ? k.seviye : 0, canli ? R.beyaz : R.acik);
    ortaYaz(String(p + 1), c, 166, R.etiket);
    if (!canli) continue;
    if (k.send && !k.sessiz) gonderen++;
    bolgeler.push(
      { tur: 'pan', hedef: k.uid, x: c - 7, y: 64, w: 14, h: 15 },
      { tur: 'send', hedef: k.uid, x: c - 11, y: 80, w: 22, h: 9 },
      { tur: 'mute', hedef: k.uid, x: c - 11, y: 92, w: 22, h: 10 },
      { tur: 'fader', hedef: k.uid, x: c - 10, y: 106, w: 20, h: 58, ust: FADER_UST, alt: FADER_ALT },
    );
  }

  // Master section.
  const x0 = YANAK + SERIT * n + 4;
  const m = x0 + 15;
  kare(x0 - 4, 44, 1, H - 47, R.koyu);
  kare(x0 - 2, 44, 1, H - 47, R.koyu);
  led(m - 5, 10, yanan(g.masterOlcu), 4);
  led(m + 1, 10, yanan(0.96 * g.masterOlcu), 4);
  yaz('L', m - 5, 41 - 1, R.etiket);
  yaz('R', m + 2, 41 - 1, R.etiket);
  kare(m - 13, 47, 26, 8, R.karalama);
  ortaYaz('MASTER', m, 48, R.karalamaYazi);
  fader(m, g.master, R.kirmizi);
  bolgeler.push({ tur: 'fader', hedef: 'master', x: m - 10, y: 106, w: 20, h: 58, ust: FADER_UST, alt: FADER_ALT });

  // Hall screen, its send switch and the two signal lines.
  const s = m + 42;
  kare(s - 22, 7, 44, 24, R.koyu);
  kare(s - 21, 8, 42, 22, R.ekran);
  ortaYaz(g.send ? 'YAYINDA' : 'KAPALI', s, 10, g.send ? '#ffb0a8' : '#5a7a9a');
  const w = g.send ? sinir(g.salonOlcu, 0, 1) : 0;
  for (let i = 0; i < 36; i++) kare(s - 18 + i, 8 + 13 + Math.round(3 * w * Math.sin(0.7 * i + g.zaman / 140)), 1, 1, R.ekranYazi);
  ortaYaz('SALON', s, 34, R.etiket);
  kare(m + 3, 56, 1, 11, gonderen > 0 ? R.ekranYazi : R.acik);
  kare(m + 3, 66, s - 18 - (m + 3), 1, gonderen > 0 ? R.ekranYazi : R.acik);
  kare(s, 31, 1, 27, g.send ? R.turuncu : R.acik);
  kare(s - 18, 58, 36, 18, R.koyu);
  kare(s - 17, 59, 34, 16, g.send ? R.yananKirmizi : R.koyuKirmizi);
  kare(s - 17, 59, 34, 1, g.send ? '#ff9a8a' : R.acik);
  ortaYaz('SEND', s, 64, g.send ? R.beyaz : R.etiket);
  bolgeler.push({ tur: 'send', x: s - 18, y: 58, w: 36, h: 18 });
  ortaYaz(`${gonderen} KANAL`, s, 80, R.etiket);

  // Talkback.
  daire(s, 122.5, 11, R.koyu);
  daire(s, 122.5, 10, g.telsiz ? R.turuncu : R.koyuTuruncu);
  if (g.telsiz) daire(s, 122.5, 5, '#ffd0a0');
  const mik = g.telsiz ? '#4a1e08' : R.turuncu;
  kare(s - 2, 116, 4, 7, mik);
  kare(s - 4, 121, 1, 3, mik);
  kare(s + 3, 121, 1, 3, mik);
  kare(s - 3, 124, 6, 1, mik);
  kare(s, 125, 1, 3, mik);
  kare(s - 2, 128, 5, 1, mik);
  bolgeler.push({ tur: 'telsiz', x: s - 11, y: 111, w: 23, h: 23 });
  ortaYaz('TELSİZ', s, 137, R.etiket);
  ortaYaz('BAS-KONUS', s, 144, R.etiket);
  ortaYaz('QUVANA FOH', s, 164, R.ekranYazi);
  return bolgeler;
}
