// Drawing the pixel room: the tile background (or a plain floor without the tile picture), the
// stage overlay and the characters.
import { AKSESUARLAR, ALTLAR, karoOzeti, ODA_BOY, ODA_EN, SAC_RENKLERI, SAHNE, TENLER, USTLER, isimKisalt, sozKisalt, type OdaGorunumu } from './model';

type Ctx = CanvasRenderingContext2D;
export const ATLAS_YOLU = '/game/tiny-town.png';

function karo(ctx: Ctx, atlas: HTMLImageElement, n: number, tx: number, ty: number): void {
  ctx.drawImage(atlas, (n % 12) * 16, Math.floor(n / 12) * 16, 16, 16, tx * 32, ty * 32, 32, 32);
}

function dokuzParca(ctx: Ctx, atlas: HTMLImageElement, ilk: readonly number[], x0: number, y0: number, w: number, h: number): void {
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++) {
      const sutun = x === 0 ? 0 : x === w - 1 ? 2 : 1;
      const satir = y === 0 ? 0 : y === h - 1 ? 2 : 1;
      karo(ctx, atlas, ilk[satir] + sutun, x0 + x, y0 + y);
    }
}

export function arkaPlan(atlas: HTMLImageElement | null): HTMLCanvasElement {
  const c = document.createElement('canvas');
  c.width = ODA_EN;
  c.height = ODA_BOY;
  const ctx = c.getContext('2d')!;
  ctx.imageSmoothingEnabled = false;
  if (!atlas) {
    ctx.fillStyle = '#171821';
    ctx.fillRect(0, 0, ODA_EN, ODA_BOY);
    ctx.fillStyle = 'rgba(255,255,255,0.04)';
    for (let x = 0; x < ODA_EN; x += 48) ctx.fillRect(x, 0, 1, ODA_BOY);
    for (let y = 0; y < ODA_BOY; y += 48) ctx.fillRect(0, y, ODA_EN, 1);
    ctx.fillStyle = '#241f33';
    ctx.fillRect(SAHNE.x0, SAHNE.y0, SAHNE.x1 - SAHNE.x0, SAHNE.y1 - SAHNE.y0);
    return c;
  }
  for (let y = 0; y < 19; y++)
    for (let x = 0; x < 30; x++) {
      const h = karoOzeti(x, y);
      karo(ctx, atlas, h < 0.86 ? 0 : h < 0.975 ? 1 : 2, x, y);
    }
  dokuzParca(ctx, atlas, [12, 24, 36], 9, 1, 12, 6);
  dokuzParca(ctx, atlas, [96, 108, 120], 10, 1, 10, 4);
  const AGACLAR = [3, 4, 15, 16, 27, 28];
  const yolda = (x: number, y: number) => x >= 9 && x < 21 && y >= 1 && y < 7;
  for (let x = 0; x < 30; x++) if (!yolda(x, 0)) karo(ctx, atlas, AGACLAR[Math.floor(karoOzeti(x, 0) * 6)], x, 0);
  for (let y = 2; y < 19; y += 2) for (const x of [0, 29]) karo(ctx, atlas, AGACLAR[Math.floor(karoOzeti(x, y) * 6)], x, y);
  for (let y = 1; y < 19; y++)
    for (let x = 1; x < 29; x++) {
      if (yolda(x, y)) continue;
      const h = karoOzeti(x + 0.5, y + 0.5);
      const n = h > 0.99 ? 5 : h > 0.982 ? 17 : h > 0.978 ? 29 : -1;
      if (n >= 0) karo(ctx, atlas, n, x, y);
    }
  for (const [x, yan] of [[10, 9], [19, 20]]) {
    karo(ctx, atlas, 106, x, 5);
    karo(ctx, atlas, 130, yan, 5);
  }
  return c;
}

export function sahneUstu(ctx: Ctx, canli: boolean, zaman: number): void {
  const cx = (SAHNE.x0 + SAHNE.x1) / 2;
  const g = ctx.createRadialGradient(cx, SAHNE.y1, 0, cx, SAHNE.y1, canli ? 260 : 180);
  g.addColorStop(0, `rgba(255,190,110,${canli ? 0.22 : 0.1})`);
  g.addColorStop(1, 'rgba(255,190,110,0)');
  ctx.fillStyle = g;
  ctx.fillRect(cx - 260, SAHNE.y1 - 260, 520, 520);
  ctx.strokeStyle = canli ? '#ffc46a' : 'rgba(255,196,106,0.45)';
  ctx.lineWidth = 2;
  ctx.strokeRect(SAHNE.x0 + 1, SAHNE.y0 + 1, SAHNE.x1 - SAHNE.x0 - 2, SAHNE.y1 - SAHNE.y0 - 2);
  ctx.fillStyle = canli ? `rgba(255,210,140,${0.75 + 0.25 * Math.sin(zaman / 200)})` : 'rgba(255,210,140,0.7)';
  ctx.font = 'bold 12px monospace';
  ctx.textAlign = 'center';
  ctx.fillText(canli ? 'SAHNE - CANLI' : 'SAHNE', cx, SAHNE.y0 + 16);
}

export function hedefHalkasi(ctx: Ctx, x: number, y: number, zaman: number): void {
  ctx.strokeStyle = `rgba(255,196,106,${0.5 + 0.4 * Math.sin(zaman / 150)})`;
  ctx.lineWidth = 2;
  ctx.beginPath();
  ctx.ellipse(x, y, 10, 5, 0, 0, 2 * Math.PI);
  ctx.stroke();
}

export interface CizilenKisi {
  x: number;
  y: number;
  sagaBakiyor: boolean;
  adim: number;
  gorunum: OdaGorunumu;
  ad: string;
  konusuyor: boolean;
  ben: boolean;
  sahnede: boolean;
  soz?: string;
}

const r = (ctx: Ctx, x: number, y: number, w: number, h: number, renk: string) => {
  ctx.fillStyle = renk;
  ctx.fillRect(Math.round(x), Math.round(y), w, h);
};

// A 24 x 36 character anchored at its feet.
export function kisiCiz(ctx: Ctx, k: CizilenKisi): void {
  const { x, y, gorunum: g } = k;
  const yon = k.sagaBakiyor ? 1 : -1;
  ctx.fillStyle = 'rgba(0,0,0,0.3)';
  ctx.beginPath();
  ctx.ellipse(x, y, 10, 4, 0, 0, 2 * Math.PI);
  ctx.fill();
  if (k.konusuyor || k.ben) {
    ctx.strokeStyle = k.konusuyor ? '#4ade80' : '#f5b451';
    ctx.lineWidth = 2;
    ctx.beginPath();
    ctx.ellipse(x, y, 13, 5, 0, 0, 2 * Math.PI);
    ctx.stroke();
  }
  const sal = Math.round(Math.sin(k.adim) * 3);
  const ten = TENLER[g.skin];
  const sac = SAC_RENKLERI[g.hairColor];
  r(ctx, x - 5, y - 10 + 0, 4, 10 + sal, ALTLAR[g.pants]);
  r(ctx, x + 1, y - 10, 4, 10 - sal, ALTLAR[g.pants]);
  r(ctx, x - 9, y - 22 - sal / 2, 3, 9, ten);
  r(ctx, x + 6, y - 22 + sal / 2, 3, 9, ten);
  r(ctx, x - 7, y - 22, 14, 13, USTLER[g.shirt]);
  const bx = x - 8;
  const by = y - 36;
  if (g.hair === 1 || g.hair === 3) r(ctx, bx - 2, by - 1, 20, g.hair === 1 ? 16 : 10, sac);
  r(ctx, bx, by, 16, 14, ten);
  switch (g.hair) {
    case 0: r(ctx, bx, by - 2, 16, 5, sac); break;
    case 1: r(ctx, bx, by - 2, 16, 4, sac); r(ctx, yon > 0 ? bx - 2 : bx + 14, by, 4, 12, sac); break;
    case 2: r(ctx, bx, by - 2, 16, 4, sac); r(ctx, yon > 0 ? bx - 4 : bx + 16, by + 2, 4, 8, sac); break;
    case 3: r(ctx, bx - 2, by - 5, 20, 7, sac); break;
    case 4: for (let i = 0; i < 4; i++) r(ctx, bx + 1 + i * 4, by - 5 + (i % 2), 3, 6, sac); break;
  }
  r(ctx, x - 4 + yon, by + 6, 2, 2, '#1a1a1a');
  r(ctx, x + 2 + yon, by + 6, 2, 2, '#1a1a1a');
  const aks = AKSESUARLAR[g.accessory];
  if (aks === 'Gözlük') { r(ctx, x - 6 + yon, by + 5, 5, 4, '#111'); r(ctx, x + 1 + yon, by + 5, 5, 4, '#111'); }
  else if (aks === 'Kulaklık') { r(ctx, bx - 1, by - 3, 18, 2, '#333'); r(ctx, bx - 3, by + 4, 4, 6, '#f5b451'); r(ctx, bx + 15, by + 4, 4, 6, '#f5b451'); }
  else if (aks === 'Şapka') { r(ctx, bx, by - 4, 16, 5, '#d63b3b'); r(ctx, yon > 0 ? bx + 12 : bx - 6, by, 10, 2, '#b22'); }
  else if (aks === 'Bere') r(ctx, bx - 1, by - 5, 18, 7, '#2f8f4f');
  ctx.textAlign = 'center';
  if (k.sahnede) {
    ctx.fillStyle = '#ffd27a';
    ctx.font = '14px sans-serif';
    ctx.fillText('♪', x, by - 8);
  }
  ctx.font = '11px sans-serif';
  const ad = isimKisalt(k.ad);
  const w = ctx.measureText(ad).width + 8;
  ctx.fillStyle = 'rgba(10,10,16,0.7)';
  ctx.fillRect(x - w / 2, y + 4, w, 14);
  ctx.fillStyle = '#f0ece4';
  ctx.fillText(ad, x, y + 15);
  if (k.soz) balon(ctx, sozKisalt(k.soz), x, by - (k.sahnede ? 26 : 10));
}

function balon(ctx: Ctx, metin: string, x: number, alt: number): void {
  ctx.font = '11px sans-serif';
  const w = Math.min(240, ctx.measureText(metin).width + 14);
  const h = 20;
  const bx = Math.min(ODA_EN - w - 2, Math.max(2, x - w / 2));
  const by = Math.max(2, alt - h - 6);
  ctx.fillStyle = 'rgba(20,18,26,0.92)';
  ctx.strokeStyle = '#f5b451';
  ctx.lineWidth = 1.5;
  ctx.beginPath();
  ctx.roundRect(bx, by, w, h, 6);
  ctx.fill();
  ctx.stroke();
  ctx.beginPath();
  ctx.moveTo(x - 4, by + h);
  ctx.lineTo(x, by + h + 6);
  ctx.lineTo(x + 4, by + h);
  ctx.fill();
  ctx.fillStyle = '#f0ece4';
  ctx.textAlign = 'left';
  ctx.fillText(metin, bx + 7, by + 14, w - 14);
  ctx.textAlign = 'center';
}
