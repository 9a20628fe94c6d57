// The decor workshop (?dekor): every catalogue kind in front, side and back view at scale 3,
// a plan of each built-in venue, and the surfaces, walls, mixer and cards, for checking the art
// and the layouts.
import { useEffect, useMemo, useRef, type ReactNode } from 'react';
import { dekorSprite, type DekorSprite } from './dekorSprite';
import { mekaniDenetle } from './denetim';
import { dekorTurleri } from './katalog';
import { tumMekanlar } from './mekanlar';
import type { Mekan } from './model';
import { planResmi } from './plan';
import YuzeyAtolyesi from './YuzeyAtolyesi';

const GORUNUSLER = [[0, 'ön'], [1, 'yan'], [2, 'arka']] as const;

function Resim({ resim, olcek, veri, genislik }: { resim: () => DekorSprite; olcek: number; veri: Record<`data-${string}`, string>; genislik?: number }) {
  const tuval = useRef<HTMLCanvasElement>(null);
  const kaynak = useRef<DekorSprite | null>(null);
  kaynak.current ??= resim();
  const r = kaynak.current;
  useEffect(() => {
    const c = tuval.current?.getContext('2d');
    if (!c) return;
    const ara = document.createElement('canvas');
    ara.width = r.w;
    ara.height = r.h;
    ara.getContext('2d')!.putImageData(new ImageData(new Uint8ClampedArray(r.piksel), r.w, r.h), 0, 0);
    c.imageSmoothingEnabled = false;
    c.drawImage(ara, 0, 0, r.w * olcek, r.h * olcek);
  }, [r, olcek]);
  return (
    <canvas
      ref={tuval}
      {...veri}
      width={r.w * olcek}
      height={r.h * olcek}
      style={{ imageRendering: 'pixelated', ...(genislik ? { width: genislik, height: 'auto' } : {}) }}
    />
  );
}

function Bolum({ baslik, children }: { baslik: string; children: ReactNode }) {
  return (
    <section style={{ marginBottom: 28 }}>
      <h2 style={{ fontSize: 15, fontWeight: 600, margin: '0 0 10px', color: '#f2c57c' }}>{baslik}</h2>
      <div style={{ display: 'flex', flexWrap: 'wrap', gap: 14, alignItems: 'flex-end' }}>{children}</div>
    </section>
  );
}

function Plan({ mekan }: { mekan: Mekan }) {
  const sorunlar = useMemo(() => mekaniDenetle(mekan), [mekan]);
  const resim = useMemo(() => planResmi(mekan), [mekan]);
  return (
    <figure data-plan={mekan.id} style={{ margin: 0 }}>
      <Resim resim={() => resim} olcek={1} veri={{ 'data-plan-resmi': mekan.id }} genislik={Math.min(1400, Math.ceil(resim.w / 2))} />
      <figcaption style={{ fontSize: 13, color: '#c9ccd6' }}>
        {mekan.ad} ({mekan.id}), kapasite {mekan.kapasite}: <span data-denetim={mekan.id}>{sorunlar.length ? sorunlar.join('; ') : 'temiz'}</span>
      </figcaption>
    </figure>
  );
}

export default function DekorAtolyesi() {
  return (
    <div data-tur="dekor" style={{ position: 'fixed', inset: 0, overflow: 'auto', background: '#22252d', color: '#e8e8ea', fontFamily: 'sans-serif', padding: 24 }}>
      <h1 style={{ fontSize: 22, fontWeight: 700, margin: '0 0 18px' }}>Dekor kataloğu</h1>
      <Bolum baslik={`Dekor türleri (${dekorTurleri.length})`}>
        {dekorTurleri.map((tur) => (
          <figure key={tur} data-dekor={tur} style={{ margin: 0, display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 4 }}>
            <div style={{ display: 'flex', gap: 4, alignItems: 'flex-end', background: '#454b59', borderRadius: 4, padding: 4 }}>
              {GORUNUSLER.map(([yon, ad]) => (
                <Resim key={yon} resim={() => dekorSprite(tur, false, yon)} olcek={yon ? 1 : 3} veri={{ 'data-gorunus': ad }} />
              ))}
            </div>
            <figcaption style={{ fontSize: 12, color: '#c9ccd6' }}>{tur}</figcaption>
          </figure>
        ))}
      </Bolum>
      <Bolum baslik="Mekânlar">
        {tumMekanlar.map((m) => <Plan key={m.id} mekan={m} />)}
      </Bolum>
      <YuzeyAtolyesi />
    </div>
  );
}
