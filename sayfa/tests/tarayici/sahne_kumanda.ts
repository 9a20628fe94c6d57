// A scripted controller for the stage-mode suites.
import type { Frame } from 'playwright-core';

// A standard-mapping pad inside the stage frame: `navigator.getGamepads` answers it, and a button
// is held for a few frames, then let go.
export async function kumandaTak(c: Frame): Promise<void> {
  await c.evaluate(() => {
    const pad = {
      id: 'Xbox Wireless Controller (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 0,
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })), axes: [0, 0, 0, 0], vibrationActuator: null,
    };
    (window as unknown as { __pad: typeof pad }).__pad = pad;
    Object.defineProperty(navigator, 'getGamepads', { value: () => [pad, null, null, null], configurable: true });
  });
}
export async function dugme(c: Frame, ...nolar: number[]): Promise<void> {
  for (const no of nolar) {
    await c.evaluate((n) => ((window as unknown as { __pad: { buttons: { pressed: boolean; value: number }[] } }).__pad.buttons[n] = { pressed: true, value: 1 }), no);
    await c.waitForTimeout(120);
    await c.evaluate((n) => ((window as unknown as { __pad: { buttons: { pressed: boolean; value: number }[] } }).__pad.buttons[n] = { pressed: false, value: 0 }), no);
    await c.waitForTimeout(120);
  }
}
export const PAD = { A: 0, B: 1, X: 2, Y: 3, LB: 4, RB: 5, yukari: 12, asagi: 13, sol: 14, sag: 15 };

