// One searchable picker for the profile's option fields; free entries pass the input check.
import { useId, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { Check, ChevronDown, Loader2, Plus, X } from 'lucide-react';
import { AnchoredPopover } from '../ortak/kit/AnchoredPopover';
import { cn } from '../ortak/kit/cn';
import { YOK, listeParcalari, listeYaz } from '../ortak/model/katalog';
import { LISTE_SINIRI, girdiDenetle, normallestir, secenekSirala, type DenetimAlani } from './girdiDenetimi';

export interface SecenekSeciciProps {
  label?: string;
  options: readonly string[];
  secili: readonly string[];
  coklu?: boolean;
  onChange(secim: string[]): void;
  denetimAlani?: DenetimAlani;
  placeholder?: string;
  className?: string;
}

type Satir = { tur: 'secenek'; deger: string } | { tur: 'serbest'; deger: string };

export function SecenekSecici({ label, options, secili, coklu = false, onChange, denetimAlani, placeholder, className }: SecenekSeciciProps) {
  const id = useId();
  const girdi = useRef<HTMLInputElement>(null);
  const cerceve = useRef<HTMLDivElement>(null);
  const [acik, setAcik] = useState(false);
  const [sorgu, setSorgu] = useState('');
  const [isaret, setIsaret] = useState(0);
  const [hata, setHata] = useState<string | null>(null);
  const [not, setNot] = useState<string | null>(null);
  const [denetleniyor, setDenetleniyor] = useState(false);
  const [genislik, setGenislik] = useState(280);

  useLayoutEffect(() => {
    if (acik && cerceve.current) setGenislik(cerceve.current.getBoundingClientRect().width || 280);
  }, [acik]);

  const sirali = useMemo(() => secenekSirala(options, sorgu), [options, sorgu]);
  const gorunen = sirali.slice(0, LISTE_SINIRI);
  const topluSorgu = sorgu.replace(/\s+/g, ' ').trim();
  const ns = normallestir(topluSorgu);
  const serbestVar =
    !!denetimAlani && !!topluSorgu && ![...options, ...secili].some((x) => normallestir(x) === ns);
  const satirlar: Satir[] = [
    ...gorunen.map((deger) => ({ tur: 'secenek' as const, deger })),
    ...(serbestVar ? [{ tur: 'serbest' as const, deger: topluSorgu }] : []),
  ];

  const ac = () => setAcik(true);
  const kapat = () => {
    setAcik(false);
    setSorgu('');
  };
  const sec = (deger: string) => {
    if (coklu) {
      onChange(secili.includes(deger) ? secili.filter((x) => x !== deger) : [...secili, deger]);
      setSorgu('');
      girdi.current?.focus();
    } else {
      onChange([deger]);
      kapat();
    }
  };
  const ekle = async () => {
    if (denetleniyor || !denetimAlani || !topluSorgu) return;
    setDenetleniyor(true);
    const yazilan = topluSorgu;
    const k = await girdiDenetle(denetimAlani, yazilan).finally(() => setDenetleniyor(false));
    if (k.karar === 'red') {
      setHata(k.sebep ?? 'Bu alana uygun görünmüyor.');
      return;
    }
    const deger = k.deger ?? yazilan;
    setNot(k.duzeltildi ? `“${yazilan}”, “${deger}” olarak düzeltildi.` : null);
    if (coklu) {
      if (!secili.some((x) => normallestir(x) === normallestir(deger))) onChange([...secili, deger]);
      setSorgu('');
    } else {
      onChange([deger]);
      kapat();
    }
  };
  const satirSec = (s: Satir) => (s.tur === 'secenek' ? sec(s.deger) : void ekle());

  const tus = (e: KeyboardEvent<HTMLInputElement>) => {
    const n = satirlar.length;
    switch (e.key) {
      case 'ArrowDown':
      case 'ArrowUp':
        e.preventDefault();
        if (!acik) return ac();
        if (n) setIsaret((i) => (e.key === 'ArrowDown' ? (i + 1) % n : (i - 1 + n) % n));
        return;
      case 'Enter':
        e.preventDefault();
        if (!acik) return ac();
        if (satirlar[isaret]) satirSec(satirlar[isaret]);
        return;
      case 'Escape':
        if (acik) {
          e.stopPropagation();
          e.nativeEvent.stopImmediatePropagation();
          kapat();
        }
        return;
      case 'Tab':
        kapat();
        return;
      case 'Backspace':
        if (coklu && !sorgu && secili.length) onChange(secili.slice(0, -1));
        return;
    }
  };

  const tekDeger = !coklu ? secili[0] : undefined;
  const yerTutucu = tekDeger
    ? acik
      ? `${tekDeger} — ara…`
      : tekDeger
    : placeholder ?? (coklu ? 'Ara ya da seç…' : 'Ara…');
  const listeId = `${id}-liste`;

  return (
    <div className={cn('space-y-1.5', className)}>
      {label && (
        <label htmlFor={`${id}-girdi`} className="block text-xs font-semibold text-muted-foreground">
          {label}
        </label>
      )}
      <div
        ref={cerceve}
        data-secici-cerceve=""
        onMouseDown={(e) => {
          if (e.target !== girdi.current) {
            e.preventDefault();
            girdi.current?.focus();
            ac();
          }
        }}
        className={cn(
          'flex h-10 cursor-text items-center gap-2 rounded-md border bg-background/60 px-3 text-sm transition-colors focus-within:border-primary',
          hata ? 'border-destructive' : 'border-border',
        )}
      >
        <input
          ref={girdi}
          id={`${id}-girdi`}
          role="combobox"
          aria-expanded={acik}
          aria-controls={listeId}
          aria-autocomplete="list"
          value={sorgu}
          placeholder={yerTutucu}
          onFocus={ac}
          onClick={ac}
          onBlur={kapat}
          onKeyDown={tus}
          onChange={(e) => {
            if (denetleniyor) return;
            setSorgu(e.target.value);
            setIsaret(0);
            setHata(null);
            ac();
          }}
          className={cn('min-w-0 flex-1 bg-transparent outline-none', tekDeger && !acik ? 'placeholder:text-foreground' : 'placeholder:text-muted-foreground')}
        />
        {denetleniyor ? (
          <Loader2 size={15} aria-label="Denetleniyor" className="animate-spin text-muted-foreground" />
        ) : (
          <ChevronDown size={15} className="text-muted-foreground" />
        )}
      </div>
      <AnchoredPopover anchor={cerceve} open={acik} onClose={kapat} width={genislik} align="start" gap={4} backdrop={false} level={1300}
        className="max-h-[15rem] p-1">
        <ul id={listeId} role="listbox" aria-multiselectable={coklu || undefined} onMouseDown={(e) => e.preventDefault()}>
          {gorunen.map((o, i) => {
            const var_ = secili.includes(o);
            return (
              <li key={o} role="option" aria-selected={var_} data-isaretli={i === isaret || undefined}
                onMouseEnter={() => setIsaret(i)} onClick={() => sec(o)}
                className={cn('flex cursor-pointer items-center gap-2 rounded px-2 py-1.5 text-sm', i === isaret && 'bg-foreground/10')}>
                <Check size={14} className={cn('shrink-0 text-primary', !var_ && 'invisible')} />
                <span className="truncate">{o}</span>
              </li>
            );
          })}
          {sirali.length > LISTE_SINIRI && (
            <li className="px-2 py-1.5 text-xs text-muted-foreground">{sirali.length - LISTE_SINIRI} sonuç daha; aramayı daralt.</li>
          )}
          {serbestVar && (
            <li role="option" aria-selected={false} data-isaretli={isaret === gorunen.length || undefined}
              onMouseEnter={() => setIsaret(gorunen.length)} onClick={() => void ekle()}
              className={cn('flex cursor-pointer items-center gap-2 rounded px-2 py-1.5 text-sm text-primary', isaret === gorunen.length && 'bg-foreground/10')}>
              <Plus size={14} className="shrink-0" />
              <span className="truncate">“{topluSorgu}” ekle</span>
            </li>
          )}
          {satirlar.length === 0 && <li className="px-2 py-1.5 text-xs text-muted-foreground">Sonuç yok.</li>}
        </ul>
      </AnchoredPopover>
      {hata && (
        <p role="alert" className="text-xs text-destructive">
          {hata}
        </p>
      )}
      {!hata && not && <p className="text-xs text-muted-foreground">{not}</p>}
      {coklu && secili.length > 0 && (
        <div className="flex flex-wrap gap-1.5 pt-0.5">
          {secili.map((s) => (
            <span key={s} className="inline-flex items-center gap-1 rounded-full border border-primary/30 bg-primary/10 py-0.5 pl-2.5 pr-1 text-xs text-primary">
              {s}
              <button type="button" title="Kaldır" aria-label={`${s} kaldır`} onClick={() => onChange(secili.filter((x) => x !== s))}
                className="rounded-full p-0.5 hover:bg-primary/20">
                <X size={12} />
              </button>
            </span>
          ))}
        </div>
      )}
    </div>
  );
}

// A single picker over a string field; "(Yok)" when nothing is chosen.
export function TekliSecici({ label, value, options, onChange, denetimAlani, className }: {
  label?: string;
  value: string;
  options: readonly string[];
  onChange(v: string): void;
  denetimAlani?: DenetimAlani;
  className?: string;
}) {
  const v = value.trim() || YOK;
  return (
    <SecenekSecici label={label} options={options} secili={[v]} denetimAlani={denetimAlani} className={className}
      onChange={(s) => onChange(s[0] ?? YOK)} />
  );
}

// A multi picker over a list string (entries joined by ", ").
export function CokluSecici({ label, value, options, onChange, className, denetimAlani }: {
  label?: string;
  value: string;
  options: readonly string[];
  onChange(v: string): void;
  className?: string;
  denetimAlani?: DenetimAlani;
}) {
  const secenekler = useMemo(() => options.filter((o) => o !== YOK), [options]);
  return (
    <SecenekSecici label={label} coklu options={secenekler} secili={listeParcalari(value)} denetimAlani={denetimAlani}
      className={className} onChange={(s) => onChange(listeYaz(s))} />
  );
}
