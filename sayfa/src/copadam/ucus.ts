// Leaving the ground and coming back to it: jumps and climbs, falls, landings, rolls,
// staggering and the tumble of a thrown figure without a ragdoll.
import { durumaGec, ragdollOlustur, type HareketDurumu, type Ortam } from './durum';
import { zeminYuksekligi, govdeOlculeri, type Yuzey } from './dunya';
import { aralik, lerp, sinirla, yaklas, yayAdimi, yumusak } from './matematik';
import { ragdollHizVer, ragdollItki, ragdollParcaNo as P, YERCEKIMI } from './ragdoll';

export const SERT_INIS = 520;
export const COK_SERT_INIS = 1150;

export const zeminAl = (_d: HareketDurumu, o: Ortam, x: number, ayakY: number, basamak = 0) =>
  zeminYuksekligi(o.dunya?.yuzeyler ?? [], x, o.taban, ayakY, basamak);

export function ayaktaDur(d: HareketDurumu, min: number, max: number): void {
  d.hiz = 0;
  d.hizHedef = 0;
  d.vx = 0;
  d.vy = 0;
  durumaGec(d, 'durus', aralik(d.rastgele, min, max));
}

export function ucusBaslat(d: HareketDurumu, x1: number, y1: number, tirmanma: boolean): void {
  const x0 = d.x;
  const y0 = d.y.deger;
  const r = Math.abs(x1 - x0);
  let sure: number;
  let kavis = 0;
  let cekis = 0;
  if (tirmanma) {
    const h = Math.abs(y1 - y0);
    sure = 0.28 + h / 150;
    cekis = Math.max(1, Math.round(h / 52));
  } else {
    const h = Math.max(0, y0 - y1);
    sure = 0.34 + 0.0032 * r + 0.0022 * h;
    kavis = 26 + 0.22 * r + 0.35 * h;
  }
  d.ucus = { gecen: 0, sure, x0, x1, y0, y1, kavis, tirmanma: cekis, cekis };
  if (x1 !== x0) d.yon = Math.sign(x1 - x0);
  d.hiz = 0;
  d.hizHedef = 0;
  durumaGec(d, 'ucus', sure);
}

export function ucusAdimi(d: HareketDurumu, dt: number, dunyaYuzeyi: (x: number, y: number) => Yuzey | null): void {
  const u = d.ucus;
  if (!u) return ayaktaDur(d, 0.25, 0.6);
  u.gecen += dt;
  const b = Math.min(1, u.gecen / u.sure);
  if (u.tirmanma) {
    const S = b * u.tirmanma;
    const k = Math.floor(S);
    const f = S - k;
    const ilerleme = b >= 1 ? 1 : (k + yumusak(Math.min(1, f / 0.62))) / u.tirmanma;
    d.x = lerp(u.x0, u.x1, ilerleme) + (b < 0.96 ? Math.sin(2 * Math.PI * S) * 2.6 : 0);
    d.y.deger = lerp(u.y0, u.y1, ilerleme);
  } else {
    d.x = lerp(u.x0, u.x1, b);
    d.y.deger = lerp(u.y0, u.y1, b) - u.kavis * 4 * b * (1 - b);
  }
  d.y.hiz = 0;
  yayAdimi(d.yonYay, d.yon, 150, 17, dt);
  if (b >= 1) {
    d.x = u.x1;
    d.y.deger = u.y1;
    d.ucus = null;
    d.dayanak = dunyaYuzeyi(u.x1, u.y1);
    ayaktaDur(d, 0.25, 0.6);
  }
}

export function dususBaslat(d: HareketDurumu, planli: boolean): void {
  d.vx = d.yon * d.hiz;
  d.vy = 0;
  d.dususPlanli = planli;
  d.dayanak = null;
  durumaGec(d, 'dusus', 0);
}

export function dususAdimi(d: HareketDurumu, dt: number, o: Ortam): void {
  const zemin = zeminAl(d, o, d.x, d.y.deger);
  d.vy += YERCEKIMI * dt;
  d.x = sinirla(d.x + d.vx * dt, 0, o.en);
  d.y.deger += d.vy * dt;
  if (d.y.deger >= zemin) {
    d.y.deger = zemin;
    d.y.hiz = 0;
    inis(d, d.vy);
  }
}

export function ragdollaGec(d: HareketDurumu, vx: number, vy: number): void {
  d.ragdoll ??= ragdollOlustur(d);
  ragdollHizVer(d.ragdoll, vx, vy);
  d.ucus = null;
  d.plan = null;
  d.dinginlik = 0;
  d.hiz = 0;
  d.hizHedef = 0;
  durumaGec(d, 'savrulma', 0);
}

// The landing at impact speed v (units per second, downward).
export function inis(d: HareketDurumu, v: number): void {
  const n = sinirla((v - SERT_INIS) / (COK_SERT_INIS - SERT_INIS), 0, 1);
  d.carpmaSiddeti = n;
  if (v >= SERT_INIS) d.duygu(v >= COK_SERT_INIS ? 'sertDusme' : 'dusme', 0.7 + 0.8 * n);
  if (v < SERT_INIS) {
    d.kalkisTuru = 'yumusak';
    durumaGec(d, 'toparlanma', 0.18 + 0.2 * n);
  } else if (d.dususPlanli && v < COK_SERT_INIS) {
    d.kalkisTuru = 'takla';
    d.vx = d.yon * Math.max(Math.abs(d.vx), 90);
    durumaGec(d, 'toparlanma', 0.42 + 0.25 * n);
  } else {
    const vx = d.vx;
    ragdollaGec(d, vx, v);
    let yon = Math.abs(vx) > 20 ? Math.sign(vx) : d.rastgele() < 0.5 ? -1 : 1;
    if (d.rastgele() < 0.3) yon = -yon;
    const itki = (90 + 160 * n) * aralik(d.rastgele, 0.7, 1.35) * yon;
    for (const i of [P.GOVDE, P.OMUZ, P.BAS, P.DIRSEK_SOL, P.DIRSEK_SAG, P.EL_SOL, P.EL_SAG]) ragdollItki(d.ragdoll!, i, itki, 0);
  }
  d.dususPlanli = false;
}

export function toparlanmaAdimi(d: HareketDurumu, dt: number, o: Ortam): void {
  d.kalan -= dt;
  const p = d.sure > 0 ? sinirla(1 - d.kalan / d.sure, 0, 1) : 1;
  if (d.kalkisTuru === 'takla') {
    d.donus = d.yon * yumusak(p) * 2 * Math.PI;
    d.x = sinirla(d.x + d.vx * Math.pow(0.25, d.sure - d.kalan) * dt, 0, o.en);
  } else d.donus = yaklas(d.donus, 0, 9, dt);
  yayAdimi(d.egilme, Math.sin(p * Math.PI) * 0.8, 70, 13, dt);
  d.y.deger = yaklas(d.y.deger, zeminAl(d, o, d.x, d.y.deger, govdeOlculeri.basamak), 18, dt);
  if (d.kalan <= 0) {
    d.donus = 0;
    ayaktaDur(d, 0.8, 2);
  }
}

export function sendelemeAdimi(d: HareketDurumu, dt: number, o: Ortam): void {
  d.kalan -= dt;
  d.vx *= Math.pow(0.06, dt);
  d.x = sinirla(d.x + d.vx * dt, 0, o.en);
  yayAdimi(d.y, zeminAl(d, o, d.x, d.y.deger, govdeOlculeri.basamak), 150, 20, dt);
  d.donus = yaklas(d.donus, 0, 11, dt);
  if (d.kalan <= 0) {
    d.vx = 0;
    durumaGec(d, 'bakinma', aralik(d.rastgele, 0.7, 1.4));
    d.tepkiKilidi = Math.max(d.tepkiKilidi, 1.2);
  }
}

// A thrown figure without a ragdoll: a spinning body bouncing off the edges.
export function taklaAdimi(d: HareketDurumu, dt: number, o: Ortam, kalk: () => void): void {
  d.vy += YERCEKIMI * dt;
  d.x += d.vx * dt;
  d.y.deger += d.vy * dt;
  d.donus += d.donusHiz * dt;
  if (d.x < 0 || d.x > o.en) {
    d.x = sinirla(d.x, 0, o.en);
    d.vx *= -0.38;
    d.donusHiz *= -0.38;
  }
  if (d.y.deger < 170) {
    d.y.deger = 170;
    d.vy = Math.abs(d.vy) * 0.38;
    d.donusHiz *= 0.72;
  }
  const zemin = zeminAl(d, o, d.x, d.y.deger - d.vy * dt);
  if (d.y.deger >= zemin) {
    d.y.deger = zemin;
    d.vy = -Math.abs(d.vy) * 0.38;
    d.vx *= 0.72;
    d.donusHiz *= 0.72;
    if (Math.abs(d.vy) < 52 && Math.abs(d.vx) < 26) kalk();
  }
}
