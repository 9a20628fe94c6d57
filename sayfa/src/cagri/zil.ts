// The ring: a looping element at 0.4 volume that tries its files in order. Each start carries
// a generation number, so a late answer of an old attempt does nothing.
import { sitePath } from '../arka';

const DOSYALAR = ['/sfx/ring.wav', '/sfx/ring.mp3'];

// The page's own copy first, then the site's.
export function zilAdaylari(koken: string): string[] {
  return DOSYALAR.flatMap((d) => [koken + d, sitePath(d)]).filter((x, i, l) => l.indexOf(x) === i);
}

export class Zil {
  private ses: HTMLAudioElement | null = null;
  private kusak = 0;
  private sessiz = false;

  // Silences the ring without stopping it (it follows a karaoke video live).
  sustur(s: boolean): void {
    this.sessiz = s;
    if (this.ses) this.ses.muted = s;
  }

  async cal(): Promise<void> {
    const kusak = ++this.kusak;
    const adaylar = zilAdaylari(window.location.origin);
    for (const src of adaylar) {
      if (kusak !== this.kusak) return;
      const ses = (this.ses ??= new Audio());
      ses.loop = true;
      ses.volume = 0.4;
      ses.muted = this.sessiz;
      ses.src = src;
      try {
        await ses.play();
        return;
      } catch (e) {
        if ((e as Error)?.name === 'AbortError') return;
        console.warn('>>> [zil] calmadi, yedege geciliyor:', e);
      }
    }
    if (kusak === this.kusak) console.warn('>>> [zil] hicbir zil dosyasi calmadi.');
  }

  durdur(): void {
    this.kusak++;
    if (!this.ses) return;
    this.ses.pause();
    this.ses.removeAttribute('src');
    this.ses.load();
  }
}
