// The sound technician's "Ses Masası": the front-of-house panel drawn on a canvas every frame,
// its zones driven by pointer (faders and pan by drag, mute and send by click, the talkback
// held). Every change goes out as the mix text the room publishes in its player record.
import { useEffect, useMemo, useRef, useState } from 'react';
import { EN_COK_KANAL, mikserCiz, mikserGenisligi, MIKSER_YUKSEKLIGI, type MikserBaglami, type MikserBolgesi } from '../../mekan/mikser/mikser';
import { telsizTikiCal } from '../../ses/sesEfektleri';
import { miksOku, miksYaz, type Miks } from '../etkinlik/miks';
import { MasaCercevesi, useKareDongusu } from './MasaCercevesi';
import { icinde, tahtaNoktasi, tamOlcek } from './olcek';
import { bas, masaKanallari, masaOlculeri, surukle, type Muzisyen, type Surukleme } from './sesMasasi';

export interface SesMasasiOzellikleri {
  /** The present musicians (`mevcutMuzisyenler`); the first eight get strips. */
  muzisyenler: readonly Muzisyen[];
  /** The own player record's mix text, and its setter. */
  miks: string;
  miksDegistir(metin: string): void;
  /** The own record's walkie-talkie flag, and its setter. */
  telsiz: boolean;
  telsizDegistir(acik: boolean): void;
  /** The current speaking level of a voice peer, 0..100. */
  konusmaSeviyesi(peerId: string): number;
  /** Whether the user holds the desk; otherwise the holder's name, when known. */
  masaSahibi: boolean;
  sahipAdi?: string | null;
  kapat(): void;
  /** The push-to-talk click on press and release. */
  telsizTiki?(basliyor: boolean): void;
}

export const SES_MASASI_YARDIMI =
  'Kanalın SEND’i onu hazırlar, büyük SEND hazır kanalların hepsini salona yollar. Sen mikser açıkken hepsini duyarsın. TELSİZ’i basılı tut: yalnızca sahnedekiler duyar.';
export const SES_MASASI_ALTI = 'Fader ve PAN’ı sürükle · SEND ve MUTE’a tıkla · 0 dB çizgisinin üstü yükseltir';
export const baskaSahip = (ad?: string | null) => `Masa şu an ${ad || 'başka bir seste'}; senin ayarların o ayrılınca geçerli olur.`;

// Zones still come from a canvas that cannot draw (a test page without one).
const BOS_BAGLAM: MikserBaglami = { fillStyle: '', fillRect: () => undefined };

export function SesMasasi(p: SesMasasiOzellikleri) {
  const tuval = useRef<HTMLCanvasElement>(null);
  const bolgeler = useRef<MikserBolgesi[]>([]);
  const surukleme = useRef<Surukleme | null>(null);
  const tutuluyor = useRef(false);
  const olcek = useRef(1);
  // the latest mix, ahead of the record's round trip
  const miks = useRef<{ metin: string; m: Miks }>({ metin: p.miks, m: miksOku(p.miks) });
  if (p.miks !== miks.current.metin) miks.current = { metin: p.miks, m: miksOku(p.miks) };
  const guncel = useRef(p);
  guncel.current = p;
  const [, yenile] = useState(0);

  const gorunen = useMemo(() => p.muzisyenler.slice(0, EN_COK_KANAL).map((m) => m.uid), [p.muzisyenler]);
  const gorunenRef = useRef(gorunen);
  gorunenRef.current = gorunen;
  const genislik = mikserGenisligi(gorunen.length);

  const miksYolla = (m: Miks) => {
    const metin = miksYaz(m);
    miks.current = { metin, m: miksOku(metin) };
    yenile((n) => n + 1);
    guncel.current.miksDegistir(metin);
  };
  const telsiz = (acik: boolean) => {
    if (tutuluyor.current === acik) return;
    tutuluyor.current = acik;
    guncel.current.telsizDegistir(acik);
    (guncel.current.telsizTiki ?? telsizTikiCal)(acik);
  };
  const birak = () => {
    surukleme.current = null;
    telsiz(false);
  };

  // losing the window lets go of the talkback; so does closing the desk
  useEffect(() => {
    window.addEventListener('blur', birak);
    window.addEventListener('pointerup', birak);
    return () => {
      window.removeEventListener('blur', birak);
      window.removeEventListener('pointerup', birak);
      birak();
    };
  }, []);

  useKareDongusu((zaman) => {
    const c = tuval.current;
    if (!c) return;
    const g = guncel.current;
    const kanallar = masaKanallari(g.muzisyenler, miks.current.m, g.konusmaSeviyesi);
    const m = miks.current.m;
    const ctx = c.getContext('2d') ?? BOS_BAGLAM;
    bolgeler.current = mikserCiz(ctx, { kanallar, master: m.master, send: m.send, telsiz: g.telsiz || tutuluyor.current, ...masaOlculeri(kanallar, m), zaman });
  }, 60);

  const nokta = (e: React.PointerEvent<HTMLCanvasElement>) => tahtaNoktasi({ x: e.clientX, y: e.clientY }, e.currentTarget.getBoundingClientRect(), olcek.current);

  const asagi = (e: React.PointerEvent<HTMLCanvasElement>) => {
    const { x, y } = nokta(e);
    const b = bolgeler.current.find((z) => icinde(z, x, y));
    if (!b) return;
    e.preventDefault();
    e.currentTarget.setPointerCapture?.(e.pointerId);
    const s = bas(b, y, miks.current.m, gorunenRef.current);
    surukleme.current = s.surukleme ?? null;
    if (s.miks) miksYolla(s.miks);
    if (s.telsiz) telsiz(true);
  };
  const hareket = (e: React.PointerEvent<HTMLCanvasElement>) => {
    if (!surukleme.current) return;
    const m = surukle(surukleme.current, nokta(e).y, miks.current.m, gorunenRef.current);
    if (m && miksYaz(m) !== miks.current.metin) miksYolla(m);
  };

  return (
    <MasaCercevesi baslik="Ses Masası" veri="ses-masasi" alt={SES_MASASI_ALTI} kapat={() => { birak(); p.kapat(); }}
      yardim={<>{SES_MASASI_YARDIMI}{!p.masaSahibi && <span data-masa-sahibi className="block text-[#ffd24a]">{baskaSahip(p.sahipAdi)}</span>}</>}>
      {(alan) => {
        const k = tamOlcek({ w: genislik, h: MIKSER_YUKSEKLIGI }, alan, { w: 24, h: 110 });
        olcek.current = k;
        return (
          <canvas ref={tuval} width={genislik} height={MIKSER_YUKSEKLIGI} data-olcek={k} aria-label="Ses Masası paneli"
            style={{ width: genislik * k, height: MIKSER_YUKSEKLIGI * k, imageRendering: 'pixelated', touchAction: 'none' }}
            onPointerDown={asagi} onPointerMove={hareket} onPointerUp={birak} onPointerCancel={birak} onLostPointerCapture={() => (surukleme.current = null)} />
        );
      }}
    </MasaCercevesi>
  );
}
