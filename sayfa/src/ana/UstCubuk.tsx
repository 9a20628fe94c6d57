// The header bar: the community carousel in the middle, the user's shortcuts on the right.
import { useRef, useState } from 'react';
import { Bell, Plus, SlidersHorizontal, UsersRound } from 'lucide-react';
import { cn } from '../ortak/kit/cn';
import { AnchoredPopover } from '../ortak/kit/AnchoredPopover';
import { carkAdimi, siraTasi, type Topluluk } from './anaDurumu';
import { useAnaEkran } from './baglam';
import { kanalVerisi } from './veri';

// The letter badge: up to three characters of the short name, else of the name.
export function toplulukHarfleri(c: Pick<Topluluk, 'shortName' | 'name'>): string {
  const k = (c.shortName || c.name || '?').trim().slice(0, 3).trim();
  return (k || '?').toLocaleUpperCase('tr-TR');
}

// 32-bit FNV-1a of the id picks how much of the accent colour the badge mixes in.
function fnv1a(s: string): number {
  let h = 0x811c9dc5;
  for (let i = 0; i < s.length; i++) {
    h ^= s.charCodeAt(i);
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return h >>> 0;
}

function Rozet({ c, boyut = 48 }: { c: Topluluk; boyut?: number }) {
  const [hata, setHata] = useState(false);
  if (c.avatar && !hata) return <img src={c.avatar} alt={c.name} onError={() => setHata(true)} className="h-full w-full rounded-2xl object-cover" />;
  const harf = toplulukHarfleri(c);
  const oran = [14, 20, 26, 32][fnv1a(c.id) % 4];
  return (
    <span className="flex h-full w-full items-center justify-center rounded-2xl font-semibold text-foreground"
      style={{
        fontSize: Math.round(boyut * (harf.length === 3 ? 0.28 : 0.33)),
        background: `color-mix(in srgb, hsl(var(--primary)) ${oran}%, hsl(var(--yuzey-2)))`,
      }}>
      {harf}
    </span>
  );
}

export interface UstCubukProps {
  topluluklar: Topluluk[];
  secili: string;
  onSec(id: string): void;
  onSira(sira: string[]): void;
}

// The bell and its panel; the items come from the notification and friend parts of the app.
function Zil() {
  const zil = kanalVerisi.useZil();
  const [acik, setAcik] = useState(false);
  const dugme = useRef<HTMLButtonElement>(null);
  const degistir = (v: boolean) => {
    zil.goruldu();
    setAcik(v);
  };
  return (
    <>
      <button ref={dugme} type="button" title="Bildirimler" aria-label="Bildirimler" aria-expanded={acik} onClick={() => degistir(!acik)}
        className="relative rounded-md p-2 text-muted-foreground transition-colors hover:bg-foreground/5 hover:text-foreground">
        <Bell size={17} />
        {zil.sayi > 0 && (
          <span className="absolute right-0.5 top-0.5 min-w-4 rounded-full bg-destructive px-1 text-center text-[10px] font-semibold leading-4 text-white">
            {zil.sayi > 99 ? '99+' : zil.sayi}
          </span>
        )}
      </button>
      <AnchoredPopover open={acik} anchor={dugme} align="end" onClose={() => degistir(false)} width={320}>
        <div data-zil-paneli className="rounded-xl border border-border bg-popover p-3 text-popover-foreground shadow-xl shadow-black/40">
          <div className="mb-2 flex items-center justify-between">
            <h3 className="text-sm font-semibold">Bildirimler</h3>
            {zil.sayi > 0 && <span className="rounded-full bg-primary/15 px-2 text-xs font-semibold text-primary">+{zil.sayi}</span>}
          </div>
          {zil.icerik ?? <p className="py-6 text-center text-sm text-muted-foreground">Yeni isteğin yok.</p>}
        </div>
      </AnchoredPopover>
    </>
  );
}

export function UstCubuk({ topluluklar, secili, onSec, onSira }: UstCubukProps) {
  const { gorunumAc, diyalogAc } = useAnaEkran();
  const [tasinan, setTasinan] = useState<string | null>(null);
  const [hedef, setHedef] = useState<string | null>(null);
  const sonCark = useRef(0);
  const sira = topluluklar.map((c) => c.id);

  return (
    <header data-ust-cubuk className="relative flex h-14 shrink-0 items-center border-b border-border/60 bg-background/80 px-3">
      <div className="absolute inset-y-0 left-1/2 flex w-[min(1040px,calc(100%-24rem))] min-w-40 -translate-x-1/2 items-center justify-center gap-3 max-md:hidden">
        <button type="button" title="Topluluk oluştur veya katıl" aria-label="Topluluk oluştur veya katıl" onClick={() => diyalogAc('topluluk')}
          className="flex h-10 w-10 shrink-0 items-center justify-center rounded-2xl border border-dashed border-border text-muted-foreground transition-colors hover:border-primary/60 hover:text-primary">
          <Plus size={18} />
        </button>
        {topluluklar.length === 0 ? (
          <span className="text-sm text-muted-foreground">Henüz topluluk yok</span>
        ) : (
          <ol data-topluluk-seridi
            onWheel={(e) => {
              const y = carkAdimi(topluluklar.map((c) => c.id), secili, e.deltaX, e.deltaY, e.timeStamp, sonCark.current);
              if (!y) return;
              sonCark.current = e.timeStamp;
              if (y !== secili) onSec(y);
            }}
            className="flex min-w-0 items-center gap-3 overflow-x-auto px-1 py-1 [scrollbar-width:none]">
            {topluluklar.map((c) => (
              <li key={c.id}
                draggable
                onDragStart={(e) => {
                  setTasinan(c.id);
                  e.dataTransfer.effectAllowed = 'move';
                  e.dataTransfer.setData('text/plain', c.id);
                }}
                onDragOver={(e) => {
                  if (!tasinan) return;
                  e.preventDefault();
                  setHedef(c.id);
                }}
                onDragLeave={() => setHedef((h) => (h === c.id ? null : h))}
                onDrop={(e) => {
                  e.preventDefault();
                  if (tasinan && tasinan !== c.id) onSira(siraTasi(sira, tasinan, c.id));
                  setTasinan(null);
                  setHedef(null);
                }}
                onDragEnd={() => {
                  setTasinan(null);
                  setHedef(null);
                }}>
                <button type="button" data-topluluk={c.id} title={c.name} aria-label={c.name} aria-current={c.id === secili}
                  onClick={() => onSec(c.id)}
                  className={cn(
                    'block h-12 w-12 rounded-2xl transition-all duration-200',
                    c.id === secili ? 'ring-2 ring-primary ring-offset-2 ring-offset-background' : 'opacity-65 hover:opacity-100',
                    hedef === c.id && tasinan !== c.id && 'scale-110 ring-2 ring-primary/60',
                    tasinan === c.id && 'opacity-40',
                  )}>
                  <Rozet c={c} />
                </button>
              </li>
            ))}
          </ol>
        )}
      </div>

      <div className="ml-auto flex items-center gap-1">
        <button type="button" onClick={() => gorunumAc('profile')}
          className="flex items-center gap-1.5 rounded-md px-2.5 py-1.5 text-sm text-muted-foreground transition-colors hover:bg-foreground/5 hover:text-foreground">
          <SlidersHorizontal size={16} /> Ses Ayarları
        </button>
        <Zil />
        <button type="button" onClick={() => diyalogAc('grup')}
          className="flex items-center gap-1.5 rounded-md bg-primary/15 px-2.5 py-1.5 text-sm font-medium text-primary transition-colors hover:bg-primary/25">
          <UsersRound size={16} /> Müzisyen Topla
        </button>
      </div>
    </header>
  );
}
