// What the figure does when a drive starts: a line, then a gesture, a walk, a punch at the
// screen's edge, a seat on a button or beside the pointer, a comment on the room's sound.
import { YURUYEN } from '../../copadam/durum';
import type { Canlandirici } from '../../copadam';
import { DINLEME_YORUMLARI, DURTU_SOZLERI, dinlemeSinifi, secRastgele, type DurtuAdi, type DuyulanSes } from '../../copadam/durtuler';
import { BOY } from './balon';
import { imlecCek } from './imlecCekme';

const K = BOY / 200;
const VARDI_PX = 60;
const YURUME_SINIRI_MS = 9000;

export interface DurtuBaglami {
  api: () => Canlandirici | null;
  kap: () => DOMRect | null;
  soyle(metin: string): void;
  isaret(tur: 'kalp' | 'nota'): void;
  imlec: () => { x: number; y: number } | null;
  ritim: () => DuyulanSes | null;
  hareketAzalt: () => boolean;
  r: () => number;
}

const bekle = (ms: number) => new Promise<void>((s) => setTimeout(s, ms));

// The figure's feet in window pixels.
export function ayakNoktasi(a: Canlandirici, kap: DOMRect | null): { x: number; y: number } {
  const d = a.canli();
  return { x: (kap?.left ?? 0) + (d.x + 60) * K, y: (kap?.top ?? 0) + d.y.deger * K };
}

// Walks with a boost; true once it stands within 60 px, false when there is no path, it became
// a ragdoll or 9 s went by.
export async function yuru(b: DurtuBaglami, x: number, y: number, acele: number, yakin = VARDI_PX, sinir = YURUME_SINIRI_MS): Promise<boolean> {
  const a = b.api();
  if (!a || !a.git(x, y, acele)) return false;
  const bas = Date.now();
  for (;;) {
    await bekle(100);
    const c = b.api();
    if (!c || c.canli().ragdoll) return false;
    const d = c.canli();
    const p = ayakNoktasi(c, b.kap());
    const duruyor = !YURUYEN.includes(d.durum) && !d.plan;
    if (duruyor && Math.hypot(p.x - x, p.y - y) <= yakin) return true;
    if (Date.now() - bas > sinir) return false;
  }
}

// Three shakes of the page's root, each through 0, -3, 2, 0 px.
function sars() {
  const kok = document.documentElement;
  for (const t of [0, 420, 840]) setTimeout(() => kok.animate?.([{ transform: 'translateX(0)' }, { transform: 'translateX(-3px)' }, { transform: 'translateX(2px)' }, { transform: 'translateX(0)' }], { duration: 140 }), t);
}

// The button under the pointer the figure may sit on, or null.
function imlectekiDugme(b: DurtuBaglami): HTMLElement | null {
  const i = b.imlec();
  if (!i) return null;
  const ust = document.elementsFromPoint(i.x, i.y).find((e) => !e.closest('[data-karakter-sahnesi]'));
  const d = ust?.closest('button') as HTMLElement | null;
  const kap = b.kap();
  if (!d) return null;
  const r = d.getBoundingClientRect();
  if (r.width < 30 || r.top - (kap?.top ?? 0) < BOY) return null;
  return d;
}

export async function durtuCalistir(ad: DurtuAdi, b: DurtuBaglami): Promise<void> {
  const a = b.api();
  if (!a) return;
  const satirlar = DURTU_SOZLERI[ad];
  if (satirlar) b.soyle(secRastgele(satirlar, b.r));
  const sec = (l: string[]) => secRastgele(l, b.r);
  const emote = (ad: string) => b.api()?.emote(ad);
  const kap = b.kap();
  const en = kap?.width ?? window.innerWidth;
  const zemin = (kap?.top ?? 0) + (kap?.height ?? window.innerHeight);
  switch (ad) {
    case 'surat':
      emote(sec(['kollarKavusturma', 'tepinme']));
      return;
    case 'yumruk': {
      const x = ayakNoktasi(a, kap).x - (kap?.left ?? 0);
      const pay = 0.32 * BOY;
      const hedef = (kap?.left ?? 0) + (x < en / 2 ? pay : en - pay);
      if (!(await yuru(b, hedef, zemin, 2))) return;
      emote('yumruk');
      if (!b.hareketAzalt()) sars();
      return;
    }
    case 'imlecKovala':
    case 'imlecCek': {
      const i = b.imlec();
      if (!i || !(await yuru(b, i.x, zemin, ad === 'imlecKovala' ? 2.4 : 2.6))) return;
      if (ad === 'imlecKovala') emote(sec(['ziplama', 'tepinme']));
      else await imlecCek({ api: b.api, kap: b.kap, soyle: b.soyle, r: b.r, imlec: b.imlec });
      return;
    }
    case 'sabotaj': {
      const d = imlectekiDugme(b);
      if (!d) {
        emote('kollarKavusturma');
        return;
      }
      const r = d.getBoundingClientRect();
      const hedef = { x: r.left + r.width / 2, y: r.top };
      await yuru(b, hedef.x, hedef.y, 2.2, Infinity, 20_000);
      const c = b.api();
      if (!c) return;
      const p = ayakNoktasi(c, b.kap());
      emote(Math.abs(p.x - hedef.x) <= 80 && Math.abs(p.y - hedef.y) <= 12 ? 'oturma' : 'kollarKavusturma');
      return;
    }
    case 'oturIzle': {
      const i = b.imlec();
      if (!i) return;
      const sol = ayakNoktasi(a, kap).x < i.x;
      const x = Math.min(window.innerWidth - 40, Math.max(40, i.x + (sol ? -140 : 140)));
      if (!(await yuru(b, x, zemin, 1.5))) return;
      b.api()?.ayarla({ imlecTakip: true });
      emote('oturma');
      b.isaret('kalp');
      setTimeout(() => b.isaret('kalp'), 1400);
      return;
    }
    case 'iltifat':
      emote(sec(['alkis', 'evet', 'reverans']));
      b.isaret('kalp');
      return;
    case 'dans':
      emote(sec(['dans', 'kafaSallama']));
      b.isaret('nota');
      return;
    case 'saka':
      emote(sec(['ziplama', 'reverans', 'dans']));
      return;
    case 'dusun':
      emote('dusunme');
      return;
    case 'odaklan':
      emote('oturma');
      return;
    case 'uyukla':
      emote('esneme');
      return;
    case 'huzunlen':
      emote(sec(['yuzunuKapatma', 'sallanma']));
      return;
    case 'saskin':
      emote(sec(['kasinma', 'omuzSilkme']));
      return;
    case 'enerjik': {
      const x = (kap?.left ?? 0) + en * (0.1 + 0.8 * b.r());
      if (await yuru(b, x, zemin, 2.2)) emote('ziplama');
      return;
    }
    case 'potlaOyna':
      emote('parmakSiklatma');
      return;
    case 'dinleYorum': {
      const s = dinlemeSinifi(b.ritim(), b.r);
      if (s) b.soyle(sec(DINLEME_YORUMLARI[s]));
      emote('kafaSallama');
      return;
    }
  }
}
