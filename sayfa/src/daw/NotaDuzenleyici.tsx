// "Nota düzenleyici": the piano roll of one note clip, with its velocity lane.
import { useEffect, useLayoutEffect, useMemo, useRef, useState, type PointerEvent as RPointerEvent } from 'react';
import { Trash2, Wand2, X } from 'lucide-react';
import { cn, kucukDugme, Modal } from '../ortak/kit';
import { yaziAlaninda } from './komutArama';
import { isaretciyiTakipEt } from './isaretci';
import { type ProjeKlibi, type ProjeNotasi } from './model';
import { hizAyarla, notaAdi, notaEkle, notaNormalle, notalariBoyutla, notalariNicemle, notalariSil, notalariTasi, siyahTusMu } from './notalar';
import {
  BASLANGIC_NOTA_IZGARASI,
  BASLANGIC_VURUS_PX,
  BOYUT_KULPU,
  HIZ_SERIDI,
  ilkKaydirma,
  hizSurukle,
  hizYuksekligi,
  KLAVYE,
  NOTA_IZGARALARI,
  notaOpakligi,
  notaZoomu,
  okTusu,
  perdeY,
  SATIR,
  SATIR_SAYISI,
  suruklemePerdesi,
  suruklemeZamani,
  tiklamaZamani,
  YARDIM,
  yPerde,
} from './notaDuzenleyici';

interface Props {
  klip: ProjeKlibi;
  renk: string;
  bpm: number;
  vurusSayisi: number;
  salt: boolean;
  onDegistir: (notalar: ProjeNotasi[]) => void;
  onKapat: () => void;
}

interface Surukleme {
  tur: 'tasi' | 'boyut';
  x: number;
  y: number;
  indeksler: number[];
  tek: number;
}

export function NotaDuzenleyici({ klip, renk, bpm, vurusSayisi, salt, onDegistir, onKapat }: Props) {
  const vurusSn = 60 / bpm;
  const notalar = useMemo(() => (klip.notalar ?? []).map(notaNormalle), [klip.notalar]);
  const [vurusPx, setVurusPx] = useState(BASLANGIC_VURUS_PX);
  const [izgara, setIzgara] = useState<number>(BASLANGIC_NOTA_IZGARASI);
  const [yeniUzunluk, setYeniUzunluk] = useState<number | null>(null);
  const [secim, setSecim] = useState<number[]>([]);
  const [onizleme, setOnizleme] = useState<ProjeNotasi[] | null>(null);
  const surukleme = useRef<Surukleme | null>(null);
  const kaydirici = useRef<HTMLDivElement>(null);
  const hizSeridi = useRef<HTMLDivElement>(null);
  const gorunen = onizleme ?? notalar;
  const izgaraSn = izgara * vurusSn;
  const pxSn = vurusPx / vurusSn;
  const genislik = klip.uzunluk * pxSn;
  const aralikta = (n: ProjeNotasi) => n.bas >= klip.kaynakOfset && n.bas < klip.kaynakOfset + klip.uzunluk;
  const xAl = (t: number) => (t - klip.kaynakOfset) * pxSn;

  useLayoutEffect(() => {
    const el = kaydirici.current;
    if (el) el.scrollTop = ilkKaydirma(notalar.filter(aralikta), el.clientHeight);
    // only when the editor opens
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  useEffect(() => setSecim((s) => s.filter((i) => i < notalar.length)), [notalar.length]);

  const uygula = (yeni: ProjeNotasi[]) => {
    if (yeni !== notalar) onDegistir(yeni);
  };

  // Keys, ahead of the editor's own map.
  const durum = useRef({ secim, notalar, izgaraSn });
  durum.current = { secim, notalar, izgaraSn };
  useEffect(() => {
    const tus = (e: KeyboardEvent) => {
      if (yaziAlaninda(e.target)) return;
      const { secim: s, notalar: n, izgaraSn: g } = durum.current;
      let yeni: ProjeNotasi[] | null = null;
      if (e.key === 'Escape') {
        if (s.length) setSecim([]);
        else onKapat();
      } else if (e.key === 'Delete' || e.key === 'Backspace') {
        if (!salt) yeni = notalariSil(n, s);
        setSecim([]);
      } else if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === 'a') setSecim(n.map((_, i) => i));
      else if (e.key.startsWith('Arrow') && s.length) {
        if (!salt) yeni = okTusu(n, s, e.key, e.shiftKey, g);
      } else return;
      e.preventDefault();
      e.stopImmediatePropagation();
      if (yeni && yeni !== n) onDegistir(yeni);
    };
    window.addEventListener('keydown', tus, true);
    return () => window.removeEventListener('keydown', tus, true);
  }, [salt, onDegistir, onKapat]);

  // Ctrl/Cmd + wheel zooms.
  useEffect(() => {
    const el = kaydirici.current;
    if (!el) return;
    const tekerlek = (e: WheelEvent) => {
      if (!(e.ctrlKey || e.metaKey)) return;
      e.preventDefault();
      setVurusPx((v) => notaZoomu(v, e.deltaY));
    };
    el.addEventListener('wheel', tekerlek, { passive: false });
    return () => el.removeEventListener('wheel', tekerlek);
  }, []);

  const izgaraBas = (e: RPointerEvent<HTMLDivElement>) => {
    if (salt || e.button !== 0 || e.target !== e.currentTarget) return;
    const r = e.currentTarget.getBoundingClientRect();
    const t = klip.kaynakOfset + (e.clientX - r.left) / pxSn;
    const perde = yPerde(e.clientY - r.top);
    if (t < klip.kaynakOfset || t >= klip.kaynakOfset + klip.uzunluk || perde < 0 || perde > 127) return;
    const { notalar: yeni, indeks } = notaEkle(notalar, { bas: tiklamaZamani(t, izgaraSn), sure: yeniUzunluk ?? izgaraSn, perde, hiz: 100 });
    setSecim([indeks]);
    onDegistir(yeni);
  };

  const takip = isaretciyiTakipEt;

  const notaBas = (e: RPointerEvent<HTMLDivElement>, i: number) => {
    if (e.button !== 0) return;
    e.stopPropagation();
    const yeniSecim = secim.includes(i) ? secim : e.shiftKey ? [...secim, i] : [i];
    setSecim(yeniSecim);
    if (salt) return;
    const r = e.currentTarget.getBoundingClientRect();
    const boyut = e.clientX >= r.right - BOYUT_KULPU;
    const s: Surukleme = { tur: boyut ? 'boyut' : 'tasi', x: e.clientX, y: e.clientY, indeksler: yeniSecim, tek: i };
    surukleme.current = s;
    let son = notalar;
    takip(
      (m) => {
        const dt = suruklemeZamani(m.clientX - s.x, vurusPx, izgara, m.altKey, vurusSn);
        son = s.tur === 'boyut' ? notalariBoyutla(notalar, s.indeksler, dt) : notalariTasi(notalar, s.indeksler, dt, suruklemePerdesi(m.clientY - s.y));
        setOnizleme(son);
      },
      () => {
        surukleme.current = null;
        setOnizleme(null);
        if (s.tur === 'boyut' && s.indeksler.length === 1 && son !== notalar) setYeniUzunluk(son[s.tek].sure);
        uygula(son);
      },
    );
  };

  const hizBas = (e: RPointerEvent<HTMLDivElement>, i: number) => {
    if (salt || e.button !== 0) return;
    e.stopPropagation();
    const indeksler = secim.includes(i) ? secim : [i];
    const bas = notalar[i].hiz;
    const y = e.clientY;
    let son = notalar;
    takip(
      (m) => {
        son = hizAyarla(notalar, indeksler, hizSurukle(bas, y, m.clientY));
        setOnizleme(son);
      },
      () => {
        setOnizleme(null);
        uygula(son);
      },
    );
  };

  const tekSecili = secim.length === 1 ? gorunen[secim[0]] : undefined;
  const olcuPx = vurusPx * vurusSayisi;
  const cizgiler = [
    `repeating-linear-gradient(90deg, rgba(255,255,255,0.16) 0 1px, transparent 1px ${olcuPx}px)`,
    `repeating-linear-gradient(90deg, rgba(255,255,255,0.07) 0 1px, transparent 1px ${vurusPx}px)`,
    ...(izgara * vurusPx >= 8 ? [`repeating-linear-gradient(90deg, rgba(255,255,255,0.03) 0 1px, transparent 1px ${izgara * vurusPx}px)`] : []),
  ];
  // the grid lines start at the clip's own source offset
  const kayma = -(((klip.kaynakOfset / vurusSn) * vurusPx) % olcuPx);

  return (
    <Modal open onClose={onKapat} aria-label="Nota düzenleyici" className="flex h-[82vh] w-[min(1180px,calc(100vw-32px))] flex-col overflow-hidden rounded-xl border border-white/10 bg-card text-sm shadow-2xl">
      <div className="flex flex-wrap items-center gap-2 border-b border-white/10 px-4 py-2.5">
        <span className="h-3 w-3 rounded-sm" style={{ background: renk }} />
        <span className="font-semibold">{klip.ad}</span>
        <span className="text-xs text-muted-foreground">{notalar.length} nota</span>
        <div className="flex-1" />
        <label className="flex items-center gap-1.5 text-xs text-muted-foreground">
          Izgara
          <select value={izgara} onChange={(e) => setIzgara(Number(e.target.value))} className="h-7 rounded-md border border-white/10 bg-[#1a1d24] px-1.5 text-xs text-foreground">
            {NOTA_IZGARALARI.map((g) => (
              <option key={g.ad} value={g.vurus}>
                {g.ad}
              </option>
            ))}
          </select>
        </label>
        <button
          type="button"
          className={kucukDugme}
          disabled={salt || !notalar.length}
          title={secim.length ? 'Seçili notaları ızgaraya hizala' : 'Bütün notaları ızgaraya hizala'}
          onClick={() => uygula(notalariNicemle(notalar, secim, izgaraSn))}
        >
          <Wand2 size={13} /> Hizala
        </button>
        {secim.length > 0 && (
          <>
            {tekSecili && (
              <span className="rounded-md bg-black/30 px-2 py-1 text-xs tabular-nums" title="Vuruş şiddeti">
                Hız {tekSecili.hiz}
              </span>
            )}
            <button type="button" className={kucukDugme} disabled={salt} title="Seçili notaları sil (Delete)" aria-label="Seçili notaları sil (Delete)" onClick={() => (uygula(notalariSil(notalar, secim)), setSecim([]))}>
              <Trash2 size={13} />
            </button>
          </>
        )}
        <button type="button" className={kucukDugme} onClick={onKapat}>
          <X size={13} /> Kapat
        </button>
      </div>

      <div
        ref={kaydirici}
        className="relative min-h-0 flex-1 overflow-auto"
        onScroll={(e) => {
          if (hizSeridi.current) hizSeridi.current.scrollLeft = e.currentTarget.scrollLeft;
        }}
      >
        <div className="relative flex" style={{ width: KLAVYE + genislik, height: SATIR_SAYISI * SATIR }}>
          <div className="sticky left-0 z-20 shrink-0 border-r border-white/10 bg-[#101216]" style={{ width: KLAVYE }}>
            {Array.from({ length: SATIR_SAYISI }, (_, i) => 127 - i).map((p) => (
              <div
                key={p}
                className={cn('flex items-center justify-end pr-1.5 text-[9px]', siyahTusMu(p) ? 'bg-[#1b1e25] text-transparent' : 'bg-[#d9dce3] text-[#3a3f4a]', p % 12 === 0 && 'border-b border-black/40 font-semibold')}
                style={{ height: SATIR }}
              >
                {p % 12 === 0 ? notaAdi(p) : ''}
              </div>
            ))}
          </div>
          <div className="relative" style={{ width: genislik }}>
            {Array.from({ length: SATIR_SAYISI }, (_, i) => 127 - i).map((p) => (
              <div key={p} className={cn('pointer-events-none', siyahTusMu(p) ? 'bg-black/25' : 'bg-white/[0.02]', p % 12 === 0 && 'border-b border-white/15')} style={{ height: SATIR }} />
            ))}
            <div
              data-nota-izgarasi=""
              className={cn('absolute inset-0', !salt && 'cursor-crosshair')}
              style={{ backgroundImage: cizgiler.join(','), backgroundPositionX: kayma }}
              onPointerDown={izgaraBas}
            >
              {gorunen.map((n, i) =>
                aralikta(n) ? (
                  <div
                    key={i}
                    data-nota={i}
                    title={`${notaAdi(n.perde)} · hız ${n.hiz}`}
                    className={cn('absolute rounded-[3px] border', secim.includes(i) ? 'border-white shadow-[0_0_0_1px_rgba(255,255,255,0.6)]' : 'border-black/40', !salt && 'cursor-grab')}
                    style={{
                      left: xAl(n.bas),
                      top: perdeY(n.perde) + 1,
                      width: Math.max(4, Math.min(n.sure, klip.kaynakOfset + klip.uzunluk - n.bas) * pxSn),
                      height: SATIR - 2,
                      background: renk,
                      opacity: notaOpakligi(n.hiz),
                    }}
                    onPointerDown={(e) => notaBas(e, i)}
                    onDoubleClick={() => {
                      if (salt) return;
                      uygula(notalariSil(notalar, [i]));
                      setSecim([]);
                    }}
                  >
                    <div className="absolute inset-y-0 right-0 cursor-ew-resize" style={{ width: BOYUT_KULPU }} />
                  </div>
                ) : null,
              )}
            </div>
          </div>
        </div>
      </div>

      <div className="flex border-t border-white/10 bg-[#0f1115]" style={{ height: HIZ_SERIDI }}>
        <div className="flex shrink-0 items-end justify-end border-r border-white/10 px-1.5 pb-1 text-[9px] uppercase text-muted-foreground" style={{ width: KLAVYE }}>
          Hız
        </div>
        <div ref={hizSeridi} className="relative flex-1 overflow-hidden">
          <div className="relative h-full" style={{ width: genislik }}>
            {gorunen.map((n, i) =>
              aralikta(n) ? (
                <div
                  key={i}
                  data-hiz={i}
                  title={`${notaAdi(n.perde)} · hız ${n.hiz}`}
                  className={cn('absolute bottom-1 w-1.5 rounded-t-sm', !salt && 'cursor-ns-resize', secim.includes(i) ? 'bg-white' : '')}
                  style={{ left: xAl(n.bas), height: hizYuksekligi(n.hiz), background: secim.includes(i) ? undefined : renk }}
                  onPointerDown={(e) => hizBas(e, i)}
                />
              ) : null,
            )}
          </div>
        </div>
      </div>
      <div className="border-t border-white/10 px-4 py-1.5 text-[11px] text-muted-foreground">{YARDIM}</div>
    </Modal>
  );
}
