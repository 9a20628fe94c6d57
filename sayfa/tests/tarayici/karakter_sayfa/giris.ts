// Bench page: character sprites drawn without the cache, timed inside Chromium.
import { gorunumTohumdan, hareketler, karakterPikselleri, spriteTuvali, type SpriteIstegi } from '../../../src/profil/karakter/onbellek';

// Distinct requests over looks, facings, states, frames and a few gestures.
function istekler(n: number): SpriteIstegi[] {
  const yonler = ['on', 'arka', 'sag', 'sol'] as const;
  return Array.from({ length: n }, (_, i): SpriteIstegi => {
    const gorunum = gorunumTohumdan(`bench-${i}`);
    if (i % 7 === 6) {
      const h = hareketler[i % hareketler.length];
      return { gorunum, yon: 'on', durum: 'bekle', kare: i % h.kare, emote: h.ad };
    }
    const durum = i % 5 === 4 ? 'otur' : i % 2 ? 'yuru' : 'bekle';
    return { gorunum, yon: yonler[i % 4], durum, kare: i % 4 };
  });
}

function sure(n: number, f: (i: SpriteIstegi) => unknown): number {
  const liste = istekler(n);
  const bas = performance.now();
  for (const i of liste) f(i);
  return (performance.now() - bas) / n;
}

(window as unknown as { karakter: unknown }).karakter = {
  // Milliseconds per sprite: the RGBA alone, and the canvas a cache miss makes.
  olc(n: number): { piksel: number; tuval: number } {
    sure(200, karakterPikselleri);
    sure(200, spriteTuvali);
    return { piksel: sure(n, karakterPikselleri), tuval: sure(n, spriteTuvali) };
  },
};
