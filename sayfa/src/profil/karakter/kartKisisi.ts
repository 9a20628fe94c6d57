// The stage card's persons: the character sprite facing the viewer, standing, frame 0, scaled
// without smoothing; the card places its name tag over the first row the sprite shows.
import type { KartKisiCizeri } from '../../mekan/hediye/kart';
import { gorunumCoz } from './gorunum';
import { karakterPikselleri, spriteBoy, spriteEn } from './karakterPikselleri';
import { karakterSprite } from './onbellek';

function ilkSatir(gorunum: string): number {
  const p = karakterPikselleri({ gorunum: gorunumCoz(gorunum), yon: 'on', durum: 'bekle', kare: 0 });
  for (let y = 0; y < spriteBoy; y++) for (let x = 0; x < spriteEn; x++) if (p[(y * spriteEn + x) * 4 + 3]) return y;
  return 0;
}

export const kartKisisiCiz: KartKisiCizeri = (ctx, gorunum, x, y, olcek) => {
  const sprite = karakterSprite({ gorunum: gorunumCoz(gorunum), yon: 'on', durum: 'bekle', kare: 0 });
  ctx.save();
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(sprite, x, y, spriteEn * olcek, spriteBoy * olcek);
  ctx.restore();
  return y + ilkSatir(gorunum) * olcek;
};
