// Platform scan: the page's elements become boxes and ladders of the companion's world.
import type { Kutu, Merdiven } from './dunya';

export interface TaramaSecenekleri {
  zeminSecici?: string;
  engelSecici?: string;
  merdivenSecici?: string;
  enCokZemin?: number;
}
export interface Tarama {
  kutular: Kutu[];
  merdivenler: Merdiven[];
  imza: string;
}

const SECICI_BASINA = 220;
const EN_AZ_UST = 170;
const EN_AZ_EN = 30;

function secilenler(secici: string | undefined, sinir: number): Element[] {
  if (!secici) return [];
  try {
    return Array.from(document.querySelectorAll(secici)).slice(0, sinir);
  } catch {
    return [];
  }
}

// Hidden by its own style or an ancestor's.
function gizliMi(e: Element): boolean {
  for (let a: Element | null = e; a && a !== document.documentElement; a = a.parentElement) {
    const s = getComputedStyle(a);
    if (s.visibility === 'hidden' || s.display === 'none' || Number(s.opacity) === 0) return true;
  }
  return false;
}

// The topmost element at a point, looking through the companion's own container.
function ustteki(x: number, y: number, kap: Element): Element | null {
  const e = document.elementFromPoint(x, y);
  if (!e || !kap.contains(e)) return e;
  for (const a of document.elementsFromPoint(x, y)) if (!kap.contains(a)) return a;
  return null;
}

function ustuGorunur(e: Element, r: DOMRect, kap: Element): boolean {
  if (gizliMi(e)) return false;
  const y = r.top + Math.min(2, r.height / 2);
  return [0.5, 0.2, 0.8].every((f) => {
    const h = ustteki(r.left + r.width * f, y, kap);
    return !!h && (h === e || e.contains(h));
  });
}

// Boxes in the companion's units: x of the figure frame's left edge (container x - 60), y from
// the container's top.
export function platformTara(kap: HTMLElement, olcek: number, s: TaramaSecenekleri): Tarama {
  const kr = kap.getBoundingClientRect();
  const genislik = kr.width / olcek;
  const taban = kr.height / olcek;
  const adaylar: { e: Element; r: DOMRect; engel: boolean; oncelik: number; kutu: Kutu }[] = [];
  for (const [secici, engel] of [[s.engelSecici, true], [s.zeminSecici, false]] as const) {
    for (const e of secilenler(secici, SECICI_BASINA)) {
      if (kap.contains(e)) continue;
      const r = e.getBoundingClientRect();
      if (!(r.width > 0 && r.height > 0)) continue;
      const kutu: Kutu = {
        sol: (r.left - kr.left) / olcek - 60,
        sag: (r.right - kr.left) / olcek - 60,
        ust: (r.top - kr.top) / olcek,
        alt: (r.bottom - kr.top) / olcek,
        engel,
      };
      if (kutu.ust < EN_AZ_UST || kutu.ust > taban || kutu.sag - kutu.sol < EN_AZ_EN) continue;
      adaylar.push({ e, r, engel, kutu, oncelik: kutu.sag - kutu.sol + (e.hasAttribute('data-karakter-zemin') ? 1e6 : 0) });
    }
  }
  adaylar.sort((a, b) => b.oncelik - a.oncelik);
  const kutular: Kutu[] = [];
  const sinir = s.enCokZemin ?? 48;
  for (const a of adaylar) {
    if (kutular.length >= sinir) break;
    const k = a.kutu;
    if (kutular.some((b) => Math.abs(b.ust - k.ust) <= 2 && Math.abs(b.sol - k.sol) <= 2 && Math.abs(b.sag - k.sag) <= 2)) continue;
    if (!ustuGorunur(a.e, a.r, kap)) continue;
    kutular.push(k);
  }
  const merdivenler: Merdiven[] = [];
  for (const e of secilenler(s.merdivenSecici, 12)) {
    if (kap.contains(e) || gizliMi(e)) continue;
    const r = e.getBoundingClientRect();
    const ust = (r.top - kr.top) / olcek;
    const alt = (r.bottom - kr.top) / olcek;
    if (!(r.width > 0) || alt - ust < 120) continue;
    const kenar = e.getAttribute('data-karakter-merdiven');
    const px = kenar === 'sol' ? r.left : kenar === 'sag' ? r.right : (r.left + r.right) / 2;
    merdivenler.push({ x: (px - kr.left) / olcek - 60, ust: Math.max(ust, EN_AZ_UST), alt });
  }
  const y = Math.round;
  const imza = [
    `${y(genislik)}x${y(taban)}`,
    ...kutular.map((k) => `${y(k.sol)},${y(k.sag)},${y(k.ust)},${y(k.alt)},${k.engel ? 1 : 0}`),
    ...merdivenler.map((m) => `m${y(m.x)},${y(m.ust)},${y(m.alt)}`),
  ].join(';');
  return { kutular, merdivenler, imza };
}
