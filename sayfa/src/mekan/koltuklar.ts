// The seats people can take: those of seated decor pieces, then those of the seat-row areas.
import { dekorKatalogu } from './katalog';
import { dekorDikdortgeni, noktaYuksekligi } from './geometri';
import type { Koltuk, Mekan } from './model';
import type { Yuz } from './tur';

const onbellek = new WeakMap<Mekan, readonly Koltuk[]>();

const cevir = (y: Yuz): Yuz => (y === 'sag' ? 'sol' : y === 'sol' ? 'sag' : y);

export function koltuklar(m: Mekan): readonly Koltuk[] {
  const var_ = onbellek.get(m);
  if (var_) return var_;
  const out: Koltuk[] = [];
  m.bolumler.forEach((s, si) => {
    s.dekor.forEach((d, di) => {
      const k = dekorKatalogu[d.tur];
      if (!k?.oturma || d.yon) return;
      const r = dekorDikdortgeni(d);
      const u = noktaYuksekligi(m, { x: r.x + r.w / 2, y: r.y + r.h / 2 });
      const f = r.y + r.h + (u > 0 ? 0.999 : 0);
      k.oturma.forEach((o, ki) =>
        out.push({
          id: ['d', si, di, ki].join('.'),
          x: d.ayna ? r.x + r.w - o.x / 32 : r.x + o.x / 32,
          y: r.y + r.h - o.dy / 24,
          z: u,
          yuk: o.yuk,
          yon: d.ayna ? cevir(o.yon) : o.yon,
          derinlik: o.once ? f - 0.0004 : f + 0.0004,
          ayakta: !!o.ayakta,
          etiket: k.kullan ?? 'Otur',
        }),
      );
    });
  });
  m.bolumler.forEach((s, si) => {
    s.alanlar.forEach((a, ai) => {
      if (a.tur !== 'koltukSirasi') return;
      const c = a.yon ?? 'arka';
      for (let j = 0; j < a.h; j++) {
        const yy = a.y + j;
        if (c === 'arka' || c === 'on') {
          for (let k = 0, q = a.x * 32 + 2; q + 16 <= (a.x + a.w) * 32; k++, q += 20) {
            out.push({
              id: ['a', si, ai, j, k].join('.'), x: (q + 8) / 32, y: yy + (c === 'arka' ? 0.45 : 0.55), z: a.yukseklik, yuk: 0, yon: c,
              derinlik: yy + 1 + (c === 'arka' ? -0.0004 : 0.0004), ayakta: false, etiket: 'Otur',
            });
          }
        } else {
          for (let k = 0; k < 2; k++) {
            out.push({
              id: ['a', si, ai, j, k].join('.'), x: a.x + a.w / 2 + (c === 'sag' ? 0.05 : -0.05), y: yy + 0.42 + 0.5 * k, z: a.yukseklik,
              yuk: 2, yon: c, derinlik: yy + 1 + 0.0004 + 0.0001 * k, ayakta: false, etiket: 'Otur',
            });
          }
        }
      }
    });
  });
  onbellek.set(m, out);
  return out;
}
