// Bench page: frames of the stage splash at 1920 × 1080, the trail fill and the wave as the
// stage document draws them, over the letters forming and the whole exit; timed inside Chromium.
import { dalgaDurumu, dalgaYazi } from '../../../src/sahne/belge/dalga';
import { logoKur } from '../../../src/sahne/belge/egriler';

const W = 1920;
const H = 1080;
const tuval = document.querySelector('canvas')!;
const x = tuval.getContext('2d')!;
// The logo row as the document lays it out at this width: 230 px type, centred at 38 % + half a line.
const logo = logoKur({ x: 0, y: 0.38 * H, w: W, h: 230 });
const durum = dalgaDurumu(() => 0.5);

function kare(t: number, e: number): void {
  x.fillStyle = 'rgba(3,3,2,0.34)';
  x.fillRect(0, 0, W, H);
  dalgaYazi(x, logo, durum, t, e, W, H);
  x.getImageData(0, 0, 1, 1); // the frame is drawn, not only queued
}

(window as unknown as { acilis: unknown }).acilis = {
  // Milliseconds per frame over n frames spread over 0..6 s of the splash and 0..3.95 s of the exit.
  olc(n: number): { ortalama: number; p95: number } {
    const sureler: number[] = [];
    for (let i = 0; i < n; i++) {
      const u = i / n;
      const cikis = u >= 0.5;
      const t = cikis ? 6 + (u - 0.5) * 2 * 3.95 : u * 2 * 6;
      const e = cikis ? (u - 0.5) * 2 * 3.95 : -1;
      const bas = performance.now();
      kare(t, e);
      sureler.push(performance.now() - bas);
    }
    sureler.sort((a, b) => a - b);
    return { ortalama: sureler.reduce((a, b) => a + b, 0) / n, p95: sureler[Math.floor(0.95 * n)] };
  },
};
