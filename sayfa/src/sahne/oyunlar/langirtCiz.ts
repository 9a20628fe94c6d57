// Drawing of the table-football field: 4 px a unit inside a 4-unit frame (512 × 304 px). The
// guest sees the field mirrored so its own goal is on the left too.
import { EN, figurY, UZUNLUK, type LangirtDurumu } from './langirt';

const OLCEK = 4;
const CERCEVE = 4;
export const LANGIRT_EN = (UZUNLUK + 2 * CERCEVE) * OLCEK;
export const LANGIRT_BOY = (EN + 2 * CERCEVE) * OLCEK;
const RENK = {
  biz: { ana: '#2f6fd6', acik: '#7fb0ff', koyu: '#1d4796' },
  bot: { ana: '#d23a33', acik: '#ff9a90', koyu: '#8e221d' },
} as const;

/** The pointer's height over the canvas as the control, 0 at the field's top. */
export const kontrolDegeri = (oran: number) => Math.min(1, Math.max(0, ((oran * LANGIRT_BOY) / OLCEK - CERCEVE) / EN));

export function langirtCiz(c: CanvasRenderingContext2D, d: LangirtDurumu, aynali: boolean): void {
  const px = (x: number) => ((aynali ? UZUNLUK - x : x) + CERCEVE) * OLCEK;
  const py = (y: number) => (y + CERCEVE) * OLCEK;
  c.fillStyle = '#3a2616';
  c.fillRect(0, 0, LANGIRT_EN, LANGIRT_BOY);
  c.fillStyle = '#1f8a3e';
  c.fillRect(CERCEVE * OLCEK, py(0), UZUNLUK * OLCEK, EN * OLCEK);
  c.fillStyle = 'rgba(255,255,255,0.05)';
  for (let i = 0; i < 12; i += 2) c.fillRect(((i * UZUNLUK) / 12 + CERCEVE) * OLCEK, py(0), (UZUNLUK / 12) * OLCEK, EN * OLCEK);
  c.strokeStyle = 'rgba(255,255,255,0.7)';
  c.lineWidth = 2;
  c.strokeRect(CERCEVE * OLCEK, py(0), UZUNLUK * OLCEK, EN * OLCEK);
  c.beginPath();
  c.moveTo(px(UZUNLUK / 2), py(0));
  c.lineTo(px(UZUNLUK / 2), py(EN));
  c.stroke();
  c.beginPath();
  c.arc(px(UZUNLUK / 2), py(EN / 2), 9 * OLCEK, 0, Math.PI * 2);
  c.stroke();
  // Goal mouths, each in its side's colour.
  for (const [x, taraf] of [[0, 'biz'], [UZUNLUK, 'bot']] as const) {
    c.fillStyle = RENK[taraf].koyu;
    c.fillRect(px(x) - (px(x) < LANGIRT_EN / 2 ? CERCEVE * OLCEK : 0), py(EN / 2 - 11), CERCEVE * OLCEK, 22 * OLCEK);
  }
  for (const cb of d.cubuklar) {
    const r = RENK[cb.taraf];
    c.fillStyle = 'rgba(200,200,210,0.55)';
    c.fillRect(px(cb.x) - 1.5, 0, 3, LANGIRT_BOY);
    const ileri = (cb.taraf === 'biz' ? 1 : -1) * (aynali ? -1 : 1);
    for (let i = 0; i < cb.adet; i++) {
      const y = figurY(cb, i);
      const x = px(cb.x) + (cb.vurus > 0 ? ileri * 5 : 0);
      c.fillStyle = r.koyu;
      c.fillRect(x - 1.6 * OLCEK, py(y) - 1.9 * OLCEK, 3.2 * OLCEK, 3.8 * OLCEK);
      c.fillStyle = cb.vurus > 0 ? r.acik : r.ana;
      c.fillRect(x - 1.6 * OLCEK + 1.5, py(y) - 1.9 * OLCEK + 1.5, 3.2 * OLCEK - 3, 3.8 * OLCEK - 3);
    }
  }
  c.fillStyle = 'rgba(0,0,0,0.35)';
  c.beginPath();
  c.arc(px(d.top.x) + 1.5, py(d.top.y) + 2, 1.4 * OLCEK, 0, Math.PI * 2);
  c.fill();
  c.fillStyle = '#f7f5ee';
  c.beginPath();
  c.arc(px(d.top.x), py(d.top.y), 1.4 * OLCEK, 0, Math.PI * 2);
  c.fill();
}
