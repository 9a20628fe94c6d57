// Where the speech balloon and the question sit: above the figure's head, kept inside the window.
export const BOY = 92;
const K = BOY / 200;

export function balonCapasi(figurX: number, zeminY: number, pencereEn: number, pay = 150): { x: number; y: number } {
  const x = (figurX + 60) * K;
  return { x: Math.min(Math.max(x, pay), Math.max(pay, pencereEn - pay)), y: (zeminY - 170) * K };
}
