// The animator: the SVG scene inside a container, its frame loop, the platform scan that keeps
// the world current, and the operations the host calls.
import { iskeletKur, type Iskelet, type Nokta } from './figur';
import { dunyaKur, gecisGrafi, type Dunya, type Graf } from './dunya';
import { hareketDurumu, type HareketDurumu } from './durum';
import { bostaSec, davranisAdimi, davranisKur, duyguUygula, emoteBaslat, tasimaBicimi, type DavranisOrtami } from './davranis';
import { ekYollar, type Kiyafet } from './ekler';
import { emoteler } from './emoteler';
import { hareketAdimi, planla } from './hareket';
import { yumusak } from './matematik';
import { figurYollari } from './murekkep';
import { pozBestele, pozHafizasi } from './pozBesteci';
import { ragdollIskeleti } from './ragdoll';
import { ruhAdi, type Ruh } from './ruh';
import type { RitimGirdisi } from './ritim';
import { sahneCiz, sahneKur, yuzeyCerceveleri } from './sahne';
import { platformTara, type TaramaSecenekleri } from './tarama';
import { tutamakBagla } from './tutamak';
import { birak as birakIslemi, it as itIslemi, surukle as surukleIslemi, yakala as yakalaIslemi } from './tutma';
import { hafifModKapali, tohumluRastgele } from './zamanlama';

export interface CanlandiriciSecenekleri extends TaramaSecenekleri {
  kap: HTMLElement;
  boy?: number;
  kaynama?: boolean;
  canlilik?: number;
  renk?: string;
  imlecTakip?: boolean;
  tutulabilir?: boolean;
  ritimOku?: () => RitimGirdisi | null;
  kiyafet?: Kiyafet;
  alisma?: number;
  calgiIstegi?: number;
  tohum?: number;
  baslangic?: { ruh?: Ruh; calgi?: string | null; x?: number };
  duyguOlayi?: (olay: string, siddet: number) => void;
  olay?: (ad: 'tutulma' | 'itilme') => void;
}

export interface Canlandirici {
  git(x: number, y: number, acele?: number): boolean;
  yerlestir(x: number, y: number): void;
  dur(): void;
  ayarla(s: Partial<CanlandiriciSecenekleri>): void;
  emote(ad: string): boolean;
  duygu(olay: string, siddet?: number): void;
  ruh(): Ruh & { ad: string };
  mizacEki(ek: Ruh | null): void;
  canli(): HareketDurumu;
}

const oran = (a: Nokta, b: Nokta, t: number): Nokta => ({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t });
function iskeletKaristir(a: Iskelet, b: Iskelet, t: number): Iskelet {
  const c = (k: 'kalca' | 'govde' | 'omuz' | 'bas' | 'boyunUcu') => oran(a[k], b[k], t);
  const cift = (k: 'dirsek' | 'el' | 'diz' | 'ayak') => [oran(a[k][0], b[k][0], t), oran(a[k][1], b[k][1], t)] as [Nokta, Nokta];
  return {
    kalca: c('kalca'), govde: c('govde'), omuz: c('omuz'), bas: c('bas'), boyunUcu: c('boyunUcu'),
    basEn: b.basEn, basBoy: b.basBoy, basDonus: a.basDonus + (b.basDonus - a.basDonus) * t,
    dirsek: cift('dirsek'), el: cift('el'), diz: cift('diz'), ayak: cift('ayak'),
  };
}

export function karakterCanlandir(secenekler: CanlandiriciSecenekleri): Canlandirici {
  let s: CanlandiriciSecenekleri = { boy: 130, kaynama: true, canlilik: 1, renk: 'currentColor', imlecTakip: true, tutulabilir: false, calgiIstegi: 1, alisma: 0, ...secenekler };
  const kap = s.kap;
  const tohum = s.tohum ?? 1 + Math.floor(Math.random() * 100000);
  const r = tohumluRastgele(tohum);
  const d = hareketDurumu(r, tohum);
  const b = davranisKur(r, s.baslangic);
  const ph = pozHafizasi();
  const sahne = sahneKur(kap);
  d.duygu = (olay, siddet) => duyguUygula(b, olay, siddet);
  d.secim = (dd, o) => bostaSec(b, dd, o as DavranisOrtami);
  b.duyguOlayi = (olay, siddet) => s.duyguOlayi?.(olay, siddet);

  let olcek = (s.boy ?? 130) / 200;
  let genislik = 0;
  let taban = 0;
  let dunya: Dunya | null = null;
  let harita: Graf | null = null;
  let imza = '';
  let imlec: Nokta | null = null;
  let gorunur = true;
  let ilk = true;
  let raf = 0;
  let sonKare = -1;
  let sonGuncelleme = -Infinity;
  let sonTarama = -Infinity;
  let taramaIstegi = 0;
  let animT = 0;
  let tohumKare = -1;
  let zorla = true;
  let ortam: DavranisOrtami = { en: 0, imlec: null, dunya: null, harita: null, taban: 0, saat: 12, ritim: null, simdi: 0 };

  const olc = () => {
    const kr = kap.getBoundingClientRect();
    olcek = (s.boy ?? 130) / 200;
    genislik = kr.width / olcek;
    taban = kr.height / olcek;
  };
  const tara = () => {
    sonTarama = performance.now();
    taramaIstegi = 0;
    if (!s.zeminSecici && !s.engelSecici) return;
    olc();
    const t = platformTara(kap, olcek, s);
    if (t.imza === imza) return;
    imza = t.imza;
    dunya = dunyaKur(t.kutular, taban, Math.max(0, genislik - 120), t.merdivenler);
    harita = gecisGrafi(dunya);
  };
  // a rescan at most every `aralik` ms after the request
  const taramaIste = (aralik: number) => {
    const zaman = Math.max(sonTarama + aralik, performance.now());
    if (!taramaIstegi || zaman < taramaIstegi) taramaIstegi = zaman;
  };
  const birim = (e: { clientX: number; clientY: number }) => {
    const kr = kap.getBoundingClientRect();
    return { x: (e.clientX - kr.left) / olcek - 60, y: (e.clientY - kr.top) / olcek };
  };

  const imlecHareketi = (e: PointerEvent) => {
    if (!s.imlecTakip) return void (imlec = null);
    const kr = kap.getBoundingClientRect();
    const icinde = e.clientX >= kr.left && e.clientX <= kr.right && e.clientY >= kr.top && e.clientY <= kr.bottom;
    imlec = icinde ? birim(e) : null;
  };
  const imlecCikti = () => void (imlec = null);
  const kaydirma = () => taramaIste(250);
  const sayfaOlayi = () => taramaIste(1000);
  window.addEventListener('pointermove', imlecHareketi);
  document.addEventListener('pointerleave', imlecCikti);
  window.addEventListener('scroll', kaydirma, true);
  window.addEventListener('resize', kaydirma);
  for (const ad of ['transitionend', 'animationend', 'load']) document.addEventListener(ad, sayfaOlayi, true);
  const gozlemci = new MutationObserver((kayitlar) => {
    const ilgili = kayitlar.some((k) => {
      const h = k.target as Element;
      if (kap.contains(h)) return false;
      if (k.type === 'attributes') return !['CANVAS', 'STYLE', 'SCRIPT', 'LINK'].includes(h.nodeName);
      const dugumler = [...Array.from(k.addedNodes), ...Array.from(k.removedNodes)];
      return dugumler.some((n) => !['STYLE', 'SCRIPT', 'LINK'].includes(n.nodeName) && !(n instanceof Element && kap.contains(n)));
    });
    if (ilgili) taramaIste(1000);
  });
  gozlemci.observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ['class', 'style', 'hidden', 'open', 'data-state'] });
  const gorusGozlemcisi = typeof IntersectionObserver === 'function' ? new IntersectionObserver((g) => void (gorunur = g.some((x) => x.isIntersecting))) : null;
  gorusGozlemcisi?.observe(kap);
  const tutamakCoz = tutamakBagla(sahne.tutamak, {
    birim,
    yakala: (x, y) => {
      if (!s.tutulabilir) return;
      yakalaIslemi(d, x, y);
      s.olay?.('tutulma');
    },
    surukle: (x, y) => surukleIslemi(d, x, y),
    birak: () => birakIslemi(d, dunya?.kutular ?? []),
    it: (x) => {
      if (!s.tutulabilir) return;
      itIslemi(d, x);
      s.olay?.('itilme');
    },
  });

  function ciz(dt: number): void {
    const canlilik = s.canlilik ?? 1;
    const emoteIlerleme = b.emote ? Math.min(1, b.emoteGecen / b.emoteSure) : 0;
    let iskelet: Iskelet;
    if (d.ragdoll) {
      const rs = ragdollIskeleti(d.ragdoll);
      const c = (p: Nokta): Nokta => ({ x: p.x - d.x + 60, y: p.y - d.y.deger + 170 });
      iskelet = { ...rs, kalca: c(rs.kalca), govde: c(rs.govde), omuz: c(rs.omuz), bas: c(rs.bas), boyunUcu: c(rs.boyunUcu), dirsek: [c(rs.dirsek[0]), c(rs.dirsek[1])], el: [c(rs.el[0]), c(rs.el[1])], diz: [c(rs.diz[0]), c(rs.diz[1])], ayak: [c(rs.ayak[0]), c(rs.ayak[1])] };
    } else {
      const poz = pozBestele({ d, etki: b.etki, ritim: b.ritim, emote: b.emote, emoteIlerleme, canlilik, imlecX: imlec?.x ?? null, t: animT, dt }, ph);
      iskelet = iskeletKur(poz);
      if (d.gecisIskeleti && d.gecisPayi < 1) iskelet = iskeletKaristir(d.gecisIskeleti, iskelet, yumusak(d.gecisPayi));
      else d.gecisIskeleti = null;
    }
    d.iskelet = iskelet;
    const kare = s.kaynama ? Math.floor(animT * 10) : 0;
    if (kare === tohumKare && canlilik <= 0 && !zorla) return;
    tohumKare = kare;
    zorla = false;
    sahneCiz(sahne, {
      x: d.x + b.kayma,
      y: d.y.deger,
      olcek,
      donusDerece: (d.donus * 180) / Math.PI,
      yollar: figurYollari(iskelet, kare),
      parcalar: ekYollar(iskelet, { calgi: b.calgi, tasima: tasimaBicimi(b), kiyafet: s.kiyafet, yon: d.yon }, kare),
      renk: s.renk ?? 'currentColor',
      tutulabilir: !!s.tutulabilir,
    });
    yuzeyCerceveleri(sahne, { kutular: dunya?.kutular ?? [], taban, genislik, merkez: { x: d.x + b.kayma + 60, y: d.y.deger - 85 }, olcek, dt });
  }

  function kareAdimi(t: number): void {
    raf = requestAnimationFrame(kareAdimi);
    if (!gorunur) {
      sonKare = t;
      return;
    }
    const bekleyen = d.durum === 'durus' || d.durum === 'bakinma';
    const enAz = bekleyen && d.durum !== 'tutuldu' ? 30 : hafifModKapali() ? 0 : 12.5;
    if (t - sonGuncelleme < enAz && !zorla) return;
    sonGuncelleme = t;
    const dt = sonKare < 0 ? 1 / 60 : Math.min(0.1, Math.max(0, (t - sonKare) / 1000));
    sonKare = t;
    animT += dt;
    olc();
    const simdi = performance.now();
    if ((taramaIstegi && simdi >= taramaIstegi) || simdi - sonTarama >= 2000) tara();
    const en = Math.max(0, genislik - 120);
    if (ilk) {
      ilk = false;
      d.x = Math.min(en, Math.max(0, s.baslangic?.x ?? en / 2));
      d.y.deger = taban;
      d.sonDunya = dunya;
    }
    const saat = new Date();
    ortam = { en, imlec: s.imlecTakip ? imlec : null, dunya, harita, taban, saat: saat.getHours() + saat.getMinutes() / 60, ritim: s.ritimOku?.() ?? null, simdi: Date.now() };
    b.alisma = s.alisma ?? 0;
    b.calgiIstegi = s.calgiIstegi ?? 1;
    if ((s.canlilik ?? 1) > 0) {
      davranisAdimi(b, d, dt, ortam);
      hareketAdimi(d, dt, ortam);
    }
    ciz(dt);
  }
  raf = requestAnimationFrame(kareAdimi);

  return {
    git(x, y, acele = 0) {
      if (d.ragdoll || d.durum === 'ucus' || d.durum === 'tutuldu') return false;
      olc();
      const tamam = planla(d, { ...ortam, en: Math.max(0, genislik - 120), dunya, harita, taban }, x / olcek - 60, y / olcek);
      if (tamam) d.acele = acele > 0 ? Math.min(4, acele) : 0;
      return tamam;
    },
    yerlestir(x, y) {
      olc();
      Object.assign(d, { ragdoll: null, ucus: null, plan: null, hiz: 0, hizHedef: 0, vx: 0, vy: 0, donus: 0, donusHiz: 0, acele: 0, birakmaBekliyor: false, yokSayilan: [], gecisIskeleti: null, gecisPayi: 1 });
      d.x = x / olcek - 60;
      d.y = { deger: y / olcek, hiz: 0 };
      d.dayanak = dunya?.yuzeyler.find((u) => d.x >= u.sol && d.x <= u.sag && Math.abs(u.y - d.y.deger) <= 0.5) ?? null;
      ilk = false;
      d.durum = 'durus';
      d.kalan = d.sure = 0.6;
      zorla = true;
    },
    dur() {
      cancelAnimationFrame(raf);
      window.removeEventListener('pointermove', imlecHareketi);
      document.removeEventListener('pointerleave', imlecCikti);
      window.removeEventListener('scroll', kaydirma, true);
      window.removeEventListener('resize', kaydirma);
      for (const ad of ['transitionend', 'animationend', 'load']) document.removeEventListener(ad, sayfaOlayi, true);
      gozlemci.disconnect();
      gorusGozlemcisi?.disconnect();
      tutamakCoz();
      sahne.svg.remove();
    },
    ayarla(yeni) {
      s = { ...s, ...yeni, kap };
      zorla = true;
      if (yeni.zeminSecici !== undefined || yeni.engelSecici !== undefined || yeni.merdivenSecici !== undefined) taramaIste(0);
    },
    emote(ad) {
      if (!Object.hasOwn(emoteler, ad) || d.ragdoll || d.ucus || d.durum === 'tutuldu') return false;
      return emoteBaslat(b, d, ad);
    },
    duygu(olay, siddet = 1) {
      duyguUygula(b, olay, siddet);
    },
    ruh: () => ({ ...b.ruh, ad: ruhAdi(b.ruh) }),
    mizacEki(ek) {
      b.mizacEki = ek ? { ...ek } : null;
    },
    canli: () => d,
  };
}

