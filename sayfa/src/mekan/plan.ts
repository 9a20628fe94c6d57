// A flat plan picture of a venue for checking layouts: floors, areas, door openings and the
// decor sprites standing on their footprints (one tile is 32 x 24 pixels).
import { hexRgb } from '../ortak/piksel/renk';
import { dekorSprite, type DekorSprite } from './dekorSprite';
import { dekorDikdortgeni } from './geometri';
import type { Alan, Mekan } from './model';

const ZEMIN: Record<string, string> = {
  ahsap: '#8a6440', beton: '#7a7a80', siyah: '#2a2a30', karo: '#a8a49a', mermer: '#d8d4cc', hali: '#7a2a30', kaldirim: '#8c8478', kum: '#d9c08a', cim: '#5a8a3a',
};
const ALAN: Partial<Record<Alan['tur'], string>> = {
  sahne: '#3a2a20', barTezgahi: '#5a3a22', teknikMasa: '#30303a', biletNoktasi: '#5a4a30', tribun: '#56565e', koltukSirasi: '#9a2a30',
  balkon: '#6a5a4a', merdiven: '#9a9088', dansPisti: '#5a3a8a', platform: '#4a3a5a', deniz: '#2a6aa0', yol: '#3a3a3e',
};
const KOLTUK: Record<string, string> = { kirmizi: '#a8303a', mavi: '#2f5a9a', siyah: '#1e1e24', yesil: '#2f6a42' };

export function planResmi(m: Mekan): DekorSprite {
  const x1 = Math.max(...m.bolumler.map((b) => b.x + b.w));
  const y1 = Math.max(...m.bolumler.map((b) => b.y + b.h));
  const w = Math.ceil(x1 * 32);
  const h = Math.ceil(y1 * 24);
  const p = new Uint8ClampedArray(w * h * 4);
  const boya = (x0: number, y0: number, x1_: number, y1_: number, renk: string, a = 255) => {
    const [r, g, b] = hexRgb(renk);
    for (let y = Math.max(0, Math.round(y0 * 24)); y < Math.min(h, Math.round(y1_ * 24)); y++)
      for (let x = Math.max(0, Math.round(x0 * 32)); x < Math.min(w, Math.round(x1_ * 32)); x++) {
        const i = (y * w + x) * 4;
        const k = a / 255;
        p[i] = p[i] * (1 - k) + r * k;
        p[i + 1] = p[i + 1] * (1 - k) + g * k;
        p[i + 2] = p[i + 2] * (1 - k) + b * k;
        p[i + 3] = 255;
      }
  };
  const koy = (s: DekorSprite, ox: number, oy: number) => {
    for (let y = 0; y < s.h; y++)
      for (let x = 0; x < s.w; x++) {
        const si = (y * s.w + x) * 4;
        const px = ox + x;
        const py = oy + y;
        if (!s.piksel[si + 3] || px < 0 || py < 0 || px >= w || py >= h) continue;
        p.set(s.piksel.subarray(si, si + 4), (py * w + px) * 4);
      }
  };
  for (const b of m.bolumler) {
    boya(b.x, b.y, b.x + b.w, b.y + b.h, ZEMIN[b.zemin] ?? '#777777');
    for (let x = b.x; x < b.x + b.w; x++) boya(x, b.y, x + 1 / 32, b.y + b.h, '#000000', 30);
    for (let y = b.y; y < b.y + b.h; y++) boya(b.x, y, b.x + b.w, y + 1 / 24, '#000000', 30);
    for (const r of b.halilar ?? []) boya(r.x, r.y, r.x + r.w, r.y + r.h, r.desen === 'toprak' ? '#8a6a40' : r.takim === 'yesil' ? '#2f6a42' : r.takim === 'lacivert' ? '#2a3a6a' : '#8a2a2a', 200);
    for (const a of b.alanlar) {
      const renk = a.tur === 'koltukSirasi' ? KOLTUK[a.renk ?? 'kirmizi'] : ALAN[a.tur] ?? '#555555';
      boya(a.x, a.y, a.x + a.w, a.y + a.h, renk, a.tur === 'dansPisti' || a.tur === 'platform' ? 150 : 235);
      if (a.yukseklik > 0 && !a.engel) boya(a.x, a.y, a.x + a.w, a.y + a.h, '#ffffff', Math.min(90, a.yukseklik * 22));
    }
  }
  // Section edges: walls dark, door openings light.
  for (const b of m.bolumler) {
    const t = 2 / 32;
    boya(b.x, b.y, b.x + b.w, b.y + t * 1.5, '#15151a');
    boya(b.x, b.y + b.h - t * 1.5, b.x + b.w, b.y + b.h, '#15151a');
    boya(b.x, b.y, b.x + t, b.y + b.h, '#15151a');
    boya(b.x + b.w - t, b.y, b.x + b.w, b.y + b.h, '#15151a');
  }
  for (const k of m.kapilar) {
    const renk = k.denetim === 'bilet' ? '#f0c040' : k.denetim === 'ekip' ? '#e04040' : '#e8e8e8';
    if (k.eksen === 'x') boya(k.cizgi - 0.1, k.bas, k.cizgi + 0.1, k.son, renk);
    else boya(k.bas, k.cizgi - 0.12, k.son, k.cizgi + 0.12, renk);
  }
  const hepsi = m.bolumler.flatMap((b) => b.dekor).map((d) => ({ d, r: dekorDikdortgeni(d) }));
  hepsi.sort((a, b) => a.r.y + a.r.h - (b.r.y + b.r.h));
  for (const { d, r } of hepsi) {
    const s = dekorSprite(d.tur, !!d.ayna, d.yon ?? 0);
    koy(s, Math.round(r.x * 32) - 1, Math.round((r.y + r.h) * 24) - s.h + 1);
  }
  boya(m.dogus.x - 0.15, m.dogus.y - 0.2, m.dogus.x + 0.15, m.dogus.y + 0.2, '#40ff80');
  return { w, h, piksel: p };
}
