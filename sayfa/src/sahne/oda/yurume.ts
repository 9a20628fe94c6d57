// One frame of the local player: the door filter of a running event, walking with the stage
// lock, facing and walk phase, the seat, and the nearest thing to use. Pure; positions in tiles.
import { bolumBul, dekorDikdortgeni, dekorKatalogu, koltuklar, sahnedeMi, serbestBolumler, yuru, yurunebilirMi, bakisYonu, type Kapi, type Koltuk, type Mekan, type Nokta } from '../../mekan';
import { yetkiVar } from '../../oda/konserPlani';
import type { Yon } from './kayit';

export const YURUME_HIZI = 3.6;

// What the room knows of the event for one player.
export interface GirisBaglami {
  roller: readonly string[];
  etkinlikVar: boolean;
  biletGerekli: boolean;
  biletVar: boolean;
}

export const ekiptenMi = (roller: readonly string[]): boolean => roller.some((r) => r !== 'dinleyici');

export function girisIzni(b: GirisBaglami): (k: Pick<Kapi, 'denetim'>) => boolean {
  return (k) => {
    if (!b.etkinlikVar || k.denetim === 'serbest') return true;
    if (k.denetim === 'bilet') return !b.biletGerekli || b.biletVar || ekiptenMi(b.roller);
    return yetkiVar(b.roller, 'sahneArkasi');
  };
}

/** The banner: a ticket is required and a pure listener has none. */
export const biletAfisi = (b: GirisBaglami): boolean => b.etkinlikVar && b.biletGerekli && !b.biletVar && !ekiptenMi(b.roller);

/** A pure listener's ticket, taken back in a running ticketed event while they stand past a
 *  ticket door: they are sent to the spawn. `vardi` is whether they held it the frame before. */
export function biletiGeriAlindi(m: Mekan, o: YerelOyuncu, vardi: boolean, b: GirisBaglami & { biletli: boolean }): boolean {
  if (!vardi || b.biletVar || !b.etkinlikVar || !b.biletli || ekiptenMi(b.roller)) return false;
  const s = bolumBul(m, o.oturus ? o.oturus.once : o);
  return !!s && !serbestBolumler(m).has(s.id);
}

export interface Oturus {
  koltuk: Koltuk;
  once: Nokta;
}

export interface YerelOyuncu {
  x: number;
  y: number;
  yon: Yon;
  faz: number;
  hareket: boolean;
  oturus: Oturus | null;
}

/** Moves the player one frame along the input direction v (unit or zero). */
export function adimAt(m: Mekan, o: YerelOyuncu, v: Nokta, dt: number, b: GirisBaglami): YerelOyuncu {
  const yuruyor = v.x !== 0 || v.y !== 0;
  if (o.oturus) {
    // moving stands up where the seat was taken; still, the seat holds (a seat may lie inside a sofa)
    if (!yuruyor) return { ...o, x: o.oturus.koltuk.x, y: o.oturus.koltuk.y, hareket: false, faz: 0 };
    o = { ...o, ...o.oturus.once, oturus: null };
  } else if (!yurunebilirMi(m, o)) o = { ...o, x: m.dogus.x, y: m.dogus.y };
  const hedef = { x: o.x + v.x * YURUME_HIZI * dt, y: o.y + v.y * YURUME_HIZI * dt };
  let p = yuruyor ? yuru(m, o, hedef, girisIzni(b)) : { x: o.x, y: o.y };
  if (b.etkinlikVar && !yetkiVar(b.roller, 'sahneyeCik') && !sahnedeMi(m, o) && sahnedeMi(m, p)) p = { x: o.x, y: o.y };
  const degisti = p.x !== o.x || p.y !== o.y;
  return { ...o, x: p.x, y: p.y, yon: bakisYonu(v, o.yon), hareket: degisti, faz: degisti ? o.faz + 8 * dt : 0 };
}

export function otur(o: YerelOyuncu, k: Koltuk): YerelOyuncu {
  return { ...o, x: k.x, y: k.y, yon: k.yon, hareket: false, faz: 0, oturus: { koltuk: k, once: { x: o.x, y: o.y } } };
}

export const kalk = (o: YerelOyuncu): YerelOyuncu => (o.oturus ? { ...o, ...o.oturus.once, oturus: null } : o);

/** The section label under the player. */
export const bolumAdi = (m: Mekan, p: Nokta): string => bolumBul(m, p)?.ad ?? '—';

export type Etkilesim =
  | { tur: 'otur'; etiket: string; koltuk: Koltuk }
  | { tur: 'kullan'; etiket: string; sonuc: string; esya: string; masa: string };

const KULLANIM_SATIRLARI: Record<string, string> = {
  jukebox: "jukebox'tan bir şarkı seçti ♪",
  arcade: "arcade'de rekor deniyor",
  langirt: 'langırt maçına başladı',
  bilardo: 'bilardo istekasını aldı',
  kedi: 'kediyi sevdi, kedi mırladı',
  yemekStandi: 'bir burger aldı',
  icecekStandi: 'soğuk bir içecek aldı',
  merchStandi: 'bir Quvana tişörtü aldı',
  ikramMasasi: 'bir sandviç kaptı',
  kampAtesi: 'ateşe bir odun attı, kıvılcımlar uçuştu',
};

/** The nearest free seat or usable object within 1 tile. */
export function yakinEtkilesim(m: Mekan, p: Nokta, dolu: ReadonlySet<string>, isikci: boolean): Etkilesim | null {
  let en: Etkilesim | null = null;
  let enUzak = 1;
  for (const k of koltuklar(m)) {
    if (dolu.has(k.id)) continue;
    const d = Math.hypot(k.x - p.x, 1.2 * (k.y - p.y)) * (k.id.startsWith('a.') ? 0.8 : 1);
    if (d <= enUzak) {
      enUzak = d;
      en = { tur: 'otur', etiket: k.etiket, koltuk: k };
    }
  }
  m.bolumler.forEach((s) =>
    s.dekor.forEach((d, i) => {
      const k = dekorKatalogu[d.tur];
      if (!k?.kullan || k.oturma?.length || (d.tur === 'isikKonsolu' && !isikci)) return;
      const r = dekorDikdortgeni(d);
      const dx = Math.max(r.x - p.x, 0, p.x - (r.x + r.w));
      const dy = Math.max(r.y - p.y, 0, p.y - (r.y + r.h));
      const u = Math.hypot(dx, dy) + 0.15;
      if (u <= enUzak) {
        enUzak = u;
        en = { tur: 'kullan', etiket: k.kullan, sonuc: KULLANIM_SATIRLARI[d.tur] ?? k.kullan, esya: d.tur, masa: `${s.id}.${i}` };
      }
    }),
  );
  return en;
}

/** Within r tiles of an area of that kind. */
export function alanaYakin(m: Mekan, p: Nokta, tur: string, r = 1.6): boolean {
  return m.bolumler.some((s) =>
    s.alanlar.some((a) => a.tur === tur && Math.hypot(Math.max(a.x - p.x, 0, p.x - (a.x + a.w)), Math.max(a.y - p.y, 0, p.y - (a.y + a.h))) <= r),
  );
}
