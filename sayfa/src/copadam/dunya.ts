// The platform world built from the page's elements: surfaces to stand on, obstacles, ladders,
// the move graph between surfaces and path finding over it. Positions are in figure units in
// the companion's x (the body's centre line), y the feet, downward.

export interface Kutu {
  sol: number;
  sag: number;
  ust: number;
  alt: number;
  engel: boolean;
}
export interface Yuzey {
  sol: number;
  sag: number;
  y: number;
  gecirgen: boolean;
  // index of the box whose top this is (none for the floor)
  kutu?: number;
}
export interface Merdiven {
  x: number;
  ust: number;
  alt: number;
}
export interface Dunya {
  yuzeyler: Yuzey[];
  kutular: Kutu[];
  taban: number;
  en: number;
  merdivenler: Merdiven[];
}
export type GecisTuru = 'basamak' | 'atlama' | 'dusme' | 'tirmanma';
export interface Gecis {
  hedef: number;
  tur: GecisTuru;
  x: number;
  varisX: number;
  maliyet: number;
}
export type Graf = Gecis[][];
export interface YolAdimi {
  yuzey: number;
  x: number;
  gecis?: Gecis;
}

export const govdeOlculeri = {
  basamak: 46,
  atlamaMesafesi: 120,
  atlamaYuksekligi: 120,
  dusme: 220,
  tirmanma: 700,
  genislik: 30,
  boy: 170,
  egikBoy: 96,
} as const;
export const GECIRGEN_BASAMAK = 8;
export const gecisMaliyetleri = { basamak: 26, dusme: 44, atlama: 95, tirmanma: 260 } as const;

const O = govdeOlculeri;
const YARIM = O.genislik / 2;

export function zeminYuksekligi(yuzeyler: Yuzey[], x: number, taban: number, ayakY: number, basamak = 0, yari = 0): number {
  const s = ayakY - basamak;
  const p = ayakY - Math.min(basamak, GECIRGEN_BASAMAK);
  let en: number | null = taban >= s ? taban : null;
  for (const y of yuzeyler) {
    if (y.sol > x + yari || y.sag < x - yari) continue;
    if (y.y < (y.gecirgen ? p : s)) continue;
    if (en === null || y.y < en) en = y.y;
  }
  return en ?? taban;
}

// The support under the whole body width.
export const destek = (d: Dunya, x: number, ayakY: number, basamak: number) => zeminYuksekligi(d.yuzeyler, x, d.taban, ayakY, basamak, YARIM);

export function tavanVar(d: Dunya, x: number, zemin: number, boy: number): boolean {
  return d.kutular.some((k) => k.engel && k.sol < x + YARIM && k.sag > x - YARIM && k.ust < zemin && k.alt > zemin - boy);
}

// false: the full height fits; true: only crouched; null: not even crouched.
export function ayakBasilir(d: Dunya, x: number, y: number): boolean | null {
  const g = destek(d, x, y, O.basamak);
  if (!tavanVar(d, x, g, O.boy)) return false;
  if (!tavanVar(d, x, g, O.egikBoy)) return true;
  return null;
}

export function dunyaKur(kutular: Kutu[], taban: number, en: number, merdivenler: Merdiven[] = []): Dunya {
  const adaylar: Yuzey[] = [{ sol: 0, sag: en, y: taban, gecirgen: false }];
  kutular.forEach((k, i) => adaylar.push({ sol: k.sol, sag: k.sag, y: k.ust, gecirgen: !k.engel, kutu: i }));
  const yuzeyler: Yuzey[] = [];
  for (const a of adaylar) {
    let parcalar: [number, number][] = [[a.sol, a.sag]];
    for (const k of kutular) {
      if (!k.engel || !(k.ust < a.y) || k.alt < a.y - O.egikBoy) continue;
      parcalar = parcalar.flatMap(([s, g]): [number, number][] => {
        if (k.sag <= s || k.sol >= g) return [[s, g]];
        const out: [number, number][] = [];
        if (k.sol > s) out.push([s, k.sol]);
        if (k.sag < g) out.push([k.sag, g]);
        return out;
      });
    }
    for (const [s, g] of parcalar) if (g - s >= O.genislik) yuzeyler.push({ ...a, sol: s, sag: g });
  }
  yuzeyler.sort((a, b) => a.sol - b.sol || a.y - b.y);
  return { yuzeyler, kutular, taban, en, merdivenler };
}

const aralikUzakligi = (x: number, s: number, g: number) => (x < s ? s - x : x > g ? x - g : 0);
const sinirla = (v: number, a: number, b: number) => Math.max(a, Math.min(b, v));

function merdivenGecisi(d: Dunya, a: Yuzey, b: Yuzey, hedef: number): Gecis | null {
  const ust = Math.min(a.y, b.y);
  const alt = Math.max(a.y, b.y);
  let en: Gecis | null = null;
  for (const m of d.merdivenler) {
    if (m.ust - 4 > ust || m.alt + 4 < alt) continue;
    if (aralikUzakligi(m.x, a.sol, a.sag) > 45 || aralikUzakligi(m.x, b.sol, b.sag) > 45) continue;
    const maliyet = 156 + 0.02 * (alt - ust);
    if (en && en.maliyet <= maliyet) continue;
    en = {
      hedef,
      tur: 'tirmanma',
      x: sinirla(m.x, a.sol, a.sag),
      varisX: sinirla(m.x, b.sol + YARIM, Math.max(b.sol + YARIM, b.sag - YARIM)),
      maliyet,
    };
  }
  return en;
}

function tirmanmaGecisi(a: Yuzey, b: Yuzey, h: number, ortusme: boolean, hedef: number): Gecis | null {
  if (!ortusme || !(h > 0) || h > O.tirmanma) return null;
  const ic = (x: number) => x >= a.sol && x <= a.sag;
  if (ic(b.sol) || ic(b.sag)) {
    const kenar = ic(b.sol) ? b.sol : b.sag;
    return { hedef, tur: 'tirmanma', x: kenar, varisX: ic(b.sol) ? kenar + YARIM : kenar - YARIM, maliyet: gecisMaliyetleri.tirmanma };
  }
  // b reaches past both ends of a: down over a's own edge, landing beside it
  const sol = a.sol - YARIM >= b.sol;
  return { hedef, tur: 'tirmanma', x: sol ? a.sol : a.sag, varisX: sol ? a.sol - YARIM : a.sag + YARIM, maliyet: gecisMaliyetleri.tirmanma };
}

export function gecisBul(d: Dunya, ai: number, bi: number): Gecis | null {
  const a = d.yuzeyler[ai];
  const b = d.yuzeyler[bi];
  const os = Math.max(a.sol, b.sol);
  const og = Math.min(a.sag, b.sag);
  const ortusme = os <= og;
  const bosluk = ortusme ? 0 : os - og;
  const yukselis = a.y - b.y;
  const sagda = b.sol >= a.sag;
  const x = ortusme ? (os + og) / 2 : sagda ? a.sag : a.sol;
  const varisX = ortusme ? (os + og) / 2 : sagda ? b.sol : b.sag;
  const basit = (tur: 'basamak' | 'atlama' | 'dusme'): Gecis => ({ hedef: bi, tur, x, varisX, maliyet: gecisMaliyetleri[tur] });
  const merdiven = () => (a.y !== b.y ? merdivenGecisi(d, a, b, bi) : null);
  if (bosluk > O.atlamaMesafesi && !ortusme) return merdiven();
  if (yukselis > 0) {
    const sinir = b.gecirgen ? GECIRGEN_BASAMAK : O.basamak;
    if (bosluk <= 1 && yukselis <= sinir) return basit('basamak');
    if (bosluk <= O.atlamaMesafesi && yukselis <= O.atlamaYuksekligi) return basit('atlama');
    return merdiven() ?? tirmanmaGecisi(a, b, yukselis, ortusme, bi);
  }
  const dusus = -yukselis;
  if (dusus > O.dusme) return merdiven() ?? tirmanmaGecisi(a, b, dusus, ortusme, bi);
  if (bosluk <= 1 && dusus <= O.basamak) return basit('basamak');
  return basit(bosluk > 1 ? 'atlama' : 'dusme');
}

export function gecisGrafi(d: Dunya): Graf {
  return d.yuzeyler.map((_, a) =>
    d.yuzeyler.flatMap((_, b) => {
      const g = a === b ? null : gecisBul(d, a, b);
      return g ? [g] : [];
    }),
  );
}

export function yolBul(d: Dunya, graf: Graf, bas: number, basX: number, hedef: number, hedefX: number): YolAdimi[] | null {
  const n = d.yuzeyler.length;
  if (bas < 0 || bas >= n || hedef < 0 || hedef >= n) return null;
  if (bas === hedef) return [{ yuzey: hedef, x: hedefX }];
  const mesafe = new Array<number>(n).fill(Infinity);
  const xler = new Array<number>(n).fill(0);
  const onceki = new Array<{ u: number; g: Gecis } | null>(n).fill(null);
  const alindi = new Array<boolean>(n).fill(false);
  mesafe[bas] = 0;
  xler[bas] = basX;
  for (;;) {
    let u = -1;
    for (let i = 0; i < n; i++) if (!alindi[i] && mesafe[i] < Infinity && (u < 0 || mesafe[i] < mesafe[u])) u = i;
    if (u < 0) return null;
    alindi[u] = true;
    if (u === hedef) break;
    for (const g of graf[u] ?? []) {
      const m = mesafe[u] + Math.abs(g.x - xler[u]) + g.maliyet;
      if (m < mesafe[g.hedef]) {
        mesafe[g.hedef] = m;
        xler[g.hedef] = g.varisX;
        onceki[g.hedef] = { u, g };
      }
    }
  }
  const yol: YolAdimi[] = [{ yuzey: hedef, x: hedefX }];
  for (let v = hedef; onceki[v]; v = onceki[v]!.u) yol.unshift({ yuzey: onceki[v]!.u, x: onceki[v]!.g.x, gecis: onceki[v]!.g });
  return yol;
}

// Among surfaces spanning x, the one nearest the feet.
export function duranYuzey(d: Dunya, x: number, y: number): number {
  let en = -1;
  d.yuzeyler.forEach((s, i) => {
    if (x >= s.sol && x <= s.sag && (en < 0 || Math.abs(s.y - y) < Math.abs(d.yuzeyler[en].y - y))) en = i;
  });
  return en;
}

export function noktayaYol(d: Dunya, graf: Graf, bas: number, basX: number, hedefX: number, hedefY: number): YolAdimi[] | null {
  const puanli = d.yuzeyler.map((s, i) => {
    const x = sinirla(hedefX, s.sol, s.sag);
    return { i, x, puan: Math.abs(x - hedefX) + 2.5 * Math.abs(s.y - hedefY) };
  });
  puanli.sort((a, b) => a.puan - b.puan || a.i - b.i);
  for (const p of puanli.slice(0, 6)) {
    const yol = yolBul(d, graf, bas, basX, p.i, p.x);
    if (yol) return yol;
  }
  return null;
}

export function kacisYolu(d: Dunya, graf: Graf, bas: number, basX: number, imlecX: number): YolAdimi[] | null {
  const adaylar: { i: number; x: number; puan: number }[] = [];
  d.yuzeyler.forEach((s, i) => {
    const xs = [s.sol + 30, s.sag - 30, (s.sol + s.sag) / 2];
    for (const k of d.kutular) if (k.alt <= s.y && k.sol < s.sag && k.sag > s.sol) xs.push((k.sol + k.sag) / 2);
    for (const ham of xs) {
      const x = sinirla(ham, s.sol, s.sag);
      const saklanir = ayakBasilir(d, x, s.y) === true ? 160 : 0;
      adaylar.push({ i, x, puan: Math.abs(x - imlecX) + saklanir - 0.15 * Math.abs(x - basX) });
    }
  });
  adaylar.sort((a, b) => b.puan - a.puan);
  for (const a of adaylar.slice(0, 6)) {
    const yol = yolBul(d, graf, bas, basX, a.i, a.x);
    if (yol) return yol;
  }
  return null;
}
