// The per-frame motion step: world changes, plans, pointer responses, the walking controller
// and the hand-over to flights, falls and the ragdoll.
import { durumaGec, yuruyorMu, type HareketDurumu, type Ortam } from './durum';
import { ayakBasilir, destek, duranYuzey, govdeOlculeri as O, kacisYolu, noktayaYol, tavanVar, zeminYuksekligi, type Yuzey } from './dunya';
import { aralik, lerp, sinirla, yayAdimi, yumusak } from './matematik';
import { gurultu } from './murekkep';
import { ragdollDurumuAdimi, ayagaKalk } from './tutma';
import { ayaktaDur, dususAdimi, dususBaslat, sendelemeAdimi, taklaAdimi, toparlanmaAdimi, ucusAdimi, ucusBaslat } from './ucus';

const YURUME_HIZI = 62;
const DUSME_ESIGI = 58;

function imlecUzakligi(d: HareketDurumu, o: Ortam): number {
  return o.imlec ? Math.hypot(o.imlec.x - d.x, o.imlec.y - (d.y.deger - 85)) : Infinity;
}

export function planla(d: HareketDurumu, o: Ortam, x: number, y: number): boolean {
  const hedefX = sinirla(x, 0, o.en);
  if (!o.dunya || !o.harita) {
    d.plan = null;
    d.hedefX = hedefX;
    durumaGec(d, 'yurume', 30);
    return true;
  }
  const bas = duranYuzey(o.dunya, d.x, d.y.deger);
  const yol = bas < 0 ? null : noktayaYol(o.dunya, o.harita, bas, d.x, hedefX, y);
  if (!yol) return false;
  d.plan = yol;
  d.planAdim = 0;
  d.planHedef = { x, y };
  d.planEskidi = false;
  d.hedefX = yol[0].x;
  if (!yuruyorMu(d)) durumaGec(d, 'yurume', 30);
  else d.kalan = d.sure = 30;
  return true;
}

function dunyaDegisti(d: HareketDurumu, o: Ortam): void {
  d.sonDunya = o.dunya;
  if (d.plan) d.planEskidi = true;
  const eski = d.dayanak;
  if (o.dunya && eski?.gecirgen && !d.ragdoll && !d.ucus) {
    const g = zeminYuksekligi(o.dunya.yuzeyler, d.x, o.taban, d.y.deger, O.basamak);
    if (Math.abs(g - d.y.deger) > 8) {
      let en: Yuzey | null = null;
      for (const s of o.dunya.yuzeyler) {
        if (!s.gecirgen || Math.abs(s.sol - eski.sol) > 10 || Math.abs(s.sag - eski.sag) > 10) continue;
        if (Math.abs(s.y - eski.y) > 140) continue;
        if (!en || Math.abs(s.y - eski.y) < Math.abs(en.y - eski.y)) en = s;
      }
      if (en) {
        d.y.deger = en.y;
        d.y.hiz = 0;
        d.dayanak = en;
      }
    }
  }
  if (d.planEskidi) {
    const hedef = d.planHedef;
    const yuruyor = yuruyorMu(d);
    d.plan = null;
    d.planEskidi = false;
    if (yuruyor && hedef && !planla(d, o, hedef.x, hedef.y)) d.plan = null;
  }
}

function varis(d: HareketDurumu): void {
  const eski = d.durum;
  d.plan = null;
  d.acele = 0;
  d.hizHedef = 0;
  if (eski === 'kacma') durumaGec(d, 'saklanma', aralik(d.rastgele, 1.8, 4));
  else if (eski === 'ilgi') {
    durumaGec(d, 'durus', aralik(d.rastgele, 1.2, 2.6));
    d.tepkiKilidi = Math.max(d.tepkiKilidi, 2.5);
  } else durumaGec(d, 'durus', aralik(d.rastgele, 1, 3.2));
}

function imlecTepkisi(d: HareketDurumu, dt: number, o: Ortam): void {
  d.tepkiKilidi = Math.max(0, d.tepkiKilidi - dt);
  if (d.durum === 'ilgi') {
    if (!o.imlec) return ayaktaDur(d, 0.8, 2);
    d.hedefX = sinirla(o.imlec.x, 0, o.en);
    if (imlecUzakligi(d, o) > 187.2) return ayaktaDur(d, 0.6, 1.4);
  }
  if (!o.imlec || Math.abs(o.imlec.x - d.x) > 78 || d.tepkiKilidi > 0) return;
  if (!['durus', 'bakinma', 'gerinme', 'yurume'].includes(d.durum)) return;
  d.tepkiKilidi = 4.5 + d.rastgele() * 2.5;
  if (d.rastgele() < 0.12) {
    d.tepki = 'ilgi';
    d.plan = null;
    d.hedefX = sinirla(o.imlec.x, 0, o.en);
    durumaGec(d, 'ilgi', aralik(d.rastgele, 2, 4.5));
    return;
  }
  d.tepki = 'kacma';
  if (o.dunya && o.harita) {
    const bas = duranYuzey(o.dunya, d.x, d.y.deger);
    const yol = bas < 0 ? null : kacisYolu(o.dunya, o.harita, bas, d.x, o.imlec.x);
    if (yol) {
      d.plan = yol;
      d.planAdim = 0;
      const son = yol[yol.length - 1];
      d.planHedef = { x: son.x, y: o.dunya.yuzeyler[son.yuzey].y };
      d.hedefX = yol[0].x;
      durumaGec(d, 'kacma', 30);
      return;
    }
  }
  d.plan = null;
  d.hedefX = o.imlec.x < d.x ? o.en : 0;
  durumaGec(d, 'kacma', aralik(d.rastgele, 2, 4));
}

function yurumeAdimi(d: HareketDurumu, dt: number, o: Ortam): void {
  if (d.plan) {
    d.hedefX = d.plan[Math.min(d.planAdim, d.plan.length - 1)].x;
    if (!yuruyorMu(d)) durumaGec(d, 'yurume', 30);
  }
  imlecTepkisi(d, dt, o);
  d.kalan -= dt;
  d.hizHedef = 0;
  d.egilmeHedef = 0;
  if (yuruyorMu(d)) {
    const fark = d.hedefX - d.x;
    if (Math.abs(fark) < 2.5 || d.kalan <= 0) {
      const adim = d.plan && d.kalan > 0 ? d.plan[d.planAdim] : null;
      if (adim?.gecis && o.dunya) {
        d.planAdim++;
        const g = adim.gecis;
        const hedef = o.dunya.yuzeyler[g.hedef];
        if (g.tur === 'atlama' || g.tur === 'tirmanma') return ucusBaslat(d, g.varisX, hedef.y, g.tur === 'tirmanma');
        d.hedefX = d.plan![d.planAdim].x;
        d.kalan = d.sure = 30;
      } else varis(d);
    } else {
      d.yon = Math.sign(fark);
      const acele = d.acele > 0 ? Math.min(4, Math.max(1, d.acele)) : 1;
      d.hizHedef = YURUME_HIZI * (d.durum === 'kacma' ? 1.7 : 1) * acele * d.hizCarpani * lerp(0.15, 1, yumusak(Math.abs(fark) / 24));
    }
  } else if (d.durum === 'saklanma') {
    d.egilmeHedef = (gurultu(d.tohum, Math.floor(d.zaman / 1.5)) + 1) / 2 > 0.72 ? 0.45 : 1;
    if (d.kalan <= 0 && imlecUzakligi(d, o) > 124.8) durumaGec(d, 'bakinma', aralik(d.rastgele, 0.8, 1.6));
  } else if (d.kalan <= 0) {
    if (d.secim) d.secim(d, o);
    else ayaktaDur(d, 1, 3);
  }
  const oran = d.hizHedef > d.hiz ? 3.2 : 5;
  d.hiz += (d.hizHedef - d.hiz) * (1 - Math.exp(-oran * dt));
  if (d.hiz < 0.4 && d.hizHedef === 0) d.hiz = 0;
  if (d.hiz > 1 && o.dunya) {
    const px = d.x + d.yon * (30 * 0.6 + d.hiz * dt * 3);
    const yer = ayakBasilir(o.dunya, px, d.y.deger);
    if (yer === true) d.egilmeHedef = 1;
    else if (yer === null) {
      d.plan = null;
      d.yon = -d.yon;
      ayaktaDur(d, 0.5, 1.2);
    }
  }
  yayAdimi(d.egilme, d.egilmeHedef, 70, 13, dt);
  const dayanak = d.dayanak;
  if (dayanak?.gecirgen && !d.plan && d.hiz > 0) {
    const sonraki = d.x + d.yon * d.hiz * dt;
    if (sonraki < dayanak.sol || sonraki > dayanak.sag) {
      const oteki = zeminYuksekligi(o.dunya?.yuzeyler ?? [], sonraki, o.taban, d.y.deger, O.basamak);
      if (oteki - d.y.deger > DUSME_ESIGI) {
        const ileride = Math.sign(d.hedefX - d.x) === d.yon && (d.hedefX < dayanak.sol || d.hedefX > dayanak.sag);
        if (!(ileride && planla(d, o, d.hedefX, o.taban))) {
          d.x = sinirla(d.x, dayanak.sol, dayanak.sag);
          ayaktaDur(d, 0.8, 2);
        }
      }
    }
  }
  d.x = sinirla(d.x + d.yon * d.hiz * dt, 0, o.en);
  const adimAcisi = sinirla(0.42 * d.adimCarpani, 0.18, 0.62);
  d.adim += ((d.hiz * dt) / (2 * 58 * Math.sin(adimAcisi))) * Math.PI;
  zeminAdimi(d, dt, o);
}

function zeminAdimi(d: HareketDurumu, dt: number, o: Ortam): void {
  const dunya = o.dunya;
  const yuz = dunya?.yuzeyler ?? [];
  const ayakY = d.y.deger;
  let zemin = dunya ? destek(dunya, d.x, ayakY, O.basamak) : o.taban;
  if (dunya && tavanVar(dunya, d.x, zemin, O.egikBoy)) zemin = destek(dunya, d.x, ayakY, 120);
  const enYakin = Math.min(...[d.x - 12, d.x, d.x + 12].map((x) => zeminYuksekligi(yuz, x, o.taban, ayakY, O.basamak)));
  if (enYakin - ayakY > DUSME_ESIGI) return dususBaslat(d, !!d.plan);
  if (zemin < ayakY) yayAdimi(d.y, zemin, 90, 13, dt);
  else yayAdimi(d.y, zemin, 150, 22, dt);
  d.dayanak = yuz.find((s) => d.x >= s.sol && d.x <= s.sag && Math.abs(s.y - zemin) <= 0.5) ?? null;
  yayAdimi(d.yonYay, d.yon, 150, 17, dt);
}

export function hareketAdimi(d: HareketDurumu, dt: number, o: Ortam): void {
  d.zaman += dt;
  if (o.dunya !== d.sonDunya) dunyaDegisti(d, o);
  if (d.ragdoll) return ragdollDurumuAdimi(d, dt, o);
  const yuzeyBul = (x: number, y: number) => o.dunya?.yuzeyler.find((s) => x >= s.sol && x <= s.sag && Math.abs(s.y - y) <= 0.5) ?? null;
  switch (d.durum) {
    case 'ucus':
      return ucusAdimi(d, dt, yuzeyBul);
    case 'dusus':
      return dususAdimi(d, dt, o);
    case 'toparlanma':
      return toparlanmaAdimi(d, dt, o);
    case 'sendeleme':
      return sendelemeAdimi(d, dt, o);
    case 'savrulma':
      return taklaAdimi(d, dt, o, () => ayagaKalk(d, { x: d.x, y: d.y.deger }));
    case 'tutuldu':
    case 'kalkis':
      // without a ragdoll these have nothing to hold on to
      return ayaktaDur(d, 0.4, 1);
    default:
      return yurumeAdimi(d, dt, o);
  }
}
