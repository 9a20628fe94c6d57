// Keeps the engine link up for a screen that shows it. A lost link is told at
// once, then the reconnect path runs: the shell restarts an engine that is not
// running, the client connects again and the engine answers a ping.
import { connectCaptureEngine, type BaglanmaOrtami, type MotorBilgisi } from './istemci';

export type MotorDurumu =
  | { tur: 'baglaniyor' }
  | { tur: 'bagli' }
  | { tur: 'koptu' } // lost; reconnecting
  | { tur: 'baglanamadi'; hata: unknown };

// Rounds of the reconnect path after a loss, with the engine not running, before the
// screen says it gave up; a round is a restart through the shell and up to ten
// connection tries. While the engine process lives the path keeps trying.
export const YENIDEN_BAGLANMA_TURU = 3;
// Waits between rounds: doubling from the first to the longest.
export const ILK_BEKLEME_MS = 250;
export const EN_UZUN_BEKLEME_MS = 8000;

async function motorCalisiyor(o: BaglanmaOrtami): Promise<boolean> {
  try {
    return ((await o.kabuk('get_capture_engine_info')) as MotorBilgisi | null)?.running === true;
  } catch {
    return false;
  }
}

// Returns the function that stops it.
export function baglantiyiSurdur(bildir: (d: MotorDurumu) => void, o: BaglanmaOrtami): () => void {
  let bitti = false;
  let suruyor = false;

  async function baglan(tur: number): Promise<void> {
    suruyor = true;
    let son: unknown = null;
    let olu = 0;
    for (let deneme = 0; !bitti; deneme++) {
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
      if (bitti || (!(await motorCalisiyor(o)) && ++olu >= tur)) break;
      await o.bekle(Math.min(EN_UZUN_BEKLEME_MS, ILK_BEKLEME_MS * 2 ** Math.min(deneme, 16)));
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
