// The generic venue view: the whole venue on one canvas with its generated crowd, lit by the
// light state the caller holds, scaled to fit the window without smoothing.
import { useEffect, useMemo, useRef } from 'react';
import { cizimParcalari, kareCiz, mekanBul, sabitKatmanlar, type CizimParcasi, type IsikDurumu, type Mekan } from '../../mekan';
import { figurParcasi } from '../hayalet/figurParcasi';
import { kalabalikUret, type KalabalikKisisi } from './kalabalik';

function kisiParcasi(m: Mekan, k: KalabalikKisisi, t: number): CizimParcasi {
  const s = k.koltuk;
  const istek = { gorunum: k.gorunum, yon: k.yon, durum: s && !s.ayakta ? 'otur' : 'bekle', kare: Math.floor(t / 650 + k.x) % 2 } as const;
  if (!s) return figurParcasi(m, k.x, k.y, istek, { golge: true });
  return figurParcasi(m, k.x, k.y, istek, { z: s.z, derinlik: s.derinlik, yukselt: s.yuk });
}

export function GenelMekan({ id, isik }: { id: string; isik: IsikDurumu | null }) {
  const m = useMemo(() => mekanBul(id) ?? mekanBul('bar')!, [id]);
  const hazir = useMemo(() => ({ sabit: sabitKatmanlar(m), parcalar: cizimParcalari(m), kalabalik: kalabalikUret(m) }), [m]);
  const ref = useRef<HTMLCanvasElement>(null);
  const isikRef = useRef(isik);
  isikRef.current = isik;
  const { sabit } = hazir;
  const W = sabit.tuval.width;
  const H = sabit.tuval.height;

  useEffect(() => {
    const c = ref.current;
    const ctx = c?.getContext('2d');
    if (!c || !ctx) return;
    const ciz = () => {
      const t = performance.now();
      const dinamik = hazir.kalabalik.map((k) => kisiParcasi(m, k, t));
      kareCiz(ctx, W, H, m, sabit, hazir.parcalar, dinamik, { x: sabit.ox + W / 2, y: sabit.oy + H / 2 }, t, isikRef.current, 1);
      c.dataset.kare = String(Number(c.dataset.kare ?? 0) + 1);
    };
    let iptal = false;
    const dongu = () => {
      if (iptal) return;
      ciz();
      istek = requestAnimationFrame(dongu);
    };
    ciz();
    let istek = requestAnimationFrame(dongu);
    // A resize redraws at once; tests use it to draw the same frame twice under a frozen clock.
    window.addEventListener('resize', ciz);
    return () => {
      iptal = true;
      cancelAnimationFrame(istek);
      window.removeEventListener('resize', ciz);
    };
  }, [m, hazir, sabit, W, H]);

  return (
    <div style={{ position: 'fixed', inset: 0, background: '#0d0a09', display: 'flex', alignItems: 'center', justifyContent: 'center' }}>
      <canvas
        ref={ref}
        data-mekan={m.id}
        width={W}
        height={H}
        style={{ imageRendering: 'pixelated', maxWidth: '100vw', maxHeight: '100vh', width: `min(100vw, calc(100vh * ${W / H}))`, aspectRatio: `${W} / ${H}` }}
      />
    </div>
  );
}
