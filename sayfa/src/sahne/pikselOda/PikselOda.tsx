// The walkable pixel room: own movement by keys or click target, remote people eased to their
// reports, everyone drawn by feet, and the hearing rule reported per remote person.
import { useEffect, useRef, useState } from 'react';
import { ATLAS_YOLU, arkaPlan, hedefHalkasi, kisiCiz, sahneUstu } from './cizim';
import { gorunumKoduCoz, konumSinirla, mekansalSes, ODA_BOY, ODA_EN, sahnedeMi, type OdaGorunumu } from './model';

export interface OyuncuKaydi {
  id: string;
  x: number;
  y: number;
  facing: 'left' | 'right';
  moving: boolean;
  onStage: boolean;
  look: string;
}

export interface PikselOdaOzellikleri {
  localId: string;
  localName: string;
  localLook: OdaGorunumu;
  remotePlayers: readonly OyuncuKaydi[];
  nameOf: (id: string) => string;
  speakingIds: ReadonlySet<string>;
  sayOf: (id: string) => string | undefined;
  onLocalMove?: (k: OyuncuKaydi) => void;
  onSpatial?: (id: string, kazanc: number, denge: number) => void;
  onStageChange?: (sahnede: boolean) => void;
}

const HIZ = 190;
const TUSLAR: Record<string, [number, number]> = {
  w: [0, -1], a: [-1, 0], s: [0, 1], d: [1, 0], arrowup: [0, -1], arrowleft: [-1, 0], arrowdown: [0, 1], arrowright: [1, 0],
};

interface Uzak { x: number; y: number; facing: 'left' | 'right'; yuruyor: boolean; adim: number; look: string }

let atlasUyarildi = false;

export function PikselOda(o: PikselOdaOzellikleri) {
  const ref = useRef<HTMLCanvasElement>(null);
  const oz = useRef(o);
  oz.current = o;
  const [durum, setDurum] = useState<'hazirlaniyor' | 'sahne' | 'zemin'>('hazirlaniyor');

  useEffect(() => {
    const c = ref.current!;
    const ctx = c.getContext('2d')!;
    let arka: HTMLCanvasElement | null = null;
    const atlas = new Image();
    atlas.onload = () => (arka = arkaPlan(atlas));
    atlas.onerror = () => {
      if (!atlasUyarildi) console.log('>>> [oyun] karo atlasi yuklenemedi, duz zemine dusuluyor:', ATLAS_YOLU);
      atlasUyarildi = true;
      arka = arkaPlan(null);
    };
    atlas.src = ATLAS_YOLU;
    const ben = { x: 480, y: 420, facing: 'right' as 'left' | 'right', adim: 0, yuruyor: false };
    let hedef: { x: number; y: number } | null = null;
    const basili = new Set<string>();
    const uzaklar = new Map<string, Uzak>();
    let sahnede = false;
    let sonGonderim = 0;
    let sonSes = 0;
    let once = performance.now();
    let istek = 0;
    const tusBas = (e: KeyboardEvent) => {
      const k = e.key.toLowerCase();
      if (!TUSLAR[k]) return;
      e.preventDefault();
      basili.add(k);
      hedef = null;
    };
    const tusBirak = (e: KeyboardEvent) => basili.delete(e.key.toLowerCase());
    const tikla = (e: MouseEvent) => {
      const b = c.getBoundingClientRect();
      hedef = konumSinirla(((e.clientX - b.left) / b.width) * ODA_EN, ((e.clientY - b.top) / b.height) * ODA_BOY);
    };
    window.addEventListener('keydown', tusBas);
    window.addEventListener('keyup', tusBirak);
    c.addEventListener('click', tikla);
    const kare = () => {
      const simdi = performance.now();
      const dt = Math.min(0.1, Math.max(0, (simdi - once) / 1000));
      once = simdi;
      let vx = 0;
      let vy = 0;
      for (const k of basili) { vx += TUSLAR[k][0]; vy += TUSLAR[k][1]; }
      if (hedef && !vx && !vy) {
        const dx = hedef.x - ben.x;
        const dy = hedef.y - ben.y;
        if (Math.hypot(dx, dy) <= Math.max(HIZ * dt, 3)) { ben.x = hedef.x; ben.y = hedef.y; hedef = null; }
        else { vx = dx; vy = dy; }
      }
      const u = Math.hypot(vx, vy);
      ben.yuruyor = u > 0;
      if (u) {
        const p = konumSinirla(ben.x + (vx / u) * HIZ * dt, ben.y + (vy / u) * HIZ * dt);
        ben.x = p.x;
        ben.y = p.y;
        if (Math.abs(vx) > 1e-6) ben.facing = vx > 0 ? 'right' : 'left';
        ben.adim += 11 * dt;
      } else ben.adim = 0;
      const o = oz.current;
      const yeniSahne = sahnedeMi(ben.x, ben.y);
      if (yeniSahne !== sahnede) { sahnede = yeniSahne; o.onStageChange?.(sahnede); }
      if (simdi - sonGonderim >= 100) {
        sonGonderim = simdi;
        o.onLocalMove?.({ id: o.localId, x: Math.round(ben.x), y: Math.round(ben.y), facing: ben.facing, moving: ben.yuruyor, onStage: sahnede, look: '' });
      }
      const gorulen = new Set<string>();
      for (const p of o.remotePlayers) {
        gorulen.add(p.id);
        const v = uzaklar.get(p.id);
        if (!v || Math.hypot(p.x - v.x, p.y - v.y) > 150) { uzaklar.set(p.id, { x: p.x, y: p.y, facing: p.facing, yuruyor: p.moving, adim: 0, look: p.look }); continue; }
        const k = 1 - Math.exp(-15 * dt);
        const ox = v.x;
        const oy = v.y;
        v.x += (p.x - v.x) * k;
        v.y += (p.y - v.y) * k;
        v.yuruyor = p.moving || Math.hypot(v.x - ox, v.y - oy) > 1;
        v.adim = v.yuruyor ? v.adim + 11 * dt : 0;
        v.facing = p.facing;
        v.look = p.look;
      }
      for (const id of [...uzaklar.keys()]) if (!gorulen.has(id)) uzaklar.delete(id);
      if (simdi - sonSes >= 50) {
        sonSes = simdi;
        for (const p of o.remotePlayers) {
          const s = mekansalSes(ben, p);
          o.onSpatial?.(p.id, s.kazanc, s.denge);
        }
      }
      if (arka) {
        ctx.drawImage(arka, 0, 0);
        const canli = sahnede || o.remotePlayers.some((p) => p.onStage);
        sahneUstu(ctx, canli, simdi);
        if (hedef) hedefHalkasi(ctx, hedef.x, hedef.y, simdi);
        const kisiler = [
          { id: o.localId, x: ben.x, y: ben.y, facing: ben.facing, adim: ben.adim, gorunum: o.localLook, ben: true },
          ...[...uzaklar].map(([id, v]) => ({ id, x: v.x, y: v.y, facing: v.facing, adim: v.adim, gorunum: gorunumKoduCoz(v.look), ben: false })),
        ].sort((a, b) => a.y - b.y);
        for (const k of kisiler)
          kisiCiz(ctx, {
            x: k.x, y: k.y, sagaBakiyor: k.facing === 'right', adim: k.adim, gorunum: k.gorunum, ad: k.ben ? o.localName : o.nameOf(k.id),
            konusuyor: o.speakingIds.has(k.id), ben: k.ben, sahnede: sahnedeMi(k.x, k.y), soz: o.sayOf(k.id),
          });
        setDurum(sahnede ? 'sahne' : 'zemin');
      }
      istek = requestAnimationFrame(kare);
    };
    istek = requestAnimationFrame(kare);
    return () => {
      cancelAnimationFrame(istek);
      window.removeEventListener('keydown', tusBas);
      window.removeEventListener('keyup', tusBirak);
      c.removeEventListener('click', tikla);
    };
  }, []);

  return (
    <div>
      <canvas ref={ref} data-piksel-oda width={ODA_EN} height={ODA_BOY} style={{ width: '100%', maxWidth: ODA_EN, imageRendering: 'pixelated', borderRadius: 8, cursor: 'pointer' }} />
      <p data-oda-durumu style={{ fontSize: 13, opacity: 0.8 }}>
        {durum === 'hazirlaniyor' ? 'Oda hazırlanıyor…' : durum === 'sahne' ? '♪ Sahnedesin — sesin odadaki herkese tam güçte gidiyor.' : 'Yürümek için tıkla ya da WASD kullan. Sahneye çıkarsan herkes seni duyar.'}
      </p>
    </div>
  );
}
