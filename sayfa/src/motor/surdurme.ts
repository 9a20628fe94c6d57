// Keeps the engine link up for a screen that shows it. A lost link is told at
// once, then the reconnect path runs: the shell restarts an engine that is not
// running, the client connects again and the engine answers a ping.
import { connectCaptureEngine, type BaglanmaOrtami } from './istemci';

export type MotorDurumu =
  | { tur: 'baglaniyor' }
  | { tur: 'bagli' }
  | { tur: 'koptu' } // lost; reconnecting
  | { tur: 'baglanamadi'; hata: unknown };

// Rounds of the reconnect path after a loss before the screen says it gave up;
// a round is a restart through the shell and up to ten connection tries.
export const YENIDEN_BAGLANMA_TURU = 3;

// Returns the function that stops it.
export function baglantiyiSurdur(bildir: (d: MotorDurumu) => void, o: BaglanmaOrtami): () => void {
  let bitti = false;
  let suruyor = false;

  async function baglan(tur: number): Promise<void> {
    suruyor = true;
    let son: unknown = null;
    for (let i = 0; i < tur && !bitti; i++) {
      try {
        await connectCaptureEngine(o);
        await o.istemci.istek('ping', {});
        console.log('>>> [motor] baglandi, pong alindi');
        suruyor = false;
        if (!bitti) bildir({ tur: 'bagli' });
        return;
      } catch (e) {
        son = e;
      }
    }
    suruyor = false;
    if (bitti) return;
    console.warn('>>> [motor] baglanilamadi:', son);
    bildir({ tur: 'baglanamadi', hata: son });
  }

  const birak = o.istemci.onBaglanti((bagli) => {
    if (bagli || bitti) return;
    console.warn('>>> [motor] baglanti koptu, yeniden baglaniliyor');
    bildir({ tur: 'koptu' });
    if (!suruyor) void baglan(YENIDEN_BAGLANMA_TURU);
  });
  bildir({ tur: 'baglaniyor' });
  void baglan(1);
  return () => {
    bitti = true;
    birak();
  };
}
