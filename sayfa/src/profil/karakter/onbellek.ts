// Character sprites as ready canvases, so a venue with many people draws each frame with
// image copies only; the entry point for everything about character looks.
import { gorunumCoz, gorunumYazi, type Gorunum } from './gorunum';
import { karakterPikselleri, spriteBoy, spriteEn, type Durum, type SpriteIstegi, type Yon } from './karakterPikselleri';

export * from './gorunum';
export * from './hareketler';
export * from './katalog';
export * from './karakterPikselleri';
export { sacMaskeleri } from './sacMaskeleri';

export function spriteAnahtari(i: SpriteIstegi): string {
  return [gorunumYazi(i.gorunum), i.yon, i.durum, i.kare, i.ifade ?? 'normal', i.emote ?? '', i.el ? i.el.join(',') : ''].join('|');
}

export const SPRITE_ONBELLEK_SINIRI = 800;

// Full: the oldest inserted entry goes first; a hit does not refresh an entry.
export class SpriteOnbellegi<T> {
  private readonly girdiler = new Map<string, T>();
  constructor(private readonly uret: (i: SpriteIstegi) => T, private readonly sinir = SPRITE_ONBELLEK_SINIRI) {}
  al(i: SpriteIstegi): T {
    const anahtar = spriteAnahtari(i);
    const var_ = this.girdiler.get(anahtar);
    if (var_ !== undefined) return var_;
    if (this.girdiler.size >= this.sinir) this.girdiler.delete(this.girdiler.keys().next().value as string);
    const yeni = this.uret(i);
    this.girdiler.set(anahtar, yeni);
    return yeni;
  }
  get boyut(): number {
    return this.girdiler.size;
  }
  varMi(i: SpriteIstegi): boolean {
    return this.girdiler.has(spriteAnahtari(i));
  }
}

// Without a 2D context the blank canvas is kept.
export function spriteTuvali(i: SpriteIstegi): HTMLCanvasElement {
  const tuval = document.createElement('canvas');
  tuval.width = spriteEn;
  tuval.height = spriteBoy;
  const c = tuval.getContext('2d');
  if (c) c.putImageData(new ImageData(karakterPikselleri(i) as Uint8ClampedArray<ArrayBuffer>, spriteEn, spriteBoy), 0, 0);
  return tuval;
}

let onbellek: SpriteOnbellegi<HTMLCanvasElement> | null = null;

export function karakterSprite(istek: SpriteIstegi): HTMLCanvasElement {
  onbellek ??= new SpriteOnbellegi(spriteTuvali);
  return onbellek.al(istek);
}

// The user's character drawn into a surface of the character's size.
export function karakterCiz(hedef: CanvasRenderingContext2D, gorunum: Gorunum | string, yon: Yon, durum: Durum, kare: number): void {
  const g = typeof gorunum === 'string' ? gorunumCoz(gorunum) : gorunum;
  hedef.clearRect(0, 0, spriteEn, spriteBoy);
  hedef.drawImage(karakterSprite({ gorunum: g, yon, durum, kare }), 0, 0);
}
