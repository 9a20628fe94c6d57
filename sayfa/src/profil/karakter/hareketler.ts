// Gestures (emotes): their catalogue, frame timing and the pose of each frame.
import type { Ifade } from './katalog';

export type HareketAdi =
  | 'el' | 'alkis' | 'dans' | 'zipla' | 'egil' | 'kafa' | 'gul' | 'sevin' | 'cakmak' | 'uyu'
  | 'elektro' | 'akustik' | 'bas' | 'mikrofon' | 'klavye';

export interface Hareket {
  ad: HareketAdi;
  etiket: string;
  kare: number;
  sureMs: number;
  enstruman?: true;
}

export const hareketler: readonly Hareket[] = [
  { ad: 'el', etiket: 'El Salla', kare: 4, sureMs: 160 },
  { ad: 'alkis', etiket: 'Alkışla', kare: 2, sureMs: 150 },
  { ad: 'dans', etiket: 'Dans Et', kare: 4, sureMs: 200 },
  { ad: 'zipla', etiket: 'Zıpla', kare: 4, sureMs: 130 },
  { ad: 'egil', etiket: 'Eğil', kare: 2, sureMs: 700 },
  { ad: 'kafa', etiket: 'Kafa Salla', kare: 2, sureMs: 170 },
  { ad: 'gul', etiket: 'Gül', kare: 2, sureMs: 140 },
  { ad: 'sevin', etiket: 'Sevin', kare: 2, sureMs: 220 },
  { ad: 'cakmak', etiket: 'Çakmak Yak', kare: 4, sureMs: 260 },
  { ad: 'uyu', etiket: 'Uyu', kare: 2, sureMs: 900 },
  { ad: 'elektro', etiket: 'Elektro', kare: 4, sureMs: 140, enstruman: true },
  { ad: 'akustik', etiket: 'Akustik', kare: 4, sureMs: 180, enstruman: true },
  { ad: 'bas', etiket: 'Bas Gitar', kare: 4, sureMs: 170, enstruman: true },
  { ad: 'mikrofon', etiket: 'Mikrofon', kare: 4, sureMs: 220, enstruman: true },
  { ad: 'klavye', etiket: 'Klavye', kare: 4, sureMs: 150, enstruman: true },
];

const tablo = new Map<string, Hareket>(hareketler.map((h) => [h.ad, h]));

export function hareketBul(ad: unknown): Hareket | undefined {
  return typeof ad === 'string' ? tablo.get(ad) : undefined;
}

// For gesture names received from other players.
export function hareketGecerli(ad: unknown, enstrumanIzinli: boolean): HareketAdi | undefined {
  const h = hareketBul(ad);
  return h && (!h.enstruman || enstrumanIzinli) ? h.ad : undefined;
}

export function hareketKaresi(ad: string, ms: number): number {
  const h = hareketBul(ad);
  if (!h) return 0;
  return ((Math.floor(ms / h.sureMs) % h.kare) + h.kare) % h.kare;
}

export type Nokta = readonly [number, number];
export type EnstrumanAdi = 'elektro' | 'akustik' | 'bas' | 'mikrofon' | 'klavye' | 'cakmak';

export interface Poz {
  ust: number;
  dx: number;
  dy: number;
  eller: [Nokta | null, Nokta | null];
  ifade?: Ifade;
  enstruman?: EnstrumanAdi;
  alev?: number;
}

export function hareketPozu(ad: string, a: number): Poz {
  const p: Poz = { ust: 0, dx: 0, dy: 0, eller: [null, null] };
  const cift = a % 2 === 0;
  switch (ad) {
    case 'el':
      p.eller = [null, [cift ? 24 : 26, a === 1 || a === 2 ? 12 : 13]];
      p.ifade = 'gulumse';
      break;
    case 'alkis':
      p.eller = a === 0 ? [[11, 26], [20, 26]] : [[14, 26], [17, 26]];
      p.ifade = 'gulumse';
      break;
    case 'dans':
      p.dx = a === 1 ? 1 : a === 3 ? -1 : 0;
      p.ust = cift ? -1 : 0;
      p.eller = a <= 1 ? [[5, 16], [24, 30]] : [[7, 30], [26, 16]];
      p.ifade = 'gulumse';
      break;
    case 'zipla':
      p.dy = [0, -3, -4, -2][a] ?? 0;
      if (a !== 0) p.eller = [[6, 18], [25, 18]];
      break;
    case 'egil':
      p.ust = a === 0 ? 3 : 4;
      p.eller = [[12, 31], [19, 31]];
      p.ifade = 'kapali';
      break;
    case 'kafa':
      p.ust = a === 0 ? 0 : 2;
      p.eller = [[7, 33], [24, 33]];
      p.ifade = 'sarki';
      break;
    case 'gul':
      p.ust = a === 0 ? 0 : 1;
      p.eller = [[12, 30], [19, 30]];
      p.ifade = 'kapali';
      break;
    case 'sevin':
      p.dy = a === 0 ? 0 : -2;
      p.eller = [[6, 11 + a], [25, 11 + a]];
      p.ifade = 'sarki';
      break;
    case 'cakmak':
      p.eller = [null, [24, 10]];
      p.enstruman = 'cakmak';
      p.alev = a;
      p.dx = a === 1 ? 1 : a === 3 ? -1 : 0;
      break;
    case 'uyu':
      p.ust = 1;
      p.ifade = 'kapali';
      break;
    case 'elektro':
    case 'akustik':
    case 'bas': {
      p.enstruman = ad;
      const sol: Nokta = ad === 'bas' ? [5, 19] : [7, 21];
      p.eller = [[sol[0], sol[1] + (a === 2 ? 1 : 0)], cift ? [20, 29] : [20, 31]];
      p.ust = a === 1 || a === 3 ? 1 : 0;
      p.ifade = a <= 1 ? 'normal' : 'kapali';
      break;
    }
    case 'mikrofon':
      p.enstruman = 'mikrofon';
      p.eller = [cift ? [5, 20] : [6, 18], [19, 23]];
      p.ifade = a === 3 ? 'normal' : 'sarki';
      p.ust = a === 2 ? 1 : 0;
      break;
    case 'klavye':
      p.enstruman = 'klavye';
      p.eller = [[10 + (a % 2), a === 1 ? 34 : 33], [a >= 2 ? 19 : 20, a === 3 ? 34 : 33]];
      p.ust = cift ? 0 : 1;
      break;
  }
  return p;
}
