// The ghost stage's bookkeeping: replies from the gateway merged into tracked figures, the
// joystick, the default zoom. Pure, so it is tested without a canvas.
import { isikOku, mekanBul, type IsikDurumu, type Mekan, type Nokta } from '../../mekan';
import type { Yuz } from '../../mekan/tur';
import type { HayaletCevabi } from '../../ortak/uzak/kapi';
import { gorunumCoz, gorunumTohumdan, type Gorunum } from '../../profil/karakter/gorunum';

export const YURUME_HIZI = 3.2;
export const JOYSTICK_YARICAPI = 44;
export const OLU_BOLGE = 0.18;
export const HAYALET_SAYDAMLIGI = 0.42;
export const SORMA_ARALIGI = 350;
export const HATA_ARALIGI = 1500;
export const UNUTMA_SURESI = 4 * SORMA_ARALIGI;
const YURUYOR_ESIGI = 0.05;

export type { HayaletCevabi };

export type Yazici = (rapor: { x: number; y: number; yon: Yuz; look: string }) => Promise<HayaletCevabi | 'yok' | null | undefined>;

export interface Figur {
  x: number;
  y: number;
  hx: number;
  hy: number;
  yon: Yuz;
  gorunum: Gorunum;
  hayalet: boolean;
  yuruyor: boolean;
  gorulme: number;
}

export interface HayaletDurumu {
  mekan: Mekan;
  mekanId: string;
  konum: Nokta;
  sayi: number;
  isik: IsikDurumu | null;
  figurler: Map<string, Figur>;
}

const YUZLER: readonly Yuz[] = ['on', 'arka', 'sag', 'sol'];
const yuzOku = (v: unknown): Yuz => (YUZLER.includes(v as Yuz) ? (v as Yuz) : 'on');

// The arena until the gateway names a venue, and whenever the named one is unknown.
export function hayaletBaslat(mekanId = ''): HayaletDurumu {
  const mekan = mekanBul(mekanId) ?? mekanBul('arena')!;
  return { mekan, mekanId, konum: { ...mekan.dogus }, sayi: 0, isik: null, figurler: new Map() };
}

function birlestir(d: HayaletDurumu, liste: unknown, hayalet: boolean, simdi: number): void {
  if (!Array.isArray(liste)) return;
  for (const g of liste) {
    if (!Array.isArray(g)) continue;
    const [id, x, y, yon, look] = g as unknown[];
    if ((typeof id !== 'string' && typeof id !== 'number') || id === '') continue;
    if (typeof x !== 'number' || typeof y !== 'number' || !Number.isFinite(x) || !Number.isFinite(y)) continue;
    const anahtar = (hayalet ? 'h:' : 'k:') + id;
    const gorunum = typeof look === 'string' && look ? gorunumCoz(look) : gorunumTohumdan(String(id));
    const f = d.figurler.get(anahtar);
    if (f) {
      f.yuruyor = Math.hypot(x - f.hx, y - f.hy) > YURUYOR_ESIGI;
      Object.assign(f, { hx: x, hy: y, yon: yuzOku(yon), gorunum, gorulme: simdi });
    } else {
      d.figurler.set(anahtar, { x, y, hx: x, hy: y, yon: yuzOku(yon), gorunum, hayalet, yuruyor: false, gorulme: simdi });
    }
  }
}

// Applies one reply; a change of venue sends the ghost back to the spawn and forgets everyone.
export function cevapUygula(d: HayaletDurumu, c: HayaletCevabi, simdi: number): HayaletDurumu {
  const mk = typeof c.mk === 'string' ? c.mk : '';
  if (mk !== d.mekanId) d = hayaletBaslat(mk);
  d.sayi = typeof c.n === 'number' && Number.isFinite(c.n) ? c.n : 0;
  d.isik = typeof c.isik === 'string' ? isikOku(c.isik) : null;
  birlestir(d, c.k, false, simdi);
  birlestir(d, c.h, true, simdi);
  for (const [a, f] of d.figurler) if (simdi - f.gorulme > UNUTMA_SURESI) d.figurler.delete(a);
  return d;
}

// Brings every figure toward where it was last heard.
export function figurleriYaklastir(d: HayaletDurumu, dt: number): void {
  const k = Math.min(1, 8 * dt);
  for (const f of d.figurler.values()) {
    f.x += (f.hx - f.x) * k;
    f.y += (f.hy - f.y) * k;
  }
}

// The knob follows the finger up to the ring's radius.
export function joystickDugmesi(dx: number, dy: number): Nokta {
  const u = Math.hypot(dx, dy);
  const s = u > JOYSTICK_YARICAPI ? JOYSTICK_YARICAPI / u : 1;
  return { x: dx * s, y: dy * s };
}

// The knob offset as a velocity; null inside the dead zone, where the keys apply.
export function joystickHizi(dx: number, dy: number): Nokta | null {
  const d = joystickDugmesi(dx, dy);
  const v = { x: d.x / JOYSTICK_YARICAPI, y: d.y / JOYSTICK_YARICAPI };
  return Math.hypot(v.x, v.y) > OLU_BOLGE ? v : null;
}

export const varsayilanZoom = (gorunumYuksekligi: number): number => Math.max(2, Math.min(4, Math.floor(gorunumYuksekligi / 220)));

export function ustYazi(sayi: number): string {
  const bas = 'Hayaletsin: seni yalnızca diğer hayaletler görüyor';
  return sayi > 1 ? `${bas} · ${sayi} hayalet` : bas;
}
