// The workshop's timeline: the waveform, one bar per timed line and one block per word; drags
// move words, their edges and whole lines, a rubber band selects, the view follows the play head.
import { useEffect, useLayoutEffect, useRef, useState, type PointerEvent as RPointerEvent } from 'react';
import {
  anahtarCoz, bantSecimi, CIZELGE_YUKSEKLIGI, DALGA_YUKSEKLIGI, gorunurde, izgaraAdimi, kelimeAnahtari, KELIME_YUKSEKLIGI, kelimeY,
  noktayiKoru, SATIR_CUBUGU_Y, takipKaydirmasi, tekerZoomu,
} from './atolye';
import { kelimeZamaniAyarla, satirKaydir, seciliKelimeleriKaydir, zamanliMi, type Satir } from './sozModeli';

export interface CizelgeProps {
  satirlar: Satir[];
  sure: number;
  tepeler: Float32Array | null;
  zoom: number;
  setZoom: (z: number) => void;
  konum: number;
  takip: boolean;
  setTakip: (t: boolean) => void;
  secim: ReadonlySet<string>;
  setSecim: (s: Set<string>) => void;
  secili: string | null;
  setSecili: (a: string | null) => void;
  ara: (t: number) => void;
  degistir: (s: Satir[]) => void;
}

type Surukleme =
  | { tur: 'kelime'; anahtar: string; uc: 'govde' | 'bas' | 'bit'; x: number; oynadi: boolean; degistirici: boolean }
  | { tur: 'satir'; si: number; x: number }
  | { tur: 'bant'; x0: number; y0: number; x1: number; y1: number; ekle: boolean };

const KENAR = 5;

export function AtolyeCizelgesi(p: CizelgeProps) {
  const kutu = useRef<HTMLDivElement>(null);
  const tuval = useRef<HTMLCanvasElement>(null);
  const [kaydirma, setKaydirma] = useState(0);
  const [genislik, setGenislik] = useState(800);
  const [surukleme, setSurukleme] = useState<Surukleme | null>(null);
  const [dt, setDt] = useState(0);
  const beklenenKaydirma = useRef<number | null>(null);
  const oncekiZoom = useRef(p.zoom);
  const capa = useRef<number | null>(null);
  const imlec = useRef<{ x: number; y: number } | null>(null);

  const kaydir = (x: number) => {
    const el = kutu.current;
    if (!el) return;
    beklenenKaydirma.current = Math.max(0, Math.round(x));
    el.scrollLeft = x;
  };

  useEffect(() => {
    const el = kutu.current;
    if (!el) return;
    const g = new ResizeObserver(() => setGenislik(el.clientWidth));
    g.observe(el);
    setGenislik(el.clientWidth);
    return () => g.disconnect();
  }, []);

  // other zoom changes keep the view's centre; the wheel keeps the time under the pointer
  useLayoutEffect(() => {
    const el = kutu.current;
    if (!el || oncekiZoom.current === p.zoom) return;
    const x = capa.current ?? el.clientWidth / 2;
    capa.current = null;
    kaydir(noktayiKoru(oncekiZoom.current, p.zoom, el.scrollLeft, x));
    oncekiZoom.current = p.zoom;
  }, [p.zoom]);

  useEffect(() => {
    const el = kutu.current;
    if (!el || !p.takip) return;
    const yeni = takipKaydirmasi(p.konum * p.zoom, el.scrollLeft, el.clientWidth);
    if (yeni !== null) kaydir(yeni);
  }, [p.konum, p.takip, p.zoom]);

  // Ctrl (Command) with the wheel zooms; a non-passive listener so the page does not zoom
  useEffect(() => {
    const el = kutu.current;
    if (!el) return;
    const teker = (e: WheelEvent) => {
      if (!(e.ctrlKey || e.metaKey)) return;
      e.preventDefault();
      capa.current = e.clientX - el.getBoundingClientRect().left;
      p.setZoom(tekerZoomu(p.zoom, e.deltaY));
    };
    el.addEventListener('wheel', teker, { passive: false });
    return () => el.removeEventListener('wheel', teker);
  }, [p.zoom, p.setZoom]);

  // the waveform and grid for the visible part
  useEffect(() => {
    const c = tuval.current?.getContext('2d');
    if (!c) return;
    const dpr = window.devicePixelRatio || 1;
    c.canvas.width = Math.round(genislik * dpr);
    c.canvas.height = Math.round(DALGA_YUKSEKLIGI * dpr);
    c.setTransform(dpr, 0, 0, dpr, 0, 0);
    c.clearRect(0, 0, genislik, DALGA_YUKSEKLIGI);
    const adim = izgaraAdimi(p.zoom);
    c.fillStyle = 'rgba(255,255,255,0.12)';
    for (let t = Math.ceil(kaydirma / p.zoom / adim) * adim; t * p.zoom <= kaydirma + genislik; t += adim)
      c.fillRect(Math.round(t * p.zoom - kaydirma), 0, 1, DALGA_YUKSEKLIGI);
    const tp = p.tepeler;
    if (!tp) return;
    c.fillStyle = 'rgba(255,255,255,0.35)';
    const orta = DALGA_YUKSEKLIGI / 2;
    for (let x = 0; x < genislik; x++) {
      const a = Math.floor(((kaydirma + x) / p.zoom) * 100);
      const b = Math.max(a + 1, Math.floor(((kaydirma + x + 1) / p.zoom) * 100));
      if (a >= tp.length) break;
      let m = 0;
      for (let i = a; i < Math.min(b, tp.length); i++) m = Math.max(m, tp[i]!);
      const y = Math.max(1, m * (DALGA_YUKSEKLIGI - 4));
      c.fillRect(x, orta - y / 2, 1, y);
    }
  }, [p.tepeler, p.zoom, kaydirma, genislik]);

  const icerikNoktasi = (e: { clientX: number; clientY: number }) => {
    const r = kutu.current!.getBoundingClientRect();
    return { x: e.clientX - r.left + kutu.current!.scrollLeft, y: e.clientY - r.top };
  };

  // what the drag makes of the lines, shown live and applied on release
  const onizleme = (s: Surukleme | null, d: number): Satir[] => {
    if (!s || s.tur === 'bant' || !d) return p.satirlar;
    if (s.tur === 'satir') return satirKaydir(p.satirlar, s.si, d, p.sure);
    const [si, ki] = anahtarCoz(s.anahtar);
    const k = p.satirlar[si]?.kelimeler[ki];
    if (!k) return p.satirlar;
    if (s.uc === 'govde' && p.secim.has(s.anahtar) && p.secim.size > 1) return seciliKelimeleriKaydir(p.satirlar, p.secim, d, p.sure);
    if (s.uc === 'govde') return kelimeZamaniAyarla(p.satirlar, si, ki, k.bas + d, k.bit + d, p.sure);
    if (s.uc === 'bas') return kelimeZamaniAyarla(p.satirlar, si, ki, Math.min(k.bas + d, k.bit - 0.05), k.bit, p.sure);
    return kelimeZamaniAyarla(p.satirlar, si, ki, k.bas, Math.max(k.bit + d, k.bas + 0.05), p.sure);
  };

  useEffect(() => {
    if (!surukleme) return;
    let kayma: ReturnType<typeof setInterval> | null = null;
    if (surukleme.tur === 'bant') {
      // near an edge the view scrolls along
      kayma = setInterval(() => {
        const el = kutu.current;
        const i = imlec.current;
        if (!el || !i) return;
        const r = el.getBoundingClientRect();
        const yon = i.x < r.left + 30 ? -1 : i.x > r.right - 30 ? 1 : 0;
        if (!yon) return;
        el.scrollLeft += yon * 18;
        const n = icerikNoktasi({ clientX: i.x, clientY: i.y });
        setSurukleme((s) => (s && s.tur === 'bant' ? { ...s, x1: n.x, y1: n.y } : s));
      }, 30);
    }
    const hareket = (e: PointerEvent) => {
      imlec.current = { x: e.clientX, y: e.clientY };
      const n = icerikNoktasi(e);
      if (surukleme.tur === 'bant') setSurukleme({ ...surukleme, x1: n.x, y1: n.y });
      else {
        if (surukleme.tur === 'kelime' && !surukleme.oynadi && Math.abs(n.x - surukleme.x) >= 3) setSurukleme({ ...surukleme, oynadi: true });
        setDt((n.x - surukleme.x) / p.zoom);
      }
    };
    const birak = (e: PointerEvent) => {
      const n = icerikNoktasi(e);
      const d = surukleme.tur === 'bant' ? 0 : (n.x - surukleme.x) / p.zoom;
      if (surukleme.tur === 'bant') {
        const { x0, y0, ekle } = surukleme;
        if (Math.hypot(n.x - x0, n.y - y0) < 3) p.setSecim(new Set());
        else {
          const yeni = bantSecimi(p.satirlar, x0 / p.zoom, n.x / p.zoom, y0, n.y);
          p.setSecim(ekle ? new Set([...p.secim, ...yeni]) : yeni);
        }
        p.setSecili(null);
      } else if (surukleme.tur === 'satir') {
        if (Math.abs(d) > 0.005) p.degistir(onizleme(surukleme, d));
      } else if (surukleme.oynadi || Math.abs(n.x - surukleme.x) >= 3) {
        p.degistir(onizleme(surukleme, d));
      } else if (surukleme.degistirici) {
        const s = new Set(p.secim);
        if (s.has(surukleme.anahtar)) s.delete(surukleme.anahtar);
        else s.add(surukleme.anahtar);
        p.setSecim(s);
      } else {
        p.setSecim(new Set());
        p.setSecili(surukleme.anahtar);
      }
      setSurukleme(null);
      setDt(0);
    };
    window.addEventListener('pointermove', hareket);
    window.addEventListener('pointerup', birak);
    return () => {
      window.removeEventListener('pointermove', hareket);
      window.removeEventListener('pointerup', birak);
      if (kayma) clearInterval(kayma);
    };
  }, [surukleme, p]);

  const kelimeBasla = (e: RPointerEvent<HTMLDivElement>, anahtar: string) => {
    e.stopPropagation();
    e.preventDefault();
    const r = e.currentTarget.getBoundingClientRect();
    const x = e.clientX - r.left;
    const uc = r.width > 3 * KENAR && x < KENAR ? 'bas' : r.width > 3 * KENAR && x > r.width - KENAR ? 'bit' : 'govde';
    setSurukleme({ tur: 'kelime', anahtar, uc, x: icerikNoktasi(e).x, oynadi: false, degistirici: e.shiftKey || e.ctrlKey || e.metaKey });
  };

  const gosterilen = onizleme(surukleme, dt);
  const tamGenislik = Math.max(genislik, p.sure * p.zoom);
  const g = (bas: number, bit: number) => gorunurde(bas, bit, p.zoom, kaydirma, genislik);
  const bant = surukleme?.tur === 'bant' ? surukleme : null;

  return (
    <div
      ref={kutu}
      data-atolye-cizelge
      className="relative overflow-x-auto overflow-y-hidden rounded-lg border border-white/10 bg-black/30 select-none"
      style={{ height: CIZELGE_YUKSEKLIGI + 14 }}
      onScroll={(e) => {
        const x = e.currentTarget.scrollLeft;
        setKaydirma(x);
        if (beklenenKaydirma.current !== null && Math.abs(beklenenKaydirma.current - x) <= 2) return;
        beklenenKaydirma.current = null;
        if (!surukleme && p.takip) p.setTakip(false);
      }}
    >
      <div
        className="relative"
        style={{ width: tamGenislik, height: CIZELGE_YUKSEKLIGI }}
        onPointerDown={(e) => {
          const n = icerikNoktasi(e);
          if (n.y < DALGA_YUKSEKLIGI) {
            p.setSecim(new Set());
            p.setSecili(null);
            p.ara(Math.min(p.sure, Math.max(0, n.x / p.zoom)));
            return;
          }
          imlec.current = { x: e.clientX, y: e.clientY };
          setSurukleme({ tur: 'bant', x0: n.x, y0: n.y, x1: n.x, y1: n.y, ekle: e.shiftKey });
        }}
      >
        <canvas ref={tuval} className="pointer-events-none absolute top-0" style={{ left: kaydirma, width: genislik, height: DALGA_YUKSEKLIGI }} />
        {gosterilen.map((s, si) =>
          zamanliMi(s) && g(s.bas, s.bit) ? (
            <div
              key={`s${si}`}
              data-satir-cubugu={si}
              title={`Satır ${si + 1}: tutup sürükle, bütün satır kayar`}
              className="absolute h-[18px] cursor-grab rounded bg-primary/25 px-1 text-[10px] leading-[18px] text-primary"
              style={{ top: SATIR_CUBUGU_Y, left: s.bas * p.zoom, width: Math.max(6, (s.bit - s.bas) * p.zoom) }}
              onPointerDown={(e) => {
                e.stopPropagation();
                e.preventDefault();
                setSurukleme({ tur: 'satir', si, x: icerikNoktasi(e).x });
              }}
            >
              {si + 1}
            </div>
          ) : null,
        )}
        {gosterilen.flatMap((s, si) =>
          s.kelimeler.map((k, ki) => {
            if (!zamanliMi(k) || !g(k.bas, k.bit)) return null;
            const a = kelimeAnahtari(si, ki);
            const secik = p.secim.has(a) || p.secili === a;
            return (
              <div
                key={a}
                data-kelime={a}
                data-secili={secik ? '' : undefined}
                title={`${k.metin} · ${k.bas.toFixed(2)}–${k.bit.toFixed(2)} sn`}
                className={`absolute cursor-move overflow-hidden whitespace-nowrap rounded border px-1 text-[11px] leading-[26px] ${
                  secik ? 'border-primary bg-primary/40 text-white' : k.kesin ? 'border-white/20 bg-white/10' : 'border-yellow-400/40 bg-yellow-400/15 text-yellow-200'
                }`}
                style={{ top: kelimeY(si), left: k.bas * p.zoom, width: Math.max(6, (k.bit - k.bas) * p.zoom), height: KELIME_YUKSEKLIGI }}
                onPointerDown={(e) => kelimeBasla(e, a)}
              >
                {k.metin}
              </div>
            );
          }),
        )}
        <div className="pointer-events-none absolute top-0 w-px bg-primary" style={{ left: p.konum * p.zoom, height: CIZELGE_YUKSEKLIGI }} />
        {bant && (
          <div
            className="pointer-events-none absolute border border-primary/70 bg-primary/10"
            style={{
              left: Math.min(bant.x0, bant.x1), top: Math.min(bant.y0, bant.y1),
              width: Math.abs(bant.x1 - bant.x0), height: Math.abs(bant.y1 - bant.y0),
            }}
          />
        )}
      </div>
    </div>
  );
}
