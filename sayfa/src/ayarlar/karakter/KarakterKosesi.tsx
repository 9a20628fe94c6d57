// The companion's corner card: its stage furnished by dragging items from the depot (dragged
// out of the stage they go), and the wardrobe whose pieces it wears everywhere.
import { useEffect, useRef, useState, type PointerEvent as TepkiIsaretci } from 'react';
import { esyaKatalogu, esyaYollari, kiyafetKatalogu } from '../../copadam';
import { KOSE_OLAYI, enCokEsya, esyaEkle, esyaKaldir, esyaTasi, kiyafetDegistir, koseOku, koseYaz, type Kose } from '../../copadam/kose';
import { koseGorunur } from '../../copadam/karakterAyarlari';
import { Kart } from '../ortak';
import { useKosedeKarakter } from './kosedeKarakter';

const OLCEK = 128 / 200;
type Surukleme = { tur: 'tasi'; id: string; ad: string; x: number; y: number } | { tur: 'yeni'; ad: string; x: number; y: number };

function EsyaCizimi({ ad, kare }: { ad: string; kare: number }) {
  const e = esyaKatalogu.find((k) => k.ad === ad);
  if (!e) return null;
  return (
    <svg width={(e.en + 6) * OLCEK} height={(e.boy + 6) * OLCEK} viewBox={`${-e.en / 2 - 3} ${-e.boy - 3} ${e.en + 6} ${e.boy + 6}`} aria-hidden="true">
      {esyaYollari(ad, kare).map((p, i) => (
        <path key={i} d={p.d} fill={p.dolu ? 'currentColor' : 'none'} stroke={p.dolu ? 'none' : 'currentColor'} strokeWidth={p.kalinlik || 2.2}
          strokeLinecap="round" strokeLinejoin="round" />
      ))}
    </svg>
  );
}

export function KarakterKosesi() {
  const [kose, setKose] = useState<Kose>(() => koseOku());
  const [kare, setKare] = useState(0);
  const [surukleme, setSurukleme] = useState<Surukleme | null>(null);
  const sahne = useRef<HTMLDivElement>(null);
  const burada = useKosedeKarakter(sahne, kose.kiyafet);
  const degistir = (k: Kose) => {
    koseYaz(k);
    setKose(k);
  };

  useEffect(() => {
    const t = setInterval(() => setKare((k) => (k + 1) % 1000), 110);
    const oku = () => setKose(koseOku());
    window.addEventListener(KOSE_OLAYI, oku);
    return () => {
      clearInterval(t);
      window.removeEventListener(KOSE_OLAYI, oku);
    };
  }, []);

  // the place decision leaves the companion in its corner while the stage is on screen
  useEffect(() => {
    const s = sahne.current;
    if (!s || typeof IntersectionObserver !== 'function') {
      koseGorunur(true);
      return () => void koseGorunur(false);
    }
    const g = new IntersectionObserver((l) => koseGorunur(l.some((x) => x.isIntersecting)));
    g.observe(s);
    return () => {
      g.disconnect();
      koseGorunur(false);
    };
  }, []);

  const basla = (e: TepkiIsaretci, s: Surukleme) => {
    e.preventDefault();
    (e.currentTarget as Element).setPointerCapture?.(e.pointerId);
    setSurukleme({ ...s, x: e.clientX, y: e.clientY });
  };
  const tasi = (e: TepkiIsaretci) => surukleme && setSurukleme({ ...surukleme, x: e.clientX, y: e.clientY });
  const birak = (e: TepkiIsaretci) => {
    const s = surukleme;
    setSurukleme(null);
    const r = sahne.current?.getBoundingClientRect();
    if (!s || !r) return;
    const icinde = e.clientX >= r.left && e.clientX <= r.right && e.clientY >= r.top && e.clientY <= r.bottom;
    const fx = (e.clientX - r.left) / r.width;
    const fy = (e.clientY - r.top) / r.height;
    if (s.tur === 'yeni') {
      if (icinde) degistir(esyaEkle(kose, s.ad, fx, fy));
    } else degistir(icinde ? esyaTasi(kose, s.id, fx, fy) : esyaKaldir(kose, s.id));
  };
  const surukleyici = { onPointerMove: tasi, onPointerUp: birak, onPointerCancel: birak };
  const dolu = kose.esyalar.length >= enCokEsya;

  return (
    <Kart baslik="Çöp Adamın Köşesi"
      aciklama="Burası ona ait. Depodan eşya sürükleyip köşesini döşeyebilir, dolaptan kıyafet seçebilirsin. Kendisi her zaman burada olmaz — arada bir uğrar, bir şeyler çalar, sonra işine döner.">
      <div ref={sahne} data-karakter-kosesi className="relative h-[192px] w-full overflow-hidden rounded-lg border border-white/10 bg-black/20 text-foreground">
        {kose.esyalar.map((e) => {
          const etiket = esyaKatalogu.find((k) => k.ad === e.ad)?.etiket ?? e.ad;
          return (
            <button key={e.id} type="button" data-kose-esyasi={e.ad} title={`${etiket} — sürükleyerek taşı, dışarı bırakarak kaldır`} aria-label={etiket}
              className="absolute -translate-x-1/2 -translate-y-full touch-none" style={{ left: `${e.x * 100}%`, top: `${e.y * 100}%` }}
              onPointerDown={(o) => basla(o, { tur: 'tasi', id: e.id, ad: e.ad, x: 0, y: 0 })} {...surukleyici}>
              <EsyaCizimi ad={e.ad} kare={kare} />
            </button>
          );
        })}
        {!burada && <p className="absolute left-3 top-2 text-xs text-muted-foreground">Şu an burada değil.</p>}
      </div>
      <h4 className="text-xs font-semibold text-foreground">Depo</h4>
      <p className="text-xs text-muted-foreground">
        {dolu
          ? 'Köşe doldu. Yer açmak için bir eşyayı sahnenin dışına sürükle.'
          : 'Bir eşyayı tutup köşenin içine bırak. Yerleştirdiğin eşyayı yine sürükleyerek taşıyabilir, dışarı bırakarak kaldırabilirsin.'}
      </p>
      <div className="flex flex-wrap gap-2" data-kose-deposu>
        {esyaKatalogu.map((e) => (
          <button key={e.ad} type="button" disabled={dolu} data-depo-esyasi={e.ad} aria-label={e.etiket}
            className="flex touch-none flex-col items-center gap-1 rounded-md border border-white/10 px-2 py-1 text-[11px] disabled:opacity-40"
            onPointerDown={(o) => basla(o, { tur: 'yeni', ad: e.ad, x: 0, y: 0 })} {...surukleyici}>
            <EsyaCizimi ad={e.ad} kare={kare} />
            {e.etiket}
          </button>
        ))}
      </div>
      <h4 className="text-xs font-semibold text-foreground">Kıyafet Dolabı</h4>
      <p className="text-xs text-muted-foreground">Seçtiğin parça her yerde üzerinde kalıyor; panellerde gezerken de. Aynı parçaya tekrar basarsan çıkarır.</p>
      {([['bas', 'Baş'], ['boyun', 'Boyun'], ['ayak', 'Ayak']] as const).map(([yuva, ad]) => (
        <div key={yuva} className="flex items-center gap-2 text-xs">
          <span className="w-14 text-muted-foreground">{ad}</span>
          {kiyafetKatalogu.filter((k) => k.yuva === yuva).map((k) => (
            <button key={k.ad} type="button" aria-pressed={kose.kiyafet[yuva] === k.ad} onClick={() => degistir(kiyafetDegistir(kose, k.ad))}
              className="rounded-md border border-white/10 px-2 py-1 aria-pressed:border-primary aria-pressed:bg-primary/15">
              {k.etiket}
            </button>
          ))}
        </div>
      ))}
      {surukleme && (
        <div className="pointer-events-none fixed z-[2000001] -translate-x-1/2 -translate-y-full text-foreground" style={{ left: surukleme.x, top: surukleme.y }}>
          <EsyaCizimi ad={surukleme.ad} kare={kare} />
        </div>
      )}
    </Kart>
  );
}
