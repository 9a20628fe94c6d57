// The "Efekt Masası": a pedalboard over the user's own voice effect chain, the same set as the
// settings' effect panel. Knobs turn by vertical drag (Shift for fine), double click restores
// the default, a foot switch turns its pedal on or off; every change reaches the voice at once.
import { useRef, useState } from 'react';
import { useEfektAyarlari } from '../../ses/efektEsitleyici';
import type { EfektAyarlari } from '../../ses/efektZinciri';
import type { MikserBaglami } from '../../mekan/mikser/mikser';
import { MasaCercevesi, useKareDongusu } from './MasaCercevesi';
import { icinde, tahtaNoktasi, tamOlcek } from './olcek';
import {
  dugmeTarifi, efektBolgeleri, PEDALLAR, suruklemeBaslat, suruklenenDeger, TAHTA, varsayilanDeger, type DugmeSuruklemesi, type EfektBolgesi,
} from './efektMasasi';
import { efektMasasiCiz } from './efektMasasiCiz';

export const EFEKT_MASASI_YARDIMI = 'Kendi sesinin efektleri: Ayarlar’daki efekt panelinin aynısı, değiştirdiğin an sesine geçer.';
export const EFEKT_MASASI_ALTI = 'Düğmeyi yukarı-aşağı sürükle (Shift ile ince) · çift tık varsayılana döndürür · ayak anahtarına tıkla';

export interface EfektMasasiGorunumuOzellikleri {
  ayarlar: EfektAyarlari;
  yaz(degisim: Record<string, unknown>): void;
  kapat(): void;
}

const BOLGELER = efektBolgeleri();
const BOS_BAGLAM: MikserBaglami = { fillStyle: '', fillRect: () => undefined };
type Secim = { pedal: number; dugme: number };

export function EfektMasasiGorunumu(p: EfektMasasiGorunumuOzellikleri) {
  const tuval = useRef<HTMLCanvasElement>(null);
  const olcek = useRef(1);
  const surukleme = useRef<DugmeSuruklemesi | null>(null);
  const [secili, setSecili] = useState<Secim | null>(null);
  const [imlec, setImlec] = useState('default');
  const guncel = useRef({ ayarlar: p.ayarlar, secili });
  guncel.current = { ayarlar: p.ayarlar, secili };

  useKareDongusu((zaman) => {
    const c = tuval.current;
    if (c) efektMasasiCiz(c.getContext('2d') ?? BOS_BAGLAM, { ...guncel.current, zaman });
  }, 30);

  const bolge = (e: React.PointerEvent | React.MouseEvent): EfektBolgesi | undefined => {
    const { x, y } = tahtaNoktasi({ x: e.clientX, y: e.clientY }, e.currentTarget.getBoundingClientRect(), olcek.current);
    return BOLGELER.find((b) => icinde(b, x, y));
  };
  const tahtaY = (e: React.PointerEvent) => tahtaNoktasi({ x: e.clientX, y: e.clientY }, e.currentTarget.getBoundingClientRect(), olcek.current).y;
  const alan = (b: { pedal: number; dugme: number }) => PEDALLAR[b.pedal].dugmeler[b.dugme].alan;

  const asagi = (e: React.PointerEvent<HTMLCanvasElement>) => {
    const b = bolge(e);
    if (!b) return;
    e.preventDefault();
    if (b.tur === 'anahtar') {
      const acik = PEDALLAR[b.pedal].acik;
      p.yaz({ [acik]: p.ayarlar[acik] !== true });
      return;
    }
    e.currentTarget.setPointerCapture?.(e.pointerId);
    surukleme.current = suruklemeBaslat(alan(b), tahtaY(e), p.ayarlar);
    setSecili({ pedal: b.pedal, dugme: b.dugme });
  };
  const hareket = (e: React.PointerEvent<HTMLCanvasElement>) => {
    const s = surukleme.current;
    if (s) {
      const v = suruklenenDeger(s, tahtaY(e), e.shiftKey);
      if (v !== p.ayarlar[s.alan]) p.yaz({ [s.alan]: v });
      return;
    }
    const b = bolge(e);
    setImlec(b?.tur === 'dugme' ? 'ns-resize' : b ? 'pointer' : 'default');
    const yeni = b?.tur === 'dugme' ? { pedal: b.pedal, dugme: b.dugme } : null;
    if (yeni && (yeni.pedal !== secili?.pedal || yeni.dugme !== secili.dugme)) setSecili(yeni);
  };
  const birak = () => (surukleme.current = null);
  const ciftTik = (e: React.MouseEvent<HTMLCanvasElement>) => {
    const b = bolge(e);
    if (b?.tur === 'dugme') p.yaz({ [alan(b)]: varsayilanDeger(alan(b)) });
  };

  return (
    <MasaCercevesi baslik="Efekt Masası" veri="efekt-masasi" alt={EFEKT_MASASI_ALTI} kapat={p.kapat} yardim={EFEKT_MASASI_YARDIMI}>
      {(kap) => {
        const k = tamOlcek(TAHTA, kap, { w: 24, h: 130 });
        olcek.current = k;
        return (
          <div className="flex flex-col items-center gap-1">
            <p data-secili-dugme className="h-5 font-mono text-sm text-[#ffd24a]">{secili ? dugmeTarifi(secili.pedal, secili.dugme, p.ayarlar) : ''}</p>
            <canvas ref={tuval} width={TAHTA.w} height={TAHTA.h} data-olcek={k} aria-label="Efekt Masası pedalları"
              style={{ width: TAHTA.w * k, height: TAHTA.h * k, imageRendering: 'pixelated', touchAction: 'none', cursor: imlec }}
              onPointerDown={asagi} onPointerMove={hareket} onPointerUp={birak} onPointerCancel={birak} onDoubleClick={ciftTik}
              onPointerLeave={() => { if (!surukleme.current) setSecili(null); }} />
          </div>
        );
      }}
    </MasaCercevesi>
  );
}

/** The desk over the app's stored effect set; the engine sync carries each change to the voice. */
export function EfektMasasi({ kapat }: { kapat(): void }) {
  const [ayarlar, yaz] = useEfektAyarlari();
  return <EfektMasasiGorunumu ayarlar={ayarlar} yaz={yaz} kapat={kapat} />;
}
