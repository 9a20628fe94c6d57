// The companion's inner life each frame: mood drift and events, gestures and their ends, the
// idle choice, instrument trips and the music it hears.
import { durumaGec, yuruyorMu, type HareketDurumu, type Ortam } from './durum';
import { calgiKatalogu } from './ekler';
import { emoteler, rastgeleEmote, type Emote } from './emoteler';
import { aralik, lerp, sinirla } from './matematik';
import { planla } from './hareket';
import { aniSonmeSuresi, mizacCek, profilCarpani, ruhAdi, ruhEtkileri, ruhOlayi, ruhSinirla, type Ani, type Ruh, type RuhEtki } from './ruh';
import { ritimAdimi, yeniRitim, type Ritim, type RitimGirdisi } from './ritim';
import { ayaktaDur } from './ucus';

export interface Sefer {
  evre: 'gidis' | 'cikis' | 'calma' | 'goturme' | 'birakis';
  calgi: string;
  kenar: 0 | 1;
  t: number;
  calmaSuresi: number;
  elinde: boolean;
}

export interface Davranis {
  mizac: Ruh;
  mizacEki: Ruh | null;
  ruh: Ruh;
  etki: RuhEtki;
  ani: Ani | null;
  uyaran: number;
  emote: Emote | null;
  emoteGecen: number;
  emoteSure: number;
  ritim: Ritim;
  sefer: Sefer | null;
  sonSefer: number;
  calgi: string | null;
  kayma: number;
  alisma: number;
  calgiIstegi: number;
  // called for every mood event with the intensity used
  duyguOlayi: (olay: string, siddet: number) => void;
}

export interface DavranisOrtami extends Ortam {
  saat: number;
  ritim: RitimGirdisi | null;
  simdi: number;
}

export function davranisKur(r: () => number, baslangic?: { ruh?: Ruh; calgi?: string | null }): Davranis {
  const mizac = mizacCek(r);
  const ruh = baslangic?.ruh ? ruhSinirla(baslangic.ruh) : { ...mizac };
  return {
    mizac,
    mizacEki: null,
    ruh,
    etki: ruhEtkileri(ruh),
    ani: null,
    uyaran: 0,
    emote: null,
    emoteGecen: 0,
    emoteSure: 1,
    ritim: yeniRitim(),
    sefer: null,
    sonSefer: -Infinity,
    calgi: baslangic?.calgi && calgiKatalogu.some((c) => c.ad === baslangic.calgi) ? baslangic.calgi : null,
    kayma: 0,
    alisma: 0,
    calgiIstegi: 1,
    duyguOlayi: () => {},
  };
}

export function duyguUygula(b: Davranis, olay: string, siddet = 1): void {
  const s = ruhOlayi(b.ruh, olay, siddet, b.alisma, b.ani);
  b.ruh = s.ruh;
  b.ani = s.ani;
  b.etki = ruhEtkileri(b.ruh);
  b.uyaran = 1;
  b.duyguOlayi(olay, s.siddet);
}

export function emoteBaslat(b: Davranis, d: HareketDurumu, ad: string): boolean {
  const t = emoteler[ad];
  if (!t) return false;
  const r = d.rastgele;
  const sure = aralik(r, t.sure[0], t.sure[1]) / sinirla(0.72 + 0.32 * b.etki.hizCarpani, 0.75, 1.3);
  const tekrar = Math.round(aralik(r, t.tekrar[0], t.tekrar[1])) || 1;
  const el = r() < 0.5 ? 0 : 1;
  const siddet = sinirla((0.62 + 0.3 * b.etki.mikroGenlik - 0.18 * b.etki.omuzCokmesi) * (0.9 + 0.2 * r()), 0.35, 1.15);
  b.emote = { ad, zarf: b.emote?.zarf ?? 0, zarfHedefi: 1, tekrar, el, siddet, d: [r(), r(), r(), r()] };
  b.emoteGecen = 0;
  b.emoteSure = sure;
  d.plan = null;
  d.hizHedef = 0;
  durumaGec(d, 'emote', sure);
  return true;
}

export function emoteBitir(b: Davranis): void {
  const e = b.emote;
  if (!e || e.zarfHedefi === 0) return;
  e.zarfHedefi = 0;
  const son = emoteler[e.ad]?.son;
  if (son) duyguUygula(b, son[0], son[1] * sinirla(b.emoteGecen / b.emoteSure, 0, 1));
}

export function rastgeleEmoteSec(b: Davranis, r: () => number): string {
  const etiket = ruhAdi(b.ruh);
  return rastgeleEmote(b.ruh, (ad) => profilCarpani(ad, etiket, b.ani), r);
}

const seferHedefi = (s: Sefer, en: number) => (s.kenar ? en - 8 : 8);

function seferBaslat(b: Davranis, d: HareketDurumu, o: DavranisOrtami): boolean {
  if (b.sefer || b.calgi || d.ragdoll || d.durum === 'tutuldu' || o.simdi - b.sonSefer < 45000) return false;
  const P = sinirla(b.ruh.keyif, 0, 1);
  const olasilik = Math.min(0.75, (0.1 + 0.12 * P + 0.1 * b.ruh.enerji + 0.3 * b.ritim.guc) * Math.max(0, b.calgiIstegi));
  if (!(d.rastgele() < olasilik)) return false;
  const secenek = calgiKatalogu.filter((c) => c.sirtta);
  const calgi = secenek[Math.min(secenek.length - 1, Math.floor(d.rastgele() * secenek.length))].ad;
  b.sefer = { evre: 'gidis', calgi, kenar: d.x > o.en / 2 ? 1 : 0, t: 0, calmaSuresi: aralik(d.rastgele, 16, 34), elinde: false };
  planla(d, o, seferHedefi(b.sefer, o.en), o.taban);
  return true;
}

// The next thing to do when a non-walking state runs out.
export function bostaSec(b: Davranis, d: HareketDurumu, o: DavranisOrtami): void {
  emoteBitir(b);
  const r = d.rastgele;
  if (b.sefer?.evre === 'calma' && r() < 0.72) {
    emoteBaslat(b, d, b.sefer.calgi);
    return;
  }
  if (seferBaslat(b, d, o)) return;
  if (d.oturakNiyeti) {
    d.oturakNiyeti = false;
    if (r() < 0.85 && d.dayanak) {
      d.yon = d.x - d.dayanak.sol < d.dayanak.sag - d.x ? -1 : 1;
      d.yonYay.deger = d.yon;
      emoteBaslat(b, d, 'kenardaOturma');
      return;
    }
  }
  const x = r();
  const i = sinirla(0.3 + 0.28 * b.etki.duraklama, 0.2, 0.7);
  const s = i + sinirla(0.06 + 0.2 * b.etki.emoteSikligi, 0.03, 0.3);
  if (x < i) return durumaGec(d, 'durus', aralik(r, 1.6, 4.5));
  if (x < s) {
    emoteBaslat(b, d, rastgeleEmoteSec(b, r));
    return;
  }
  if (x < s + 0.16) return durumaGec(d, 'bakinma', aralik(r, 1.4, 2.8));
  if (x < s + 0.22) return durumaGec(d, 'gerinme', aralik(r, 1.1, 1.7));
  if (o.dunya && o.dunya.yuzeyler.length > 1) {
    const yuzey = o.dunya.yuzeyler[Math.floor(r() * o.dunya.yuzeyler.length)];
    const hx = lerp(yuzey.sol + 15, yuzey.sag - 15, r());
    if (planla(d, o, hx, yuzey.y)) {
      // a high platform's end invites sitting on the edge
      const kenarda = Math.min(hx - yuzey.sol, yuzey.sag - hx) < 24;
      d.oturakNiyeti = kenarda && o.taban - yuzey.y > 90 && r() < 0.5;
      return;
    }
  }
  d.plan = null;
  d.hedefX = lerp(r() * o.en, o.en / 2, 0.25);
  durumaGec(d, 'yurume', aralik(r, 2.5, 7));
}

function seferAdimi(b: Davranis, d: HareketDurumu, dt: number, o: DavranisOrtami): void {
  const s = b.sefer;
  if (!s) return;
  if (d.durum === 'ucus' || d.durum === 'dusus' || (d.durum === 'savrulma' && !d.ragdoll?.tutulan)) {
    if (s.evre === 'gidis') {
      b.sefer = null;
      b.kayma = 0;
      return;
    }
  }
  if (d.durum === 'tutuldu' || d.ragdoll) return;
  const hedef = seferHedefi(s, o.en);
  const kaydir = (sonra: () => void) => {
    s.t += dt;
    if (!yuruyorMu(d) && d.durum !== 'emote') durumaGec(d, 'durus', 2);
    b.kayma = (s.kenar ? 96 : -96) * Math.sin((Math.PI * Math.min(s.t, 1.4)) / 1.4);
    if (s.t >= 1.4) {
      b.kayma = 0;
      sonra();
    }
  };
  switch (s.evre) {
    case 'gidis':
    case 'goturme':
      s.t += dt;
      if (Math.abs(d.x - hedef) <= 8 || s.t > 14) {
        s.evre = s.evre === 'gidis' ? 'cikis' : 'birakis';
        s.t = 0;
        d.plan = null;
        ayaktaDur(d, 2, 2);
      } else if (!yuruyorMu(d) && d.durum !== 'emote' && d.durum !== 'ucus') planla(d, o, hedef, d.y.deger);
      break;
    case 'cikis':
      kaydir(() => {
        s.evre = 'calma';
        s.t = 0;
      });
      if (s.t >= 0.7) {
        s.elinde = true;
        b.calgi = s.calgi;
      }
      break;
    case 'calma':
      s.t += dt;
      if (s.t >= s.calmaSuresi && d.durum !== 'emote') {
        s.evre = 'goturme';
        s.t = 0;
      }
      break;
    case 'birakis':
      kaydir(() => {
        b.sefer = null;
        b.sonSefer = o.simdi;
      });
      if (s.t >= 0.7) {
        s.elinde = false;
        b.calgi = null;
      }
      break;
  }
}

export function davranisAdimi(b: Davranis, d: HareketDurumu, dt: number, o: DavranisOrtami): void {
  b.uyaran = Math.max(0, b.uyaran - dt / 50);
  const a = ((o.saat - 15) / 24) * 2 * Math.PI;
  const ek = b.mizacEki ?? { keyif: 0, enerji: 0, gerginlik: 0 };
  const hedef = ruhSinirla({
    keyif: b.mizac.keyif + 0.1 * Math.cos(a) + ek.keyif,
    enerji: b.mizac.enerji + 0.16 * Math.cos(a) + ek.enerji,
    gerginlik: b.mizac.gerginlik + ek.gerginlik,
  });
  const yaklas = (v: number, h: number, tau: number) => lerp(v, h, 1 - Math.exp(-dt / tau));
  b.ruh = ruhSinirla({
    keyif: yaklas(b.ruh.keyif, hedef.keyif, 120) - 0.01 * (1 - b.uyaran) * dt,
    enerji: yaklas(b.ruh.enerji, hedef.enerji, 55) - 0.022 * (1 - b.uyaran) * dt,
    gerginlik: yaklas(b.ruh.gerginlik, hedef.gerginlik, 18),
  });
  b.etki = ruhEtkileri(b.ruh);
  if (b.ani) {
    b.ani.guc -= dt / aniSonmeSuresi[b.ani.tur];
    if (b.ani.guc <= 0) b.ani = null;
  }
  ritimAdimi(b.ritim, o.ritim, o.simdi, dt);
  seferAdimi(b, d, dt, o);
  if (b.emote) {
    if (b.emote.zarfHedefi === 1 && d.durum !== 'emote') emoteBitir(b);
    const e = b.emote;
    e.zarf = e.zarfHedefi > e.zarf ? Math.min(1, e.zarf + dt / 0.22) : Math.max(0, e.zarf - dt / 0.22);
    if (e.zarfHedefi === 1) b.emoteGecen += dt;
    if (e.zarfHedefi === 0 && e.zarf <= 0) b.emote = null;
  }
  d.gecisPayi = Math.min(1, d.gecisPayi + dt / 0.45);
  d.hizCarpani = b.etki.hizCarpani;
  d.adimCarpani = b.etki.adimGenligi;
  d.enerji = b.ruh.enerji;
}

// How the instrument is carried this frame.
export function tasimaBicimi(b: Davranis): 'elde' | 'sirtta' | null {
  if (!b.calgi) return null;
  const e = b.emote;
  return e && e.ad === b.calgi && e.zarf > 0.35 ? 'elde' : 'sirtta';
}
