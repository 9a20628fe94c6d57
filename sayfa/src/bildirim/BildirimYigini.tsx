// The card stack: at most three open cards, each closing on click, on "Kapat" or when
// its countdown runs out; closing entries stay counted until their exit animation ends.
import { useCallback, useEffect, useRef, useState, type MutableRefObject } from 'react';
import { X } from 'lucide-react';
import '../stiller/bildirim.css';
import { AvatarResmi } from '../ortak/kit/AvatarResmi';
import { cn } from '../ortak/kit/cn';
import {
  basHarf,
  kartEkle,
  kartKaldir,
  kartKapat,
  KAPANMA_MS,
  KART_ARALIGI,
  KART_YUKSEKLIGI,
  YIGIN_DOLGUSU,
  yeniKapananlar,
  type BildirimKarti,
  type YiginGirdisi,
} from './yigin';

export { yiginYuksekligi } from './yigin';

// Through this slot the owner pushes cards into the stack.
export type BildirimYuvasi = MutableRefObject<((kart: BildirimKarti) => void) | null>;

export interface BildirimYiginiOzellikleri {
  yuva: BildirimYuvasi;
  onTikla?: (id: string) => void;
  onSayi?: (sayi: number) => void;
}

export function BildirimYigini({ yuva, onTikla, onSayi }: BildirimYiginiOzellikleri) {
  const [girdiler, setGirdiler] = useState<YiginGirdisi[]>([]);
  const zamanlayicilar = useRef(new Map<string, ReturnType<typeof setTimeout>>());
  const guncel = useRef(girdiler);
  guncel.current = girdiler;

  const kaldirmayiKur = useCallback((ids: string[]) => {
    for (const id of ids) {
      if (zamanlayicilar.current.has(id)) continue;
      zamanlayicilar.current.set(
        id,
        setTimeout(() => {
          zamanlayicilar.current.delete(id);
          setGirdiler((g) => kartKaldir(g, id));
        }, KAPANMA_MS),
      );
    }
  }, []);

  const kapat = useCallback(
    (id: string) => {
      const sonra = kartKapat(guncel.current, id);
      if (!sonra) return;
      guncel.current = sonra;
      setGirdiler(sonra);
      kaldirmayiKur([id]);
    },
    [kaldirmayiKur],
  );

  useEffect(() => {
    yuva.current = (kart) => {
      const once = guncel.current;
      const sonra = kartEkle(once, kart);
      guncel.current = sonra;
      setGirdiler(sonra);
      kaldirmayiKur(yeniKapananlar(once, sonra));
    };
    return () => {
      yuva.current = null;
    };
  }, [yuva, kaldirmayiKur]);

  useEffect(() => {
    const z = zamanlayicilar.current;
    return () => z.forEach((t) => clearTimeout(t));
  }, []);

  const sayi = girdiler.length;
  useEffect(() => {
    onSayi?.(sayi);
  }, [sayi, onSayi]);

  return (
    <div
      className="bildirim-yigini pointer-events-none flex flex-col justify-end"
      style={{ padding: YIGIN_DOLGUSU, gap: KART_ARALIGI }}
      aria-live="polite"
    >
      {girdiler.map((g) => (
        <Kart
          key={g.kart.id}
          girdi={g}
          onTikla={() => {
            onTikla?.(g.kart.id);
            kapat(g.kart.id);
          }}
          onKapat={() => kapat(g.kart.id)}
        />
      ))}
    </div>
  );
}

function Kart({ girdi, onTikla, onKapat }: { girdi: YiginGirdisi; onTikla(): void; onKapat(): void }) {
  const { kart, kapaniyor } = girdi;
  const kapatici = useRef(onKapat);
  kapatici.current = onKapat;
  // The countdown: the bar only draws it, so a page whose animations do not run still closes the card.
  useEffect(() => {
    const t = setTimeout(() => kapatici.current(), Math.max(0, kart.sureSn) * 1000);
    return () => clearTimeout(t);
  }, [kart.sureSn]);
  return (
    <div
      role="button"
      tabIndex={0}
      data-bildirim-id={kart.id}
      data-theme={kart.tema ?? 'obsidian'}
      data-kapaniyor={kapaniyor || undefined}
      className={cn(
        'bildirim-karti group relative flex shrink-0 cursor-pointer items-center gap-3 overflow-hidden rounded-xl border',
        'border-border bg-card/95 px-3.5 text-card-foreground shadow-[0_12px_32px_-8px_hsl(var(--golge)/0.8)]',
        'pointer-events-auto select-none outline-none focus-visible:ring-2 focus-visible:ring-primary/60',
        kart.siyahBeyaz && 'grayscale',
        kapaniyor && 'bildirim-karti-kapaniyor',
      )}
      style={{ height: KART_YUKSEKLIGI }}
      onClick={onTikla}
      onKeyDown={(e) => {
        if (e.key === 'Enter') onTikla();
      }}
    >
      <div className="size-11 shrink-0 overflow-hidden rounded-full bg-secondary">
        {kart.avatar ? (
          <AvatarResmi src={kart.avatar} />
        ) : (
          <span className="flex size-full items-center justify-center text-lg font-semibold text-primary">
            {basHarf(kart.baslik)}
          </span>
        )}
      </div>
      <div className="min-w-0 flex-1">
        <div className="truncate text-[14px] font-semibold leading-5">{kart.baslik}</div>
        {kart.baglam ? <div className="truncate text-[12px] leading-4 text-muted-foreground">{kart.baglam}</div> : null}
        <div className="line-clamp-2 whitespace-pre-line break-words text-[13px] leading-[17px] text-foreground/85">
          {kart.govde}
        </div>
      </div>
      <button
        type="button"
        aria-label="Kapat"
        title="Kapat"
        className="absolute right-2 top-2 rounded-md p-1 text-muted-foreground opacity-70 hover:bg-secondary hover:text-foreground hover:opacity-100"
        onClick={(e) => {
          e.stopPropagation();
          onKapat();
        }}
      >
        <X className="size-3.5" />
      </button>
      <div
        className="bildirim-geri-sayim absolute bottom-0 left-0 h-[3px] w-full origin-left bg-primary/80"
        style={{ animationDuration: `${kart.sureSn}s` }}
      />
    </div>
  );
}
