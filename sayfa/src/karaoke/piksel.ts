// Pixel-art pieces of the stage room: 22 × 22 icons, their drawing surfaces, and the
// drawing of the pixel button's frame.

export const IKON = 22;
export const CERCEVE = 26;

export interface PikselIkon {
  genislik: number;
  yukseklik: number;
  /** RGBA, row by row. */
  veri: Uint8ClampedArray;
}

export const RENKLER = {
  cizgi: '#0b0b0e',
  dolgu: 'rgba(24,24,30,0.86)',
  dolguUstunde: 'rgba(40,40,50,0.92)',
  acikKenar: '#3a3a46',
  acikKenarUstunde: '#55556a',
  koyuKenar: '#121216',
  seciliCizgi: '#e8b04a',
  seciliBasiliKenar: '#8a6420',
} as const;

export type DugmeDurumu = 'normal' | 'ustunde' | 'basili' | 'secili';

/** Selected wins, then pressed, then hovered. */
export function dugmeDurumu(d: { secili?: boolean; basili?: boolean; ustunde?: boolean }): DugmeDurumu {
  return d.secili ? 'secili' : d.basili ? 'basili' : d.ustunde ? 'ustunde' : 'normal';
}

/** Where the frame's parts go and in which colour, for one state. */
export function cerceveRenkleri(durum: DugmeDurumu) {
  const ice = durum === 'basili' || durum === 'secili';
  return {
    cizgi: durum === 'secili' ? RENKLER.seciliCizgi : RENKLER.cizgi,
    dolgu: durum === 'ustunde' ? RENKLER.dolguUstunde : RENKLER.dolgu,
    ustSol: ice ? (durum === 'secili' ? RENKLER.seciliBasiliKenar : RENKLER.koyuKenar) : durum === 'ustunde' ? RENKLER.acikKenarUstunde : RENKLER.acikKenar,
    altSag: ice ? RENKLER.acikKenar : RENKLER.koyuKenar,
    ikonKaymasi: durum === 'ustunde' ? -1 : ice ? 1 : 0,
  };
}

type Ciz = Pick<CanvasRenderingContext2D, 'clearRect' | 'fillRect' | 'save' | 'restore' | 'beginPath' | 'rect' | 'clip' | 'drawImage'> & {
  fillStyle: CanvasRenderingContext2D['fillStyle'];
  globalAlpha: number;
  imageSmoothingEnabled: boolean;
};

/** Draws the 26 × 26 frame with its icon (passive: the icon at 55 %). */
export function dugmeCiz(c: Ciz, durum: DugmeDurumu, ikon: CanvasImageSource | null, pasif = false): void {
  const r = cerceveRenkleri(durum);
  const s = CERCEVE;
  c.clearRect(0, 0, s, s);
  c.imageSmoothingEnabled = false;
  // 1 px outline without its corners, then the inside
  c.fillStyle = r.cizgi;
  c.fillRect(1, 0, s - 2, 1);
  c.fillRect(1, s - 1, s - 2, 1);
  c.fillRect(0, 1, 1, s - 2);
  c.fillRect(s - 1, 1, 1, s - 2);
  c.fillStyle = r.dolgu;
  c.fillRect(1, 1, s - 2, s - 2);
  // bevel
  c.fillStyle = r.ustSol;
  c.fillRect(1, 1, s - 2, 1);
  c.fillRect(1, 1, 1, s - 2);
  c.fillStyle = r.altSag;
  c.fillRect(1, s - 2, s - 2, 1);
  c.fillRect(s - 2, 1, 1, s - 2);
  if (!ikon) return;
  c.save();
  c.beginPath();
  c.rect(2, 2, IKON, IKON);
  c.clip();
  c.globalAlpha = pasif ? 0.55 : 1;
  c.drawImage(ikon, 2, 2 + r.ikonKaymasi);
  c.restore();
}

const yuzeyler = new WeakMap<PikselIkon, HTMLCanvasElement>();

/** The icon's pixels on a drawing surface, made once per icon object. */
export function ikonYuzeyi(ikon: PikselIkon, belge: Document = document): HTMLCanvasElement | null {
  const var_ = yuzeyler.get(ikon);
  if (var_) return var_;
  const t = belge.createElement('canvas');
  t.width = ikon.genislik;
  t.height = ikon.yukseklik;
  const c = t.getContext('2d');
  if (!c) return null;
  c.putImageData(new ImageData(new Uint8ClampedArray(ikon.veri), ikon.genislik, ikon.yukseklik), 0, 0);
  yuzeyler.set(ikon, t);
  return t;
}

// --- the four drawn icons --------------------------------------------------------

type Renk = [number, number, number, number?];

function renkOku(hex: string): Renk {
  const n = parseInt(hex.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255, 255];
}

/** A small drawing board: rectangles, polygons (filled, even-odd) and single pixels. */
export function ikonCiz(ciz: (t: { dikdortgen: (x: number, y: number, g: number, y2: number, r: string) => void; nokta: (x: number, y: number, r: string) => void; cokgen: (n: [number, number][], r: string) => void }) => void): PikselIkon {
  const veri = new Uint8ClampedArray(IKON * IKON * 4);
  const nokta = (x: number, y: number, r: string) => {
    if (x < 0 || y < 0 || x >= IKON || y >= IKON) return;
    const [a, b, c, d] = renkOku(r);
    veri.set([a, b, c, d ?? 255], (y * IKON + x) * 4);
  };
  const dikdortgen = (x: number, y: number, g: number, y2: number, r: string) => {
    for (let j = y; j < y + y2; j++) for (let i = x; i < x + g; i++) nokta(i, j, r);
  };
  const cokgen = (n: [number, number][], r: string) => {
    for (let y = 0; y < IKON; y++)
      for (let x = 0; x < IKON; x++) {
        let icinde = false;
        for (let i = 0, j = n.length - 1; i < n.length; j = i++) {
          const [xi, yi] = n[i]!;
          const [xj, yj] = n[j]!;
          if (yi > y + 0.5 !== yj > y + 0.5 && x + 0.5 < ((xj - xi) * (y + 0.5 - yi)) / (yj - yi) + xi) icinde = !icinde;
        }
        if (icinde) nokta(x, y, r);
      }
  };
  ciz({ dikdortgen, nokta, cokgen });
  return { genislik: IKON, yukseklik: IKON, veri };
}

const ALTIN = '#e8b04a';
const KOYU_ALTIN = '#8a6420';
const GUMUS = '#c8c8d4';
const KOYU = '#3a3a46';

/** A microphone: the karaoke panel's icon. */
export const karaokeIkonu = ikonCiz(({ dikdortgen, nokta }) => {
  dikdortgen(8, 2, 6, 9, GUMUS);
  dikdortgen(9, 1, 4, 1, GUMUS);
  for (let y = 3; y < 10; y += 2) dikdortgen(9, y, 4, 1, KOYU);
  dikdortgen(6, 8, 1, 4, ALTIN);
  dikdortgen(15, 8, 1, 4, ALTIN);
  dikdortgen(7, 12, 8, 1, ALTIN);
  dikdortgen(10, 13, 2, 5, KOYU_ALTIN);
  dikdortgen(7, 18, 8, 2, ALTIN);
  nokta(8, 3, '#ffffff');
});

/** A pair of notes. */
export const notaIkonu = ikonCiz(({ dikdortgen, cokgen }) => {
  dikdortgen(8, 4, 10, 2, ALTIN);
  dikdortgen(8, 4, 2, 12, ALTIN);
  dikdortgen(16, 4, 2, 10, ALTIN);
  cokgen([[4, 15], [10, 15], [10, 19], [4, 19]], GUMUS);
  cokgen([[12, 13], [18, 13], [18, 17], [12, 17]], GUMUS);
});

/** A speaker. */
export const hoparlorIkonu = ikonCiz(({ dikdortgen, cokgen, nokta }) => {
  dikdortgen(3, 8, 4, 6, GUMUS);
  cokgen([[7, 8], [12, 3], [12, 19], [7, 14]], GUMUS);
  for (let i = 0; i < 5; i++) nokta(15, 9 + i, ALTIN);
  for (let i = 0; i < 9; i++) nokta(18, 7 + i, ALTIN);
  nokta(14, 8, ALTIN);
  nokta(14, 14, ALTIN);
  nokta(17, 6, ALTIN);
  nokta(17, 16, ALTIN);
});

/** A star (the stage). */
export const yildizIkonu = ikonCiz(({ cokgen, nokta }) => {
  cokgen(
    [[11, 1], [13.6, 8], [21, 8], [15, 12.5], [17.5, 20], [11, 15.5], [4.5, 20], [7, 12.5], [1, 8], [8.4, 8]],
    ALTIN,
  );
  nokta(10, 6, '#fff3c8');
});
