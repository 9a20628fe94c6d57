// The signed-in user's home: title bar, community rail, sidebar, header bar and the main area.
import { Suspense, lazy, useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { toast } from 'sonner';
import { hostKind } from '../platform/ortam';
import { useEfektMotorEsitleyici } from '../ses/efektEsitleyici';
import { baglantiyiSurdur, type MotorDurumu } from '../motor/surdurme';
import { masaustuSesBaslangici } from '../ses/sesBaslangici';
import { motorBaglantisi, useUygulama } from '../uygulama';
import { OfflineScreen, useOnline } from '../ortak/kit/cevrimici';
import type { Kullanici } from '../arka';
import { ToplulukRayi } from '../topluluk/ToplulukRayi';
import { HizliErisimDugmesi } from '../topluluk/HizliErisim';
import { DavetGirisleri } from '../topluluk/kancalar';
import { KisiselIzleyicisi } from './kisiselDepo';
import { DuyuruBandi } from './DuyuruBandi';
import {
  ANA_KAPI,
  CIKARILMA_METNI,
  baslaticiYazici,
  cikarilmaDurumu,
  ekranKapisi,
  ilkYaziKanali,
  kanalOnarimi,
  konumBasligi,
  sonCagriSirasi,
  yaziciyaGitmeli,
  type Gorunum,
} from './anaDurumu';
import { useProfilVeTopluluklar } from './topluluklar';
import { YONETICI_PANELI_OLAYI } from '../ayarlar/AyarlarEkrani';
import { AdminPanelSection } from '../ayarlar/yonetici/AdminPanelSection';
import { BaslikCubugu } from './BaslikCubugu';
import { Kenar } from './Kenar';
import { UstCubuk } from './UstCubuk';
import { KullaniciAdiKurulumu } from './KullaniciAdiKurulumu';
import { StudyoKurulumu } from '../profil/StudyoKurulumu';
import { studyoKurulumuGerekli, type KurulumAlanlari } from './profil';
import { HIZLI_KAYIT } from '../giris/kapi';
import { useArkaPlanEsitleme, usePencereOlcumu, useTema, useZemin } from './pencere';
import { AnaAlanGoster, AnaDiyalogGoster } from './alanlar';
import { anaAlani } from './alanKaydi';
import { SohbetIzleyicisi, useRaySohbetleri, useSohbetBasligi } from './sohbet/izleyici';
import { SesKanaliIzleyicisi } from '../cagri/SesKanaliIzleyicisi';
import { YenidenBaglanKarti } from '../cagri/YenidenBaglanKarti';
import { VarlikIzleyicisi } from './VarlikIzleyicisi';
import { SpotifyYayinIzleyicisi } from '../ayarlar/spotify/SpotifyYayinIzleyicisi';
import { BirlikteDinlemeKarti } from '../ayarlar/spotify/BirlikteDinlemeKarti';
import { AramaIzleyicisi } from '../cagri/AramaIzleyicisi';
import { GorusmeIzleyicisi } from '../cagri/GorusmeIzleyicisi';
import { AnaEkranSaglayici, type AnaDiyalog, type AnaEkranBaglami, type PanoSekmesi, type SekmeIstegi, type YeniCihazKaydi } from './baglam';
import { useSahneKoprusu, type SahneEkIslemleri } from './sahneKoprusu';
import SahneEkleri from '../sahne/SahneEkleri';
import { useEskiKayitBildirimi } from './eskiKayitlar';
import { useGorselTasima } from './gorselTasima';
import { YeniliklerDuyurusu } from '../guncelleme/YeniliklerDuyurusu';
import { useAcikKisiKarti } from './kisiKarti';
import { AnaEkranKarakteri } from '../profil/copadam/AnaEkranKarakteri';

const KisiKartiKatmani = lazy(() => import('../profil/KisiProfilKarti').then((m) => ({ default: m.KisiKartiKatmani })));

const masaustu = hostKind === 'desktop';

function motorMetni(d: MotorDurumu): string {
  switch (d.tur) {
    case 'baglaniyor':
      return 'Ses motoruna bağlanılıyor…';
    case 'bagli':
      return 'Ses motoru bağlı';
    case 'koptu':
      return 'Ses motoruyla bağlantı koptu; yeniden bağlanılıyor…';
    case 'baglanamadi':
      return 'Ses motoruna bağlanılamadı: ' + String(d.hata);
  }
}

// The session as this screen sees it: only the newest callback applies.
function useOturum(): { kullanici: Kullanici | null; yukleniyor: boolean } {
  const { arka } = useUygulama();
  const [d, setD] = useState<{ kullanici: Kullanici | null; yukleniyor: boolean }>({ kullanici: null, yukleniyor: true });
  useEffect(() => {
    const sira = sonCagriSirasi();
    return arka.auth.onAuthStateChanged((k) => {
      const n = sira.al();
      queueMicrotask(() => {
        if (sira.gecerli(n)) setD({ kullanici: k, yukleniyor: false });
      });
    });
  }, [arka]);
  return d;
}

// The launcher shows the app's look before the page loads; kept current after quiet spells.
function useBaslaticiGorunumu() {
  const { kopru } = useUygulama();
  useEffect(() => {
    if (!masaustu || !kopru) return;
    const kok = document.documentElement;
    const y = baslaticiYazici((icerik) => kopru.invoke('baslatici_gorunumu_yaz', { icerik }));
    const kayit = () => {
      const s = getComputedStyle(kok);
      return {
        tema: kok.dataset.theme ?? 'obsidian',
        vurgu: s.getPropertyValue('--primary').trim(),
        arkaPlan: s.getPropertyValue('--background').trim(),
        zemin: null,
      };
    };
    y.iste(kayit);
    const g = new MutationObserver(() => y.iste(kayit));
    g.observe(kok, { attributes: true, attributeFilter: ['data-theme', 'data-zemin-aktif', 'style'] });
    return () => {
      g.disconnect();
      y.durdur();
    };
  }, [kopru]);
}

// `telefon`: what the phone shell shows in place of the wide layout, with the same watchers.
export function AnaEkran({ telefon }: { telefon?: ReactNode } = {}) {
  const u = useUygulama();
  const { arka } = u;
  const cevrimici = useOnline();
  const { kullanici, yukleniyor } = useOturum();
  const uid = kullanici?.uid ?? null;
  const [motor, setMotor] = useState<MotorDurumu | null>(null);
  const [gorunum, setGorunum] = useState<Gorunum>('dashboard');
  const [secili, setSecili] = useState('home');
  const [kanal, setKanal] = useState('');
  const [es, setEs] = useState<string | null>(null);
  const [profilSekmesi, setProfilSekmesi] = useState<'profile' | 'settings'>('profile');
  const [ayarSekmesi, setAyarSekmesi] = useState<string | null>(null);
  const [sekmeIstegi, setSekmeIstegi] = useState<SekmeIstegi | null>(null);
  const [diyalog, setDiyalog] = useState<AnaDiyalog | null>(null);
  const kisiKarti = useAcikKisiKarti();
  const [yeniCihaz, setYeniCihaz] = useState<YeniCihazKaydi | null>(null);
  const [kenarUstte, setKenarUstte] = useState(false); // narrow windows: the sidebar over the page
  const { profil, setProfil, ekler, hepsi, topluluklar, yuklendi, siraKaydet } = useProfilVeTopluluklar(arka, uid, (m) =>
    toast.error(m),
  );
  useTema(profil?.theme);
  useZemin(profil?.zemin, profil?.zeminFoto);
  usePencereOlcumu(u.kopru, masaustu);
  useArkaPlanEsitleme(u.kopru, masaustu);
  useEskiKayitBildirimi(uid);
  useGorselTasima(arka, uid, profil?.avatar, topluluklar);

  useEffect(() => {
    if (!masaustu) return;
    return baglantiyiSurdur(setMotor, motorBaglantisi(u));
  }, [u]);
  // once the engine's first answer (or its absence) is known
  const sesBaslangici = useRef(false);
  useEffect(() => {
    if (!masaustu || sesBaslangici.current || (motor?.tur !== 'bagli' && motor?.tur !== 'baglanamadi')) return;
    sesBaslangici.current = true;
    void masaustuSesBaslangici(u, motor.tur === 'bagli', typeof RTCPeerConnection !== 'undefined');
  }, [u, motor?.tur]);
  useBaslaticiGorunumu();
  // The settings screen asks for the administrators' panel; only administrators see it.
  const [yoneticiPaneli, setYoneticiPaneli] = useState(false);
  // A concert guest's quick registration, for this tab.
  const [hizliKayit] = useState(() => sessionStorage.getItem(HIZLI_KAYIT) === '1');
  useEffect(() => {
    const ac = () => setYoneticiPaneli(true);
    window.addEventListener(YONETICI_PANELI_OLAYI, ac);
    return () => window.removeEventListener(YONETICI_PANELI_OLAYI, ac);
  }, []);
  useEffect(() => setKenarUstte(false), [secili, kanal, gorunum]);

  // The conversation screens mark their composer with data-mesaj-yazici.
  useEffect(() => {
    const tus = (e: KeyboardEvent) => {
      const etkin = document.activeElement as HTMLElement | null;
      const durum = {
        key: e.key,
        ctrlKey: e.ctrlKey,
        metaKey: e.metaKey,
        altKey: e.altKey,
        yaziAlaninda: !!etkin && (etkin.tagName === 'INPUT' || etkin.tagName === 'TEXTAREA' || etkin.isContentEditable),
        katmanAcik: !!document.querySelector('[role="dialog"], [role="menu"], [data-arama-paneli]'),
      };
      if (!yaziciyaGitmeli(gorunum, durum)) return;
      document.querySelector<HTMLElement>('[data-mesaj-yazici]')?.focus();
    };
    window.addEventListener('keydown', tus);
    return () => window.removeEventListener('keydown', tus);
  }, [gorunum]);

  const topluluk = useMemo(() => topluluklar.find((c) => c.id === secili) ?? null, [topluluklar, secili]);

  // A community the user was removed from (or that vanished) sends them home.
  const uyeOlunan = useRef<string | null>(null);
  useEffect(() => {
    if (!uid || secili === 'home' || !yuklendi) return;
    // the whole list: a banned or removed user's own list no longer holds the community
    const c = hepsi.find((t) => t.id === secili);
    const neden = c ? cikarilmaDurumu(c, uid) : null;
    const uyeydi = uyeOlunan.current === secili;
    uyeOlunan.current = c && !neden ? secili : null;
    // not yet a member here (a join or creation still landing, or a global administrator
    // watching): nothing to take away
    if ((c && !neden) || !uyeydi) return;
    setSecili('home');
    setKanal('');
    setGorunum('dashboard');
    if (neden) toast.error(CIKARILMA_METNI[neden]);
  }, [uid, secili, hepsi, yuklendi]);

  useEffect(() => {
    if (!uid) return;
    const o = kanalOnarimi(topluluk, uid, kanal, gorunum);
    if (!o) return;
    if (o.gunluk) console.log(o.gunluk, kanal);
    setKanal(o.kanal);
  }, [topluluk, uid, kanal, gorunum]);

  const toplulukAc = useCallback(
    (id: string) => {
      setSecili(id);
      if (id === 'home') {
        setKanal('');
        setGorunum('dashboard');
        return;
      }
      const c = topluluklar.find((t) => t.id === id);
      setKanal(c ? ilkYaziKanali(c) : '');
      setGorunum('home');
    },
    [topluluklar],
  );

  const baglam: AnaEkranBaglami | null = useMemo(
    () =>
      uid
        ? {
            uid,
            profil,
            kuresel: ekler.kuresel,
            topluluklar,
            hepsi,
            gorunum,
            secili,
            kanal,
            es,
            profilSekmesi,
            ayarSekmesi,
            sekmeIstegi,
            yeniCihaz,
            toplulukAc,
            kanalAc: (id: string) => {
              setKanal(id);
              setGorunum('home');
            },
            sohbetAc: (id: string) => {
              setEs(id);
              setGorunum('dm');
              setSecili('home');
            },
            panoAc: (sekme: PanoSekmesi) => {
              setGorunum('dashboard');
              setSekmeIstegi({ sekme, damga: Date.now() });
            },
            ayarlarAc: (sekme?: string) => {
              setAyarSekmesi(sekme ?? null);
              setProfilSekmesi('settings');
              setGorunum('profile');
            },
            gorunumAc: (g: Gorunum) => {
              if (g === 'profile') setProfilSekmesi('profile');
              setGorunum(g);
            },
            diyalogAc: setDiyalog,
            yeniCihazBildir: (k: YeniCihazKaydi | null) => {
              setYeniCihaz(k);
              if (k) toast.warning('Oturum sonlandırıldı: Başka bir cihazdan ses kanalına bağlanıldı.', { duration: 6000 });
            },
          }
        : null,
    [uid, profil, ekler.kuresel, topluluklar, hepsi, gorunum, secili, kanal, es, profilSekmesi, ayarSekmesi, sekmeIstegi, yeniCihaz, toplulukAc],
  );
  useEfektMotorEsitleyici();
  const raySohbetleri = useRaySohbetleri(uid ?? '');
  const sohbetBasligi = useSohbetBasligi(es);
  const sahneEkleri = useRef<SahneEkIslemleri | null>(null);
  useSahneKoprusu(
    baglam,
    async (alanlar) => {
      if (uid) await arka.belgeler.doc(`users/${uid}`).set(alanlar, { merge: true });
    },
    sahneEkleri,
  );

  // The sign-in, verification, terms and ban gates stand in front of this screen (the sign-in area).
  const kapi = ekranKapisi({ ...ANA_KAPI, cevrimici, oturum: !!kullanici, acilisBitti: !yukleniyor });
  if (kapi === 'cevrimdisi') return <OfflineScreen />;
  if (kapi !== 'ana' || !uid || !baglam) {
    return (
      <div className="flex h-screen flex-col bg-background">
        <BaslikCubugu baslik="" kabukta={masaustu} />
        <div className="flex flex-1 items-center justify-center text-sm text-muted-foreground">Yükleniyor…</div>
      </div>
    );
  }

  if (profil && !profil.username) {
    return (
      <div data-ana-ekran="kurulum" className="flex h-screen flex-col overflow-hidden bg-background text-foreground">
        <BaslikCubugu baslik="" kabukta={masaustu} />
        <KullaniciAdiKurulumu arka={arka} onKaydedildi={(alanlar) => setProfil((p) => (p ? { ...p, ...alanlar } as typeof p : p))} />
      </div>
    );
  }

  const baslik = konumBasligi(gorunum, topluluk, kanal, sohbetBasligi);
  const secKanal = topluluk?.channels.find((k) => k.id === kanal);
  // a voice or concert channel shows its room (joining it belongs to the voice session)
  const sesKanali = gorunum === 'home' && secKanal?.type === 'voice';
  const alan = sesKanali ? 'ses-odasi' : anaAlani(gorunum, secili, kanal);
  const kenarGizli = gorunum === 'dashboard' || gorunum === 'projects' || gorunum === 'kulak';
  const kanalAdi = secKanal?.name;
  // entering a community's voice channel walks the companion over to that community
  const karakterGecisi = sesKanali && topluluk
    ? { id: `ses-${kanal}`, sayfa: `topluluk-${topluluk.id}`, secici: `[data-karakter-gecis="topluluk-${topluluk.id}"]` }
    : null;

  return (
    <AnaEkranSaglayici value={baglam}>
      <SahneEkleri hedef={sahneEkleri} />
      <KisiselIzleyicisi />
      <DavetGirisleri />
      <SohbetIzleyicisi />
      <VarlikIzleyicisi profilBosta={ekler.bosta} />
      <SesKanaliIzleyicisi />
      <YenidenBaglanKarti />
      <SpotifyYayinIzleyicisi uid={uid} />
      <BirlikteDinlemeKarti uid={uid} />
      <AramaIzleyicisi />
      <GorusmeIzleyicisi ad={profil?.fullName || undefined} ust={masaustu ? 32 : 0} />
      <DuyuruBandi />
      {telefon ? (
        <div data-ana-ekran="telefon" className="flex h-screen flex-col overflow-hidden bg-background text-foreground">
          <main className="min-h-0 flex-1 overflow-auto">{telefon}</main>
          {diyalog && <AnaDiyalogGoster diyalog={diyalog} kapat={() => setDiyalog(null)} />}
        </div>
      ) : (
      <div data-ana-ekran className="flex h-screen flex-col overflow-hidden bg-background text-foreground">
        <BaslikCubugu baslik={baslik} kabukta={masaustu} />
        <div className="flex min-h-0 flex-1">
          <div data-ray className="shrink-0 border-r border-border/60 bg-background">
            <ToplulukRayi seciliTopluluk={secili} sekme={gorunum} istekSayisi={0} onHome={() => toplulukAc('home')}
              arkadaslar={{ onClick: () => setGorunum('mesajlar'), mesajIzi: false }}
              hizliErisim={<HizliErisimDugmesi />}
              sabitler={raySohbetleri} onSohbet={baglam.sohbetAc} onSohbetMenusu={() => undefined} />
          </div>
          {!kenarGizli && (
            <div className="flex shrink-0 max-lg:hidden">
              <Kenar topluluk={topluluk} />
            </div>
          )}
          {!kenarGizli && kenarUstte && (
            <div data-kenar-ustte className="fixed inset-0 z-[900] flex bg-black/60 lg:hidden" style={{ top: 'var(--titlebar-h, 0px)' }}
              onClick={(e) => e.target === e.currentTarget && setKenarUstte(false)}>
              <Kenar topluluk={topluluk} />
            </div>
          )}
          <div className="flex min-w-0 flex-1 flex-col">
            <UstCubuk topluluklar={topluluklar} secili={secili} onSec={toplulukAc} onSira={(s) => void siraKaydet(s)}
              onKenarAc={kenarGizli ? undefined : () => setKenarUstte(true)} />
            <main className="relative min-h-0 flex-1 overflow-auto">
              <AnaAlanGoster alan={alan} ad={kanalAdi && (alan === 'kanal-sohbeti' || sesKanali) ? (sesKanali ? kanalAdi : `#${kanalAdi}`) : undefined} />
            </main>
            {/* A strip of its own below the main area: laid over it, it covered the buttons in the bottom corner. */}
            {motor && (
              <p data-motor-durumu={motor.tur} className="shrink-0 truncate border-t border-border/40 px-4 py-0.5 text-right text-[11px] text-muted-foreground">
                {motorMetni(motor)}
              </p>
            )}
          </div>
        </div>
        {yoneticiPaneli && ekler.kuresel && (
          <div data-yonetici-paneli className="fixed inset-x-0 bottom-0 z-[950]" style={{ top: 'var(--titlebar-h, 0px)' }}>
            <AdminPanelSection currentUserId={uid} currentUserName={profil?.fullName || profil?.username || ''}
              onClose={() => setYoneticiPaneli(false)} />
          </div>
        )}
        {diyalog && <AnaDiyalogGoster diyalog={diyalog} kapat={() => setDiyalog(null)} />}
        {kisiKarti && <Suspense fallback={null}><KisiKartiKatmani /></Suspense>}
        {studyoKurulumuGerekli(profil, hizliKayit) && (
          <StudyoKurulumu onSave={async (a: KurulumAlanlari) => {
            await arka.belgeler.doc(`users/${uid}`).update({ ...a, isConfigured: true });
            setProfil((p) => (p ? { ...p, ...a, isConfigured: true, kurulumBekliyor: false } : p));
            toast.success('Stüdyo donanım profiliniz kaydedildi!');
          }} />
        )}
        {masaustu && <YeniliklerDuyurusu />}
        <AnaEkranKarakteri hesap={uid} hazir={!!profil?.username && !studyoKurulumuGerekli(profil, hizliKayit)}
          sayfa={secili === 'home' ? 'ev' : `topluluk-${secili}`} gecisOlayi={karakterGecisi} sesKanali={sesKanali ? kanal : null} />
      </div>
      )}
    </AnaEkranSaglayici>
  );
}
