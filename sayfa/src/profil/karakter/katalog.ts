// The look catalogues: skin ramps, hair styles and colours, tops, bottoms, shoes, accessories,
// face variants and expressions, and the fixed colours of the sprite.
import { renkRampasi, type Rampa } from '../../ortak/piksel/renk';

export const tenRampalari: readonly Rampa[] = [
  ['#ffe3c8', '#f6c9a4', '#e2a47e', '#b9775d'],
  ['#fbd3ae', '#eeb68c', '#d29065', '#a6694b'],
  ['#efc195', '#da9f6d', '#b97d50', '#8b5a39'],
  ['#d8a374', '#bc8253', '#9a6541', '#70462b'],
  ['#b27c52', '#91603c', '#72472b', '#4f301c'],
  ['#8c5c3c', '#6d432a', '#53311e', '#3a2113'],
];

export const sacRenkleri = ['#2b211b', '#4e3424', '#7a4a26', '#a8582a', '#d8a85a', '#e9e1d2', '#8c8c96', '#e5577a', '#6a4ea8', '#2f78a8'] as const;
export const sacRenkAdlari = ['Siyah', 'Koyu kahve', 'Kahve', 'Kızıl', 'Sarı', 'Platin', 'Gri', 'Pembe', 'Mor', 'Mavi'] as const;
export const sacRampalari: readonly Rampa[] = sacRenkleri.map(renkRampasi);

export type SacTuru = 'kel' | 'dagnik' | 'kesim' | 'bob' | 'atKuyrugu' | 'orgu' | 'dalgali' | 'kivircik' | 'afro';
export const sacModelleri: readonly { ad: string; tur: SacTuru }[] = [
  { ad: 'Kel', tur: 'kel' },
  { ad: 'Kısa dağınık', tur: 'dagnik' },
  { ad: 'Kısa kesim', tur: 'kesim' },
  { ad: 'Küt (bob)', tur: 'bob' },
  { ad: 'At kuyruğu', tur: 'atKuyrugu' },
  { ad: 'Çift örgü', tur: 'orgu' },
  { ad: 'Uzun dalgalı', tur: 'dalgali' },
  { ad: 'Kıvırcık', tur: 'kivircik' },
  { ad: 'Afro', tur: 'afro' },
];

export type UstDetayi = 'tisort' | 'hoodie' | 'kot' | 'bomber' | 'gomlek' | 'cizgili' | 'deri' | 'sweat';
export interface Ust {
  ad: string;
  rampa: Rampa;
  kol: 'kisa' | 'uzun';
  ic?: Rampa;
  uzunEtek?: boolean;
  detay: UstDetayi;
}
const W = renkRampasi('#ece6da');
const D = renkRampasi('#2a2a30');
export const ustler: readonly Ust[] = [
  { ad: 'Beyaz tişört', rampa: renkRampasi('#ece6da'), kol: 'kisa', detay: 'tisort' },
  { ad: 'Siyah kapüşonlu', rampa: renkRampasi('#2c2a2e'), kol: 'uzun', ic: W, uzunEtek: true, detay: 'hoodie' },
  { ad: 'Kot ceket', rampa: renkRampasi('#3f6fb5'), kol: 'uzun', ic: W, detay: 'kot' },
  { ad: 'Pembe bomber', rampa: renkRampasi('#e2597a'), kol: 'uzun', ic: W, detay: 'bomber' },
  { ad: 'Haki gömlek', rampa: renkRampasi('#6b7436'), kol: 'uzun', ic: D, detay: 'gomlek' },
  { ad: 'Çizgili kazak', rampa: renkRampasi('#e8e0cc'), kol: 'uzun', detay: 'cizgili' },
  { ad: 'Deri ceket', rampa: renkRampasi('#2a2324'), kol: 'uzun', ic: D, detay: 'deri' },
  { ad: 'Krem sweatshirt', rampa: renkRampasi('#e9dcc2'), kol: 'uzun', uzunEtek: true, detay: 'sweat' },
];

export type AltDetayi = 'kot' | 'kargo' | 'jogger' | 'sort';
export interface Alt {
  ad: string;
  rampa: Rampa;
  boy: 'uzun' | 'sort';
  detay: AltDetayi;
}
export const altlar: readonly Alt[] = [
  { ad: 'Mavi kot', rampa: renkRampasi('#3d5a8c'), boy: 'uzun', detay: 'kot' },
  { ad: 'Siyah kargo', rampa: renkRampasi('#2e2e33'), boy: 'uzun', detay: 'kargo' },
  { ad: 'Koyu eşofman', rampa: renkRampasi('#2d3346'), boy: 'uzun', detay: 'jogger' },
  { ad: 'Gri şort', rampa: renkRampasi('#7c7c84'), boy: 'sort', detay: 'sort' },
];

export interface Ayakkabi {
  ad: string;
  rampa: Rampa;
  taban: string;
  bilekli: boolean;
  vurgu: string;
}
export const ayakkabilar: readonly Ayakkabi[] = [
  { ad: 'Siyah spor', rampa: renkRampasi('#2a2a30'), taban: '#e8e4dc', bilekli: false, vurgu: '#e8e4dc' },
  { ad: 'Krem sneaker', rampa: renkRampasi('#e6dcc6'), taban: '#fbf8f2', bilekli: false, vurgu: '#b8955e' },
  { ad: 'Kırmızı bilekli', rampa: renkRampasi('#c8373c'), taban: '#f2ede4', bilekli: true, vurgu: '#f2ede4' },
  { ad: 'Kahverengi bot', rampa: renkRampasi('#6e4428'), taban: '#2a1c12', bilekli: true, vurgu: '#c9a46a' },
];

export type AksesuarTuru = 'yok' | 'gozluk' | 'bere' | 'kulaklik' | 'kupe' | 'sapka' | 'kolye';
export const aksesuarlar: readonly { ad: string; tur: AksesuarTuru }[] = [
  { ad: 'Yok', tur: 'yok' },
  { ad: 'Yuvarlak gözlük', tur: 'gozluk' },
  { ad: 'Kırmızı bere', tur: 'bere' },
  { ad: 'Kulaklık', tur: 'kulaklik' },
  { ad: 'Altın halka küpe', tur: 'kupe' },
  { ad: 'Kırmızı şapka', tur: 'sapka' },
  { ad: 'Altın zincir', tur: 'kolye' },
];

export const yuzler = ['Sade', 'Çilli', 'Allıklı', 'Kirpikli'] as const;

export type Ifade = 'normal' | 'gulumse' | 'sarki' | 'kapali' | 'sasirma';
export const ifadeler: readonly Ifade[] = ['normal', 'gulumse', 'sarki', 'kapali', 'sasirma'];

export const RENK = {
  goz: '#2a1a14',
  gozAki: '#fdf8f0',
  irisAlt: '#5a3626',
  dudak: '#8e3f36',
  agizIci: '#4a1a18',
  allik: '#e88a7a',
  cerceve: '#2a1c16',
  cam: '#bcd6e6',
  ip: '#d8d2c6',
  fermuar: '#c9c9cf',
  dugme: '#c9a46a',
  kayis: '#e8dcc0',
  isaretAcik: '#9a9aa2',
  isaretKoyu: '#6e6e76',
} as const;

export const altin = renkRampasi('#e2b54a');
export const kirmizi = renkRampasi('#c8343a');
export const kulaklikRampasi = renkRampasi('#2e2a2c');
export const cizgiRampasi = renkRampasi('#2a2a2e');

// A ramp moved one step darker (far limbs, the neck).
export const koyulas = (r: Rampa): Rampa => [r[1], r[2], r[3], r[3]];
