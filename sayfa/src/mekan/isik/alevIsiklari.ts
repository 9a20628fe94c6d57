// Where the venue's flames burn, and the lights they cast this frame.
import { dekorKatalogu } from '../katalog';
import type { Mekan } from '../model';
import type { IsikNoktasi } from '../tur';
import { dekorEkranDikdortgeni } from '../cizer/dekorTuvali';
import { titreme } from './alev';

export interface AlevYeri {
  x: number;
  y: number;
  boy: number;
  faz: number;
}

const onbellek = new WeakMap<Mekan, AlevYeri[]>();

export function alevYerleri(m: Mekan): AlevYeri[] {
  let v = onbellek.get(m);
  if (v) return v;
  v = [];
  for (const b of m.bolumler)
    for (const d of b.dekor) {
      const a = dekorKatalogu[d.tur]?.alev;
      if (!a || d.yon) continue;
      const r = dekorEkranDikdortgeni(m, d);
      v.push({ x: d.ayna ? r.x + r.w - a.x : r.x + a.x, y: r.y + a.y, boy: a.boy, faz: 3.7 * d.x + d.y });
    }
  onbellek.set(m, v);
  return v;
}

export function alevIsiklari(m: Mekan, zaman: number): IsikNoktasi[] {
  return alevYerleri(m).flatMap((a) => {
    const f = titreme(zaman / 1000 + a.faz);
    return [
      { x: a.x, y: a.y - 0.35 * a.boy, r: 150 * (0.94 + 0.06 * f), renk: '#ff9848', guc: 0.95 * f },
      { x: a.x, y: a.y - 4, r: 44, renk: '#ffd890', guc: 0.55 * f },
    ];
  });
}
