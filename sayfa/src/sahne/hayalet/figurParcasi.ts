// A character as a drawable of the venue renderer: the sprite by its feet at a plan point, with
// a shadow for people on the floor and see-through for ghosts.
import { ekranKonumu, noktaYuksekligi, type CizimParcasi, type Mekan } from '../../mekan';
import { ayakX, ayakY, karakterSprite, type SpriteIstegi } from '../../profil/karakter/onbellek';

export interface FigurSecenekleri {
  z?: number; // floor height; the venue's at the point when left out
  derinlik?: number;
  yukselt?: number; // pixels the sprite sits above its point (a seat)
  golge?: boolean;
  saydamlik?: number;
}

export function figurParcasi(m: Mekan, x: number, y: number, istek: SpriteIstegi, s: FigurSecenekleri = {}): CizimParcasi {
  const z = s.z ?? noktaYuksekligi(m, { x, y });
  const p = ekranKonumu(x, y, z);
  const yukselt = s.yukselt ?? 0;
  const sx = Math.round(p.x - ayakX);
  const sy = Math.round(p.y - ayakY - yukselt);
  return {
    derinlik: s.derinlik ?? (z > 0 ? y + 1.001 : y),
    kutu: [p.x - ayakX, p.y - ayakY - yukselt, p.x + 32 - ayakX, p.y + 4],
    ciz: (ctx) => {
      if (s.golge) {
        ctx.fillStyle = 'rgba(0,0,0,0.38)';
        ctx.beginPath();
        ctx.ellipse(p.x, p.y, 9, 3.5, 0, 0, 2 * Math.PI);
        ctx.fill();
      }
      const a = ctx.globalAlpha;
      if (s.saydamlik != null) ctx.globalAlpha = a * s.saydamlik;
      ctx.drawImage(karakterSprite(istek), sx, sy);
      ctx.globalAlpha = a;
    },
  };
}
