// A participant's round tile: avatar, an animated level ring on a canvas, a status badge and the name.
// Clicking it opens or closes the audio settings panel.
import { useEffect, useRef } from 'react';
import { cn } from '../ortak/kit/cn';
import { hafifModAcik } from '../ortak/kit/hafifMod';
import {
  HALKA_NOKTA, KIRPMA_RENGI, VARSAYILAN_ANA, VARSAYILAN_VURGU, acik, halkaGecisleri, halkaHedefi, halkaOpakligi, halkaYaricapi,
  kareAraligi, kutuRozeti, seviyeIzle,
} from './katilimciHalkasi';

const BOYUT = 128;
const TEMA_OKUMA_MS = 3000;
const DONUS_HIZI = 0.35;

type Renk = [number, number, number];

// A theme variable (HSL triplet) as RGB, through the canvas's own colour parser.
function temaRengi(ctx: CanvasRenderingContext2D, ad: string, varsayilan: Renk): Renk {
  const v = getComputedStyle(document.documentElement).getPropertyValue(ad).trim();
  if (!v) return varsayilan;
  ctx.fillStyle = '#000001';
  ctx.fillStyle = `hsl(${v.split(/\s+/).join(', ')})`;
  const m = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(ctx.fillStyle);
  if (!m || ctx.fillStyle === '#000001') return varsayilan;
  return [parseInt(m[1], 16), parseInt(m[2], 16), parseInt(m[3], 16)];
}

const rgb = (r: Renk) => `rgb(${r[0]}, ${r[1]}, ${r[2]})`;

export interface KatilimciKutusuOzellikleri {
  ad: string;
  avatar?: string;
  seviye: number;
  sessiz: boolean;
  sagir: boolean;
  bendeSessiz: boolean;
  baglaniyor: boolean;
  ben: boolean;
  panelAcik: boolean;
  onAcKapa(): void;
  onBaglamMenusu?(e: React.MouseEvent): void;
  kirpmaAnahtari?: string;
  kirpiyor?: boolean;
  okYok?: boolean;
}

function useHalka(tuval: React.RefObject<HTMLCanvasElement | null>, p: { seviye: number; susmus: boolean; baglaniyor: boolean; kirpiyor: boolean }) {
  const son = useRef(p);
  son.current = p;
  useEffect(() => {
    const c = tuval.current;
    const ctx = c?.getContext('2d');
    if (!c || !ctx) return;
    const oran = Math.min(2, window.devicePixelRatio || 1);
    c.width = BOYUT * oran;
    c.height = BOYUT * oran;
    const sakin = window.matchMedia?.('(prefers-reduced-motion: reduce)').matches ?? false;
    let vurgu = VARSAYILAN_VURGU;
    let ana = VARSAYILAN_ANA;
    let temaZamani = -Infinity;
    let seviye = 0;
    let onceki = performance.now();
    let zamanlayici = 0;
    let kare = 0;
    let bitti = false;

    const ciz = (simdi: number) => {
      if (bitti) return;
      const { seviye: hamSeviye, susmus, baglaniyor, kirpiyor } = son.current;
      const hafif = hafifModAcik();
      ctx.setTransform(oran, 0, 0, oran, 0, 0);
      ctx.clearRect(0, 0, BOYUT, BOYUT);
      if (susmus) {
        ctx.beginPath();
        ctx.arc(BOYUT / 2, BOYUT / 2, 48, 0, Math.PI * 2);
        ctx.strokeStyle = 'rgba(255, 255, 255, 0.12)';
        ctx.lineWidth = 1.5;
        ctx.stroke();
        return; // drawn once; a change of props starts the loop again
      }
      if (simdi - temaZamani >= TEMA_OKUMA_MS) {
        vurgu = temaRengi(ctx, '--vurgu', VARSAYILAN_VURGU);
        ana = temaRengi(ctx, '--primary', VARSAYILAN_ANA);
        temaZamani = simdi;
      }
      const hedef = halkaHedefi(hamSeviye);
      seviye = seviyeIzle(seviye, hedef, (simdi - onceki) / 1000);
      onceki = simdi;
      const t = sakin ? 0 : simdi / 1000;
      ctx.beginPath();
      for (let i = 0; i <= HALKA_NOKTA; i++) {
        const aci = (i / HALKA_NOKTA) * Math.PI * 2;
        const r = halkaYaricapi(aci, t, seviye);
        const x = BOYUT / 2 + Math.cos(aci) * r;
        const y = BOYUT / 2 + Math.sin(aci) * r;
        if (i === 0) ctx.moveTo(x, y);
        else ctx.lineTo(x, y);
      }
      ctx.closePath();
      let boya: string | CanvasGradient = rgb(KIRPMA_RENGI);
      if (!kirpiyor && 'createConicGradient' in ctx) {
        const g = ctx.createConicGradient(t * DONUS_HIZI, BOYUT / 2, BOYUT / 2);
        g.addColorStop(0, rgb(vurgu));
        g.addColorStop(0.33, rgb(acik(ana, 0.45)));
        g.addColorStop(0.66, rgb(ana));
        g.addColorStop(1, rgb(vurgu));
        boya = g;
      }
      ctx.strokeStyle = boya;
      const opak = halkaOpakligi(seviye, { kirpiyor, baglaniyor, t });
      for (const [genislik, alfa] of halkaGecisleri(seviye, hafif)) {
        ctx.globalAlpha = alfa * opak;
        ctx.lineWidth = genislik;
        ctx.stroke();
      }
      ctx.globalAlpha = 1;
      const bekle = Math.max(kareAraligi(seviye, hedef, baglaniyor, hafif), 0);
      if (bekle === 0) kare = requestAnimationFrame(ciz);
      else zamanlayici = window.setTimeout(() => (kare = requestAnimationFrame(ciz)), bekle);
    };
    kare = requestAnimationFrame(ciz);
    return () => {
      bitti = true;
      cancelAnimationFrame(kare);
      clearTimeout(zamanlayici);
    };
  }, [tuval, p.susmus]);
}

export function KatilimciKutusu(p: KatilimciKutusuOzellikleri) {
  const tuval = useRef<HTMLCanvasElement>(null);
  const susmus = p.sessiz || p.bendeSessiz;
  useHalka(tuval, { seviye: p.seviye, susmus, baglaniyor: p.baglaniyor, kirpiyor: !!p.kirpiyor });
  const rozet = kutuRozeti({ sagir: p.sagir, sessiz: p.sessiz, bendeSessiz: p.bendeSessiz });
  const harf = (p.ad.trim()[0] ?? '?').toLocaleUpperCase('tr');
  return (
    <div className="flex w-32 flex-col items-center gap-2" data-katilimci-kutusu={p.ben ? 'ben' : p.ad} data-kirpma={p.kirpmaAnahtari}>
      <button type="button" onClick={p.onAcKapa} onContextMenu={p.onBaglamMenusu} aria-expanded={p.panelAcik}
        title={p.panelAcik ? 'Ses Ayarlarını Gizle' : 'Ses Ayarları'} aria-label={`${p.ad}: ${p.panelAcik ? 'Ses Ayarlarını Gizle' : 'Ses Ayarları'}`}
        className="relative h-32 w-32 rounded-full outline-none focus-visible:ring-2 focus-visible:ring-primary">
        <canvas ref={tuval} aria-hidden className="pointer-events-none absolute inset-0 h-32 w-32" data-halka={susmus ? 'sessiz' : 'canli'} />
        <span className="absolute left-6 top-6 flex h-20 w-20 items-center justify-center overflow-hidden rounded-full bg-foreground/10 text-3xl font-semibold">
          {p.avatar ? <img src={p.avatar} alt="" className="h-full w-full object-cover" /> : harf}
        </span>
        {rozet && (
          <span data-kutu-rozeti className="absolute -bottom-1 left-1/2 -translate-x-1/2 whitespace-nowrap rounded-full bg-red-500 px-2 py-0.5 text-[10px] font-semibold text-white shadow">
            {rozet}
          </span>
        )}
        {!p.okYok && (
          <span aria-hidden className={cn('absolute right-1 top-1 text-xs text-muted-foreground transition-transform', p.panelAcik && 'rotate-180')}>▾</span>
        )}
      </button>
      <div className="max-w-full truncate text-center text-sm font-medium">
        {p.ad}{p.ben && <span className="ml-1 text-xs font-normal text-muted-foreground">(Sen)</span>}
      </div>
    </div>
  );
}
