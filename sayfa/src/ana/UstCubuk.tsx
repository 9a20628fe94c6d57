// The header bar: the community carousel in the middle, the user's shortcuts on the right.
import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { SayiRozeti } from '../ortak/kit/SayiRozeti';
import { BookOpen, Bell, CheckCheck, ChevronRight, Copy, Image, Link2, LogOut, Menu, Pencil, Plus, SlidersHorizontal, Unplug, UserPlus, UsersRound, X } from 'lucide-react';
import { BUYUT_OLAYI } from '../ortak/kit/AvatarResmi';
import { BaglamMenusu, MenuBasligi, MenuOgesi, MenuAyraci, type MenuAcik } from './BaglamMenusu';
import { panoyaKopyala } from './kanallar';
import { useSesKisileri, useToplulukAyril } from './kancalar';
import { cn } from '../ortak/kit/cn';
import { AnchoredPopover } from '../ortak/kit/AnchoredPopover';
import { carkAdimi, izleyici, siraTasi, type Topluluk } from './anaDurumu';
import { visibleChannels } from '../ortak/model/gorunurluk';
import { useAnaEkran } from './baglam';
import { kanalVerisi } from './veri';
import { useUygulama } from '../uygulama';
import { useDavetKopyala } from '../topluluk/kancalar';
import { ArkadasSecimi, arkadasiDavetEt, useBen } from './ArkadasDaveti';
import { davetEdebilir } from './izinler';
import { BildirimSecimiMenuOgesi, SusturmaMenuOgesi } from './KisiselMenuOgeleri';
import { kanallariOkunduYap } from './sohbet/izleyici';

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
  onKenarAc?(): void; // narrow windows: opens the sidebar over the page
}

// The bell and its panel; the items come from the notification and friend parts of the app.
function Zil() {
  const [acik, setAcik] = useState(false);
  const zil = kanalVerisi.useZil(() => setAcik(false));
  const dugme = useRef<HTMLButtonElement>(null);
  // closing marks everything it showed as seen
  const degistir = (v: boolean) => {
    if (!v) zil.goruldu();
    setAcik(v);
  };
  return (
    <>
      <button ref={dugme} type="button" title="Bildirimler" aria-label="Bildirimler" aria-expanded={acik} onClick={() => degistir(!acik)}
        data-zil data-karakter-bildirim className="relative rounded-md p-2 text-muted-foreground transition-colors hover:bg-foreground/5 hover:text-foreground">
        <Bell size={17} />
        <SayiRozeti sayi={zil.sayi} etiket={`${zil.sayi} okunmamış bildirim`} className="absolute -right-0.5 -top-0.5" kenar="hsl(var(--background))" />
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

// Scale and opacity by the distance in steps from the centred item.
export function carkGorunumu(uzaklik: number): { olcek: number; opaklik: number } {
  if (uzaklik === 0) return { olcek: 1, opaklik: 1 };
  if (uzaklik === 1) return { olcek: 0.8, opaklik: 0.65 };
  return { olcek: 0.65, opaklik: 0.35 };
}

// The hover card: the community and who is in its voice channels right now.
function ToplulukKarti({ c }: { c: Topluluk }) {
  const { uid } = useAnaEkran();
  const ses = visibleChannels(c.channels, izleyici(c, uid)).filter((k) => k.type === 'voice');
  const kisiler = useSesKisileri(ses.map((k) => k.id));
  const dolu = ses
    .map((k) => {
      const gorulen = new Set<string>();
      const l = (kisiler[k.id] ?? []).filter((p) => {
        const a = p.accountId ?? p.id;
        if (gorulen.has(a)) return false;
        gorulen.add(a);
        return true;
      });
      return { k, l };
    })
    .filter((x) => x.l.length > 0)
    .slice(0, 10);
  return (
    <div data-topluluk-karti className="w-64 rounded-lg border border-border bg-popover p-3 text-left text-popover-foreground shadow-xl shadow-black/40">
      <div className="truncate text-sm font-semibold">{c.name}</div>
      {dolu.length === 0 ? (
        <p className="mt-1 text-xs text-muted-foreground">Ses kanallarında şu an kimse yok.</p>
      ) : (
        dolu.map(({ k, l }) => (
          <div key={k.id} className="mt-2 text-xs">
            <div className="flex justify-between font-medium text-foreground"><span className="truncate">{k.name}</span><span className="text-muted-foreground">{l.length}</span></div>
            <div className="text-muted-foreground">
              {l.slice(0, 5).map((p) => p.userName).join(', ')}
              {l.length > 5 && ` ve ${l.length - 5} kişi daha`}
            </div>
          </div>
        ))
      )}
    </div>
  );
}

function ToplulukMenusu({ c, konum, kapat }: { c: Topluluk; konum: MenuAcik; kapat(): void }) {
  const { uid, diyalogAc, toplulukAc, secili } = useAnaEkran();
  const ayril = useToplulukAyril();
  const davetKopyala = useDavetKopyala();
  const { arka } = useUygulama();
  const ben = useBen();
  const [davet, setDavet] = useState(false);
  const sahip = c.ownerId === uid;
  const yonetici = sahip || c.admins.includes(uid);
  const uye = sahip || c.members.includes(uid);
  const okunma = kanalVerisi.useKanalOkunma(c.id);
  const okunmamis = Object.entries(okunma).filter(([, o]) => o && (o.okunmamis || o.etiket > 0)).map(([id]) => id);
  const sonra = (f: () => void) => () => {
    kapat();
    f();
  };
  return (
    <BaglamMenusu konum={konum} kapat={kapat} etiket={c.name}>
      <MenuBasligi>{c.name}</MenuBasligi>
      {okunmamis.length > 0 && (
        <MenuOgesi simge={<CheckCheck size={14} />} onClick={sonra(() => kanallariOkunduYap(arka, uid, okunmamis))}>Okundu Olarak İşaretle</MenuOgesi>
      )}
      {yonetici && <MenuOgesi simge={<Pencil size={14} />} onClick={sonra(() => diyalogAc('topluluk-ayarlari'))}>Topluluğu Düzenle</MenuOgesi>}
      <MenuOgesi simge={<BookOpen size={14} />} onClick={sonra(() => {
        // the book belongs to the community the menu is for
        if (secili !== c.id) toplulukAc(c.id);
        diyalogAc('katki-defteri');
      })}>Katkı Defteri</MenuOgesi>
      {davetEdebilir(c, uid) && (
        <MenuOgesi simge={<UserPlus size={14} />} sag={<ChevronRight size={13} />} onClick={() => setDavet(!davet)}>Topluluğa Davet Et</MenuOgesi>
      )}
      {davet && (
        <div data-davet-alt-menusu className="ml-3 border-l border-border pl-1">
          <MenuOgesi simge={<Link2 size={14} />} onClick={sonra(() => void davetKopyala(c.id))}>Davet Bağlantısını Kopyala</MenuOgesi>
          <ArkadasSecimi baslik="Arkadaşlar" haric={(id) => c.ownerId === id || c.members.includes(id)}
            sec={(a) => { kapat(); void arkadasiDavetEt(arka, ben, c, a); }} />
        </div>
      )}
      {uye && (
        <>
          <SusturmaMenuOgesi alan="susturulanTopluluklar" id={c.id} baslik="Topluluğu Sustur" kapat={kapat} />
          <BildirimSecimiMenuOgesi id={c.id} kanal={false} kapat={kapat} />
        </>
      )}
      <MenuOgesi simge={<Image size={14} />} onClick={sonra(() =>
        window.dispatchEvent(new CustomEvent(BUYUT_OLAYI, {
          detail: c.avatar ? c.avatar : { isFallback: true, shortName: toplulukHarfleri(c), color: c.color, name: c.name },
        })))}>Fotoğrafı Görüntüle</MenuOgesi>
      <MenuOgesi simge={<Copy size={14} />} onClick={sonra(() => void panoyaKopyala(c.id, 'Topluluk ID kopyalandı'))}>Topluluk Kimliğini Kopyala</MenuOgesi>
      {uye && !sahip && (
        <>
          <MenuAyraci />
          <MenuOgesi tehlikeli simge={<LogOut size={14} />} onClick={sonra(() => void ayril(c))}>Topluluktan Ayrıl</MenuOgesi>
        </>
      )}
    </BaglamMenusu>
  );
}

// Fades and counts of the items fully out of view on either side.
function useTasmalar(serit: React.RefObject<HTMLOListElement | null>, anahtar: string) {
  const [t, setT] = useState({ sol: 0, sag: 0 });
  useLayoutEffect(() => {
    const el = serit.current;
    if (!el) return;
    const olc = () => {
      const r = el.getBoundingClientRect();
      let sol = 0;
      let sag = 0;
      for (const li of Array.from(el.children)) {
        const b = li.getBoundingClientRect();
        if (b.right <= r.left + 1) sol++;
        else if (b.left >= r.right - 1) sag++;
      }
      setT((o) => (o.sol === sol && o.sag === sag ? o : { sol, sag }));
    };
    olc();
    el.addEventListener('scroll', olc, { passive: true });
    const g = new ResizeObserver(olc);
    g.observe(el);
    return () => {
      el.removeEventListener('scroll', olc);
      g.disconnect();
    };
  }, [serit, anahtar]);
  return t;
}

function Tasma({ taraf, sayi }: { taraf: 'sol' | 'sag'; sayi: number }): ReactNode {
  if (sayi === 0) return null;
  return (
    <span data-tasma={taraf}
      className={cn('pointer-events-none absolute inset-y-0 z-10 flex w-10 items-center from-background to-transparent text-[10px] font-semibold text-muted-foreground',
        taraf === 'sol' ? 'left-0 justify-start bg-gradient-to-r pl-0.5' : 'right-0 justify-end bg-gradient-to-l pr-0.5')}>
      +{sayi}
    </span>
  );
}

// Another device took over the voice session: a red chip until the user closes it.
export function EskiCihazCipi() {
  const { yeniCihaz, yeniCihazBildir } = useAnaEkran();
  if (!yeniCihaz) return null;
  return (
    <div data-eski-cihaz title={`Son bağlanılan oda: ${yeniCihaz.channelName}`}
      className="relative z-10 ml-1 flex items-center gap-1.5 rounded-full border border-destructive/40 bg-destructive/15 py-1 pl-2.5 pr-1 text-xs font-medium text-destructive">
      <Unplug size={13} />
      <span className="whitespace-nowrap">eski cihaz bağlantısı koptu</span>
      <button type="button" aria-label="Kapat" onClick={() => yeniCihazBildir(null)} className="rounded-full p-0.5 hover:bg-destructive/20">
        <X size={12} />
      </button>
    </div>
  );
}

export function UstCubuk({ topluluklar, secili, onSec, onSira, onKenarAc }: UstCubukProps) {
  const { diyalogAc, ayarlarAc } = useAnaEkran();
  const [tasinan, setTasinan] = useState<string | null>(null);
  const [hedef, setHedef] = useState<string | null>(null);
  const [menu, setMenu] = useState<(MenuAcik & { c: Topluluk }) | null>(null);
  const [kart, setKart] = useState<{ c: Topluluk; x: number; y: number } | null>(null);
  const kartZamani = useRef<ReturnType<typeof setTimeout> | null>(null);
  const sonCark = useRef(0);
  const serit = useRef<HTMLOListElement>(null);
  const sira = topluluklar.map((c) => c.id);
  const merkez = sira.includes(secili) ? sira.indexOf(secili) : Math.floor(sira.length / 2);
  const tasma = useTasmalar(serit, sira.join(','));

  // the selected (else the middle) community rests in the middle of the strip
  useEffect(() => {
    const el = serit.current;
    const li = el?.children[merkez] as HTMLElement | undefined;
    if (!el || !li) return;
    el.scrollTo({ left: li.offsetLeft + li.offsetWidth / 2 - el.clientWidth / 2, behavior: 'smooth' });
  }, [merkez, sira.length]);
  useEffect(() => () => {
    if (kartZamani.current) clearTimeout(kartZamani.current);
  }, []);

  return (
    <header data-ust-cubuk className="relative flex h-14 shrink-0 items-center border-b border-border/60 bg-background/80 px-3">
      {onKenarAc && (
        <button type="button" aria-label="Kenar çubuğunu aç" title="Kenar çubuğunu aç" onClick={onKenarAc}
          className="rounded-md p-2 text-muted-foreground hover:bg-foreground/5 hover:text-foreground lg:hidden">
          <Menu size={18} />
        </button>
      )}
      <EskiCihazCipi />
      <div className="absolute inset-y-0 left-1/2 flex w-[min(1040px,calc(100%-24rem))] min-w-40 -translate-x-1/2 items-center justify-center gap-3 max-md:hidden">
        <button type="button" title="Topluluk oluştur veya katıl" aria-label="Topluluk oluştur veya katıl" onClick={() => diyalogAc('topluluk')}
          className="flex h-10 w-10 shrink-0 items-center justify-center rounded-2xl border border-dashed border-border text-muted-foreground transition-colors hover:border-primary/60 hover:text-primary">
          <Plus size={18} />
        </button>
        {topluluklar.length === 0 ? (
          <span className="text-sm text-muted-foreground">Henüz topluluk yok</span>
        ) : (
          <div className="relative min-w-0">
          <Tasma taraf="sol" sayi={tasma.sol} />
          <Tasma taraf="sag" sayi={tasma.sag} />
          <ol data-topluluk-seridi ref={serit}
            onScroll={() => setKart(null)}
            onWheel={(e) => {
              const y = carkAdimi(topluluklar.map((c) => c.id), secili, e.deltaX, e.deltaY, e.timeStamp, sonCark.current);
              if (!y) return;
              sonCark.current = e.timeStamp;
              if (y !== secili) onSec(y);
            }}
            className="flex min-w-0 items-center gap-3 overflow-x-auto px-1 py-1 [scrollbar-width:none]">
            {topluluklar.map((c, i) => {
              const g = carkGorunumu(Math.abs(i - merkez));
              return (
              <li key={c.id}
                style={{ transform: `scale(${g.olcek})`, opacity: tasinan === c.id ? 0.4 : g.opaklik }}
                className="shrink-0 transition-[transform,opacity] duration-300 hover:!opacity-100"
                onMouseEnter={(e) => {
                  const r = e.currentTarget.getBoundingClientRect();
                  if (kartZamani.current) clearTimeout(kartZamani.current);
                  kartZamani.current = setTimeout(() => setKart({ c, x: r.left + r.width / 2, y: r.bottom + 8 }), 300);
                }}
                onMouseLeave={() => {
                  if (kartZamani.current) clearTimeout(kartZamani.current);
                  setKart(null);
                }}
                onContextMenu={(e) => {
                  e.preventDefault();
                  setKart(null);
                  setMenu({ x: e.clientX, y: e.clientY, c });
                }}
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
                <button type="button" data-topluluk={c.id} data-karakter-gecis={`topluluk-${c.id}`} title={c.name} aria-label={c.name} aria-current={c.id === secili}
                  onClick={() => onSec(c.id)}
                  className={cn(
                    'block h-12 w-12 rounded-2xl transition-all duration-200',
                    c.id === secili && 'ring-2 ring-primary ring-offset-2 ring-offset-background',
                    hedef === c.id && tasinan !== c.id && 'scale-110 ring-2 ring-primary/60',
                  )}>
                  <Rozet c={c} />
                </button>
              </li>
              );
            })}
          </ol>
          </div>
        )}
      </div>

      <div className="ml-auto flex items-center gap-1">
        <button type="button" onClick={() => ayarlarAc('devices')}
          className="flex items-center gap-1.5 rounded-md px-2.5 py-1.5 text-sm text-muted-foreground transition-colors hover:bg-foreground/5 hover:text-foreground">
          <SlidersHorizontal size={16} /> Ses Ayarları
        </button>
        <Zil />
        <button type="button" onClick={() => diyalogAc('grup')}
          className="flex items-center gap-1.5 rounded-md bg-primary/15 px-2.5 py-1.5 text-sm font-medium text-primary transition-colors hover:bg-primary/25">
          <UsersRound size={16} /> Müzisyen Topla
        </button>
      </div>
      {menu && <ToplulukMenusu c={menu.c} konum={menu} kapat={() => setMenu(null)} />}
      {kart && (
        <div className="pointer-events-none fixed z-[1050] -translate-x-1/2" style={{ left: kart.x, top: kart.y }}>
          <ToplulukKarti c={kart.c} />
        </div>
      )}
    </header>
  );
}
