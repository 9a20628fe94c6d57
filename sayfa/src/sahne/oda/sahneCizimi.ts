// What the stage room draws over the venue: the characters as depth-keyed drawables for the
// renderer, and on a full-resolution canvas above it the name tags, speech bubbles and
// reaction flights.
import { alanBul, ekranKonumu, noktaYuksekligi, type CizimParcasi, type Koltuk, type Mekan, type Nokta } from '../../mekan';
import { ayakX, ayakY, hareketBul, karakterSprite, type Gorunum } from '../../profil/karakter/onbellek';
import type { HareketAdi } from '../../profil/karakter/hareketler';
import type { Yon } from './kayit';
import { tepkiSprite, ucusKaresi, type Ucus } from './tepkiler';

export interface CizilenOyuncu {
  id: string;
  ad: string;
  x: number;
  y: number;
  yon: Yon;
  hareket: boolean;
  faz: number;
  gorunum: Gorunum;
  koltuk: Koltuk | null;
  konusuyor: boolean;
  ben: boolean;
  emote: HareketAdi | null;
  rozet?: string;
  balon?: string;
}

const elips = (c: CanvasRenderingContext2D, x: number, y: number, rx: number, ry: number, renk: string, dolu: boolean) => {
  c.beginPath();
  c.ellipse(x, y, rx, ry, 0, 0, 2 * Math.PI);
  if (dolu) {
    c.fillStyle = renk;
    c.fill();
  } else {
    c.strokeStyle = renk;
    c.lineWidth = 1;
    c.stroke();
  }
};

export function oyuncuParcasi(m: Mekan, o: CizilenOyuncu, t: number): CizimParcasi {
  const s = o.koltuk;
  const z = s ? s.z : noktaYuksekligi(m, o);
  const p = ekranKonumu(o.x, o.y, z);
  const yuk = s ? s.yuk : 0;
  const pist = !s && !o.hareket && alanBul(m, o, 'dansPisti');
  const sure = pist ? 235 : 650;
  const sallan = pist && Math.floor(t / 235) % 2 ? 1 : 0;
  const emote = !s && !o.hareket && o.emote ? hareketBul(o.emote) : undefined;
  const durum = s ? (s.ayakta ? 'bekle' : 'otur') : o.hareket ? 'yuru' : 'bekle';
  const kare = emote ? Math.floor(t / emote.sureMs) % emote.kare : o.hareket ? Math.floor(o.faz) % 4 : Math.floor(t / sure) % 2;
  const ifade = o.konusuyor && Math.floor(t / 130) % 2 ? 'sarki' : undefined;
  return {
    derinlik: s ? s.derinlik : z > 0 ? o.y + 1.001 : o.y,
    kutu: [p.x - ayakX, p.y - ayakY - yuk - 2, p.x + 32 - ayakX, p.y + 6],
    ciz: (c) => {
      if (!s) elips(c, p.x, p.y, 9, 3.5, 'rgba(0,0,0,0.38)', true);
      if (o.ben) elips(c, p.x, p.y, 12, 5, 'rgba(245,158,11,0.85)', false);
      else if (o.konusuyor) elips(c, p.x, p.y, 12, 5, 'rgba(52,211,153,0.85)', false);
      const sprite = karakterSprite({ gorunum: o.gorunum, yon: o.yon, durum, kare, ...(ifade ? { ifade } : {}), ...(emote ? { emote: emote.ad } : {}) } as Parameters<typeof karakterSprite>[0]);
      c.drawImage(sprite, Math.round(p.x - ayakX), Math.round(p.y - ayakY - yuk - sallan));
    },
  };
}

export interface Yerlestirme {
  dx: number;
  dy: number;
  /** Device pixels per world pixel. */
  zoom: number;
  W: number;
  H: number;
}

/** A world point's place on the overlay. */
export const ekranda = (y: Yerlestirme, p: Nokta): Nokta => ({ x: (p.x + y.dx) * y.zoom, y: (p.y + y.dy) * y.zoom });

export const adKirp = (ad: string): string => (ad.length > 16 ? ad.slice(0, 15) + '…' : ad);
export const balonKirp = (s: string): string => (s.length > 48 ? s.slice(0, 47) + '…' : s);

/** The feet of a drawn player on the overlay. */
export function ayakNoktasi(m: Mekan, o: CizilenOyuncu, y: Yerlestirme): Nokta {
  const z = o.koltuk ? o.koltuk.z : noktaYuksekligi(m, o);
  return ekranda(y, { x: ekranKonumu(o.x, o.y, z).x, y: ekranKonumu(o.x, o.y, z).y - (o.koltuk?.yuk ?? 0) });
}

function etiket(c: CanvasRenderingContext2D, x: number, y: number, metin: string, renk: string): number {
  c.font = '600 12px Onest, system-ui, sans-serif';
  const w = c.measureText(metin).width + 10;
  c.fillStyle = 'rgba(12,10,14,0.78)';
  c.beginPath();
  c.roundRect(x - w / 2, y - 9, w, 18, 5);
  c.fill();
  c.fillStyle = renk;
  c.textAlign = 'center';
  c.textBaseline = 'middle';
  c.fillText(metin, x, y + 0.5);
  return w;
}

/** Names, bubbles and flights; returns the tag position of each drawn player. */
export function ustKatmaniCiz(c: CanvasRenderingContext2D, m: Mekan, oyuncular: readonly CizilenOyuncu[], y: Yerlestirme, ucuslar: readonly Ucus[], simdi: number): void {
  c.setTransform(1, 0, 0, 1, 0, 0);
  c.clearRect(0, 0, y.W, y.H);
  const etiketler = new Map<string, Nokta>();
  for (const o of oyuncular) {
    const a = ayakNoktasi(m, o, y);
    const t = { x: a.x, y: a.y - 44 * y.zoom - 10 };
    if (t.x < -100 || t.x > y.W + 100 || t.y < -60 || t.y > y.H + 60) continue;
    etiketler.set(o.id, t);
    if (y.zoom < 1 && !o.ben && !o.balon) continue;
    const ad = [o.rozet, adKirp(o.ad)].filter(Boolean).join(' ');
    etiket(c, t.x, t.y, ad, o.ben ? '#fbbf24' : '#f4f1ea');
    if (o.balon) {
      c.font = '500 12px Onest, system-ui, sans-serif';
      const metin = balonKirp(o.balon);
      const w = Math.min(300, c.measureText(metin).width + 16);
      c.fillStyle = 'rgba(250,248,240,0.95)';
      c.beginPath();
      c.roundRect(t.x - w / 2, t.y - 46 - 12, w, 24, 8);
      c.fill();
      c.fillStyle = '#1a1014';
      c.textAlign = 'center';
      c.fillText(metin, t.x, t.y - 46, 284);
    }
  }
  c.imageSmoothingEnabled = false;
  for (const u of ucuslar) {
    const t = etiketler.get(u.es);
    const k = ucusKaresi(simdi - u.bas, u.tohum);
    if (!t || !k || !k.opaklik) continue;
    const boy = k.buyuk ? 36 : 24;
    c.globalAlpha = k.opaklik * (oyuncular.find((o) => o.id === u.es)?.ben ? 0.95 : 0.5);
    c.drawImage(tepkiSprite(u.emoji), Math.round(t.x + k.dx - boy / 2), Math.round(t.y - 24 + k.dy - boy), boy, boy);
  }
  c.globalAlpha = 1;
}

/** The front-most remote player whose hit box holds the point. */
export function tiklanan(m: Mekan, oyuncular: readonly CizilenOyuncu[], y: Yerlestirme, p: Nokta): CizilenOyuncu | null {
  const pay = Math.max(0, 6 - 10 * y.zoom);
  let en: CizilenOyuncu | null = null;
  for (const o of oyuncular) {
    if (o.ben) continue;
    const a = ayakNoktasi(m, o, y);
    if (Math.abs(p.x - a.x) <= 10 * y.zoom + pay && p.y >= a.y - 42 * y.zoom - pay && p.y <= a.y + 3 * y.zoom + pay && (!en || o.y > en.y)) en = o;
  }
  return en;
}
