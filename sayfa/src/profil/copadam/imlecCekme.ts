// The angry figure pulls the pointer toward the far side: it walks away with its hand out and
// asks the desktop shell, step by step, to move the pointer after it. Any press or key lets go.
import type { Canlandirici } from '../../copadam';
import { invoke } from '../../platform/kopru';
import { secRastgele } from '../../copadam/durtuler';
import { BOY } from './balon';

const K = BOY / 200;
const ADIM_MS = 16;
const KACTI_MS = 900;
const KACTI_PX = 260;
const SINIR_MS = 3500;
const EN_BUYUK_ADIM = 9;
export const KAYBETTI_SOZLERI = ['Pff, kazandın.', 'Tamam, tamam, bıraktım.', 'Bir dahakine!'];

export interface CekmeBaglami {
  api: () => Canlandirici | null;
  kap: () => DOMRect | null;
  soyle(metin: string): void;
  r: () => number;
  imlec?: () => { x: number; y: number } | null;
  kaydir?: (dx: number, dy: number) => Promise<unknown>;
  simdi?: () => number;
}

export type CekmeSonu = 'kaybetti' | 'sure' | 'birakti' | 'hata';

export function imlecCek(b: CekmeBaglami): Promise<CekmeSonu> {
  const a = b.api();
  const kap = b.kap();
  if (!a || !kap) return Promise.resolve('hata');
  const simdi = b.simdi ?? Date.now;
  const kaydir = b.kaydir ?? ((dx: number, dy: number) => invoke('imlec_kaydir', { dx, dy }));
  const d0 = a.canli();
  const solda = (d0.x + 60) * K < kap.width / 2;
  const pay = 0.4 * BOY;
  a.git(kap.left + (solda ? kap.width - pay : pay), kap.top + kap.height, 0.9);

  let imlec = b.imlec?.() ?? null;
  const izle = (e: PointerEvent) => (imlec = { x: e.clientX, y: e.clientY });
  return new Promise((bitir) => {
    const bas = simdi();
    let bekliyor = false;
    let t: ReturnType<typeof setInterval>;
    const son = (s: CekmeSonu) => {
      clearInterval(t);
      window.removeEventListener('pointermove', izle, true);
      window.removeEventListener('pointerdown', birak, true);
      window.removeEventListener('keydown', birak, true);
      if (s === 'kaybetti') {
        b.soyle(secRastgele(KAYBETTI_SOZLERI, b.r));
        b.api()?.emote('omuzSilkme');
      }
      bitir(s);
    };
    const birak = () => son('birakti');
    window.addEventListener('pointermove', izle, true);
    window.addEventListener('pointerdown', birak, true);
    window.addEventListener('keydown', birak, true);
    t = setInterval(() => {
      const c = b.api();
      const gecen = simdi() - bas;
      if (!c || c.canli().ragdoll || c.canli().durum === 'tutuldu') return son('birakti');
      if (gecen >= SINIR_MS) return son('sure');
      if (!imlec || bekliyor) return;
      const d = c.canli();
      const k = b.kap() ?? kap;
      const el = { x: k.left + (d.x + 60 + 26 * d.yon) * K, y: k.top + k.height - 120 * K };
      const mesafe = Math.hypot(el.x - imlec.x, el.y - imlec.y);
      if (gecen > KACTI_MS && mesafe > KACTI_PX) return son('kaybetti');
      if (mesafe === 0) return;
      const adim = Math.min(mesafe, EN_BUYUK_ADIM) / mesafe;
      const oran = window.devicePixelRatio || 1;
      // whole device pixels: the shell takes integers only
      const dx = Math.round((el.x - imlec.x) * adim * oran);
      const dy = Math.round((el.y - imlec.y) * adim * oran);
      if (Math.abs(dx) < 1 && Math.abs(dy) < 1) return;
      bekliyor = true;
      kaydir(dx, dy).then(
        () => (bekliyor = false),
        () => son('hata'),
      );
    }, ADIM_MS);
  });
}
