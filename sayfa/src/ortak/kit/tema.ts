// Colour themes and window backgrounds ("zemin"): the catalogues, the colour helper and
// applying a background on the root element.
import { guvenliAdres } from '../../arka/adresler';
import { fileUrl } from '../uzak/dosya';
import { depoJsonOku, yerelDepo, yerelOku, yerelYaz } from '../depo';

export interface Tema {
  id: string;
  ad: string;
  aciklama: string;
}

export const VARSAYILAN_TEMA = 'obsidian';

// The colours themselves live in stiller/tema.css; this is what the cards list.
export const TEMALAR: readonly Tema[] = [
  { id: 'obsidian', ad: 'Obsidian Gold', aciklama: 'Klasik Quvana stüdyo tonu' },
  { id: 'cyberpunk', ad: 'Cyberpunk Neon', aciklama: 'Retro-futuristik neon tonlar' },
  { id: 'acidwave', ad: 'Acid Wave', aciklama: 'Yüksek kontrastlı asit tonları' },
  { id: 'vaporwave', ad: 'Vaporwave Dream', aciklama: 'Düşsel lofi pembe ve morlar' },
  { id: 'aurora', ad: 'Nordic Aurora', aciklama: 'Kuzey ışıkları yeşili ve mavisi' },
  { id: 'ruby', ad: 'Ruby Velvet', aciklama: 'Kraliyet kadife kırmızısı ve altın' },
  { id: 'ocean', ad: 'Ocean Abyss', aciklama: 'Derin okyanus mavisi ve turkuaz' },
  { id: 'crimson', ad: 'Crimson Eclipse', aciklama: 'Karanlık güneş tutulması kızılı' },
  { id: 'quantum', ad: 'Quantum Silver', aciklama: 'Metalik platin ve kuantum sarısı' },
  { id: 'retrodaw', ad: 'Vintage Analog', aciklama: 'Sıcak retro konsol tonları' },
];

export interface ZeminLekesi {
  renk: string;
  x: number;
  y: number;
  yaricap: number;
}

export interface ZeminSecenegi {
  id: string;
  ad: string;
  renkler: readonly [string, string, string];
  aci: number;
  lekeler?: readonly ZeminLekesi[];
}

export interface ZeminFotografi {
  url: string;
  koyu: string[];
  vurgu: string;
}

const leke = (metin: string): ZeminLekesi[] =>
  metin.split('; ').map((p) => {
    const [renk, x, y, r] = p.split(' ');
    return { renk, x: Number(x), y: Number(y), yaricap: Number(r) };
  });

export const TEMADAN: ZeminSecenegi = {
  id: 'tema',
  ad: 'Temadan',
  renkler: [
    'color-mix(in oklab, hsl(var(--primary)) 26%, hsl(var(--ton) var(--doygunluk) 5%))',
    'hsl(var(--ton) var(--doygunluk) 7%)',
    'color-mix(in oklab, hsl(var(--vurgu)) 22%, hsl(var(--ton) var(--doygunluk) 5%))',
  ],
  aci: 150,
};

export const KLASIK: ZeminSecenegi = { id: 'yok', ad: 'Klasik', renkler: ['#000000', '#000000', '#000000'], aci: 180 };

// The catalogue without the two special entries, in the order the card shows them.
export const ZEMINLER: readonly ZeminSecenegi[] = [
  { id: 'gece-denizi', ad: 'Gece Denizi', renkler: ['#123b40', '#102536', '#151634'], aci: 165 },
  { id: 'murdum', ad: 'Mürdüm', renkler: ['#4b1837', '#2d1024', '#160a12'], aci: 160 },
  { id: 'orman-safagi', ad: 'Orman Şafağı', renkler: ['#2c1742', '#1b1f35', '#0e2c25'], aci: 150 },
  { id: 'kizil-perde', ad: 'Kızıl Perde', renkler: ['#43101a', '#21080e', '#0b0507'], aci: 170 },
  { id: 'alacakaranlik', ad: 'Alacakaranlık', renkler: ['#3b1654', '#211c48', '#0d3945'], aci: 135 },
  { id: 'konser-salonu', ad: 'Konser Salonu', renkler: ['#3d2713', '#25170d', '#0f0a07'], aci: 160 },
  { id: 'neon-gece', ad: 'Neon Gece', renkler: ['#2b0f42', '#150c2d', '#0b1f3d'], aci: 145 },
  { id: 'lavanta-sisi', ad: 'Lavanta Sisi', renkler: ['#302843', '#23253b', '#151827'], aci: 160 },
  { id: 'bakir-kasnak', ad: 'Bakır Kasnak', renkler: ['#3e1d12', '#2a1512', '#10131a'], aci: 155 },
  { id: 'kozmik-toz', ad: 'Kozmik Toz', renkler: ['#140c24', '#0e0b1c', '#120a14'], aci: 160,
    lekeler: leke('#5a2a8c 18 28 55; #23408f 72 18 50; #7a2461 58 72 48; #8a4a14 92 92 42') },
  { id: 'kutup-isigi', ad: 'Kutup Işığı', renkler: ['#071a1c', '#0a1420', '#0d0f1f'], aci: 165,
    lekeler: leke('#0f5f58 15 20 55; #1d4f8a 70 35 50; #4b2a86 40 90 50; #136b4f 95 5 40') },
  { id: 'gun-batimi', ad: 'Gün Batımı', renkler: ['#1c0b10', '#160a14', '#0f0a18'], aci: 170,
    lekeler: leke('#763110 12 85 55; #86214a 55 60 50; #4e2380 88 18 52; #7a4512 30 10 38') },
  { id: 'okyanus-isiltisi', ad: 'Okyanus Işıltısı', renkler: ['#06121f', '#081424', '#0b0f22'], aci: 160,
    lekeler: leke('#0e4f7a 20 25 55; #0f6a74 80 70 52; #2b2f8a 60 10 45; #1a3f6e 10 90 45') },
  { id: 'lav-akisi', ad: 'Lav Akışı', renkler: ['#160707', '#120708', '#0d0810'], aci: 160,
    lekeler: leke('#8a1e16 20 75 55; #9a4a10 75 85 45; #6a1a4a 80 20 50; #4a1466 30 15 42') },
  { id: 'orkide', ad: 'Orkide', renkler: ['#150a1c', '#100b1e', '#0b0e1d'], aci: 150,
    lekeler: leke('#7a2a78 25 30 55; #3a2f92 75 55 52; #8a2a52 55 95 45; #25508a 95 10 40') },
];

export function zeminSecenegi(id: string | null | undefined): ZeminSecenegi {
  if (id === 'yok') return KLASIK;
  return ZEMINLER.find((z) => z.id === id) ?? TEMADAN;
}

export function zeminDegradesi(z: ZeminSecenegi): string {
  const lekeler = (z.lekeler ?? []).map(
    (l) => `radial-gradient(circle at ${l.x}% ${l.y}%, ${l.renk}b3 0%, ${l.renk}00 ${l.yaricap}%)`,
  );
  const [a, b, c] = z.renkler;
  return [...lekeler, `linear-gradient(${z.aci}deg, ${a} 0%, ${b} 55%, ${c} 100%)`].join(', ');
}

const HEX6 = /^#[0-9a-fA-F]{6}$/;
const HSL_UCLU = /^\d{1,3} \d{1,3}% \d{1,3}%$/;

export function zeminFotografiGecerli(f: unknown): f is ZeminFotografi {
  if (!f || typeof f !== 'object') return false;
  const { url, koyu, vurgu } = f as Partial<ZeminFotografi>;
  return typeof url === 'string' && guvenliAdres(url)
    && Array.isArray(koyu) && koyu.length === 3 && koyu.every((k) => typeof k === 'string' && HEX6.test(k))
    && typeof vurgu === 'string' && HSL_UCLU.test(vurgu);
}

// Quotes, parentheses and white space would end the url("…") early.
const cssAdresi = (adres: string) => adres.replace(/["()\s]/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase().padStart(2, '0')}`);

export function fotoDegradesi(f: ZeminFotografi): string {
  const rgb = (hex: string, alfa: number) =>
    `rgb(${parseInt(hex.slice(1, 3), 16)} ${parseInt(hex.slice(3, 5), 16)} ${parseInt(hex.slice(5, 7), 16)} / ${alfa})`;
  const [a, b, c] = f.koyu;
  return `linear-gradient(160deg, ${rgb(a, 0.7)} 0%, ${rgb(b, 0.78)} 55%, ${rgb(c, 0.86)} 100%), url("${cssAdresi(fileUrl(f.url))}")`;
}

export function renkHex(metin: string): string | null {
  const sayilar = metin.match(/-?[\d.]+/g);
  if (!sayilar || sayilar.length < 3) return null;
  const [h0, s0, l0] = sayilar.slice(0, 3).map(Number);
  if (![h0, s0, l0].every(Number.isFinite)) return null;
  const h = ((h0 % 360) + 360) % 360;
  const s = s0 / 100;
  const l = l0 / 100;
  const c = (1 - Math.abs(2 * l - 1)) * s;
  const x = c * (1 - Math.abs(((h / 60) % 2) - 1));
  const m = l - c / 2;
  const [r, g, b] = h < 60 ? [c, x, 0] : h < 120 ? [x, c, 0] : h < 180 ? [0, c, x] : h < 240 ? [0, x, c] : h < 300 ? [x, 0, c] : [c, 0, x];
  return `#${[r, g, b].map((v) => Math.round((v + m) * 255).toString(16).padStart(2, '0')).join('')}`;
}

const YEDEK_RENK = '#ffbf00';

// The theme's primary colour, read from the style sheet through a hidden probe element.
export function temaRengi(tema: string): string {
  if (typeof document === 'undefined' || !document.body) return YEDEK_RENK;
  const yoklama = document.createElement('div');
  yoklama.setAttribute('data-theme', tema);
  yoklama.style.position = 'absolute';
  yoklama.style.visibility = 'hidden';
  document.body.appendChild(yoklama);
  try {
    return renkHex(getComputedStyle(yoklama).getPropertyValue('--primary')) ?? YEDEK_RENK;
  } catch {
    return YEDEK_RENK;
  } finally {
    yoklama.remove();
  }
}

export function zeminUygula(id: string, foto: ZeminFotografi | null, kok: HTMLElement = document.documentElement) {
  kok.style.removeProperty('--primary');
  if (id === 'foto' && zeminFotografiGecerli(foto)) {
    kok.style.setProperty('--zemin-degrade', fotoDegradesi(foto));
    kok.setAttribute('data-zemin-aktif', 'foto');
    return;
  }
  const z = zeminSecenegi(id);
  kok.style.setProperty('--zemin-degrade', zeminDegradesi(z));
  kok.setAttribute('data-zemin-aktif', z.id);
}

export const ZEMIN_ANAHTARI = 'quvana_zemin';
export const ZEMIN_FOTO_ANAHTARI = 'quvana_zemin_foto';

export function zeminKaydet(id: string, foto?: ZeminFotografi | null) {
  // a full or blocked storage only loses the choice for the next start
  yerelYaz(ZEMIN_ANAHTARI, id);
  if (foto) yerelYaz(ZEMIN_FOTO_ANAHTARI, JSON.stringify(foto));
}

export function kayitliZeminFotografi(): ZeminFotografi | null {
  const f = depoJsonOku(yerelDepo, ZEMIN_FOTO_ANAHTARI);
  return zeminFotografiGecerli(f) ? f : null;
}

// The stored background, applied before the profile is known; returns the id in effect.
export function zeminYukle(kok: HTMLElement = document.documentElement): string {
  try {
    const id = yerelOku(ZEMIN_ANAHTARI) ?? 'tema';
    zeminUygula(id, id === 'foto' ? kayitliZeminFotografi() : null, kok);
  } catch {
    zeminUygula('tema', null, kok);
  }
  return kok.getAttribute('data-zemin-aktif') ?? 'tema';
}
