// The SVG scene the animator draws into: surface outlines, the placed and turned figure with
// its back and front pieces. Every attribute write is skipped when the value is already there.
import type { Parca } from './ekler';
import type { Kutu } from './dunya';
import type { FigurYollari } from './murekkep';

const NS = 'http://www.w3.org/2000/svg';
const PARCA_SAYISI = 16;

interface Yuva {
  g: SVGGElement;
  yollar: [SVGPathElement, SVGPathElement];
  anahtar: string | null;
  opaklik: number;
}

export interface Sahne {
  svg: SVGSVGElement;
  yer: SVGGElement;
  donus: SVGGElement;
  arka: SVGPathElement[];
  uzuvlar: SVGPathElement[];
  noktalar: SVGCircleElement[];
  bas: SVGPathElement;
  tutamak: SVGRectElement;
  on: SVGPathElement[];
  yuvalar: Yuva[];
  yazilan: WeakMap<Element, Map<string, string>>;
  yazimSayisi: number;
}

function ogeYap<K extends keyof SVGElementTagNameMap>(ad: K, ata: Element, nitelik: Record<string, string> = {}): SVGElementTagNameMap[K] {
  const e = document.createElementNS(NS, ad);
  for (const [k, v] of Object.entries(nitelik)) e.setAttribute(k, v);
  ata.appendChild(e);
  return e;
}

export function yaz(s: Sahne, e: Element, ad: string, deger: string): void {
  let m = s.yazilan.get(e);
  if (!m) s.yazilan.set(e, (m = new Map()));
  if (m.get(ad) === deger) return;
  m.set(ad, deger);
  e.setAttribute(ad, deger);
  s.yazimSayisi++;
}

export function sahneKur(kap: HTMLElement): Sahne {
  const svg = document.createElementNS(NS, 'svg');
  svg.setAttribute('aria-hidden', 'true');
  svg.setAttribute('data-copadam', '');
  svg.style.cssText = 'position:absolute;inset:0;width:100%;height:100%;pointer-events:none;overflow:visible';
  const cerceveler = ogeYap('g', svg, { 'data-yuzey-cizgisi': '' });
  const yuvalar: Yuva[] = [0, 1, 2].map(() => {
    const g = ogeYap('g', cerceveler, { opacity: '0' });
    const ortak = { fill: 'none', stroke: '#fff', 'stroke-linecap': 'round', 'stroke-linejoin': 'round', d: '' };
    return {
      g,
      yollar: [ogeYap('path', g, { ...ortak, 'stroke-width': '5', 'stroke-opacity': '0.16' }), ogeYap('path', g, { ...ortak, 'stroke-width': '1.4', 'stroke-opacity': '0.6' })],
      anahtar: null,
      opaklik: 0,
    };
  });
  const yer = ogeYap('g', svg, { 'data-figur': '' });
  const donus = ogeYap('g', yer);
  const yollar = (ata: Element, n: number) => Array.from({ length: n }, () => ogeYap('path', ata, { d: '' }));
  const arka = yollar(ogeYap('g', donus, { 'data-arka': '' }), PARCA_SAYISI);
  const uzuvlar = yollar(donus, 10);
  const noktalar = Array.from({ length: 6 }, () => ogeYap('circle', donus));
  const bas = ogeYap('path', donus, { fill: 'none', 'stroke-width': '4.8', 'stroke-linejoin': 'round' });
  const tutamak = ogeYap('rect', donus, { x: '18', y: '16', width: '84', height: '168', fill: 'transparent', 'data-tutamak': '' });
  const on = yollar(ogeYap('g', donus, { 'data-on': '' }), PARCA_SAYISI);
  kap.appendChild(svg);
  return { svg, yer, donus, arka, uzuvlar, noktalar, bas, tutamak, on, yuvalar, yazilan: new WeakMap(), yazimSayisi: 0 };
}

export interface SahneGirdisi {
  // figure x (plus the trip's slide) and ground y, in units
  x: number;
  y: number;
  olcek: number;
  donusDerece: number;
  yollar: FigurYollari;
  parcalar: Parca[];
  renk: string;
  tutulabilir: boolean;
}

const iki = (n: number) => n.toFixed(2);

function parcaYaz(s: Sahne, yollar: SVGPathElement[], parcalar: Parca[], renk: string): void {
  yollar.forEach((e, i) => {
    const p = parcalar[i];
    if (!p) return yaz(s, e, 'd', '');
    yaz(s, e, 'd', p.d);
    yaz(s, e, 'fill', p.dolu ? renk : 'none');
    yaz(s, e, 'stroke', p.dolu ? 'none' : renk);
    yaz(s, e, 'stroke-width', p.dolu ? '0' : String(p.kalinlik));
    yaz(s, e, 'stroke-linecap', 'round');
    yaz(s, e, 'stroke-linejoin', 'round');
  });
}

export function sahneCiz(s: Sahne, g: SahneGirdisi): void {
  const k = g.olcek;
  yaz(s, s.yer, 'transform', `translate(${iki(g.x * k)} ${iki((g.y - 170) * k)}) scale(${k.toFixed(4)})`);
  const derece = Math.round(g.donusDerece * 10) / 10;
  if (derece === 0) {
    if (s.yazilan.get(s.donus)?.get('transform')) {
      s.donus.removeAttribute('transform');
      s.yazilan.get(s.donus)!.delete('transform');
    }
  } else yaz(s, s.donus, 'transform', `rotate(${derece.toFixed(1)} 60 108)`);
  s.uzuvlar.forEach((e, i) => {
    yaz(s, e, 'd', g.yollar.izler[i] ?? '');
    yaz(s, e, 'fill', g.renk);
  });
  s.noktalar.forEach((e, i) => {
    const n = g.yollar.noktalar[i];
    yaz(s, e, 'cx', iki(n.cx));
    yaz(s, e, 'cy', iki(n.cy));
    yaz(s, e, 'r', String(n.r));
    yaz(s, e, 'fill', g.renk);
  });
  yaz(s, s.bas, 'd', g.yollar.bas);
  yaz(s, s.bas, 'stroke', g.renk);
  yaz(s, s.tutamak, 'style', g.tutulabilir ? 'pointer-events:all;cursor:grab' : 'pointer-events:none');
  parcaYaz(s, s.arka, g.parcalar.filter((p) => p.arka), g.renk);
  parcaYaz(s, s.on, g.parcalar.filter((p) => !p.arka), g.renk);
}

export interface CerceveGirdisi {
  // boxes in the companion's x space (body centre line), container units otherwise
  kutular: Kutu[];
  taban: number;
  genislik: number;
  merkez: { x: number; y: number };
  olcek: number;
  dt: number;
}

const kutuUzakligi = (k: { sol: number; sag: number; ust: number; alt: number }, x: number, y: number) =>
  Math.hypot(x < k.sol ? k.sol - x : x > k.sag ? x - k.sag : 0, y < k.ust ? k.ust - y : y > k.alt ? y - k.alt : 0);

// Outlines the surface nearest the figure; outlines fade in and out at 4 per second.
export function yuzeyCerceveleri(s: Sahne, g: CerceveGirdisi): void {
  const { x, y } = g.merkez;
  const adaylar: { anahtar: string; uzaklik: number; d: string }[] = [];
  const k = g.olcek;
  const p = (n: number) => (n * k).toFixed(1);
  for (const b of g.kutular) {
    const sol = b.sol + 60;
    const sag = b.sag + 60;
    adaylar.push({
      anahtar: `k${Math.round(sol)},${Math.round(b.ust)},${Math.round(sag)},${Math.round(b.alt)}`,
      uzaklik: kutuUzakligi({ sol, sag, ust: b.ust, alt: b.alt }, x, y),
      d: `M${p(sol)} ${p(b.ust)}H${p(sag)}V${p(b.alt)}H${p(sol)}Z`,
    });
  }
  adaylar.push({ anahtar: 't', uzaklik: Math.abs(y - g.taban), d: `M0 ${p(g.taban)}H${p(g.genislik)}` });
  adaylar.push({ anahtar: 'ds', uzaklik: Math.abs(x), d: `M0 0V${p(g.taban)}` });
  adaylar.push({ anahtar: 'dr', uzaklik: Math.abs(g.genislik - x), d: `M${p(g.genislik)} 0V${p(g.taban)}` });
  let en: (typeof adaylar)[number] | null = null;
  for (const a of adaylar) if (a.uzaklik <= 200 && (!en || a.uzaklik < en.uzaklik)) en = a;
  if (en && !s.yuvalar.some((v) => v.anahtar === en!.anahtar)) {
    const yuva = s.yuvalar.reduce((a, b) => (b.opaklik < a.opaklik ? b : a));
    yuva.anahtar = en.anahtar;
    yuva.opaklik = 0;
    for (const yol of yuva.yollar) yaz(s, yol, 'd', en.d);
  }
  for (const v of s.yuvalar) {
    if (v.anahtar === null) continue;
    const hedef = en && v.anahtar === en.anahtar ? 1 : 0;
    if (hedef > v.opaklik) v.opaklik = Math.min(1, v.opaklik + 4 * g.dt);
    else if (hedef < v.opaklik) v.opaklik = Math.max(0, v.opaklik - 4 * g.dt);
    if (v.opaklik <= 0 && hedef === 0) {
      v.anahtar = null;
      for (const yol of v.yollar) yaz(s, yol, 'd', '');
    }
    yaz(s, v.g, 'opacity', v.opaklik.toFixed(2));
  }
}
