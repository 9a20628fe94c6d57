// Message field with "@" mention suggestions and typing reports.
import {
  useEffect,
  useId,
  useImperativeHandle,
  useMemo,
  useRef,
  useState,
  type ClipboardEvent,
  type KeyboardEvent,
  type Ref,
} from 'react';
import { mentionSuggestions, typedMention, type EtiketOnerisi, type Kisi, type OzelEtiketSimgesi } from '../model/etiket';
import { YazmaBildirici } from '../model/yaziyor';

export interface EtiketGirisiKolu {
  deger(): string;
  temizle(): void;
  odakla(): void;
}

export interface EtiketGirisiProps {
  placeholder?: string;
  disabled?: boolean;
  ref?: Ref<EtiketGirisiKolu>;
  people: readonly Kisi[];
  className?: string;
  onSend?: (text: string) => void;
  onTyping?: (typing: boolean) => void;
  onPastePicture?: (file: File) => void;
  // Offer the everyone-tokens (off where the writer may not use them).
  ozelEtiketler?: boolean;
  // Marks the field as the page's message composer (printable keys focus it).
  yazici?: boolean;
  'aria-label'?: string;
}

interface Acik {
  sorgu: string;
  secili: number;
}

export function EtiketGirisi(props: EtiketGirisiProps) {
  const { placeholder, disabled, ref, people, className, onSend, onPastePicture } = props;
  const [deger, setDeger] = useState('');
  const [acik, setAcik] = useState<Acik | null>(null);
  const alan = useRef<HTMLInputElement>(null);
  const listeId = useId();

  // The typing callback may change on every render of the owner; the reporter keeps one timer.
  const onTyping = useRef(props.onTyping);
  onTyping.current = props.onTyping;
  const bildirici = useMemo(() => new YazmaBildirici((y) => onTyping.current?.(y)), []);
  useEffect(() => () => bildirici.durdu(), [bildirici]);

  const ozel = props.ozelEtiketler ?? true;
  const oneriler = useMemo(
    () => (acik ? mentionSuggestions(people, acik.sorgu).filter((o) => ozel || !o.special) : []),
    [acik, people, ozel],
  );
  const listeAcik = acik !== null && oneriler.length > 0;
  const secili = listeAcik ? Math.min(acik.secili, oneriler.length - 1) : -1;

  useImperativeHandle(
    ref,
    () => ({
      deger: () => alan.current?.value ?? deger,
      temizle: () => {
        setDeger('');
        setAcik(null);
        bildirici.durdu();
      },
      odakla: () => alan.current?.focus(),
    }),
    [deger, bildirici],
  );

  function degisti(yeni: string, imlec: number) {
    setDeger(yeni);
    const sorgu = typedMention(yeni.slice(0, imlec));
    setAcik(sorgu === null ? null : { sorgu, secili: 0 });
    if (yeni.trim()) bildirici.yazdi();
    else bildirici.durdu();
  }

  function sec(o: EtiketOnerisi) {
    const el = alan.current;
    const imlec = el?.selectionStart ?? deger.length;
    const once = deger.slice(0, imlec);
    const sorgu = typedMention(once);
    const bas = sorgu === null ? imlec : imlec - sorgu.length - 1;
    const eklenen = `@${o.userName} `;
    const yeni = deger.slice(0, bas) + eklenen + deger.slice(imlec);
    const yer = bas + eklenen.length;
    setDeger(yeni);
    setAcik(null);
    requestAnimationFrame(() => {
      const e = alan.current;
      if (!e) return;
      e.focus();
      e.setSelectionRange(yer, yer);
    });
  }

  function tus(e: KeyboardEvent<HTMLInputElement>) {
    if (listeAcik) {
      const n = oneriler.length;
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        e.preventDefault();
        const adim = e.key === 'ArrowDown' ? 1 : -1;
        setAcik({ sorgu: acik.sorgu, secili: (secili + adim + n) % n });
        return;
      }
      if (e.key === 'Enter' || e.key === 'Tab') {
        e.preventDefault();
        sec(oneriler[secili]);
        return;
      }
      if (e.key === 'Escape') {
        e.preventDefault();
        setAcik(null);
        return;
      }
    }
    if (e.key === 'Enter' && !e.nativeEvent.isComposing) {
      e.preventDefault();
      onSend?.(e.currentTarget.value);
    }
  }

  function yapistir(e: ClipboardEvent<HTMLInputElement>) {
    if (!onPastePicture) return;
    const oge = Array.from(e.clipboardData?.items ?? []).find((i) => i.type.startsWith('image/'));
    const dosya = oge?.getAsFile();
    if (!dosya) return;
    e.preventDefault();
    onPastePicture(dosya);
  }

  return (
    <div className={['etiket-girisi', className].filter(Boolean).join(' ')} style={{ position: 'relative' }}>
      {listeAcik && (
        <EtiketOnerileri
          id={listeId}
          oneriler={oneriler}
          secili={secili}
          onSecili={(i) => setAcik({ sorgu: acik.sorgu, secili: i })}
          onSec={sec}
        />
      )}
      <input
        ref={alan}
        type="text"
        className="etiket-girisi-alan"
        value={deger}
        placeholder={placeholder}
        disabled={disabled}
        data-mesaj-yazici={props.yazici ? '' : undefined}
        aria-label={props['aria-label']}
        role="combobox"
        aria-autocomplete="list"
        aria-expanded={listeAcik}
        aria-controls={listeAcik ? listeId : undefined}
        aria-activedescendant={listeAcik ? `${listeId}-${secili}` : undefined}
        onChange={(e) => degisti(e.target.value, e.target.selectionStart ?? e.target.value.length)}
        onKeyDown={tus}
        onBlur={() => setAcik(null)}
        onPaste={yapistir}
      />
    </div>
  );
}

export interface EtiketOnerileriProps {
  id: string;
  oneriler: readonly EtiketOnerisi[];
  secili: number;
  onSecili: (i: number) => void;
  onSec: (o: EtiketOnerisi) => void;
}

export function EtiketOnerileri({ id, oneriler, secili, onSecili, onSec }: EtiketOnerileriProps) {
  const seciliOge = useRef<HTMLLIElement>(null);
  useEffect(() => {
    seciliOge.current?.scrollIntoView?.({ block: 'nearest' });
  }, [secili]);

  return (
    <div
      className="etiket-onerileri"
      style={{ position: 'absolute', bottom: '100%', left: 0, width: 320, zIndex: 950 }}
    >
      <div className="etiket-onerileri-baslik" id={`${id}-baslik`}>
        Etiketle
      </div>
      <ul id={id} role="listbox" aria-label="Etiket önerileri" className="etiket-onerileri-liste">
        {oneriler.map((o, i) => (
          <li
            key={(o.special ? '@' : '') + o.userName}
            id={`${id}-${i}`}
            ref={i === secili ? seciliOge : undefined}
            role="option"
            aria-selected={i === secili}
            className={i === secili ? 'etiket-onerisi etiket-onerisi-secili' : 'etiket-onerisi'}
            onMouseEnter={() => onSecili(i)}
            // Picking on press keeps the focus in the field (a click would blur it first).
            onMouseDown={(e) => {
              e.preventDefault();
              onSec(o);
            }}
          >
            <span className="etiket-onerisi-resim" aria-hidden="true">
              {o.special ? <OzelSimge tur={o.special.icon} /> : <Avatar adres={o.avatar} ad={o.displayName} />}
            </span>
            <span className="etiket-onerisi-ana">{o.special ? `@${o.userName}` : o.displayName}</span>
            <span className="etiket-onerisi-ikinci">{o.special ? o.special.description : `@${o.userName}`}</span>
            {i === secili && <kbd className="etiket-onerisi-tus">Tab</kbd>}
          </li>
        ))}
      </ul>
    </div>
  );
}

function Avatar({ adres, ad }: { adres?: string; ad: string }) {
  const [bozuk, setBozuk] = useState(false);
  if (adres && !bozuk) {
    return <img src={adres} alt="" referrerPolicy="no-referrer" width={24} height={24} onError={() => setBozuk(true)} />;
  }
  return <span className="etiket-onerisi-harf">{Array.from(ad.trim())[0]?.toLocaleUpperCase('tr') ?? '?'}</span>;
}

const SIMGE_YOLLARI: Record<OzelEtiketSimgesi, string> = {
  // Two people.
  kisiler: 'M9 11a4 4 0 1 0 0-8 4 4 0 0 0 0 8zm-7 10v-2a4 4 0 0 1 4-4h6a4 4 0 0 1 4 4v2M16 3.1a4 4 0 0 1 0 7.8M22 21v-2a4 4 0 0 0-3-3.9',
  // A dot inside a ring.
  cevrimici: 'M12 8a4 4 0 1 0 0 8 4 4 0 0 0 0-8zM12 2a10 10 0 1 0 0 20 10 10 0 0 0 0-20z',
  // A pulse line.
  ritim: 'M2 12h4l3-8 4 16 3-8h6',
};

function OzelSimge({ tur }: { tur: OzelEtiketSimgesi }) {
  return (
    <svg viewBox="0 0 24 24" width={20} height={20} fill="none" stroke="currentColor" strokeWidth={2}>
      <path d={SIMGE_YOLLARI[tur]} />
    </svg>
  );
}
