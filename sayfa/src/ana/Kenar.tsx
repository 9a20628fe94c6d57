// The sidebar: the open community's channels, or the personal area, and the user's own
// controls; its width is the user's (a handle on the right edge resizes it).
import { useEffect, useMemo, useRef, useState, type MouseEvent as RMouseEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { ArrowDown, ArrowUp, Check, CheckCheck, ChevronDown, ChevronRight, UserPlus, Copy, FolderPlus, Hash, Headphones, HeadphoneOff, Link2, LogOut, Mic, MicOff, Music2, Pencil, Plus, Settings, Share2, SlidersHorizontal, Trash2, Users, Volume2, X } from 'lucide-react';
import { AvatarResmi } from '../ortak/kit';
import { cn } from '../ortak/kit/cn';
import { confirmDialog } from '../ortak/kit/onay';
import { useUygulama } from '../uygulama';
import { KENAR_ANAHTARI, izleyici, kenarGenisligi, surukluKenarGenisligi, type Kanal, type Topluluk } from './anaDurumu';
import { sesDurumu as sesBayraklari, useSesDurumu } from './sesDurumu';
import { useAnaEkran } from './baglam';
import { KendiSesMenusu } from '../ayarlar/menuler/KendiSesMenusu';
import { useKisisel } from './kisiselDepo';
import { sessizKanal } from './kisiselTercihler';
import { BildirimSecimiMenuOgesi, HizliErisimMenuOgesi, SusturmaMenuOgesi } from './KisiselMenuOgeleri';
import { BaglamMenusu, MenuAyraci, MenuBasligi, MenuOgesi, type MenuAcik } from './BaglamMenusu';
import { KendiDurumMenusu, useKendiDurumu } from '../topluluk/KendiDurumu';
import { KisiMenusu } from '../topluluk/KisiMenusu';
import { kisiKartiAc } from './kisiKarti';
import { kanallariOkunduYap } from './sohbet/izleyici';
import { DiyalogKutusu } from '../ortak/kit/DiyalogKutusu';
import { AD_EN_COK, bolumGruplari, panoyaKopyala, sesDurumu, type BolumTuru, type SesKisisi } from './kanallar';
import { kanalVerisi } from './veri';
import { kanalLinki } from './baglantilar';
import { ArkadasSecimi, kanalaDavetEt, useBen } from './ArkadasDaveti';
import { davetEdebilir } from './izinler';
import { useSesKisileri, useToplulukAyril } from './kancalar';
import { useSesKatilimi } from '../cagri/useSesKatilimi';
import { AramaKenarKarti } from '../cagri/AramaPanelleri';
import { KanalAyarlari, YenidenAdlandir } from './KanalAyarlari';
import { useKanalIslemleri } from './kanalIslemleri';
import { yerelOku, yerelYaz } from '../ortak/depo';

function useKenarGenisligi() {
  const [genislik, setGenislik] = useState(() => kenarGenisligi(yerelOku(KENAR_ANAHTARI)));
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
      yerelYaz(KENAR_ANAHTARI, String(Math.round(son.current)));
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



function Bolum({ baslik, children, onEkle }: { baslik: string; children: ReactNode; onEkle?: () => void }) {
  return (
    <section className="mt-4 first:mt-2">
      <h3 className="flex items-center px-2 pb-1 text-[11px] font-semibold uppercase tracking-wider text-muted-foreground/80">
        <span className="flex-1">{baslik}</span>
        {onEkle && (
          <button type="button" title="Kanal Ekle" aria-label={`${baslik}: kanal ekle`} onClick={onEkle}
            className="rounded p-0.5 text-muted-foreground hover:bg-foreground/10 hover:text-foreground">
            <Plus size={13} />
          </button>
        )}
      </h3>
      <div className="space-y-px">{children}</div>
    </section>
  );
}

// The inline field an admin types a new channel's name into.
function YeniKanalAlani({ tur, kapat, ekle }: { tur: BolumTuru; kapat(): void; ekle(ad: string): Promise<boolean> }) {
  const [ad, setAd] = useState('');
  const ipucu = tur === 'concert' ? 'Konser Kanalı Adı' : tur === 'voice' ? 'Kanal Adı' : 'kanal-adi';
  return (
    <div className="flex items-center gap-1 px-1 py-1">
      <input autoFocus value={ad} placeholder={ipucu} aria-label={ipucu} maxLength={AD_EN_COK} onChange={(e) => setAd(e.target.value)}
        onKeyDown={async (e) => {
          if (e.key === 'Escape') kapat();
          if (e.key === 'Enter' && ad.trim() && (await ekle(ad))) kapat();
        }}
        className="h-8 min-w-0 flex-1 rounded-md border border-border bg-input/40 px-2 text-sm outline-none focus:border-primary/70" />
      <button type="button" aria-label="Vazgeç" onClick={kapat} className="rounded p-1 text-muted-foreground hover:bg-foreground/10">
        <X size={14} />
      </button>
    </div>
  );
}

function KategoriOlustur({ kapat, ekle }: { kapat(): void; ekle(ad: string): Promise<boolean> }) {
  const [ad, setAd] = useState('');
  const olustur = async () => {
    if (ad.trim() && (await ekle(ad))) kapat();
  };
  return (
    <DiyalogKutusu baslik="Kategori Oluştur" kapat={kapat} genislik={380}>
      <input autoFocus value={ad} maxLength={AD_EN_COK} placeholder="Örn. Prova Odaları" aria-label="Kategori adı"
        onChange={(e) => setAd(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && void olustur()}
        className="h-10 w-full rounded-lg border border-border bg-input/40 px-3 text-sm outline-none focus:border-primary/70" />
      <div className="mt-4 flex justify-end gap-2 text-sm">
        <button type="button" onClick={kapat} className="rounded-md px-3 py-1.5 text-muted-foreground hover:bg-foreground/10">Vazgeç</button>
        <button type="button" disabled={!ad.trim()} onClick={() => void olustur()}
          className="rounded-md bg-primary px-4 py-1.5 font-medium text-primary-foreground hover:opacity-90 disabled:opacity-50">Oluştur</button>
      </div>
    </DiyalogKutusu>
  );
}

const SATIR =
  'group flex w-full items-center gap-2 rounded-md px-2 py-1.5 text-left text-sm text-muted-foreground transition-colors hover:bg-foreground/5 hover:text-foreground';

// --- voice channel people -------------------------------------------------------------

// Hover card of a person in a voice channel: shown after 180 ms, hidden 80 ms after leaving.
function KisiKarti({ k, x, y }: { k: SesKisisi; x: number; y: number }) {
  const durum = sesDurumu(k);
  return createPortal(
    <div data-kisi-karti style={{ left: x, top: y }}
      className="pointer-events-none fixed z-[1050] w-56 rounded-lg border border-border bg-popover p-3 text-popover-foreground shadow-xl shadow-black/40">
      <div className="flex items-center gap-2">
        <AvatarResmi src={k.userAvatar} alt={k.userName} className="h-9 w-9 rounded-full" />
        <div className="min-w-0">
          <div className="truncate text-sm font-semibold">{k.userName}</div>
          {k.userUsername && <div className="truncate text-xs text-muted-foreground">@{k.userUsername}</div>}
        </div>
      </div>
      <div className="mt-2 truncate text-xs text-muted-foreground">{k.instrument.split(/\s*,\s*/).filter(Boolean).join(' • ') || 'Müzisyen'}</div>
      <div className="mt-2 flex flex-wrap items-center gap-1.5 text-[11px]">
        <span className={cn('rounded-full px-2 py-0.5', durum === ' Konuşabilir' ? 'bg-emerald-500/15 text-emerald-300' : 'bg-foreground/10 text-muted-foreground')}>{durum}</span>
        {k.latency && <span className="text-muted-foreground">{k.latency} ms</span>}
      </div>
      <div className="mt-2 text-[10px] text-muted-foreground/80">Profil için tıkla · sağ tıkla daha fazlası</div>
    </div>,
    document.body,
  );
}

function SesKisisiSatiri({ k }: { k: SesKisisi }) {
  const [menu, setMenu] = useState<MenuAcik | null>(null);
  const [kart, setKart] = useState<{ x: number; y: number } | null>(null);
  const zaman = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => {
    if (zaman.current) clearTimeout(zaman.current);
  }, []);
  const takma = useKisisel((x) => (k.accountId ? x.takmaAdlar[k.accountId] : undefined));
  const kapali = k.isMuted || k.isDeafened;
  const Rozet = k.dinleyici ? Headphones : k.isDeafened ? HeadphoneOff : k.isMuted ? MicOff : Mic;
  const renk = k.dinleyici ? 'text-sky-400' : k.isDeafened ? 'text-destructive' : k.isMuted ? 'text-primary' : 'text-emerald-400';
  return (
    <div data-ses-kisisi={k.id}
      onMouseEnter={(e) => {
        const r = e.currentTarget.getBoundingClientRect();
        if (zaman.current) clearTimeout(zaman.current);
        zaman.current = setTimeout(() => setKart({ x: r.right + 8, y: r.top - 8 }), 180);
      }}
      onMouseLeave={() => {
        if (zaman.current) clearTimeout(zaman.current);
        zaman.current = setTimeout(() => setKart(null), 80);
      }}
      onClick={() => {
        setKart(null);
        kisiKartiAc(k.accountId);
      }}
      onContextMenu={(e) => {
        e.preventDefault();
        setKart(null);
        setMenu({ x: e.clientX, y: e.clientY });
      }}
      className="flex items-center gap-2 rounded-md py-1 pl-7 pr-2 text-[13px] text-muted-foreground hover:bg-foreground/5">
      <span className="relative shrink-0">
        <AvatarResmi src={k.userAvatar} alt={k.userName}
          className={cn('h-6 w-6 rounded-full ring-2', kapali ? 'ring-destructive/80' : 'ring-emerald-500/80')} />
        <span className={cn('absolute -bottom-1 -right-1 rounded-full bg-sidebar p-px', renk)}><Rozet size={10} /></span>
      </span>
      <span className="truncate">{(takma || k.userName).split(/\s+/)[0]}</span>
      {kart && !menu && <KisiKarti k={k} x={kart.x} y={kart.y} />}
      {menu && <KisiMenusu k={k} konum={menu} kapat={() => setMenu(null)} />}
    </div>
  );
}

// --- channel rows ---------------------------------------------------------------------

function KanalSatiri({ k, secili, onSec, onMenu, okunma, sessiz }: {
  k: Kanal;
  secili: boolean;
  sessiz?: boolean;
  onSec(): void;
  onMenu(e: RMouseEvent): void;
  okunma?: { okunmamis: boolean; etiket: number };
}) {
  const Simge = k.konser ? Music2 : k.type === 'voice' ? Volume2 : Hash;
  const etiket = okunma?.etiket ?? 0;
  const cubuk = k.type === 'text' && !secili && !sessiz && okunma?.okunmamis && etiket === 0;
  return (
    <button type="button" data-kanal={k.id} data-sessiz={sessiz || undefined} onClick={onSec}
      onContextMenu={(e) => {
        e.preventDefault();
        onMenu(e);
      }}
      className={cn(SATIR, 'relative', sessiz && !secili && 'opacity-45', secili && 'bg-foreground/10 text-foreground', (cubuk || etiket > 0) && 'text-foreground')}>
      {cubuk && <span data-okunmamis-cubugu className="absolute -left-2 top-1/2 h-2 w-1 -translate-y-1/2 rounded-r bg-foreground" />}
      <Simge size={16} className="shrink-0 opacity-70" />
      <span className="min-w-0 flex-1 truncate">{k.name || 'kanal'}</span>
      {etiket > 0 && (
        <span data-etiket-rozeti className="rounded-full bg-destructive px-1.5 text-[10px] font-semibold text-white">{etiket} etiket</span>
      )}
    </button>
  );
}

interface KanalMenusuDurumu extends MenuAcik {
  kanal: Kanal;
}

function KanalListesi({ c, uid, kanal, onKanal }: { c: Topluluk; uid: string; kanal: string; onKanal: (id: string) => void }) {
  const iz = izleyici(c, uid);
  const [kapali, setKapali] = useState<Set<string>>(new Set());
  const [menu, setMenuDurumu] = useState<KanalMenusuDurumu | null>(null);
  const [kanalDaveti, setKanalDaveti] = useState(false);
  const setMenu = (m: KanalMenusuDurumu | null) => {
    setKanalDaveti(false);
    setMenuDurumu(m);
  };
  const { arka } = useUygulama();
  const ben = useBen();
  const [ayarlar, setAyarlar] = useState<Kanal | null>(null);
  const [adlandir, setAdlandir] = useState<Kanal | null>(null);
  const [ekleniyor, setEkleniyor] = useState<BolumTuru | null>(null);
  const [bosMenu, setBosMenu] = useState<MenuAcik | null>(null);
  const [kategoriAcik, setKategoriAcik] = useState(false);
  const okunma = kanalVerisi.useKanalOkunma(c.id);
  const kisisel = useKisisel();
  const bolumler: [string, BolumTuru][] = [
    ['Metin Kanalları', 'text'],
    ['Ses Kanalları', 'voice'],
    ['Konser Kanalları', 'concert'],
  ];
  const gruplar = bolumler
    .map(([b, t]) => [b, t, bolumGruplari(c.channels, iz, t)] as const)
    .filter(([, t, g]) => g.length > 0 || iz.yonetici || ekleniyor === t);
  const sesKanallari = useMemo(
    () => gruplar.filter(([, t]) => t === 'voice').flatMap(([, , g]) => g.flatMap((x) => x.kanallar.map((k) => k.id))),
    [gruplar],
  );
  const kisiler = useSesKisileri(sesKanallari);
  const islem = useKanalIslemleri(c);

  if (gruplar.length === 0) return <p className="px-2 py-6 text-center text-xs text-muted-foreground">Bu toplulukta henüz kanal yok.</p>;
  return (
    <div data-kanal-listesi className="min-h-full pb-3"
      onContextMenu={(e) => {
        // A row that opened its own menu (a person in a voice channel) has taken the click.
        if (!iz.yonetici || e.defaultPrevented || (e.target as HTMLElement).closest('button, input')) return;
        e.preventDefault();
        setBosMenu({ x: e.clientX, y: e.clientY });
      }}>
      {gruplar.map(([b, t, g]) => (
        <Bolum key={b} baslik={b} onEkle={iz.yonetici ? () => setEkleniyor(t) : undefined}>
          {ekleniyor === t && (
            <YeniKanalAlani tur={t} kapat={() => setEkleniyor(null)} ekle={(ad) => islem.ekle(ad, t)} />
          )}
          {g.map(({ kategori, kanallar }) => {
            const acik = !kategori || !kapali.has(kategori.id);
            return (
              <div key={kategori?.id ?? '-'} className={cn(kategori && 'mt-1')}>
                {kategori && (
                  <button type="button" data-kategori={kategori.id} aria-expanded={acik}
                    title={acik ? 'Kategoriyi kapat' : 'Kategoriyi aç'}
                    onClick={() => setKapali((s) => {
                      const y = new Set(s);
                      if (y.has(kategori.id)) y.delete(kategori.id);
                      else y.add(kategori.id);
                      return y;
                    })}
                    onContextMenu={(e) => {
                      e.preventDefault();
                      setMenu({ x: e.clientX, y: e.clientY, kanal: kategori });
                    }}
                    className="flex w-full items-center gap-1 px-1 pb-0.5 pt-1 text-[11px] font-semibold uppercase tracking-wide text-muted-foreground/80 hover:text-foreground">
                    {acik ? <ChevronDown size={12} /> : <ChevronRight size={12} />}
                    <span className="truncate">{kategori.name}</span>
                  </button>
                )}
                {acik &&
                  kanallar.map((k) => (
                    <div key={k.id}>
                      <KanalSatiri k={k} secili={k.id === kanal} okunma={okunma[k.id]} onSec={() => onKanal(k.id)}
                        sessiz={k.type === 'text' && sessizKanal(kisisel, k.id, c.id, Date.now())}
                        onMenu={(e) => setMenu({ x: e.clientX, y: e.clientY, kanal: k })} />
                      {t === 'voice' &&
                        (kisiler[k.id] === undefined ? (
                          <p className="py-0.5 pl-8 text-[11px] text-muted-foreground/70">Kimlerin olduğu yükleniyor…</p>
                        ) : (
                          kisiler[k.id]!.map((p) => <SesKisisiSatiri key={p.id} k={p} />)
                        ))}
                    </div>
                  ))}
              </div>
            );
          })}
        </Bolum>
      ))}
      {menu && (
        <BaglamMenusu konum={menu} kapat={() => setMenu(null)} etiket={menu.kanal.name}>
          <MenuBasligi>{menu.kanal.type === 'category' ? menu.kanal.name : `${menu.kanal.type === 'text' ? '#' : ''}${menu.kanal.name}`}</MenuBasligi>
          {menu.kanal.type === 'text' && (okunma[menu.kanal.id]?.okunmamis || (okunma[menu.kanal.id]?.etiket ?? 0) > 0) && (
            <MenuOgesi simge={<CheckCheck size={14} />} onClick={() => { kanallariOkunduYap(arka, uid, [menu.kanal.id]); setMenu(null); }}>Okundu Olarak İşaretle</MenuOgesi>
          )}
          {menu.kanal.type !== 'category' && davetEdebilir(c, uid) && (
            <MenuOgesi simge={<UserPlus size={14} />} sag={<ChevronRight size={13} />} onClick={() => setKanalDaveti(!kanalDaveti)}>Kanala Davet Et</MenuOgesi>
          )}
          {kanalDaveti && menu.kanal.type !== 'category' && (
            <div className="ml-3 border-l border-border pl-1">
              <ArkadasSecimi baslik="Arkadaşlar" sec={(a) => { const k = menu.kanal; setMenu(null); void kanalaDavetEt(arka, ben, c, k, a); }} />
            </div>
          )}
          {menu.kanal.type !== 'category' && (
            <>
              <HizliErisimMenuOgesi oge={{ tur: 'kanal', id: menu.kanal.id, toplulukId: c.id }} kapat={() => setMenu(null)} />
              <SusturmaMenuOgesi alan="susturulanKanallar" id={menu.kanal.id} baslik="Kanalı Sustur" kapat={() => setMenu(null)} />
              <BildirimSecimiMenuOgesi id={menu.kanal.id} kanal kapat={() => setMenu(null)} />
            </>
          )}
          {menu.kanal.type !== 'category' && (
            <MenuOgesi simge={<Link2 size={14} />} onClick={() => {
              setMenu(null);
              void panoyaKopyala(kanalLinki(menu.kanal.id, c.id), 'Kanal bağlantısı kopyalandı');
            }}>Bağlantıyı Kopyala</MenuOgesi>
          )}
          {iz.yonetici && (
            <>
              <MenuAyraci />
              <MenuOgesi simge={<SlidersHorizontal size={14} />} onClick={() => { setAyarlar(menu.kanal); setMenu(null); }}
                sag={menu.kanal.gorunurluk && menu.kanal.gorunurluk.kim !== 'herkes' ? 'Kısıtlı' : 'Herkes'}>
                {menu.kanal.type === 'category' ? 'Kategori Ayarları' : 'Kanal Ayarları'}
              </MenuOgesi>
              <MenuOgesi simge={<Pencil size={14} />} onClick={() => { setAdlandir(menu.kanal); setMenu(null); }}>Yeniden Adlandır</MenuOgesi>
              <MenuOgesi simge={<ArrowUp size={14} />} onClick={() => { void islem.tasi(menu.kanal.id, -1); setMenu(null); }}>Yukarı Taşı</MenuOgesi>
              <MenuOgesi simge={<ArrowDown size={14} />} onClick={() => { void islem.tasi(menu.kanal.id, 1); setMenu(null); }}>Aşağı Taşı</MenuOgesi>
            </>
          )}
          <MenuAyraci />
          <MenuOgesi simge={<Copy size={14} />} onClick={() => {
            setMenu(null);
            void panoyaKopyala(menu.kanal.id, 'Kanal ID kopyalandı');
          }}>{menu.kanal.type === 'category' ? 'Kategori Kimliğini Kopyala' : 'Kanal Kimliğini Kopyala'}</MenuOgesi>
          {iz.yonetici && (
            <MenuOgesi tehlikeli simge={<Trash2 size={14} />} onClick={() => {
              const k = menu.kanal;
              setMenu(null);
              void islem.sil(k, () => confirmDialog({
                baslik: 'Kanalı Sil',
                metin: `${k.name} kanalını kalıcı olarak silmek istediğinize emin misiniz? Bu işlem geri alınamaz.`,
                onayMetni: 'Sil',
                tehlikeli: true,
              })).then((yeni) => {
                // the open channel went: open the first one left
                if (yeni && k.type !== 'category' && kanal === k.id) onKanal(yeni.find((x) => x.type !== 'category')?.id ?? '');
              });
            }}>{menu.kanal.type === 'category' ? 'Kategoriyi Sil' : 'Kanalı Sil'}</MenuOgesi>
          )}
        </BaglamMenusu>
      )}
      {bosMenu && (
        <BaglamMenusu konum={bosMenu} kapat={() => setBosMenu(null)}>
          <MenuOgesi simge={<FolderPlus size={14} />} onClick={() => { setBosMenu(null); setKategoriAcik(true); }}>Kategori Oluştur</MenuOgesi>
        </BaglamMenusu>
      )}
      {kategoriAcik && <KategoriOlustur kapat={() => setKategoriAcik(false)} ekle={islem.kategoriEkle} />}
      {ayarlar && <KanalAyarlari c={c} k={ayarlar} kapat={() => setAyarlar(null)} kaydet={islem.guncelle} />}
      {adlandir && <YenidenAdlandir k={adlandir} kapat={() => setAdlandir(null)} kaydet={(ad) => islem.adlandir(adlandir.id, ad)} />}
    </div>
  );
}

// Admin edits: conditional read-modify-write of the community's channel list, read fresh so
// that fields this screen does not know and writes made meanwhile survive.

// --- header ---------------------------------------------------------------------------

function KenarBasligi({ c }: { c: Topluluk | null }) {
  const { uid, kuresel, diyalogAc } = useAnaEkran();
  const ayril = useToplulukAyril();
  const [menu, setMenu] = useState<MenuAcik | null>(null);
  const sahip = !!c && c.ownerId === uid;
  const uye = !!c && (sahip || c.members.includes(uid));
  return (
    <>
      <button type="button" data-kenar-basligi disabled={!c}
        onClick={(e) => {
          const r = e.currentTarget.getBoundingClientRect();
          setMenu({ x: r.left + 8, y: r.bottom + 4 });
        }}
        className="flex h-14 shrink-0 items-center justify-between border-b border-border/60 px-4 text-left transition-colors enabled:hover:bg-foreground/5">
        <span className="min-w-0">
          <span className="block truncate text-sm font-semibold text-foreground">{c ? c.name || 'Topluluk' : 'Bireysel Sohbetler'}</span>
          <span className="block truncate text-[11px] text-muted-foreground">{c ? 'Müzisyen Topluluğu' : 'Direkt Mesajlar'}</span>
        </span>
        {c && <ChevronDown size={16} className="text-muted-foreground" />}
      </button>
      {c && kuresel && !uye && (
        <p data-izleyici className="border-b border-border/60 bg-amber-500/10 px-4 py-1.5 text-[11px] text-amber-300">
          İzleyici modu — bu topluluğun üyesi değilsin
        </p>
      )}
      {menu && c && (
        <BaglamMenusu konum={menu} kapat={() => setMenu(null)} etiket={c.name}>
          <SusturmaMenuOgesi alan="susturulanTopluluklar" id={c.id} baslik="Topluluğu Sustur" kapat={() => setMenu(null)} />
          <BildirimSecimiMenuOgesi id={c.id} kanal={false} kapat={() => setMenu(null)} />
          {/* members too: the general, members and invitations tabs are everyone's */}
          {uye && (
            <MenuOgesi simge={<Settings size={14} />} onClick={() => { setMenu(null); diyalogAc('topluluk-ayarlari'); }}>Topluluk Ayarları</MenuOgesi>
          )}
          {sahip ? (
            <MenuOgesi simge={<Copy size={14} />} onClick={() => { setMenu(null); void panoyaKopyala(c.id, 'Topluluk ID kopyalandı'); }}>
              Topluluk ID'sini Kopyala
            </MenuOgesi>
          ) : (
            uye && (
              <MenuOgesi tehlikeli simge={<LogOut size={14} />} onClick={() => {
                setMenu(null);
                void ayril(c);
              }}>Topluluktan Ayrıl</MenuOgesi>
            )
          )}
        </BaglamMenusu>
      )}
    </>
  );
}

// --- footer ---------------------------------------------------------------------------

function Alt() {
  const { profil, ayarlarAc } = useAnaEkran();
  const { sessiz, sagir } = useSesDurumu();
  const katilim = useSesKatilimi();
  const setSessiz = (v: boolean) => katilim.sessizAyarla(v);
  const setSagir = (v: boolean) => sesBayraklari.sagirAyarla(v);
  const [kopyalandi, setKopyalandi] = useState(false);
  const [sesMenusu, setSesMenusu] = useState<MenuAcik | null>(null);
  const ad = profil?.fullName || profil?.username || 'Müzisyen';
  const { elle, yaz: durumYaz } = useKendiDurumu();
  return (
    <footer className="flex h-14 shrink-0 items-center gap-2 border-t border-border/60 bg-background/40 px-2">
      <button type="button" title="Sağ tık: Rahatsız Etmeyin aç/kapa" className="shrink-0 rounded-full"
        onContextMenu={(e) => {
          e.preventDefault();
          durumYaz(elle === 'dnd' ? 'none' : 'dnd');
        }}>
        <AvatarResmi src={profil?.avatar} alt={ad} className="h-8 w-8 rounded-full" />
      </button>
      <div className="min-w-0 flex-1">
        <button type="button" title="Adı kopyala" className="flex max-w-full items-center gap-1 truncate text-sm font-medium text-foreground"
          onClick={async () => {
            if (await panoyaKopyala(profil?.username || ad)) {
              setKopyalandi(true);
              setTimeout(() => setKopyalandi(false), 1500);
            }
          }}>
          <span className="truncate">{ad}</span>
          {kopyalandi && <Check size={12} className="shrink-0 text-emerald-400" />}
        </button>
        <KendiDurumMenusu gorunum="alt" />
      </div>
      <button type="button" title={sessiz ? 'Mikrofonu Aç' : 'Mikrofonu Kapat'} aria-pressed={sessiz}
        className={cn('rounded-md p-1.5 hover:bg-foreground/10', sessiz ? 'text-destructive' : 'text-muted-foreground')}
        onContextMenu={(e) => {
          e.preventDefault();
          setSesMenusu({ x: e.clientX, y: e.clientY });
        }}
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
          setSagir(!sagir); // deafening mutes too (the shared state keeps the rule)
        }}>
        {sagir ? <HeadphoneOff size={17} /> : <Headphones size={17} />}
      </button>
      <button type="button" title="Ayarlar" className="rounded-md p-1.5 text-muted-foreground hover:bg-foreground/10 hover:text-foreground"
        onClick={() => ayarlarAc()}>
        <Settings size={17} />
      </button>
      {sesMenusu && (
        <BaglamMenusu konum={sesMenusu} kapat={() => setSesMenusu(null)} etiket="Ses menüsü">
          <KendiSesMenusu sagir={sagir} setSagir={setSagir} ayarlariAc={() => { setSesMenusu(null); ayarlarAc(); }} />
        </BaglamMenusu>
      )}
    </footer>
  );
}

// --- personal area --------------------------------------------------------------------

function KisiselAlan() {
  const { gorunumAc } = useAnaEkran();
  const dmler = kanalVerisi.useDmListesi();
  return (
    <>
      <div className="mt-2 space-y-px">
        <button type="button" className={SATIR} onClick={() => gorunumAc('dashboard')}>
          <Users size={16} /> Arkadaşlar
        </button>
        <button type="button" className={SATIR} onClick={() => gorunumAc('p2p-share')}>
          <Share2 size={16} /> Dosya Paylaşımı
        </button>
      </div>
      <Bolum baslik="Direkt Mesajlar">{dmler}</Bolum>
    </>
  );
}

export function Kenar({ topluluk }: { topluluk: Topluluk | null }) {
  const { uid, kanal, kanalAc } = useAnaEkran();
  const { genislik, baslat } = useKenarGenisligi();
  return (
    <aside data-kenar style={{ width: genislik }} className="relative flex h-full shrink-0 flex-col border-r border-border/60 bg-sidebar">
      <KenarBasligi c={topluluk} />
      <nav className={cn('min-h-0 flex-1 overflow-y-auto px-2', !topluluk && 'pb-3')}>
        {topluluk ? <KanalListesi c={topluluk} uid={uid} kanal={kanal} onKanal={kanalAc} /> : <KisiselAlan />}
      </nav>
      <AramaKenarKarti />
      <Alt />
      <div data-kenar-tutamagi onMouseDown={(e) => { e.preventDefault(); baslat(); }}
        className="absolute inset-y-0 -right-1 z-10 w-2 cursor-col-resize hover:bg-primary/30" />
    </aside>
  );
}
