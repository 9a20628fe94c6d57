// Where a sound is heard from in a venue, for the local listener: voices by distance, the stage
// through the room's loudspeakers, musicians under the sound technician's mix, and the radio
// from the speakers that play it. Pure; positions in tiles.
import { bolumBul, dekorDikdortgeni, komsuBolumler, sahnedeMi, type Bolum, type Mekan, type Nokta } from '../../mekan';
import { miksKanali, salonaGider, type DinleyiciSinifi, type Masa } from '../../karaoke/konserKanali';

export { dinleyiciSinifi, type DinleyiciSinifi, type Masa } from '../../karaoke/konserKanali';

export interface Yerlesim {
  kazanc: number;
  denge: number;
  /** Absent: full brightness. */
  parlak?: number;
  telsiz?: boolean;
}

export interface RadyoYerlesimi {
  kazanc: number;
  denge: number;
  parlak: number;
  duz: number;
}

/** A speaker: where it stands and the unit direction it faces. */
export interface Hoparlor {
  x: number;
  y: number;
  yx: number;
  yy: number;
}

export const SESSIZLIK: Yerlesim = { kazanc: 0, denge: 0 };
export const RADYO_NOTR: RadyoYerlesimi = { kazanc: 1, denge: 0, parlak: 1, duz: 1 };
export const YAKIN_MENZIL = 6;
export const RADYO_MENZILI = 12;

const sinirla = (v: number, a: number, b: number) => Math.min(b, Math.max(a, v));
const inis = (d: number, bas: number, son: number) => (d <= bas ? 1 : d >= son ? 0 : (Math.cos((Math.PI * (d - bas)) / (son - bas)) + 1) / 2);

/** Ordinary voices: whole up to 3.5 tiles, gone from 12. */
export const uzakYasasi = (d: number): number => inis(d, 3.5, 12);
/** Near talk: 0.55 up to 1.8 tiles, gone from 6. */
export const yakinYasasi = (d: number): number => 0.55 * inis(d, 1.8, YAKIN_MENZIL);
export const dogrudanDenge = (dinleyici: Nokta, kaynak: Nokta): number => sinirla((kaynak.x - dinleyici.x) / 3.5, -1, 1) * 0.85;

const PA_TURLERI = new Set(['hoparlor', 'hoparlorKulesi', 'subYigini']);
const RADYO_HOPARLORLERI = new Set(['hoparlor', 'hoparlorKulesi', 'monitor', 'monitorKulesi', 'subwoofer', 'subYigini']);

const onbellek = new WeakMap<Bolum, readonly Hoparlor[]>();
const izleyiciye = (x: number, y: number): Hoparlor => ({ x, y, yx: 0, yy: 1 });

/** The section's PA speakers, all facing the audience; stand-ins at the stage's front corners and
 *  half way down a deep room where the venue has none there. */
export function hoparlorNoktalari(b: Bolum): readonly Hoparlor[] {
  const onceki = onbellek.get(b);
  if (onceki) return onceki;
  const s = b.alanlar.find((a) => a.tur === 'sahne');
  const l: Hoparlor[] = [];
  if (s) {
    const on = s.y + s.h;
    for (const d of b.dekor) {
      if (!PA_TURLERI.has(d.tur)) continue;
      const r = dekorDikdortgeni(d);
      l.push(izleyiciye(r.x + r.w / 2, r.y + r.h));
    }
    if (!l.some((h) => h.y <= on + 1.5)) l.push(izleyiciye(s.x, on), izleyiciye(s.x + s.w, on));
    const derinlik = b.y + b.h - on;
    if (derinlik > 14 && !l.some((h) => h.y > on + 0.35 * derinlik))
      l.push(izleyiciye(s.x - 0.5, on + 0.5 * derinlik), izleyiciye(s.x + s.w + 0.5, on + 0.5 * derinlik));
  }
  onbellek.set(b, l);
  return l;
}

/** The PA as heard at p: loudness falls past 4 tiles but never below 0.32; behind a speaker it is
 *  quieter and duller. */
export function hoparlorSesi(l: readonly Hoparlor[], p: Nokta): Required<Omit<Yerlesim, 'telsiz'>> {
  if (!l.length) return { kazanc: 1, denge: 0, parlak: 1 };
  let W = 0;
  let denge = 0;
  let parlak = 0;
  for (const h of l) {
    const dx = p.x - h.x;
    const dy = p.y - h.y;
    const d = Math.hypot(dx, dy);
    const g = 4 / Math.max(4, d);
    const c = d === 0 ? 1 : (h.yx * dx + h.yy * dy) / d;
    const arka = c >= 0 ? 0 : Math.min(1, -1.5 * c);
    const w = (g * (1 - 0.5 * arka)) ** 2;
    W += w;
    if (d) denge += (w * (h.x - p.x)) / d;
    parlak += w * (1 - 0.7 * arka) * (1 - Math.min(0.3, d / 120));
  }
  return { kazanc: sinirla(Math.sqrt(W), 0.32, 1), denge: (denge / W) * 0.6, parlak: parlak / W };
}

const sahneden = (m: Mekan, b: Bolum, l: Nokta, denge: number): Yerlesim =>
  sahnedeMi(m, l) ? { kazanc: 1, denge: denge * 0.35, parlak: 1 } : hoparlorSesi(hoparlorNoktalari(b), l);

/** The voice at kaynak as heard at dinleyici; `icraci` a performer, heard through the PA of
 *  their room even off the stage. */
export function sesYerlesimi(m: Mekan, dinleyici: Nokta, kaynak: Nokta, yakin = false, icraci = false): Yerlesim {
  const bl = bolumBul(m, dinleyici);
  const bk = bolumBul(m, kaynak);
  if (!bl || !bk) return SESSIZLIK;
  const denge = dogrudanDenge(dinleyici, kaynak);
  const kaynakSahnede = sahnedeMi(m, kaynak);
  const ayni = bl === bk;
  if (icraci && !kaynakSahnede && ayni && bk.alanlar.some((a) => a.tur === 'sahne')) return sahneden(m, bk, dinleyici, denge);
  const komsu = !ayni && komsuBolumler(m, bk.id).includes(bl.id);
  if (kaynakSahnede) return ayni ? sahneden(m, bk, dinleyici, denge) : komsu ? { kazanc: 0.2, denge: 0 } : SESSIZLIK;
  const d = Math.hypot(dinleyici.x - kaynak.x, dinleyici.y - kaynak.y);
  const v = yakin ? yakinYasasi(d) : uzakYasasi(d);
  if (ayni) return { kazanc: v, denge };
  return komsu ? { kazanc: 0.25 * v, denge } : SESSIZLIK;
}

export interface KonserMiksiGirdisi {
  ben: DinleyiciSinifi;
  kaynakUid: string | null;
  kaynakMuzisyen: boolean;
  /** The source's placement, or null when it stands in no venue. */
  mekan: Yerlesim | null;
  masa: Masa;
  /** The source already reaches the listener through the musicians' chain. */
  kaynakZincirde: boolean;
}

// Built field by field: this runs for every peer several times a second.
function telsizle(y: Yerlesim | null, kazanc = y?.kazanc ?? 0, denge = y?.denge ?? 0, telsiz = false): Yerlesim & { telsiz: boolean } {
  const r: Yerlesim & { telsiz: boolean } = { kazanc, denge, telsiz };
  if (y?.parlak !== undefined) r.parlak = y.parlak;
  return r;
}
const TAM: Yerlesim = { kazanc: 1, denge: 0 };

/** What a listener hears of one source during a concert: the talkback only by musicians, the
 *  musicians under the technician's mix on top of their placement. */
export function konserMiksi(g: KonserMiksiGirdisi): Yerlesim & { telsiz: boolean } {
  if (g.kaynakUid && g.kaynakUid === g.masa.telsizUid) return g.ben === 'muzisyen' ? telsizle(TAM, 1, 0, true) : telsizle(null);
  if (!g.kaynakMuzisyen) return telsizle(g.mekan);
  const t = g.mekan ?? TAM;
  if (g.ben === 'muzisyen') return telsizle(t);
  if (g.kaynakZincirde) return telsizle(null);
  if (!g.masa.sesciVar || !g.kaynakUid) return telsizle(t);
  const m = g.masa.mikser;
  const c = miksKanali(m, g.kaynakUid);
  if (g.ben !== 'sesci' && !salonaGider(m, g.kaynakUid)) return telsizle(null);
  const seviye = c.sessiz ? 0 : c.seviye / 100;
  return telsizle(t, (t.kazanc * seviye * m.master) / 100, sinirla(t.denge + c.pan / 100, -1, 1));
}

/** A radio range from a setting: whole tiles in 4..40, else 12. */
export const menzilOku = (v: unknown): number =>
  typeof v === 'number' && Number.isFinite(v) ? sinirla(Math.round(v), 4, 40) : RADYO_MENZILI;

// The direction a decor piece faces: its orientation, mirrored ones the other way.
function yonu(yon: number | undefined, ayna: boolean | undefined): [number, number] {
  if (yon === 1) return [ayna ? -1 : 1, 0];
  if (yon === 3) return [ayna ? 1 : -1, 0];
  return yon === 2 ? [0, -1] : [0, 1];
}

/** The room's radio as heard at p, from every speaker that plays it (the radio sets themselves
 *  where the venue has no speakers): direct sound fading over the range, a bass floor that
 *  carries further, halved through a wall. */
export function radyoYerlesimi(m: Mekan, p: Nokta, menzil = RADYO_MENZILI): RadyoYerlesimi {
  const secim = (turler: (t: string) => boolean) => m.bolumler.flatMap((b) => b.dekor.filter((d) => turler(d.tur)).map((d) => ({ b, d })));
  let kaynaklar = secim((t) => RADYO_HOPARLORLERI.has(t));
  if (!kaynaklar.length) kaynaklar = secim((t) => t === 'radyo');
  if (!kaynaklar.length) return RADYO_NOTR;
  const bp = bolumBul(m, p);
  let W = 0;
  let D = 0;
  let denge = 0;
  let parlak = 0;
  for (const { b, d: dekor } of kaynaklar) {
    const r = dekorDikdortgeni(dekor);
    const ox = r.x + r.w / 2;
    const oy = r.y + r.h / 2;
    const d = Math.hypot(p.x - ox, p.y - oy);
    const t = sinirla((d - 1.5) / Math.max(1, menzil - 1.5), 0, 1);
    let duz = (1 - t) ** 2;
    let k = 1;
    if (d > 0.5) {
      const [fx, fy] = yonu(dekor.yon, dekor.ayna);
      const c = (fx * (p.x - ox) + fy * (p.y - oy)) / d;
      duz *= 0.7 + 0.3 * c;
      if (c < 0) k *= 1 - 0.5 * Math.min(1, -1.5 * c);
    }
    k *= 1 - Math.min(0.25, d / (3 * menzil));
    let q = 0.2 * Math.min(1, menzil / Math.max(d, 1));
    if (b !== bp) {
      duz *= 0.5;
      q *= 0.5;
      k *= 0.3;
    }
    const uc = sinirla((d - 0.75 * menzil) / (0.5 * menzil), 0, 1);
    k += (Math.min(k, 0.1) - k) * uc;
    duz = sinirla(duz, 0, 1);
    const s = Math.max(duz, q);
    if (s <= 0) continue;
    const w = s * s;
    W += w;
    D += duz * duz;
    denge += w * (d > 0.5 ? (ox - p.x) / d : 0);
    parlak += w * k;
  }
  if (!W) return { kazanc: 0, denge: 0, parlak: 1, duz: 0 };
  return { kazanc: Math.min(1, Math.sqrt(W)), denge: sinirla(denge / W, -1, 1) * 0.8, parlak: parlak / W, duz: Math.min(1, Math.sqrt(D)) };
}
