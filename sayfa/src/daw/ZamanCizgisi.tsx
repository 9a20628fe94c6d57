// The editor's ruler with its loop strip, the lanes and the clips with their waveforms.
import { useEffect, useRef, type PointerEvent as RPointerEvent, type ReactNode } from 'react';
import { cn } from '../ortak/kit';
import { etkinGecisler } from './klipler';
import { sureMetni } from './izgara';
import { notaKlibiMi, type Proje, type ProjeKlibi } from './model';
import { zirveAraligi, type Dongu, type ZirveTablosu } from './planlayici';
import { cetvelCizgileri, CETVEL, DONGU_SERIDI, SERIT, type KlipHareketi, basmaBolgesi } from './duzenleyici';

const yuzde = (k: number) => `%${Math.round(k * 100)}`;

export function klipBasligi(k: ProjeKlibi): string {
  return `${k.ad} — ${sureMetni(k.uzunluk)}${k.kazanc !== 1 ? ` · ses ${yuzde(k.kazanc)}` : ''}`;
}

// The part of a clip on screen (from `sol` px into the clip, `genislik` px wide), one column per
// pixel at up to twice the screen's density.
function DalgaFormu({ tablo, klip, renk, sol, genislik, zoom }: { tablo: ZirveTablosu; klip: ProjeKlibi; renk: string; sol: number; genislik: number; zoom: number }) {
  const tuval = useRef<HTMLCanvasElement>(null);
  const yukseklik = SERIT - 22;
  useEffect(() => {
    const c = tuval.current;
    const ctx = c?.getContext('2d');
    if (!c || !ctx || genislik <= 0) return;
    const oran = Math.min(2, window.devicePixelRatio || 1);
    const W = Math.max(1, Math.round(genislik * oran));
    const H = Math.round(yukseklik * oran);
    c.width = W;
    c.height = H;
    ctx.clearRect(0, 0, W, H);
    ctx.fillStyle = renk;
    const { min, max } = zirveAraligi(tablo, klip.kaynakOfset + sol / zoom, genislik / zoom, W);
    for (let x = 0; x < W; x++) {
      const ust = ((1 - Math.min(1, Math.max(-1, max[x]))) / 2) * H;
      const alt = ((1 - Math.min(1, Math.max(-1, min[x]))) / 2) * H;
      ctx.fillRect(x, ust, 1, Math.max(1, alt - ust));
    }
  }, [tablo, klip.kaynakOfset, renk, sol, genislik, zoom, yukseklik]);
  return <canvas ref={tuval} className="pointer-events-none absolute opacity-80" style={{ left: sol, top: 18, width: genislik, height: yukseklik }} />;
}

export interface ZamanCizgisiProps {
  proje: Proje;
  zoom: number;
  uzunluk: number;
  izgara: number;
  konum: number;
  dongu: Dongu | null;
  donguAcik: boolean;
  seciliKlipler: readonly string[];
  seciliIz: string | null;
  salt: boolean;
  zirve: (kaynakId: string) => ZirveTablosu | undefined;
  // Pointer x (px from the lane's left edge) → seconds.
  onCetvelBas: (e: RPointerEvent<HTMLDivElement>, seritte: boolean) => void;
  onSeritBas: (e: RPointerEvent<HTMLDivElement>, izId: string) => void;
  onSeritCiftTik: (e: React.MouseEvent<HTMLDivElement>, izId: string) => void;
  onKlipBas: (e: RPointerEvent<HTMLDivElement>, k: ProjeKlibi, hareket: KlipHareketi) => void;
  onKlipCiftTik: (k: ProjeKlibi) => void;
  onIzMenusu: (e: React.MouseEvent, izId: string) => void;
  onKlipMenusu: (e: React.MouseEvent, k: ProjeKlibi) => void;
  // The lane pixels on screen.
  gorunum: { sol: number; sag: number };
  ekler?: ReactNode;
}

export function Cetvel({ proje, zoom, uzunluk, izgara, dongu, donguAcik, onCetvelBas }: Pick<ZamanCizgisiProps, 'proje' | 'zoom' | 'uzunluk' | 'izgara' | 'dongu' | 'donguAcik' | 'onCetvelBas'>) {
  const cizgiler = cetvelCizgileri(proje, izgara, zoom, uzunluk);
  return (
    <div
      className="relative select-none border-b border-white/10 bg-[#14161b]"
      style={{ height: CETVEL, width: uzunluk * zoom }}
      onPointerDown={(e) => onCetvelBas(e, e.nativeEvent.offsetY < DONGU_SERIDI || e.clientY - e.currentTarget.getBoundingClientRect().top < DONGU_SERIDI)}
      aria-label="Cetvel"
      title="Tıkla: imleci taşı · üst şeritte sürükle: döngü"
    >
      <div className="absolute inset-x-0 top-0 bg-white/[0.03]" style={{ height: DONGU_SERIDI }} />
      {dongu && (
        <div
          className={cn('absolute top-0 rounded-sm', donguAcik ? 'bg-primary/60' : 'bg-white/25')}
          style={{ left: dongu.bas * zoom, width: (dongu.son - dongu.bas) * zoom, height: DONGU_SERIDI - 2 }}
          data-testid="dongu"
        />
      )}
      {cizgiler.map((c) => (
        <div key={c.t} className="pointer-events-none absolute bottom-0" style={{ left: c.t * zoom }}>
          <div className={cn('w-px', c.guclu ? 'h-[14px] bg-white/40' : 'h-[6px] bg-white/20')} style={{ marginTop: c.guclu ? 0 : 8 }} />
          {c.olcu !== undefined && <span className="absolute bottom-[2px] left-1 text-[10px] tabular-nums text-white/55">{c.olcu}</span>}
        </div>
      ))}
    </div>
  );
}

function NotaOnizlemesi({ k, genislik }: { k: ProjeKlibi; genislik: number }) {
  const notalar = (k.notalar ?? []).filter((n) => n.bas >= k.kaynakOfset && n.bas < k.kaynakOfset + k.uzunluk);
  if (!notalar.length) return <span className="absolute bottom-1 left-2 text-[10px] text-white/60">Çift tık: notaları düzenle</span>;
  let alt = Math.min(...notalar.map((n) => n.perde)) - 1;
  let ust = Math.max(...notalar.map((n) => n.perde)) + 1;
  while (ust - alt + 1 < 6) (ust += 1), (alt -= 1);
  const satir = (SERIT - 22) / (ust - alt + 1);
  return (
    <div className="pointer-events-none absolute inset-x-0" style={{ top: 18, height: SERIT - 22 }}>
      {notalar.map((n, i) => (
        <div
          key={i}
          data-nota-onizleme=""
          className="absolute rounded-[1px] bg-white"
          style={{
            left: ((n.bas - k.kaynakOfset) / k.uzunluk) * genislik,
            width: Math.max(1, (n.sure / k.uzunluk) * genislik),
            top: (ust - n.perde) * satir,
            height: satir * 0.8,
            opacity: 0.55 + (n.hiz / 127) * 0.45,
          }}
        />
      ))}
    </div>
  );
}

function Klip(p: { k: ProjeKlibi; renk: string; zoom: number; secili: boolean; salt: boolean; zirve?: ZirveTablosu; gorunum: { sol: number; sag: number } } & Pick<ZamanCizgisiProps, 'onKlipBas' | 'onKlipCiftTik' | 'onKlipMenusu'>) {
  const { k, zoom } = p;
  const genislik = Math.max(2, k.uzunluk * zoom);
  const { giris, cikis } = etkinGecisler(k);
  const nota = notaKlibiMi(k);
  const x0 = k.baslangic * zoom;
  const gorunurSol = Math.max(0, p.gorunum.sol - x0);
  const gorunurGenislik = Math.min(genislik, p.gorunum.sag - x0) - gorunurSol;
  return (
    <div
      role="button"
      aria-label={k.ad}
      aria-pressed={p.secili}
      title={klipBasligi(k)}
      data-klip={k.id}
      className={cn(
        'absolute top-[3px] overflow-hidden rounded-md border text-[11px] shadow-sm',
        p.secili ? 'border-white ring-1 ring-white/70' : 'border-black/40',
        p.salt ? 'cursor-default' : 'cursor-grab',
      )}
      style={{ left: k.baslangic * zoom, width: genislik, height: SERIT - 6, background: `color-mix(in srgb, ${p.renk} 28%, #101216)` }}
      onPointerDown={(e) => {
        if (e.button !== 0) return;
        e.stopPropagation();
        const x = e.clientX - e.currentTarget.getBoundingClientRect().left;
        p.onKlipBas(e, k, basmaBolgesi(x, genislik));
      }}
      onDoubleClick={(e) => {
        e.stopPropagation();
        p.onKlipCiftTik(k);
      }}
      onContextMenu={(e) => {
        e.preventDefault();
        e.stopPropagation();
        p.onKlipMenusu(e, k);
      }}
    >
      <div className="flex h-[16px] items-center gap-1 truncate px-1.5 font-medium text-white/90" style={{ background: `color-mix(in srgb, ${p.renk} 55%, transparent)` }}>
        <span className="truncate">{k.ad}</span>
        {k.kazanc !== 1 && <span className="shrink-0 text-white/70">{yuzde(k.kazanc)}</span>}
      </div>
      {nota ? <NotaOnizlemesi k={k} genislik={genislik} /> : p.zirve && gorunurGenislik > 0 && <DalgaFormu tablo={p.zirve} klip={k} renk={p.renk} sol={gorunurSol} genislik={gorunurGenislik} zoom={zoom} />}
      {giris > 0 && (
        <div className="pointer-events-none absolute left-0 top-0 h-full bg-black/45" style={{ width: giris * zoom, clipPath: 'polygon(0 0, 100% 0, 0 100%)' }} />
      )}
      {cikis > 0 && (
        <div className="pointer-events-none absolute right-0 top-0 h-full bg-black/45" style={{ width: cikis * zoom, clipPath: 'polygon(0 0, 100% 0, 100% 100%)' }} />
      )}
      {!p.salt && (
        <>
          <div className="absolute inset-y-0 left-0 w-[8px] cursor-ew-resize" />
          <div className="absolute inset-y-0 right-0 w-[8px] cursor-ew-resize" />
        </>
      )}
    </div>
  );
}

export function Seritler(p: ZamanCizgisiProps) {
  const { proje, zoom, uzunluk } = p;
  const cizgiler = cetvelCizgileri(proje, p.izgara, zoom, uzunluk);
  const renk = new Map(proje.izler.map((i) => [i.id, i.renk]));
  return (
    <div className="relative" style={{ width: uzunluk * zoom, minHeight: SERIT * Math.max(1, proje.izler.length) }}>
      {cizgiler.map((c) => (
        <div key={c.t} className={cn('pointer-events-none absolute inset-y-0 w-px', c.guclu ? 'bg-white/[0.08]' : 'bg-white/[0.03]')} style={{ left: c.t * zoom }} />
      ))}
      {proje.izler.map((iz) => (
        <div
          key={iz.id}
          data-serit={iz.id}
          aria-label={`${iz.ad} şeridi`}
          className={cn('relative border-b border-white/[0.06]', p.seciliIz === iz.id && 'bg-white/[0.03]')}
          style={{ height: SERIT }}
          onPointerDown={(e) => e.button === 0 && p.onSeritBas(e, iz.id)}
          onDoubleClick={(e) => p.onSeritCiftTik(e, iz.id)}
          onContextMenu={(e) => {
            e.preventDefault();
            p.onIzMenusu(e, iz.id);
          }}
        >
          {proje.klipler
            .filter((k) => k.izId === iz.id)
            .map((k) => (
              <Klip
                key={k.id}
                k={k}
                renk={renk.get(k.izId) ?? iz.renk}
                zoom={zoom}
                secili={p.seciliKlipler.includes(k.id)}
                salt={p.salt}
                zirve={notaKlibiMi(k) ? undefined : p.zirve(k.kaynakId)}
                gorunum={p.gorunum}
                onKlipBas={p.onKlipBas}
                onKlipCiftTik={p.onKlipCiftTik}
                onKlipMenusu={p.onKlipMenusu}
              />
            ))}
        </div>
      ))}
      {proje.izler.length === 0 && (
        <div className="absolute inset-0 flex items-center justify-center text-sm text-muted-foreground">Henüz kanal yok. Ctrl+T ile bir kanal aç.</div>
      )}
      {p.dongu && (
        <div
          className={cn('pointer-events-none absolute inset-y-0', p.donguAcik ? 'bg-primary/[0.08]' : 'bg-white/[0.03]')}
          style={{ left: p.dongu.bas * zoom, width: (p.dongu.son - p.dongu.bas) * zoom }}
        />
      )}
      {p.ekler}
      <div className="pointer-events-none absolute inset-y-0 w-px bg-primary shadow-[0_0_6px_rgba(245,165,36,0.7)]" style={{ left: p.konum * zoom }} data-testid="oynatma-imleci" />
    </div>
  );
}
