// Cables from the instruments on a stage to its front edge and along it to the nearer side, and
// a set list by every microphone; drawn with the stage row they fall in.
import type { Alan, Bolum } from '../model';
import { dekorDikdortgeni } from '../geometri';
import { kareHash } from './hash';

export interface SahneDonanimi {
  kablo: [number, number][];
  kagit: { x: number; y: number }[];
}

const KABLOLU = new Set(['klavye', 'piyano', 'amfi', 'amfiYigini', 'mikrofon', 'gitar', 'monitor']);
const NOKTA = 241;

const yumusak = (u: number) => u * u * (3 - 2 * u);

export function sahneDonanimi(bolum: Bolum, sahne: Alan): SahneDonanimi {
  const h = Math.round(24 * sahne.yukseklik);
  const onKenar = (sahne.y + sahne.h) * 24 - h;
  const kablo: [number, number][] = [];
  const kagit: { x: number; y: number }[] = [];
  const gorulen = new Set<string>();
  let i = 0;
  for (const d of bolum.dekor) {
    if (!KABLOLU.has(d.tur)) continue;
    const r = dekorDikdortgeni(d);
    const mx = r.x + r.w / 2;
    const my = r.y + r.h / 2;
    if (mx < sahne.x || mx > sahne.x + sahne.w || my < sahne.y || my > sahne.y + sahne.h) continue;
    const sx = mx * 32;
    const sy = (r.y + r.h) * 24 - h;
    const ey = onKenar - 5 - 3 * (i % 3);
    const sol = mx < sahne.x + sahne.w / 2;
    const kx = sol ? sahne.x * 32 + 6 + 3 * i : (sahne.x + sahne.w) * 32 - 6 - 3 * i;
    const faz = kareHash(i, 31) * Math.PI * 2;
    for (let n = 0; n < NOKTA; n++) {
      const t = n / (NOKTA - 1);
      let x: number;
      let y: number;
      if (t <= 0.5) {
        const u = t / 0.5;
        y = sy + (ey - sy) * u;
        x = sx + Math.sin(u * 5 + faz) * 1.2;
      } else {
        const u = (t - 0.5) / 0.5;
        x = sx + (kx - sx) * yumusak(u);
        y = ey + Math.sin(u * 9 + faz) * 0.8;
      }
      const p: [number, number] = [Math.round(x), Math.round(y)];
      const k = `${p[0]},${p[1]}`;
      if (!gorulen.has(k)) {
        gorulen.add(k);
        kablo.push(p);
      }
    }
    if (d.tur === 'mikrofon') kagit.push({ x: Math.round(sx + 5), y: Math.round(sy + 3) });
    i++;
  }
  return { kablo, kagit };
}
