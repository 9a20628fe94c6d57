// "Parça Mikseri": one strip per track and the master strip, with faders and meters.
import { useEffect, useRef, type ReactNode, type KeyboardEvent, type PointerEvent as RPointerEvent } from 'react';
import { ChevronDown, ChevronUp } from 'lucide-react';
import { cn } from '../ortak/kit';
import { askText } from '../ortak/kit/onay';
import { kazancMetni, kazancMetniCoz } from '../ses/connect';
import { genislikEtiketi, izGenisligi, izPani } from './izler';
import { panMetni } from './Menuler';
import { KIRPMA_TEPESI, olcerDegeri, olcerGoster } from './duzenleyici';
import { sinirla, type Iz, type Proje } from './model';
import { fxBasligi } from './panelMetinleri';
import { etkinEfektler } from './zincir';

export const FADER_YUKSEKLIGI = 86;

interface Olculur {
  kanalTepesi(izId: string): number;
  anaTepe(): number;
  izMono(p: Proje, izId: string): boolean;
}

function Olcer({ oku }: { oku: () => number }) {
  const dolgu = useRef<HTMLDivElement>(null);
  const kirpma = useRef<HTMLDivElement>(null);
  useEffect(() => {
    let gosterilen = 0;
    let kare = 0;
    const ciz = () => {
      const tepe = oku();
      gosterilen = olcerGoster(gosterilen, olcerDegeri(tepe));
      if (dolgu.current) dolgu.current.style.height = `${gosterilen * 100}%`;
      if (kirpma.current) kirpma.current.style.opacity = tepe >= KIRPMA_TEPESI ? '1' : '0.15';
      kare = requestAnimationFrame(ciz);
    };
    kare = requestAnimationFrame(ciz);
    return () => cancelAnimationFrame(kare);
  }, [oku]);
  return (
    <div className="flex flex-col items-center gap-0.5">
      <div ref={kirpma} className="h-1 w-2 rounded-sm bg-red-500" style={{ opacity: 0.15 }} />
      <div className="relative w-2 overflow-hidden rounded-sm bg-black/50" style={{ height: FADER_YUKSEKLIGI }}>
        <div ref={dolgu} className="absolute inset-x-0 bottom-0 bg-gradient-to-t from-emerald-500 via-lime-400 to-amber-400" style={{ height: 0 }} />
      </div>
    </div>
  );
}

function Fader({ deger, ad, salt, onCanli, onBitti, onYaz }: { deger: number; ad: string; salt: boolean; onCanli: (v: number) => void; onBitti: () => void; onYaz: (v: number) => void }) {
  const oluk = useRef<HTMLDivElement>(null);
  const yukseklikten = (y: number) => {
    const r = oluk.current!.getBoundingClientRect();
    return sinirla(1 - (y - r.top) / r.height, 0, 1);
  };
  const bas = (e: RPointerEvent<HTMLDivElement>) => {
    if (salt || e.button !== 0) return;
    e.currentTarget.setPointerCapture(e.pointerId);
    onCanli(yukseklikten(e.clientY));
  };
  const tus = (e: KeyboardEvent) => {
    if (salt) return;
    const adim = e.shiftKey ? 0.01 : 0.05;
    const yeni: Record<string, number> = { ArrowUp: deger + adim, ArrowRight: deger + adim, ArrowDown: deger - adim, ArrowLeft: deger - adim, Home: 1, End: 0 };
    if (!(e.key in yeni)) return;
    e.preventDefault();
    onYaz(sinirla(yeni[e.key], 0, 1));
  };
  const db = kazancMetni(deger);
  return (
    <div
      ref={oluk}
      role="slider"
      tabIndex={salt ? -1 : 0}
      aria-label={`${ad} seviyesi`}
      aria-valuemin={0}
      aria-valuemax={1}
      aria-valuenow={Math.round(deger * 100) / 100}
      aria-disabled={salt}
      title={`${db} dB · sağ tık: değer yaz`}
      className={cn('relative w-6 touch-none rounded outline-none focus-visible:ring-1 focus-visible:ring-primary', salt ? 'opacity-50' : 'cursor-ns-resize')}
      style={{ height: FADER_YUKSEKLIGI }}
      onPointerDown={bas}
      onPointerMove={(e) => e.currentTarget.hasPointerCapture(e.pointerId) && onCanli(yukseklikten(e.clientY))}
      onPointerUp={onBitti}
      onPointerCancel={onBitti}
      onKeyDown={tus}
      onContextMenu={(e) => {
        e.preventDefault();
        if (salt) return;
        void askText({ baslik: `${ad} seviyesi (dB)`, ilk: db }).then((m) => {
          const v = m === null ? null : kazancMetniCoz(m, 1);
          if (v !== null) onYaz(v);
        });
      }}
    >
      <div className="absolute inset-y-0 left-1/2 w-[3px] -translate-x-1/2 rounded bg-black/60" />
      <div className="absolute left-0 h-[10px] w-6 -translate-y-1/2 rounded-sm border border-white/30 bg-[#d9dde5] shadow" style={{ top: `${(1 - deger) * 100}%` }} />
    </div>
  );
}

export interface ParcaMikseriProps {
  acik: boolean;
  proje: Proje;
  anaSeviye: number;
  salt: boolean;
  motor: Olculur;
  onDegistir: () => void;
  onCanli: (izId: string, alanlar: Partial<Iz>) => void;
  onCanliBitti: () => void;
  onDuzenle: (izId: string, alanlar: Partial<Iz>) => void;
  onAnaSeviye: (v: number) => void;
  // the track whose chain panel is open, the panel itself, and the FX button's toggle
  zincirIzi?: string | null;
  zincirPaneli?: ReactNode;
  isleniyor?: string | null;
  onFx?: (izId: string) => void;
}

const seritKutusu = 'flex w-[112px] shrink-0 flex-col gap-1.5 rounded-md border border-white/[0.07] bg-[#171a20] p-2';

function Serit({ iz, p, mono }: { iz: Iz; p: ParcaMikseriProps; mono: boolean }) {
  const pan = izPani(iz);
  const oku = useRef(() => p.motor.kanalTepesi(iz.id)).current;
  const kucuk = 'flex-1 rounded border border-white/10 px-1 py-0.5 text-[10px] hover:bg-white/10 disabled:opacity-50';
  return (
    <div className={seritKutusu} aria-label={`${iz.ad} şeridi`}>
      <div className="h-1 rounded-full" style={{ background: iz.renk }} />
      <div className="flex items-center gap-1">
        <div className="min-w-0 flex-1 truncate text-xs font-medium" title={iz.ad}>
          {iz.ad}
        </div>
        {p.onFx && (
          <button
            type="button"
            aria-pressed={p.zincirIzi === iz.id}
            title={fxBasligi(iz, p.isleniyor === iz.id)}
            className={cn(
              'shrink-0 rounded border border-white/10 px-1 text-[10px] font-semibold hover:bg-white/10',
              etkinEfektler(iz).length > 0 && 'border-emerald-400/40 text-emerald-300',
              p.zincirIzi === iz.id && 'bg-primary/25 text-primary',
            )}
            onClick={() => p.onFx?.(iz.id)}
          >
            FX{etkinEfektler(iz).length > 0 ? ` ${etkinEfektler(iz).length}` : ''}
          </button>
        )}
      </div>
      <div className="flex items-end justify-center gap-2">
        <Fader deger={Math.min(1, iz.kazanc)} ad={iz.ad} salt={p.salt} onCanli={(v) => p.onCanli(iz.id, { kazanc: v })} onBitti={p.onCanliBitti} onYaz={(v) => p.onDuzenle(iz.id, { kazanc: v })} />
        <Olcer oku={oku} />
      </div>
      <input
        type="range"
        min={-1}
        max={1}
        step={0.01}
        value={pan}
        disabled={p.salt}
        aria-label="Stereo konum"
        title={pan === 0 ? 'Orta' : `${panMetni(pan).startsWith('sol') ? 'Sol' : 'Sağ'} %${Math.round(Math.abs(pan) * 100)}`}
        onChange={(e) => p.onCanli(iz.id, { pan: Number(e.target.value) })}
        onPointerUp={p.onCanliBitti}
        onKeyUp={p.onCanliBitti}
        className="h-1 accent-sky-400"
      />
      <input
        type="range"
        min={0}
        max={2}
        step={0.01}
        value={izGenisligi(iz)}
        disabled={p.salt}
        aria-label="Genişlik"
        title={`Genişlik ${genislikEtiketi(iz)}${mono ? ' · Mono kayıt: genişletici' : ''} (çift tıkla: %100)`}
        onChange={(e) => p.onCanli(iz.id, { genislik: Number(e.target.value) })}
        onPointerUp={p.onCanliBitti}
        onKeyUp={p.onCanliBitti}
        onDoubleClick={() => p.onDuzenle(iz.id, { genislik: 1 })}
        className="h-1 accent-violet-400"
      />
      <div className="flex items-center justify-between text-[10px] text-muted-foreground">
        <span title={mono ? 'Mono kayıt: genişletici' : undefined}>{mono ? 'Genişletici' : 'Genişlik'}</span>
        <button
          type="button"
          disabled={p.salt}
          aria-pressed={iz.kenarlar === true}
          title="Yalnız Kenarlar: orta çıkar, ses yalnız sağ ve solda kalır"
          className={cn('rounded border border-white/10 px-1', iz.kenarlar && 'border-violet-400/50 bg-violet-400/20 text-violet-200')}
          onClick={() => p.onDuzenle(iz.id, { kenarlar: !iz.kenarlar })}
        >
          K
        </button>
      </div>
      <div className="flex gap-1">
        <button type="button" disabled={p.salt} aria-pressed={iz.sessiz} className={cn(kucuk, iz.sessiz && 'border-amber-500/50 bg-amber-500/25 text-amber-300')} onClick={() => p.onDuzenle(iz.id, { sessiz: !iz.sessiz })}>
          Sessize al
        </button>
      </div>
      <button type="button" disabled={p.salt} aria-pressed={iz.yalniz} className={cn(kucuk, iz.yalniz && 'border-sky-500/50 bg-sky-500/25 text-sky-300')} onClick={() => p.onDuzenle(iz.id, { yalniz: !iz.yalniz })}>
        Yalnız çal
      </button>
    </div>
  );
}

export function ParcaMikseri(p: ParcaMikseriProps) {
  const anaOku = useRef(() => p.motor.anaTepe()).current;
  if (!p.acik)
    return (
      <button type="button" title="Parça mikserini aç" onClick={p.onDegistir} className="flex items-center gap-2 border-t border-white/10 bg-[#13151a] px-3 py-1.5 text-left text-xs hover:bg-white/5">
        <ChevronUp size={14} />
        <span className="font-semibold">Parça Mikseri</span>
        <span className="text-muted-foreground">{p.proje.izler.length} kanal</span>
      </button>
    );
  return (
    <section aria-label="Parça Mikseri" className="border-t border-white/10 bg-[#13151a]">
      <button type="button" title="Parça mikserini kapat" onClick={p.onDegistir} className="flex w-full items-center gap-2 px-3 py-1.5 text-left text-xs hover:bg-white/5">
        <ChevronDown size={14} />
        <span className="font-semibold">Parça Mikseri</span>
      </button>
      <div className="flex gap-2 overflow-x-auto px-3 pb-3">
        {p.zincirPaneli}
        {p.proje.izler.length === 0 && <p className="self-center px-2 text-xs text-muted-foreground">Kanal yok. Zaman çizgisine bir ses sürükleyince burada belirir.</p>}
        {p.proje.izler.map((iz) => (
          <Serit key={iz.id} iz={iz} p={p} mono={p.motor.izMono(p.proje, iz.id)} />
        ))}
        <div className={cn(seritKutusu, 'ml-auto border-primary/20')} aria-label="ANA şeridi">
          <div className="h-1 rounded-full bg-primary" />
          <div className="text-xs font-semibold">ANA</div>
          <div className="flex items-end justify-center gap-2">
            <Fader deger={p.anaSeviye} ad="ANA" salt={false} onCanli={p.onAnaSeviye} onBitti={() => {}} onYaz={p.onAnaSeviye} />
            <Olcer oku={anaOku} />
          </div>
        </div>
      </div>
    </section>
  );
}
