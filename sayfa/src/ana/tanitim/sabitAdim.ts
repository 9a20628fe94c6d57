// Fixed 1/120 s steps for the promotional scenes. Frame times of any size are added up and
// only whole steps run, each at an exact multiple of the step, so playing with any frame
// rate and seeking from 0 reach the same frame: splitting each frame's time into steps of
// "at most" 1/120 s would make the result depend on the caller's frame sizes.

export const ADIM = 1 / 120;
// Summing many frame times drifts by a few ulps; a step due within this share counts as due.
const PAY = 1e-7;

export class SabitAdim {
  private toplam = 0;
  // steps run so far; the scene's time is adimlar / 120
  adimlar = 0;

  // Adds a frame time and runs every step now due, each with its step number (from 1).
  ilerle(dt: number, adim: (n: number) => void): number {
    if (dt > 0) this.toplam += dt;
    const hedef = Math.floor(this.toplam / ADIM + PAY);
    let n = 0;
    while (this.adimlar < hedef) {
      this.adimlar++;
      adim(this.adimlar);
      n++;
    }
    return n;
  }

  get zaman(): number {
    return this.adimlar * ADIM;
  }
}
