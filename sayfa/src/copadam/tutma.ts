// The ragdoll's life in the companion: grabbing, dragging and throwing, pushes, the wait for
// a landing after a release, rest and getting up again.
import { durumaGec, figurdenDunyaya, ragdollOlustur, type HareketDurumu, type Ortam } from './durum';
import { govdeOlculeri, zeminYuksekligi, type Kutu } from './dunya';
import { iskeletKur, notrPoz, type Iskelet, type Nokta } from './figur';
import { aralik, sinirla } from './matematik';
import {
  iskeletNoktalari,
  ragdollAdimi,
  ragdollAyagi,
  ragdollBirak,
  ragdollHizVer,
  ragdollIskeleti,
  ragdollParcaNo as P,
  ragdollSurukle,
  ragdollTut,
  type Cekis,
  type Ragdoll,
} from './ragdoll';
import { ayaktaDur, dususBaslat, ragdollaGec } from './ucus';

export const FIRLATMA_HIZI = 700;
const IZ_SURESI = 0.12;
const ITME_ARALIGI = 2.6;
const NOTR = iskeletKur(notrPoz());
// how high the head stands above the feet when upright
const AYAKTA_BAS = Math.max(NOTR.ayak[0].y, NOTR.ayak[1].y) - NOTR.bas.y;
const CEKIS_AGIRLIKLARI: [number, number][] = [
  [P.AYAK_SOL, 1.15],
  [P.AYAK_SAG, 1.15],
  [P.DIZ_SOL, 0.85],
  [P.DIZ_SAG, 0.85],
  [P.KALCA, 0.9],
  [P.OMUZ, 0.8],
  [P.BAS, 0.6],
];

function sinirKutusu(r: Ragdoll) {
  const xs = r.noktalar.map((p) => p.x);
  const ys = r.noktalar.map((p) => p.y);
  return { sol: Math.min(...xs) - 6, sag: Math.max(...xs) + 6, ust: Math.min(...ys) - 16, alt: Math.max(...ys) };
}
const kesisir = (k: Kutu, b: ReturnType<typeof sinirKutusu>) => k.sol < b.sag && k.sag > b.sol && k.ust < b.alt && k.alt > b.ust;

export function yakala(d: HareketDurumu, x: number, y: number): void {
  d.duygu(d.ragdoll && d.ragdoll.tutulan === null ? 'yakalandi' : 'tutuldu', 1);
  d.plan = null;
  d.ucus = null;
  d.vx = d.vy = d.hiz = d.hizHedef = 0;
  d.donus = d.donusHiz = 0;
  d.ragdoll ??= ragdollOlustur(d);
  ragdollTut(d.ragdoll, x, y);
  d.tutulma = { x, y };
  d.tutmaIzi = [{ x, y, t: d.saat() }];
  d.birakmaBekliyor = false;
  d.dinginlik = 0;
  durumaGec(d, 'tutuldu', 0);
}

export function surukle(d: HareketDurumu, x: number, y: number): void {
  if (!d.ragdoll || d.durum !== 'tutuldu') return;
  ragdollSurukle(d.ragdoll, x, y);
  d.tutulma = { x, y };
  const t = d.saat();
  d.tutmaIzi.push({ x, y, t });
  while (d.tutmaIzi.length > 2 && t - d.tutmaIzi[0].t > IZ_SURESI) d.tutmaIzi.shift();
}

export function birak(d: HareketDurumu, kutular: Kutu[] = []): void {
  if (!d.ragdoll || d.durum !== 'tutuldu') return;
  const iz = d.tutmaIzi;
  const a = iz[0];
  const b = iz[iz.length - 1];
  const sure = Math.max(0.016, (b?.t ?? 0) - (a?.t ?? 0));
  const vx = a && b ? sinirla((b.x - a.x) / sure, -2600, 2600) : 0;
  const vy = a && b ? sinirla((b.y - a.y) / sure, -2600, 2600) : 0;
  const hiz = Math.hypot(vx, vy);
  if (hiz > FIRLATMA_HIZI) d.duygu('firlatildi', sinirla(hiz / 1400, 0.6, 1.6));
  else d.duygu('birakildi', 1);
  ragdollBirak(d.ragdoll);
  ragdollHizVer(d.ragdoll, vx, vy);
  d.tutulma = null;
  d.tutmaIzi = [];
  d.birakmaBekliyor = true;
  const sinir = sinirKutusu(d.ragdoll);
  d.yokSayilan = kutular.filter((k) => kesisir(k, sinir));
  d.dinginlik = 0;
  durumaGec(d, 'savrulma', 0);
}

export function it(d: HareketDurumu, imlecX: number, guc = 1): void {
  if (d.durum === 'tutuldu' || d.ragdoll || d.durum === 'savrulma') return;
  const simdi = d.saat();
  if (simdi - d.sonItme > ITME_ARALIGI) d.itmeSayaci = 0;
  d.itmeSayaci++;
  d.sonItme = simdi;
  d.duygu('itildi', 0.8 + 0.4 * guc);
  d.yon = imlecX >= d.x ? 1 : -1;
  const uzak = -d.yon;
  d.plan = null;
  d.ucus = null;
  if (d.itmeSayaci >= 3) {
    d.itmeSayaci = 0;
    ragdollaGec(d, uzak * (260 + 180 * guc), -180);
    return;
  }
  d.sendeleYon = uzak;
  d.vx = uzak * (95 + 55 * guc);
  d.hiz = d.hizHedef = 0;
  durumaGec(d, 'sendeleme', 0.42 + 0.18 * guc);
}

// The neutral standing skeleton at a spot (feet point), in the companion's space.
function ayaktaIskelet(d: HareketDurumu, yer: Nokta): Nokta[] {
  const eski = { x: d.x, y: d.y.deger };
  d.x = yer.x;
  d.y.deger = yer.y;
  const out = iskeletNoktalari(NOTR).map((p) => figurdenDunyaya(d, p));
  d.x = eski.x;
  d.y.deger = eski.y;
  return out;
}

// Back to the figure's own frame, for the blend from the ragdoll to the animated pose.
function figureCevir(d: HareketDurumu, s: Iskelet): Iskelet {
  const c = (p: Nokta): Nokta => ({ x: p.x - d.x + 60, y: p.y - d.y.deger + 170 });
  return {
    ...s,
    kalca: c(s.kalca),
    govde: c(s.govde),
    omuz: c(s.omuz),
    bas: c(s.bas),
    boyunUcu: c(s.boyunUcu),
    dirsek: [c(s.dirsek[0]), c(s.dirsek[1])],
    el: [c(s.el[0]), c(s.el[1])],
    diz: [c(s.diz[0]), c(s.diz[1])],
    ayak: [c(s.ayak[0]), c(s.ayak[1])],
  };
}

function kalkisBaslat(d: HareketDurumu, o: Ortam, zemin: (x: number, y: number, b?: number) => number): void {
  const r = d.ragdoll!;
  const ayak = ragdollAyagi(r);
  const x = sinirla(r.noktalar[P.KALCA].x, 0, o.en);
  d.kalkisYeri = { x, y: zemin(x, ayak.y, govdeOlculeri.basamak) };
  d.kalkisCarpani = (0.85 + 0.25 * d.enerji) * aralik(d.rastgele, 0.92, 1.08);
  d.ayakta = 0;
  durumaGec(d, 'kalkis', 4);
}

export function ayagaKalk(d: HareketDurumu, yer: Nokta): void {
  const r = d.ragdoll;
  d.x = yer.x;
  d.y.deger = yer.y;
  d.y.hiz = 0;
  if (r) d.gecisIskeleti = figureCevir(d, ragdollIskeleti(r));
  d.gecisPayi = 0;
  d.ragdoll = null;
  d.kalkisYeri = null;
  d.yokSayilan = [];
  d.birakmaBekliyor = false;
  d.donus = 0;
  ayaktaDur(d, 0.4, 1.1);
}

export function ragdollDurumuAdimi(d: HareketDurumu, dt: number, o: Ortam): void {
  const r = d.ragdoll!;
  const tutuluyor = r.tutulan !== null;
  const yuzeyler = (o.dunya?.yuzeyler ?? []).filter((y) => y.kutu === undefined || !d.yokSayilan.includes(o.dunya!.kutular[y.kutu]));
  const zemin = (x: number, y: number, b = 0) => (tutuluyor ? o.taban : zeminYuksekligi(yuzeyler, x, o.taban, y, b));
  let cekis: Cekis | null = null;
  if (d.durum === 'kalkis' && d.kalkisYeri) {
    const hedef = ayaktaIskelet(d, d.kalkisYeri);
    const ilerleme = 1 - d.kalan / d.sure;
    cekis = {
      hedefler: CEKIS_AGIRLIKLARI.map(([nokta, agirlik]) => ({ nokta, agirlik, x: hedef[nokta].x, y: hedef[nokta].y })),
      guc: 0.17 * d.kalkisCarpani * Math.min(1, 3.2 * ilerleme),
      sonum: 0.86,
    };
  }
  const h = Math.min(dt, 1 / 30);
  ragdollAdimi(r, dt, { en: o.en, taban: o.taban, zemin: (x, y) => zemin(x, y) }, cekis);
  const kalca = r.noktalar[P.KALCA];
  const ayak = ragdollAyagi(r);
  d.x = sinirla(kalca.x, -120, o.en + 120);
  d.y.deger = ayak.y;
  if (d.yokSayilan.length) {
    const s = sinirKutusu(r);
    d.yokSayilan = d.yokSayilan.filter((k) => kesisir(k, s));
  }
  if (tutuluyor) return;
  const ortHiz = r.noktalar.reduce((t, p) => t + Math.hypot(p.x - p.ex, p.y - p.ey), 0) / r.noktalar.length / (h || 1 / 60);
  if (d.birakmaBekliyor) {
    const enAlt = Math.max(...r.noktalar.map((p) => p.y));
    const degdi = r.noktalar.some((p) => p.y >= zemin(p.x, p.y - 0.5) - 0.01);
    if (ortHiz <= 450) {
      const g = zemin(kalca.x, enAlt - 1);
      if (g <= enAlt + 64) {
        const x = sinirla(kalca.x, 0, o.en);
        const ayakY = ayak.y;
        ayagaKalk(d, { x, y: Math.min(g, ayakY) });
        if (g > ayakY + 4) {
          d.hiz = 0;
          dususBaslat(d, false);
        } else d.y.deger = g;
        return;
      }
    }
    if (degdi) d.birakmaBekliyor = false;
  }
  if (d.durum === 'kalkis') {
    d.kalan -= dt;
    const yer = d.kalkisYeri!;
    d.ayakta = ayak.y - r.noktalar[P.BAS].y >= 0.84 * AYAKTA_BAS ? d.ayakta + dt : 0;
    if (d.ayakta >= 0.22 || d.kalan <= 0) ayagaKalk(d, yer);
    return;
  }
  d.dinginlik = ortHiz < 26 ? d.dinginlik + dt : 0;
  if (d.dinginlik >= 0.45) kalkisBaslat(d, o, zemin);
}
