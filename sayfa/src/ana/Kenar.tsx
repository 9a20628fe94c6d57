// The sidebar: the open community's channels, or the personal area, and the user's own
// controls; its width is the user's (a handle on the right edge resizes it).
import { useEffect, useMemo, useRef, useState, type MouseEvent as RMouseEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { toast } from 'sonner';
import {
  ArrowDown, ArrowUp, Check, CheckCheck, ChevronDown, ChevronRight, UserPlus, Copy, FolderPlus, Hash, Headphones, HeadphoneOff, Link2, LogOut, Mic,
  MicOff, Music2, Pencil, Plus, Settings, Share2, SlidersHorizontal, Trash2, Users, Volume2, X,
} from 'lucide-react';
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
import {
  AD_EN_COK, bolumGruplari, gorunurlukKaydi, kanalGuncelle, kanallariDegistir, kanalSil, kanalTasi, panoyaKopyala, sesDurumu,
  silinemezMi, yeniKanal, yeniKategori, type BolumTuru, type Ham, type SesKisisi,
} from './kanallar';
import { kanalVerisi } from './veri';
import { kanalLinki } from './baglantilar';
import { ArkadasSecimi, kanalaDavetEt, useBen } from './ArkadasDaveti';
import { davetEdebilir } from './izinler';
import { useSesKisileri, useToplulukAyril, useUyeAdlari } from './kancalar';
import { useSesKatilimi } from '../cagri/useSesKatilimi';
import { AramaKenarKarti } from '../cagri/AramaPanelleri';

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
              void islem.sil(k);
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

function useKanalIslemleri(c: Topluluk) {
  const { arka } = useUygulama();
  const { kanal, kanalAc } = useAnaEkran();
  // f answers the new list, or why nothing is written (`bilgi`: nothing to do, `hata`: not allowed)
  type Sonuc = Ham[] | { bilgi: string } | { hata: string };
  const degistir = async (f: (l: Ham[]) => Sonuc, basari: string | null, hata: string): Promise<Ham[] | null> => {
    try {
      const yeni = await kanallariDegistir(arka.belgeler, c.id, f);
      if (!Array.isArray(yeni)) {
        if ('bilgi' in yeni) toast.info(yeni.bilgi);
        else toast.error(yeni.hata);
        return null;
      }
      if (basari) toast.success(basari);
      return yeni;
    } catch (e) {
      console.error('>>> [kanal] kaydedilemedi:', e);
      toast.error(hata);
      return null;
    }
  };
  return {
    async ekle(ad: string, tur: BolumTuru) {
      const k = yeniKanal(c.id, ad, tur);
      if (!k) return false;
      return !!(await degistir((l) => [...l, k], `"${String(k.name)}" kanalı oluşturuldu.`, 'Kanal oluşturulurken bir hata oluştu.'));
    },
    async kategoriEkle(ad: string) {
      const k = yeniKategori(c.id, ad);
      if (!k) {
        toast.error('Kategori adı boş olamaz.');
        return false;
      }
      return !!(await degistir((l) => [...l, k], `"${String(k.name)}" kategorisi oluşturuldu.`, 'Kategori oluşturulamadı.'));
    },
    async adlandir(id: string, ad: string) {
      const t = ad.trim().slice(0, AD_EN_COK);
      if (!t) {
        toast.error('Kanal adı boş olamaz.');
        return false;
      }
      return !!(await degistir((l) => kanalGuncelle(l, id, { name: t }), `Kanal adı "${t}" olarak değiştirildi.`, 'Kanal adı değiştirilemedi.'));
    },
    async guncelle(id: string, d: Record<string, unknown>) {
      return !!(await degistir((l) => kanalGuncelle(l, id, d), null, 'Kanal ayarı kaydedilemedi.'));
    },
    tasi: (id: string, yon: -1 | 1) =>
      degistir((l) => kanalTasi(l, id, yon) ?? { bilgi: yon < 0 ? 'Zaten en üstte.' : 'Zaten en altta.' }, null, 'Kanal taşınamadı.'),
    async sil(k: Kanal) {
      if (k.type === 'category') {
        await degistir((l) => kanalSil(l, k.id), 'Kategori kaldırıldı, kanallar duruyor.', 'Kategori kaldırılamadı.');
        return;
      }
      const evet = await confirmDialog({
        baslik: 'Kanalı Sil',
        metin: `${k.name} kanalını kalıcı olarak silmek istediğinize emin misiniz? Bu işlem geri alınamaz.`,
        onayMetni: 'Sil',
        tehlikeli: true,
      });
      if (!evet) return;
      const yeni = await degistir(
        (l) => {
          const m = silinemezMi(l, k.id);
          return m ? { hata: m } : kanalSil(l, k.id);
        },
        `"${k.name}" kanalı silindi.`,
        'Kanal silinirken bir hata oluştu.',
      );
      // the open channel went: open the first one left
      if (yeni && kanal === k.id) kanalAc(yeni.find((x) => x.type !== 'category')?.id ?? '');
    },
  };
}

const KIM: { id: 'herkes' | 'yonetici' | 'secili'; ad: string; aciklama: (t: string) => string }[] = [
  { id: 'herkes', ad: 'Herkes', aciklama: (t) => `Topluluğun bütün üyeleri bu ${t}ı görür.` },
  { id: 'yonetici', ad: 'Yalnızca yöneticiler', aciklama: () => 'Sahip ve yöneticiler dışında kimse göremez.' },
  { id: 'secili', ad: 'Seçili kişiler', aciklama: () => 'Yöneticiler ve aşağıda işaretlediklerin görür.' },
];

function KanalAyarlari({ c, k, kapat, kaydet }: { c: Topluluk; k: Kanal; kapat(): void; kaydet(id: string, d: Record<string, unknown>): Promise<boolean> }) {
  const kategori = k.type === 'category';
  const tur = kategori ? 'kategori' : 'kanal';
  const [kim, setKim] = useState<'herkes' | 'yonetici' | 'secili'>(
    !k.gorunurluk || k.gorunurluk.kim === 'herkes' ? 'herkes' : k.gorunurluk.kim === 'yonetici' ? 'yonetici' : 'secili',
  );
  const [kisiler, setKisiler] = useState<string[]>([...(k.gorunurluk?.kisiler ?? [])]);
  const [kat, setKat] = useState<string | null>(k.categoryId ?? null);
  const [ara, setAra] = useState('');
  const kategoriler = c.channels.filter((x) => x.type === 'category');
  const adlar = useUyeAdlari(kim === 'secili' ? c.members : []);
  const uyeler = c.members.filter((m) => m !== c.ownerId && (adlar[m] ?? '').toLocaleLowerCase('tr').includes(ara.toLocaleLowerCase('tr')));
  const Simge = k.konser ? Music2 : k.type === 'voice' ? Volume2 : Hash;
  return (
    <DiyalogKutusu kapat={kapat} genislik={460}
      baslik={<span className="flex items-center gap-2"><Simge size={16} className="text-muted-foreground" />{k.name}</span>}>
      <div data-kanal-ayarlari className="space-y-5 text-sm">
        {!kategori && (
          <div>
            <h3 className="mb-2 text-xs font-semibold uppercase tracking-wide text-muted-foreground">Kategori</h3>
            {kategoriler.length === 0 ? (
              <p className="text-xs text-muted-foreground">Henüz kategori yok — kanal listesinde boşluğa sağ tıklayarak oluşturabilirsin.</p>
            ) : (
              <div className="flex flex-wrap gap-1.5">
                {[{ id: null as string | null, name: 'Kategorisiz' }, ...kategoriler].map((x) => (
                  <button key={x.id ?? '-'} type="button" aria-pressed={kat === x.id} onClick={() => setKat(x.id)}
                    className={cn('rounded-full border px-3 py-1 text-xs', kat === x.id ? 'border-primary bg-primary/15 text-primary' : 'border-border text-muted-foreground hover:text-foreground')}>
                    {x.name}
                  </button>
                ))}
              </div>
            )}
          </div>
        )}
        <div>
          <h3 className="mb-2 text-xs font-semibold uppercase tracking-wide text-muted-foreground">Kimler görebilir</h3>
          <div className="space-y-1.5">
            {KIM.map((x) => (
              <label key={x.id} className={cn('flex cursor-pointer gap-3 rounded-lg border p-3', kim === x.id ? 'border-primary/60 bg-primary/10' : 'border-border hover:bg-foreground/5')}>
                <input type="radio" name="kim" checked={kim === x.id} onChange={() => setKim(x.id)} className="mt-0.5 accent-[hsl(var(--primary))]" />
                <span>
                  <span className="block font-medium text-foreground">{x.ad}</span>
                  <span className="block text-xs text-muted-foreground">{x.aciklama(tur)}</span>
                </span>
              </label>
            ))}
          </div>
          {kim === 'secili' && (
            <div className="mt-2 rounded-lg border border-border p-2">
              <input value={ara} onChange={(e) => setAra(e.target.value)} placeholder="Üye ara"
                className="mb-1 h-8 w-full rounded-md border border-border bg-input/40 px-2 text-sm outline-none focus:border-primary/60" />
              <div className="max-h-40 overflow-y-auto">
                {uyeler.length === 0 ? (
                  <p className="px-2 py-2 text-xs text-muted-foreground">Kimse bulunamadı.</p>
                ) : (
                  uyeler.map((m) => (
                    <button key={m} type="button" onClick={() => setKisiler((l) => (l.includes(m) ? l.filter((x) => x !== m) : [...l, m]))}
                      className="flex w-full items-center gap-2 rounded-md px-2 py-1 text-left hover:bg-foreground/5">
                      <span className={cn('flex h-4 w-4 items-center justify-center rounded border', kisiler.includes(m) ? 'border-primary bg-primary text-primary-foreground' : 'border-border')}>
                        {kisiler.includes(m) && <Check size={11} />}
                      </span>
                      {adlar[m] ?? 'Müzisyen'}
                    </button>
                  ))
                )}
              </div>
            </div>
          )}
          {kim !== 'herkes' && (
            <p className="mt-2 text-xs text-amber-300/90">
              {kategori
                ? 'Bu kategori ve içindeki bütün kanallar yalnızca yetkisi olanların listesinde görünecek. Topluluk sahibi her durumda görmeye devam eder.'
                : 'Bu kanal artık yalnızca yetkisi olanların listesinde görünecek. Topluluk sahibi her durumda görmeye devam eder.'}
            </p>
          )}
        </div>
        <div className="flex justify-end gap-2">
          <button type="button" onClick={kapat} className="rounded-md px-3 py-1.5 text-muted-foreground hover:bg-foreground/10">Vazgeç</button>
          <button type="button" className="rounded-md bg-primary px-4 py-1.5 font-medium text-primary-foreground hover:opacity-90"
            onClick={async () => {
              const d: Record<string, unknown> = { gorunurluk: gorunurlukKaydi(kim, kisiler) };
              if (!kategori) d.categoryId = kat;
              if (await kaydet(k.id, d)) kapat();
            }}>Kaydet</button>
        </div>
      </div>
    </DiyalogKutusu>
  );
}

const AYRACLAR = ['|', '-', '/', '\\', '•', '·', '—'];

function YenidenAdlandir({ k, kapat, kaydet }: { k: Kanal; kapat(): void; kaydet(ad: string): Promise<boolean> }) {
  const [ad, setAd] = useState(k.name);
  const alan = useRef<HTMLInputElement>(null);
  const gecerli = ad.trim() !== '' && ad.trim() !== k.name;
  const kaydetVeKapat = async () => {
    if (gecerli && (await kaydet(ad.trim()))) kapat();
  };
  return (
    <DiyalogKutusu baslik="Yeniden Adlandır" kapat={kapat}>
      <input ref={alan} autoFocus value={ad} maxLength={40} aria-label="Kanal adı" onChange={(e) => setAd(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Enter') void kaydetVeKapat();
        }}
        className="h-10 w-full rounded-lg border border-border bg-input/40 px-3 text-sm outline-none focus:border-primary/70" />
      <div className="mt-2 flex gap-1">
        {AYRACLAR.map((a) => (
          <button key={a} type="button" onClick={() => {
            const el = alan.current;
            const i = el?.selectionStart ?? ad.length;
            const j = el?.selectionEnd ?? ad.length;
            const yeni = (ad.slice(0, i) + a + ad.slice(j)).slice(0, 40);
            setAd(yeni);
            requestAnimationFrame(() => {
              el?.focus();
              el?.setSelectionRange(i + a.length, i + a.length);
            });
          }}
            className="h-7 w-7 rounded-md border border-border text-sm text-muted-foreground hover:bg-foreground/10 hover:text-foreground">{a}</button>
        ))}
      </div>
      <div className="mt-4 flex justify-end gap-2 text-sm">
        <button type="button" onClick={kapat} className="rounded-md px-3 py-1.5 text-muted-foreground hover:bg-foreground/10">Vazgeç</button>
        <button type="button" disabled={!gecerli} onClick={() => void kaydetVeKapat()}
          className="rounded-md bg-primary px-4 py-1.5 font-medium text-primary-foreground hover:opacity-90 disabled:opacity-50">Kaydet</button>
      </div>
    </DiyalogKutusu>
  );
}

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
