// Turns the live state into this frame's pose: breathing, the beat, weight shifts, the
// mood's posture, gait, the motion states' limb poses, the gesture and the facing.
import { iskeletKur, notrPoz, pozKaristir, pozuAynala, zeminCizgisi, type Poz } from './figur';
import type { HareketDurumu } from './durum';
import { emotePozu, type Emote } from './emoteler';
import { aralik, sinirla, yayAdimi, type Yay } from './matematik';
import type { RuhEtki } from './ruh';
import { vurusNabzi, type Ritim } from './ritim';

export interface PozHafizasi {
  agirlik: Yay;
  agirlikHedef: number;
  agirlikSayac: number;
  bas: Yay;
  bakis: number;
  bakisSayac: number;
  onKol: [Yay, Yay];
}

export const pozHafizasi = (): PozHafizasi => ({
  agirlik: { deger: 0, hiz: 0 },
  agirlikHedef: 1,
  agirlikSayac: 3,
  bas: { deger: 0, hiz: 0 },
  bakis: 0,
  bakisSayac: 0,
  onKol: [{ deger: -0.26, hiz: 0 }, { deger: 0.26, hiz: 0 }],
});

export interface PozGirdisi {
  d: HareketDurumu;
  etki: RuhEtki;
  ritim: Ritim;
  emote: Emote | null;
  emoteIlerleme: number;
  canlilik: number;
  imlecX: number | null;
  t: number;
  dt: number;
}

const YERDE = new Set(['durus', 'bakinma', 'gerinme', 'yurume', 'kacma', 'ilgi', 'saklanma', 'emote', 'toparlanma', 'sendeleme']);

function ayagiYereBas(p: Poz, oran = 1): void {
  const s = iskeletKur(p);
  p.kok.y += (zeminCizgisi - Math.max(s.ayak[0].y, s.ayak[1].y)) * oran;
}

export function pozBestele(g: PozGirdisi, h: PozHafizasi): Poz {
  const { d, etki, ritim, canlilik: l, t, dt } = g;
  const p = notrPoz();
  // breathing
  const w = 1.55 * etki.nefesHizi;
  const nefes = ((Math.sin(t * w) + 0.5 * Math.sin(t * w * 1.7 + 1) + 0.3 * Math.sin(t * w * 0.6 + 2)) / 1.8) * etki.nefesDerinligi * l;
  p.govdeBoy += 0.016 * nefes;
  p.boyunBoy -= 0.01 * nefes;
  p.basEn += 0.008 * nefes;
  p.basBoy -= 0.006 * nefes;
  // the beat
  const nabiz = vurusNabzi(ritim.faz) * (0.35 + 0.65 * ritim.seviye) * ritim.guc * etki.mikroGenlik * l;
  p.govdeBoy -= 0.05 * nabiz;
  p.boyunEgim -= 0.17 * nabiz;
  p.basBoy += 0.02 * nabiz;
  p.kolUst = [p.kolUst[0] - 0.1 * nabiz * 0.6, p.kolUst[1] + 0.1 * nabiz * 0.6];
  p.kolAlt = [p.kolAlt[0] - 0.06 * nabiz * 0.6, p.kolAlt[1] + 0.06 * nabiz * 0.6];
  // weight shifting from foot to foot
  h.agirlikSayac -= dt;
  if (h.agirlikSayac <= 0) {
    h.agirlikHedef = -h.agirlikHedef;
    h.agirlikSayac = aralik(d.rastgele, 2.4, 6.5);
  }
  yayAdimi(h.agirlik, h.agirlikHedef, 26, 7, dt);
  const kayma = h.agirlik.deger * etki.mikroGenlik * l;
  p.kok.x += 1.6 * kayma;
  p.kok.y += 0.5 * Math.abs(kayma);
  p.govdeEgim += 0.035 * kayma;
  // the mood's posture
  p.govdeBoy += etki.govdeCokmesi;
  p.boyunEgim -= etki.basEgimi;
  p.kolUst = [p.kolUst[0] * (1 - 0.3 * etki.omuzCokmesi), p.kolUst[1] * (1 - 0.3 * etki.omuzCokmesi)];
  // gait
  const yuruyus = sinirla(d.hiz / 30, 0, 1);
  if (yuruyus > 0 && YERDE.has(d.durum)) {
    const adim = sinirla(0.42 * etki.adimGenligi, 0.18, 0.62);
    for (const i of [0, 1]) {
      const psi = d.adim + i * Math.PI;
      const uyluk = adim * Math.sin(psi) * yuruyus;
      const kalkis = Math.max(0, Math.cos(psi)) * yuruyus;
      p.bacakUst[i] = uyluk + (i ? 0.04 : -0.04);
      p.bacakAlt[i] = uyluk - 1.05 * kalkis;
      p.kolUst[i] += -0.42 * Math.sin(psi) * yuruyus;
    }
    p.govdeEgim += (-0.1 - 0.1 * Math.max(0, d.hiz / 62 - 1)) * yuruyus;
    p.kok.y += 1.2 * yuruyus * Math.pow(Math.abs(Math.sin(d.adim)), 6);
  }
  // forearms trail the upper arms
  for (const i of [0, 1] as const) {
    yayAdimi(h.onKol[i], 0.55 * p.kolUst[i] + (i ? 0.1 : -0.1), 120, 14, dt);
    p.kolAlt[i] = h.onKol[i].deger;
  }
  const ilerleme = d.sure > 0 ? sinirla(1 - d.kalan / d.sure, 0, 1) : 0;
  const c = sinirla(d.egilme.deger, 0, 1.2);
  switch (d.durum) {
    case 'gerinme': {
      const s = Math.sin(Math.PI * ilerleme);
      p.kolUst = [p.kolUst[0] + (-2.5 - p.kolUst[0]) * s, p.kolUst[1] + (2.5 - p.kolUst[1]) * s];
      p.kolAlt = [p.kolAlt[0] + (-2.9 - p.kolAlt[0]) * s, p.kolAlt[1] + (2.9 - p.kolAlt[1]) * s];
      p.govdeBoy += 0.05 * s;
      break;
    }
    case 'dusus': {
      const s = sinirla(d.vy / 1200, 0, 1) * 0.8 + 0.4;
      p.kolUst = [-1.4 - s, 1.4 + s];
      p.kolAlt = [-1.8 - s, 1.8 + s];
      p.bacakUst = [-0.25 - 0.3 * s, 0.35 + 0.3 * s];
      p.bacakAlt = [-0.4, 0.1];
      break;
    }
    case 'ucus': {
      const u = d.ucus;
      const b = u ? Math.min(1, u.gecen / u.sure) : 0;
      if (u?.tirmanma) {
        const s = Math.sin(2 * Math.PI * b * u.tirmanma);
        p.kolUst = [-2.7 + 0.35 * s, 2.7 + 0.35 * s];
        p.kolAlt = [-2.9 + 0.2 * s, 2.9 + 0.2 * s];
        p.bacakUst = [0.6 + 0.5 * s, 0.6 - 0.5 * s];
        p.bacakAlt = [-0.3, -0.3];
      } else {
        const s = Math.sin(Math.PI * b);
        p.bacakUst = [0.2 + 0.9 * s, 0.35 + 0.8 * s];
        p.bacakAlt = [-0.2 - 0.9 * s, -0.1 - 0.8 * s];
        p.kolUst = [-0.8 - 1.4 * s, 0.8 + 1.4 * s];
        p.govdeEgim -= 0.15 * s;
      }
      break;
    }
    case 'toparlanma': {
      const s = Math.sin(Math.PI * ilerleme) * (d.kalkisTuru === 'takla' ? 1 : 0.5);
      p.kolUst = [p.kolUst[0] + (0.9 - p.kolUst[0]) * s, p.kolUst[1] + (1.1 - p.kolUst[1]) * s];
      p.bacakUst = [p.bacakUst[0] + 1.2 * s, p.bacakUst[1] + 1.35 * s];
      p.bacakAlt = [p.bacakAlt[0] - 0.8 * s, p.bacakAlt[1] - 0.7 * s];
      break;
    }
    case 'savrulma': {
      const a = t * 13;
      p.kolUst = [-1.6 + Math.sin(a), 1.6 + Math.sin(a + 1.3)];
      p.kolAlt = [-2 + Math.sin(a + 0.7), 2 + Math.sin(a + 2.1)];
      p.bacakUst = [0.5 * Math.sin(a + 0.4), 0.5 * Math.sin(a + 2.5)];
      p.bacakAlt = [0.6 * Math.sin(a + 1.1), 0.6 * Math.sin(a + 3)];
      break;
    }
    case 'sendeleme':
      p.govdeEgim += 0.34;
      p.kolUst = [0.9, 1.25];
      p.kolAlt = [1.3, 1.6];
      break;
    case 'saklanma':
      p.kolUst = [2.5, 2.7];
      p.kolAlt = [-2.6, -2.8];
      break;
    case 'ilgi':
      p.govdeEgim -= 0.12;
      break;
  }
  if (c > 0.001) {
    p.govdeEgim -= 0.35 * c;
    p.boyunEgim += 0.2 * c;
    p.bacakUst = [p.bacakUst[0] + 1.0 * c, p.bacakUst[1] + 1.1 * c];
    p.bacakAlt = [p.bacakAlt[0] - 0.95 * c, p.bacakAlt[1] - 1.0 * c];
    if (d.durum !== 'saklanma') p.kolUst = [p.kolUst[0] + 0.5 * c, p.kolUst[1] + 0.6 * c];
  }
  if (YERDE.has(d.durum)) ayagiYereBas(p, d.durum === 'toparlanma' ? 0.7 : 1);
  // the head follows the pointer, or looks around
  if (d.durum === 'bakinma') {
    h.bakisSayac -= dt;
    if (h.bakisSayac <= 0) {
      h.bakis = aralik(d.rastgele, -0.9, 0.9);
      h.bakisSayac = aralik(d.rastgele, 0.7, 1.7);
    }
    yayAdimi(h.bas, h.bakis, 12.75, 8, dt);
  } else if (g.imlecX !== null) yayAdimi(h.bas, sinirla((g.imlecX - d.x) / 140, -1, 1) * d.yon * 0.1, 30, 9, dt);
  else yayAdimi(h.bas, 0, 9.75, 7, dt);
  p.basDonus += h.bas.deger * l;
  let son = g.emote ? emotePozu(p, g.emote, g.emoteIlerleme, etki.omuzCokmesi, t) : p;
  const f = sinirla(d.yonYay.deger, -1, 1);
  if (f < 1) son = pozKaristir(son, pozuAynala(son), (1 - f) / 2);
  return son;
}
