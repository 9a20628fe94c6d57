// The sidebar: the open community's channels, or the personal area, and the user's own
// controls; its width is the user's (a handle on the right edge resizes it).
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { ChevronDown, Hash, Headphones, HeadphoneOff, Mic, MicOff, Music2, Settings, Users, Volume2, Share2 } from 'lucide-react';
import { visibleChannels } from '../ortak/model/gorunurluk';
import { AvatarResmi } from '../ortak/kit';
import { cn } from '../ortak/kit/cn';
import {
  KENAR_ANAHTARI,
  izleyici,
  kenarGenisligi,
  surukluKenarGenisligi,
  type Kanal,
  type Topluluk,
} from './anaDurumu';
import type { Profil } from './topluluklar';

function useKenarGenisligi() {
  const [genislik, setGenislik] = useState(() => kenarGenisligi(localStorage.getItem(KENAR_ANAHTARI)));
  const [surukleniyor, setSurukleniyor] = useState(false);
  const son = useRef(genislik);
  useEffect(() => {
    if (!surukleniyor) return;
    const govde = document.body.style;
    const onceki = [govde.cursor, govde.userSelect];
    govde.cursor = 'col-resize';
    govde.userSelect = 'none';
    const hareket = (e: MouseEvent) => {
      son.current = surukluKenarGenisligi(e.clientX);
      setGenislik(son.current);
    };
    const birak = () => {
      localStorage.setItem(KENAR_ANAHTARI, String(Math.round(son.current)));
      setSurukleniyor(false);
    };
    window.addEventListener('mousemove', hareket);
    window.addEventListener('mouseup', birak);
    return () => {
      [govde.cursor, govde.userSelect] = onceki;
      window.removeEventListener('mousemove', hareket);
      window.removeEventListener('mouseup', birak);
    };
  }, [surukleniyor]);
  return { genislik, baslat: () => setSurukleniyor(true) };
}

function depoBayragi(anahtar: string): [boolean, (v: boolean) => void] {
  const [v, setV] = useState(() => localStorage.getItem(anahtar) === 'true');
  return [
    v,
    (yeni: boolean) => {
      localStorage.setItem(anahtar, String(yeni));
      setV(yeni);
    },
  ];
}

function Bolum({ baslik, children }: { baslik: string; children: ReactNode }) {
  return (
    <section className="mt-4 first:mt-2">
      <h3 className="px-2 pb-1 text-[11px] font-semibold uppercase tracking-wider text-muted-foreground/80">{baslik}</h3>
      <div className="space-y-px">{children}</div>
    </section>
  );
}

const SATIR =
  'group flex w-full items-center gap-2 rounded-md px-2 py-1.5 text-left text-sm text-muted-foreground transition-colors hover:bg-foreground/5 hover:text-foreground';

function KanalSatiri({ k, secili, onSec }: { k: Kanal; secili: boolean; onSec: () => void }) {
  const Simge = k.type === 'voice' ? Volume2 : k.type === 'concert' ? Music2 : Hash;
  return (
    <button type="button" data-kanal={k.id} onClick={onSec}
      className={cn(SATIR, secili && 'bg-foreground/10 text-foreground')}>
      <Simge size={16} className="shrink-0 opacity-70" />
      <span className="truncate">{k.name || 'kanal'}</span>
    </button>
  );
}

function KanalListesi({ c, uid, kanal, onKanal }: { c: Topluluk; uid: string; kanal: string; onKanal: (id: string) => void }) {
  const gorunen = visibleChannels(c.channels, izleyici(c, uid));
  const bolumler: [string, Kanal[]][] = [
    ['Metin Kanalları', gorunen.filter((k) => k.type === 'text')],
    ['Ses Kanalları', gorunen.filter((k) => k.type === 'voice')],
    ['Konser Kanalları', gorunen.filter((k) => k.type === 'concert')],
  ];
  const dolu = bolumler.filter(([, l]) => l.length > 0);
  if (dolu.length === 0) return <p className="px-2 py-6 text-center text-xs text-muted-foreground">Bu toplulukta henüz kanal yok.</p>;
  return (
    <>
      {dolu.map(([b, l]) => (
        <Bolum key={b} baslik={b}>
          {l.map((k) => (
            <KanalSatiri key={k.id} k={k} secili={k.id === kanal} onSec={() => onKanal(k.id)} />
          ))}
        </Bolum>
      ))}
    </>
  );
}

export interface KenarProps {
  uid: string;
  profil: Profil | null;
  topluluk: Topluluk | null;
  kanal: string;
  onKanal(id: string): void;
  onGorunum(g: 'dashboard' | 'p2p-share' | 'profile'): void;
}

export function Kenar({ uid, profil, topluluk, kanal, onKanal, onGorunum }: KenarProps) {
  const { genislik, baslat } = useKenarGenisligi();
  const [sessiz, setSessiz] = depoBayragi('quvana_is_muted');
  const [sagir, setSagir] = depoBayragi('quvana_is_deafened');
  const mikAcikti = useRef(false); // the microphone was open when deafening began
  const ad = profil?.fullName || profil?.username || 'Müzisyen';

  return (
    <aside data-kenar style={{ width: genislik }} className="relative flex h-full shrink-0 flex-col border-r border-border/60 bg-sidebar">
      <button type="button" className="flex h-14 shrink-0 items-center justify-between border-b border-border/60 px-4 text-left transition-colors hover:bg-foreground/5">
        <span className="min-w-0">
          <span className="block truncate text-sm font-semibold text-foreground">
            {topluluk ? topluluk.name || 'Topluluk' : 'Bireysel Sohbetler'}
          </span>
          <span className="block truncate text-[11px] text-muted-foreground">
            {topluluk ? 'Müzisyen Topluluğu' : 'Direkt Mesajlar'}
          </span>
        </span>
        {topluluk && <ChevronDown size={16} className="text-muted-foreground" />}
      </button>

      <nav className="min-h-0 flex-1 overflow-y-auto px-2 pb-3">
        {topluluk ? (
          <KanalListesi c={topluluk} uid={uid} kanal={kanal} onKanal={onKanal} />
        ) : (
          <>
            <div className="mt-2 space-y-px">
              <button type="button" className={SATIR} onClick={() => onGorunum('dashboard')}>
                <Users size={16} /> Arkadaşlar
              </button>
              <button type="button" className={SATIR} onClick={() => onGorunum('p2p-share')}>
                <Share2 size={16} /> Dosya Paylaşımı
              </button>
            </div>
            <Bolum baslik="Direkt Mesajlar">
              <p className="px-2 py-3 text-xs leading-relaxed text-muted-foreground" data-henuz-yok>
                Direkt mesajlar henüz hazır değil.
              </p>
            </Bolum>
          </>
        )}
      </nav>

      <footer className="flex h-14 shrink-0 items-center gap-2 border-t border-border/60 bg-background/40 px-2">
        <AvatarResmi src={profil?.avatar} alt={ad} className="h-8 w-8 shrink-0 rounded-full" />
        <div className="min-w-0 flex-1">
          <div className="truncate text-sm font-medium text-foreground">{ad}</div>
          {profil?.username && <div className="truncate text-[11px] text-muted-foreground">@{profil.username}</div>}
        </div>
        <button type="button" title={sessiz ? 'Mikrofonu Aç' : 'Mikrofonu Kapat'} aria-pressed={sessiz}
          className={cn('rounded-md p-1.5 hover:bg-foreground/10', sessiz ? 'text-destructive' : 'text-muted-foreground')}
          onClick={() => {
            if (sessiz && sagir) {
              setSagir(false);
              setTimeout(() => setSessiz(false), 150);
            } else setSessiz(!sessiz);
          }}>
          {sessiz ? <MicOff size={17} /> : <Mic size={17} />}
        </button>
        <button type="button" title="Kulaklık Sustur (Sağırlaştır)" aria-pressed={sagir}
          className={cn('rounded-md p-1.5 hover:bg-foreground/10', sagir ? 'text-destructive' : 'text-muted-foreground')}
          onClick={() => {
            const yeni = !sagir;
            setSagir(yeni);
            if (yeni) {
              mikAcikti.current = !sessiz;
              setSessiz(true);
            } else {
              if (mikAcikti.current) setSessiz(false);
              mikAcikti.current = false;
            }
          }}>
          {sagir ? <HeadphoneOff size={17} /> : <Headphones size={17} />}
        </button>
        <button type="button" title="Ayarlar" className="rounded-md p-1.5 text-muted-foreground hover:bg-foreground/10 hover:text-foreground"
          onClick={() => onGorunum('profile')}>
          <Settings size={17} />
        </button>
      </footer>

      <div data-kenar-tutamagi onMouseDown={(e) => { e.preventDefault(); baslat(); }}
        className="absolute inset-y-0 -right-1 z-10 w-2 cursor-col-resize hover:bg-primary/30" />
    </aside>
  );
}
