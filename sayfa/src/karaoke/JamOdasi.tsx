// The jam room's frame around the voice room: the top bar with the chat toggle and the view
// tabs, the tools row, and the DAW view. The voice room area mounts these with its live state.
import { lazy, Suspense, useEffect, useRef, useState, type ReactNode } from 'react';
import { ChevronDown, ChevronRight, Clock, MessageSquare, MessageSquareOff } from 'lucide-react';
import { cn } from '../ortak/kit/cn';
import { useAlanYuksekligi } from '../daw/alanYuksekligi';
import type { MiniDawProps } from '../daw/MiniDaw';
import { aracSatiri, gorunumEtiketi, gorunumKullanilabilir, JAM_GORUNUMLERI, oturumSuresi, type Arac, type GorunumDurumu, type JamGorunumu } from '../oda/jamOdasi';

const MiniDaw = lazy(() => import('../daw/MiniDaw').then((m) => ({ default: m.MiniDaw })));

export function JamUstCubugu({ gorunum, sec, durum, sohbetAcik, sohbetAcKapa, radyo, sag }: {
  gorunum: JamGorunumu;
  sec(g: JamGorunumu): void;
  durum: Omit<GorunumDurumu, 'secilen'>;
  sohbetAcik: boolean;
  sohbetAcKapa(): void;
  // the channel radio's toggle, in a community channel outside concerts
  radyo?: ReactNode;
  sag?: ReactNode;
}) {
  return (
    <div data-jam-ust-cubuk className="flex flex-wrap items-center gap-2">
      <button type="button" data-sohbet-ac-kapa onClick={sohbetAcKapa} title={sohbetAcik ? 'Sohbeti gizle' : 'Sohbeti göster'}
        className="inline-flex h-8 items-center gap-1.5 rounded-md bg-foreground/10 px-2.5 text-xs font-medium hover:bg-foreground/15">
        {sohbetAcik ? <MessageSquareOff size={14} /> : <MessageSquare size={14} />} {sohbetAcik ? 'Sohbeti gizle' : 'Sohbeti göster'}
      </button>
      <div role="tablist" aria-label="Oda görünümü" className="flex items-center gap-1 rounded-lg bg-foreground/5 p-1">
        {JAM_GORUNUMLERI.map((g) => {
          const var_ = gorunumKullanilabilir(g, durum);
          return (
            <button key={g} type="button" role="tab" data-gorunum={g} aria-selected={gorunum === g} disabled={!var_}
              title={g === 'mixer' ? 'Kendi kulak miksin, efektlerin ve ses ayarların' : undefined}
              onClick={() => sec(g)}
              className={cn('h-7 rounded-md px-3 text-xs font-medium transition-colors disabled:cursor-not-allowed disabled:opacity-50',
                gorunum === g ? 'bg-primary text-primary-foreground' : 'text-muted-foreground hover:text-foreground')}>
              {gorunumEtiketi(g, { konser: durum.konser })}
              {g === 'sahne' && !var_ && <span className="ml-1 rounded bg-foreground/10 px-1 text-[9px] uppercase">Yakında</span>}
            </button>
          );
        })}
      </div>
      {!durum.konser && radyo}
      <div className="ml-auto flex items-center gap-2">{sag}</div>
    </div>
  );
}

// A value that flashes for 800 ms when it changes.
export function Parlayan({ deger, etiket, ...p }: { deger: string; etiket: string } & Record<`data-${string}`, string>) {
  const [parla, setParla] = useState(false);
  const once = useRef(deger);
  useEffect(() => {
    if (once.current === deger) return;
    once.current = deger;
    setParla(true);
    const t = setTimeout(() => setParla(false), 800);
    return () => clearTimeout(t);
  }, [deger]);
  return (
    <span {...p} className={cn('inline-flex items-center gap-1 rounded-md px-2 py-1 text-xs transition-colors', parla ? 'bg-primary/30' : 'bg-foreground/5')}>
      <span className="text-muted-foreground">{etiket}</span> <span className="font-semibold tabular-nums">{deger}</span>
    </span>
  );
}

// The session clock, refreshed every second.
function OturumSaati({ baslangic }: { baslangic: number }) {
  const [simdi, setSimdi] = useState(() => Date.now());
  useEffect(() => {
    const t = setInterval(() => setSimdi(Date.now()), 1000);
    return () => clearInterval(t);
  }, []);
  return (
    <span data-oturum-suresi title="Oturum süresi" className="inline-flex items-center gap-1 rounded-md bg-foreground/5 px-2 py-1 text-xs tabular-nums">
      <Clock size={12} /> {oturumSuresi(simdi - baslangic)}
    </span>
  );
}

export interface AracYerleri {
  bpm: string;
  ton: string;
  metronom?: ReactNode;
  karaoke?: ReactNode;
  analiz?: ReactNode;
  akort?: ReactNode;
  geriAl?: ReactNode;
}

export function JamAracSatiri({ acik, acKapa, telefon, masaustu, dinleyici, gorunum, baslangic, yer, paneller }: {
  acik: boolean;
  acKapa(): void;
  telefon: boolean;
  masaustu: boolean;
  dinleyici: boolean;
  gorunum: JamGorunumu;
  baslangic: number;
  yer: AracYerleri;
  paneller?: ReactNode;
}) {
  if (telefon) return null;
  const araclar = aracSatiri({ telefon, acik, masaustu, dinleyici, gorunum });
  const arac = (a: Arac): ReactNode => {
    switch (a) {
      case 'sure':
        return <OturumSaati baslangic={baslangic} />;
      case 'bpm':
        return <Parlayan data-oda-bpm="" etiket="BPM" deger={yer.bpm} />;
      case 'ton':
        return <Parlayan data-oda-ton="" etiket="Ton" deger={yer.ton} />;
      default:
        return yer[a];
    }
  };
  return (
    <div data-arac-satiri className="flex flex-col gap-2">
      <div className="flex flex-wrap items-center gap-2">
        <button type="button" data-araclar-ac-kapa aria-expanded={acik} onClick={acKapa} title="Ton, Metronom, Analiz, Akort, Geri Al"
          className="inline-flex h-7 items-center gap-1 rounded-md px-1.5 text-xs text-muted-foreground hover:bg-foreground/10 hover:text-foreground">
          {acik ? <ChevronDown size={14} /> : <ChevronRight size={14} />} {!acik && 'Ton, Metronom, Analiz, Akort, Geri Al'}
        </button>
        {araclar.map((a) => <span key={a} data-arac={a} className="contents">{arac(a)}</span>)}
      </div>
      {acik && paneller}
    </div>
  );
}

export function DawGorunumu({ altCubuk, ...p }: MiniDawProps & { altCubuk: number }) {
  const alan = useRef<HTMLDivElement>(null);
  const yukseklik = useAlanYuksekligi(alan, altCubuk);
  return (
    <div ref={alan} data-daw-gorunumu className="shrink-0 overflow-hidden rounded-xl border border-white/10" style={{ height: yukseklik }}>
      <Suspense fallback={<div className="flex h-full items-center justify-center text-sm text-muted-foreground">DAW yükleniyor…</div>}>
        <MiniDaw {...p} />
      </Suspense>
    </div>
  );
}
