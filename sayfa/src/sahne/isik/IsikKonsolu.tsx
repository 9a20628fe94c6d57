// The full lighting console "Işık Masası": the live stage view and lamps over the sections,
// laid out 1,180 px wide and scaled down to the window. It keeps only its fade timer, taps,
// shot limits, memories and fade time; the light state is the room's.
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { canliEkranZorla } from '../../mekan';
import { kucukDugme } from '../../ortak/kit/dugme';
import type { IsikDurumu } from '../etkinlik';
import { useCanliSahne } from './CanliSahne';
import { KONSOL_GENISLIGI, konsolOlcegi } from './fikstur';
import { gecisSuresiOku, gecisSuresiYaz, hafizaDurumu, hafizaOku, hafizayaYaz } from './hafiza';
import { IsikKonsolCekirdegi } from './konsolCekirdegi';
import { EfektBolumu, FaderBolumu, FiksturBolumu, HareketBolumu, RenkBolumu, SahneBolumu, TempoBolumu } from './KonsolBolumleri';
import { FIKSTUR_SAYISI, SAHNELER, sahneHedefi } from './sahneler';
import { useIsikMasasi, type IsikMasasiDurumu, type IsikMasasiOzellikleri } from './useIsikMasasi';

export interface IsikKonsoluOzellikleri extends IsikMasasiOzellikleri {
  kapat(): void;
}

const YARDIM = '1–7 renk · B karartma · Boşluk flaş · G blinder · K konfeti · P alev · T tempo · L lazer · H hareket';

// The window the console fits into.
function usePencere() {
  const [boyut, setBoyut] = useState(() => ({ w: window.innerWidth, h: window.innerHeight }));
  useEffect(() => {
    const f = () => setBoyut({ w: window.innerWidth, h: window.innerHeight });
    window.addEventListener('resize', f);
    return () => window.removeEventListener('resize', f);
  }, []);
  return boyut;
}

export function IsikKonsolu(p: IsikKonsoluOzellikleri) {
  return <IsikKonsoluGorunumu {...p} masa={useIsikMasasi(p)} />;
}

export function IsikKonsoluGorunumu(p: IsikKonsoluOzellikleri & { masa: IsikMasasiDurumu }) {
  const m = p.masa;
  // The newest state: ahead of the prop between a write and the room's next render.
  const isik = useRef<IsikDurumu>(p.isik);
  const sonProp = useRef(p.isik);
  if (sonProp.current !== p.isik) {
    sonProp.current = p.isik;
    isik.current = p.isik;
  }
  const degistir = useRef(p.isikDegistir);
  degistir.current = p.isikDegistir;
  const kapat = useRef(p.kapat);
  kapat.current = p.kapat;
  const yetkili = useRef(m.yetkili);
  yetkili.current = m.yetkili;
  const c = useMemo(() => new IsikKonsolCekirdegi({
    canli: () => isik.current,
    yaz: (d) => {
      isik.current = d;
      degistir.current(d);
    },
  }), []);

  const [gecisSuresi, setGecisSuresi] = useState(gecisSuresiOku);
  const [hafiza, setHafiza] = useState(hafizaOku);
  const [kaydediliyor, setKaydediliyor] = useState(false);
  const pencere = usePencere();
  const { tuval, lambalar } = useCanliSahne(isik);
  const ic = useRef<HTMLDivElement>(null);
  const [yukseklik, setYukseklik] = useState(0);
  const olcek = konsolOlcegi(pencere.w - 16, pencere.h - 16, yukseklik);

  // the room keeps the live capture running while the console is open; closing stops a fade
  useEffect(() => {
    canliEkranZorla(true);
    return () => {
      canliEkranZorla(false);
      c.kapat();
    };
  }, [c]);

  useEffect(() => {
    const bas = (e: KeyboardEvent) => {
      const s = e.key === 'Escape' || yetkili.current ? c.tusBas(e) : null;
      if (!s) return;
      e.preventDefault();
      e.stopPropagation();
      if (s === 'kapat') kapat.current();
    };
    const olaylar: [string, (e: Event) => void][] = [
      ['keydown', (e) => bas(e as KeyboardEvent)],
      ['keyup', (e) => c.tusBirak(e as KeyboardEvent)],
      ['blur', () => c.odakKaybi()],
    ];
    for (const [ad, f] of olaylar) window.addEventListener(ad, f);
    return () => olaylar.forEach(([ad, f]) => window.removeEventListener(ad, f));
  }, [c]);

  useLayoutEffect(() => {
    const el = ic.current;
    if (!el) return;
    const f = () => setYukseklik(el.offsetHeight);
    f();
    const g = new ResizeObserver(f);
    g.observe(el);
    return () => g.disconnect();
  }, []);

  const hafizaSec = (i: number, shift: boolean) => {
    if (kaydediliyor || shift) {
      setHafiza((h) => hafizayaYaz(h, i, isik.current));
      setKaydediliyor(false);
      return;
    }
    const metin = hafiza[i];
    if (metin) c.gecis(hafizaDurumu(metin), gecisSuresi);
  };

  const d = p.isik;
  const lambaKutulari = (
    <div className="grid grid-cols-8 gap-1.5" data-fikstur-lambalari="">
      {Array.from({ length: FIKSTUR_SAYISI }, (_, k) => (
        <div key={k} ref={(el) => void (lambalar.current[k] = el)} data-lamba={k + 1} className="aspect-square rounded border border-white/15 bg-[#111]" />
      ))}
    </div>
  );
  return (
    <div className="mx-auto overflow-hidden" style={{ width: KONSOL_GENISLIGI * olcek, height: yukseklik * olcek }} data-isik-konsolu="">
      <div ref={ic} className="space-y-3 rounded-xl border border-white/10 bg-zinc-950/95 p-4 text-foreground"
        style={{ width: KONSOL_GENISLIGI, transform: `scale(${olcek})`, transformOrigin: 'top left' }}>
        <header className="flex items-center gap-3">
          <h2 className="text-lg font-semibold">Işık Masası</h2>
          <span className="text-xs text-muted-foreground">{YARDIM}</span>
          <button type="button" className={`${kucukDugme} ml-auto`} onClick={() => p.kapat()}>Kapat (Esc)</button>
        </header>
        {m.baskasinda !== undefined && (
          <p className="text-xs text-amber-300">Masa şu an {m.baskasinda ?? 'başka bir ışıkçıda'}; senin ayarların o ayrılınca geçerli olur.</p>
        )}
        <div className="mx-auto w-full max-w-[720px]">
          <canvas ref={tuval} width={720} height={360} data-canli-sahne="" className="aspect-[2/1] w-full rounded-lg border border-white/10 bg-black" />
        </div>
        <fieldset disabled={!m.yetkili} className="grid grid-cols-12 gap-3 disabled:opacity-60">
          <FiksturBolumu d={d} c={c} lambalar={lambaKutulari} />
          <RenkBolumu d={d} c={c} />
          <FaderBolumu d={d} c={c} />
          <HareketBolumu d={d} c={c} />
          <TempoBolumu d={d} c={c} />
          <EfektBolumu d={d} c={c} />
          <SahneBolumu d={d} c={c} gecisSuresi={gecisSuresi} gecisDegistir={(s) => setGecisSuresi(gecisSuresiYaz(s))}
            sahneSec={(i) => c.gecis(sahneHedefi(SAHNELER[i].degerler), gecisSuresi)}
            hafiza={hafiza} kaydediliyor={kaydediliyor} kaydetDegistir={() => setKaydediliyor((k) => !k)} hafizaSec={hafizaSec} />
        </fieldset>
      </div>
    </div>
  );
}
