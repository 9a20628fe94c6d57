// A test player's aim: the straightest pot it can find (the cue ball sent to the ghost-ball
// point behind an object ball, lined up with a pocket, both paths clear), else straight at the
// nearest ball. Shared by the node match test and the browser suite.
import { CEPLER, YARICAP, type Top } from '../../src/sahne/oyunlar/bilardoFizik';

function yolAcik(toplar: readonly Top[], ax: number, ay: number, bx: number, by: number, haric: number[]): boolean {
  const dx = bx - ax;
  const dy = by - ay;
  const boy2 = dx * dx + dy * dy;
  for (const t of toplar) {
    if (t.cepte || haric.includes(t.n)) continue;
    const u = Math.max(0, Math.min(1, ((t.x - ax) * dx + (t.y - ay) * dy) / boy2));
    if (Math.hypot(ax + u * dx - t.x, ay + u * dy - t.y) < 2 * YARICAP) return false;
  }
  return true;
}

export function enIyiAtis(toplar: readonly Top[]): { aci: number; guc: number } {
  const beyaz = toplar.find((t) => t.n === 0 && !t.cepte)!;
  let en: { puan: number; aci: number; guc: number } | null = null;
  for (const t of toplar) {
    if (t.n === 0 || t.cepte) continue;
    for (const c of CEPLER) {
      const cd = Math.hypot(c.x - t.x, c.y - t.y);
      const gx = t.x - ((c.x - t.x) / cd) * 2 * YARICAP;
      const gy = t.y - ((c.y - t.y) / cd) * 2 * YARICAP;
      const bd = Math.hypot(gx - beyaz.x, gy - beyaz.y);
      const kesme = Math.acos(Math.max(-1, Math.min(1, ((gx - beyaz.x) * (c.x - t.x) + (gy - beyaz.y) * (c.y - t.y)) / (bd * cd))));
      if (kesme > 1 || !yolAcik(toplar, beyaz.x, beyaz.y, gx, gy, [0, t.n]) || !yolAcik(toplar, t.x, t.y, c.x, c.y, [t.n])) continue;
      const puan = kesme * 3 + (bd + cd) / 100;
      const guc = Math.min(0.9, 0.35 + (bd + cd) / 500 + kesme * 0.3);
      if (!en || puan < en.puan) en = { puan, aci: Math.atan2(gy - beyaz.y, gx - beyaz.x), guc };
    }
  }
  if (en) return en;
  const yakin = toplar.filter((t) => t.n !== 0 && !t.cepte).sort((a, b) => Math.hypot(a.x - beyaz.x, a.y - beyaz.y) - Math.hypot(b.x - beyaz.x, b.y - beyaz.y))[0];
  return { aci: Math.atan2(yakin.y - beyaz.y, yakin.x - beyaz.x), guc: 0.8 };
}
