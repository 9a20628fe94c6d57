// Where another person's voice is heard from in a venue: a distance law for people in the same
// section, a quarter through a door, nothing beyond; sources on the stage come out of the
// room's loudspeakers. Pure; positions in tiles.
import { bolumBul, dekorDikdortgeni, komsuBolumler, sahnedeMi, type Bolum, type Mekan, type Nokta } from '../../mekan';

export interface Yerlesim {
  kazanc: number;
  denge: number;
  parlak?: number;
}

export const SESSIZLIK: Yerlesim = { kazanc: 0, denge: 0 };
export const YAKIN_MENZIL = 6;

const yumusak = (d: number, bas: number, son: number) => (d <= bas ? 1 : d >= son ? 0 : (Math.cos((Math.PI * (d - bas)) / (son - bas)) + 1) / 2);
export const uzakYasasi = (d: number): number => yumusak(d, 3.5, 12);
export const yakinYasasi = (d: number): number => 0.55 * yumusak(d, 1.8, YAKIN_MENZIL);
const dogrudanDenge = (l: Nokta, k: Nokta) => Math.max(-1, Math.min(1, (k.x - l.x) / 3.5)) * 0.85;

const PA_TURLERI = new Set(['hoparlor', 'hoparlorKulesi', 'subYigini']);

interface Hoparlor {
  x: number;
  y: number;
}

const hoparlorOnbellegi = new WeakMap<Bolum, readonly Hoparlor[]>();

/** The section's loudspeakers (all facing the audience), with stand-ins where there are none. */
export function hoparlorNoktalari(b: Bolum): readonly Hoparlor[] {
  const var_ = hoparlorOnbellegi.get(b);
  if (var_) return var_;
  const s = b.alanlar.find((a) => a.tur === 'sahne');
  const out: Hoparlor[] = [];
  if (s) {
    const f = s.y + s.h;
    for (const d of b.dekor)
      if (PA_TURLERI.has(d.tur)) {
        const r = dekorDikdortgeni(d);
        out.push({ x: r.x + r.w / 2, y: r.y + r.h });
      }
    if (!out.some((h) => h.y <= f + 1.5)) out.push({ x: s.x, y: f }, { x: s.x + s.w, y: f });
    const l = b.y + b.h - f;
    if (l > 14 && !out.some((h) => h.y > f + 0.35 * l)) out.push({ x: s.x - 0.5, y: f + 0.5 * l }, { x: s.x + s.w + 0.5, y: f + 0.5 * l });
  }
  hoparlorOnbellegi.set(b, out);
  return out;
}

export function hoparlorSesi(l: readonly Hoparlor[], p: Nokta): Required<Yerlesim> {
  if (!l.length) return { kazanc: 1, denge: 0, parlak: 1 };
  let W = 0;
  let denge = 0;
  let parlak = 0;
  for (const h of l) {
    const d = Math.hypot(p.x - h.x, p.y - h.y);
    const g = 4 / Math.max(4, d);
    const c = d === 0 ? 1 : (p.y - h.y) / d;
    const arka = c >= 0 ? 0 : Math.min(1, -1.5 * c);
    const w = (g * (1 - 0.5 * arka)) ** 2;
    W += w;
    denge += d === 0 ? 0 : (w * (h.x - p.x)) / d;
    parlak += w * (1 - 0.7 * arka) * (1 - Math.min(0.3, d / 120));
  }
  return { kazanc: Math.max(0.32, Math.min(1, Math.sqrt(W))), denge: (denge / W) * 0.6, parlak: parlak / W };
}

function sahneSesi(m: Mekan, b: Bolum, l: Nokta, dDenge: number): Yerlesim {
  return sahnedeMi(m, l) ? { kazanc: 1, denge: dDenge * 0.35, parlak: 1 } : hoparlorSesi(hoparlorNoktalari(b), l);
}

/** The voice at kaynak as heard at dinleyici. */
export function sesYerlesimi(m: Mekan, dinleyici: Nokta, kaynak: Nokta, yakin = false, icraci = false): Yerlesim {
  const bl = bolumBul(m, dinleyici);
  const bk = bolumBul(m, kaynak);
  if (!bl || !bk) return SESSIZLIK;
  const dDenge = dogrudanDenge(dinleyici, kaynak);
  const kaynakSahnede = sahnedeMi(m, kaynak);
  const sahneli = bk.alanlar.some((a) => a.tur === 'sahne');
  if (icraci && !kaynakSahnede && bl === bk && sahneli) return sahneSesi(m, bk, dinleyici, dDenge);
  const komsu = komsuBolumler(m, bk.id).includes(bl.id);
  if (kaynakSahnede) return bl === bk ? sahneSesi(m, bk, dinleyici, dDenge) : komsu ? { kazanc: 0.2, denge: 0 } : SESSIZLIK;
  const d = Math.hypot(dinleyici.x - kaynak.x, dinleyici.y - kaynak.y);
  const v = yakin ? yakinYasasi(d) : uzakYasasi(d);
  if (bl === bk) return { kazanc: v, denge: dDenge };
  return komsu ? { kazanc: 0.25 * v, denge: dDenge } : SESSIZLIK;
}
