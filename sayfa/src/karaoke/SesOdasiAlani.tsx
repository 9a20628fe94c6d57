// The voice room in the main screen's main area: join and leave the selected voice channel,
// own mute and deafen, the audio path, camera and screen (where the page has WebRTC), and the
// people in the room with their volume and local mute.
import { useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import { ChevronLeft, Ear, Eye, Globe, LogIn, Mic, Monitor, MonitorUp, PhoneOff, Plug, Smartphone, Volume2, Wifi, type LucideIcon } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { cn } from '../ortak/kit/cn';
import { useAnaEkran } from '../ana/baglam';
import { useSesKatilimi } from '../cagri/useSesKatilimi';
import { useDinleyici } from '../ana/sesKatilimi';
import { SesEsiMenusu } from '../topluluk/KisiMenusu';
import type { MenuAcik } from '../ana/BaglamMenusu';
import { fxHarfleri, metinSaati, sureliDurumSatiri, type OdaEsi } from '../oda/odaKurallari';
import { OdaCihazSecici } from '../oda/OdaCihazSecici';
import { AkortDugmesi } from '../oda/AkortPaneli';
import { CihazAraclari } from '../oda/CihazAraclari';
import { KatilimciKutusu } from '../oda/KatilimciKutusu';
import { izlenenEkranlar, useIzlenenEkranlar } from '../oda/izlenenEkranlar';
import { EkranSecici, PaylasimSesiPenceresi } from '../oda/EkranSecici';
import { PAYLASIM_ESLERE_GITMEZ } from '../oda/ekranPaylasimi';
import { HOST_ETIKETLERI, hostKind } from '../platform/ortam';
import { useEfektAyarlari } from '../ses/efektEsitleyici';
import { baglantiMetni, DURUM_RENGI, EFEKT_HARFLERI, efektHarfleri, yolAdi } from './jamMikseri';
import type { OdaDurumu, SesOdasi } from '../oda/sesOdasi';
import { telefonBenzeri } from '../ortak/kit/gorunum';
import { EKO_ANAHTARI } from '../ses/sesTercihleri';
import { GURULTU_ANAHTARI } from '../ses/monitor';
import { readAgc, writeAgc } from '../ses/opus';
import { gecikmeKipiOku, gecikmeKipiYaz } from '../ses/gecikme';
import { MOBIL_SES_ANAHTARI } from '../ses/udpTasiyici';
import { TelefonSesOdasi } from '../oda/TelefonSesOdasi';
import { KaraokeDugmesi } from './KaraokeDugmesi';
import type { SesIsleme } from '../oda/telefonOdasi';
import { DawGorunumu, JamAracSatiri, JamUstCubugu } from './JamOdasi';
import { OdaSohbeti } from './OdaSohbeti';
import { useKonserKanali } from './KonserKanali';
import { KanalRadyosu, RadyoDugmesi } from './radyo/KanalRadyosu';
import { JamMikseri } from './JamMikseri';
import { useOdaSohbeti } from './useOdaSohbeti';
import { ARACLAR_ANAHTARI, dinleyenlerBasligi, dinleyiciSatiri, izleyiciKapanmali, kapattiMetni, KAPATTI_SURESI, type IzlenenTur, etkinGorunum, gorunumEtiketi, gorunumKullanilabilir, ilkGorunum, oturumBaslangici, oturumSuresi, type JamGorunumu } from '../oda/jamOdasi';
import { yoneticiMi } from '../ana/izinler';
import { GecikmeDugmesi } from './GecikmeDugmesi';
import { udpYolMetni } from '../oda/gecikmePaneli';
import { gecikmeDokumu } from '../oda/gecikmeDokumu';
import { useOdaTeshisi } from './useOdaTeshisi';
import { EsKartiSesi } from './EsKartiSesi';
import { SesAyarlarin } from './SesAyarlarin';
import type { EsSonucu } from '../oda/teshis';
import { MetronomDugmesi } from './MetronomDugmesi';
import { useOdaMuzikAraclari } from './OdaMuzikAraclari';
import { useOdaKaydedici } from './useOdaKaydedici';
import { useGeriAl } from './useGeriAl';
import { GeriAlDugmesi } from './GeriAlPaneli';
import { eklentiKoprusu } from '../ses/eklentiKoprusu';
import { tumKaraokeyiDurdur } from './karaokeIslemleri';
import { useSesBaglami } from '../oda/MetronomPaneli';
import { useMetronom } from '../oda/useMetronom';
import { motorHatasiOku, odaEnstrumani, odaKullanicisi, sesModu, sesModuSec, sesOturumu, yeniCihazBildiricisi, type SesModu } from '../oda/sesOturumu';
import { AYGIT_AYARLARI, odaSesYolu, yolsuzDurum } from '../oda/odaSesYolu';
import { sahneOdasiYuvasi } from './sahneOdasiYuvasi';

function useOdaDurumu(oda: SesOdasi): OdaDurumu {
  return useSyncExternalStore(
    (f) => oda.abone(f),
    () => oda.durum,
  );
}

const enstruman = odaEnstrumani;


const PLATFORM_SIMGESI: Partial<Record<OdaEsi['platform'], LucideIcon>> = { desktop: Monitor, web: Globe, mobile: Smartphone, vst: Plug };

// Where a player plays from and which of their effects are on.
function OyuncuRozetleri({ platform, fx }: { platform: OdaEsi['platform']; fx: string }) {
  const Simge = PLATFORM_SIMGESI[platform];
  const harfler = efektHarfleri(fx);
  if (!Simge && !harfler.length) return null;
  return (
    <div className="-mt-1 flex items-center gap-1 text-[10px] text-muted-foreground">
      {Simge && <span data-platform={platform} title={HOST_ETIKETLERI[platform]} aria-label={HOST_ETIKETLERI[platform]}><Simge size={12} /></span>}
      {harfler.map((h) => (
        <span key={h} data-efekt-harfi={h} title={`${EFEKT_HARFLERI[h]} açık`}
          className="rounded bg-primary/15 px-1 font-semibold leading-4 text-primary">{h}</span>
      ))}
    </div>
  );
}

function Video({ akis, etiket, onBuyut }: { akis: MediaStream; etiket: string; onBuyut?(): void }) {
  const r = useRef<HTMLVideoElement>(null);
  useEffect(() => {
    if (r.current) r.current.srcObject = akis;
  }, [akis]);
  return (
    <div className="group relative">
      <video ref={r} autoPlay playsInline muted onClick={onBuyut} title={etiket}
        className="aspect-video w-full cursor-zoom-in rounded-lg bg-black object-cover" />
      <span className="pointer-events-none absolute bottom-1.5 left-1.5 rounded bg-black/60 px-1.5 py-0.5 text-[10px] font-medium text-white">{etiket}</span>
    </div>
  );
}

// A level at which a person counts as speaking (0..100).
const KONUSMA_ESIGI = 8;

// One participant: the round tile, their camera and screen above it, their settings panel below.
function KisiKutusu({ e, oda, d, ben, panelAcik, onAcKapa, izleme, onBuyut, teshis }: {
  e: OdaEsi; oda: SesOdasi; d: OdaDurumu; ben?: boolean; panelAcik: boolean; onAcKapa(): void; teshis?: EsSonucu;
  izleme: ReturnType<typeof useIzlenenEkranlar>; onBuyut(b: Buyutulen): void;
}) {
  const [menu, setMenu] = useState<MenuAcik | null>(null);
  const kazanc = oda.peerGains[e.id] ?? 1;
  const sessiz = oda.locallyMutedPeers[e.id] === true;
  const kamera = ben ? d.localCameraStream : d.peerCameraStreams[e.id];
  const paylasiyor = ben ? d.screenShareEnabled : e.screenShareEnabled;
  const izleniyor = ben || izleme.izliyorMu(e.id);
  const ekran = ben ? d.localScreenStream : izleniyor ? d.peerScreenStreams[e.id] : undefined;
  const seviye = ben ? d.localVolume : (d.peerVolumes[e.id] ?? 0);
  const kirpiyor = d.kirpanlar.includes(ben ? 'ben' : e.id);
  const muted = ben ? d.isMuted : e.isMuted;
  const konusuyor = seviye >= KONUSMA_ESIGI && !muted;
  const ad = ben ? 'Sen' : e.userName;
  const goruntu = !!kamera || paylasiyor;
  const olcum = ben ? null : oda.esOlcumu(e.id);
  const dokum = olcum ? gecikmeDokumu(olcum, oda.esYayini(e.id), d.kendiGecikmesi.cikis) : null;
  return (
    <div data-oda-kisi={ben ? 'ben' : e.id} className={cn('flex flex-col items-center gap-2', goruntu ? 'w-72' : 'w-36')}>
      {goruntu && (
        <div className="flex w-full flex-col gap-1.5">
          {paylasiyor && (ekran ? (
            <Video akis={ekran} etiket={ben ? 'Senin Yayının' : `${ad} — Ekran`} onBuyut={() => onBuyut({ akis: ekran, baslik: ben ? 'Senin Yayının' : `${ad} — Ekran`, es: ben ? null : e.id, ad, tur: 'ekran' })} />
          ) : (
            <div data-ekran-paylasiyor={e.id} className="flex aspect-video w-full flex-col items-center justify-center gap-2 rounded-lg border border-border/60 bg-foreground/5 text-xs text-muted-foreground">
              {izleniyor ? <span>Yayın açılıyor…</span> : (
                <>
                  <span className="inline-flex items-center gap-1.5 font-medium text-foreground"><MonitorUp size={14} /> Ekran Paylaşıyor</span>
                  <button type="button" data-izle={e.id} onClick={() => izleme.izle(e.id)}
                    className="inline-flex h-7 items-center gap-1 rounded-full bg-primary px-3 text-xs font-semibold text-primary-foreground hover:bg-primary/90">
                    <Eye size={13} /> İzle
                  </button>
                </>
              )}
            </div>
          ))}
          {paylasiyor && !ben && izleniyor && (
            <button type="button" data-yayini-gizle={e.id} onClick={() => izleme.birak(e.id)}
              className="self-end text-[10px] text-muted-foreground underline-offset-2 hover:text-foreground hover:underline">
              Bu yayını kendinde gizle
            </button>
          )}
          {kamera && <Video akis={kamera} etiket={ben ? 'Senin Yayının' : `${ad} — Kamera`} onBuyut={() => onBuyut({ akis: kamera, baslik: ben ? 'Senin Yayının' : `${ad} — Kamera`, es: ben ? null : e.id, ad, tur: 'kamera' })} />}
        </div>
      )}
      <div data-konusuyor={konusuyor ? '1' : '0'} data-kirpiyor={kirpiyor ? '1' : undefined}>
        <KatilimciKutusu ad={e.userName} avatar={e.userAvatar} seviye={muted ? 0 : seviye} sessiz={muted} sagir={ben ? d.isDeafened : e.isDeafened}
          bendeSessiz={!ben && sessiz} baglaniyor={!ben && e.connectionState === 'connecting'} ben={!!ben} panelAcik={panelAcik} onAcKapa={onAcKapa}
          kirpiyor={kirpiyor} kirpmaAnahtari={ben ? 'ben' : e.id}
          onBaglamMenusu={ben ? undefined : (ev) => { ev.preventDefault(); setMenu({ x: ev.clientX, y: ev.clientY }); }} />
      </div>
      <OyuncuRozetleri platform={e.platform} fx={e.fx} />
      {/* only the text is cut short: a clipping box would hide the latency popover */}
      <div className="-mt-1 flex max-w-full items-center text-xs text-muted-foreground">
        <span className="truncate">{e.instrument}{e.dinleyici ? ' · Dinleyici' : ''}</span>
        <span data-baglanti={e.connectionState} title={baglantiMetni(e.connectionState, yolAdi(oda.udpDurumuOku(e.id)))}
          className={cn('ml-1.5 inline-block h-2 w-2 shrink-0 rounded-full', DURUM_RENGI[e.connectionState])} />
        {!ben && <span className="ml-1.5 shrink-0"><GecikmeDugmesi d={dokum} o={olcum} yol={udpYolMetni(oda.udpDurumuOku(e.id))} ad={e.userName} s={teshis} /></span>}
      </div>
      {panelAcik && (
        <div data-kisi-paneli className="w-56 rounded-xl border border-border/60 bg-card/90 p-3 text-xs shadow-lg">
          {ben ? (
            <div className="flex flex-col gap-1 text-muted-foreground">
              <span>Giriş: <span className="font-medium text-foreground">{d.yerelCihazAdi || (d.tasiyici === 'motor' ? 'Ses Motoru' : 'Varsayılan mikrofon')}</span></span>
              <span>{d.isMuted ? 'Mikrofonun kapalı' : 'Mikrofonun açık'}{d.isDeafened ? ' · kimseyi duymuyorsun' : ''}</span>
            </div>
          ) : (
            <EsKartiSesi e={e} oda={oda} />
          )}
        </div>
      )}
      {menu && (
        <SesEsiMenusu k={e} konum={menu} kapat={() => setMenu(null)}
          ayar={{ kazanc, kazancAyarla: (g) => oda.setPeerGain(e.id, g), yerelSessiz: sessiz, yerelSessizAyarla: (s) => oda.setPeerMute(e.id, s),
            ekranPaylasiyor: e.screenShareEnabled, yayinSessiz: oda.ekranSesleri.sessiz(e.id), yayinSessizAyarla: (s) => oda.ekranSesleri.sessizAyarla(e.id, s) }} />
      )}
    </div>
  );
}

function AracDugmesi({ uyari, onClick, children, etiket, ...p }: { uyari?: boolean; onClick(): void; children: React.ReactNode; etiket: string } & Record<`data-${string}`, string>) {
  return (
    <button type="button" title={etiket} aria-label={etiket} onClick={onClick} {...p}
      className={cn('inline-flex h-11 items-center gap-2 rounded-full px-4 text-sm font-medium transition-colors',
        uyari ? 'bg-red-500/20 text-red-300 hover:bg-red-500/30' : 'bg-foreground/10 text-foreground hover:bg-foreground/15')}>
      {children}
    </button>
  );
}

// What the viewer shows: a peer's (es) or the own (null) camera or screen.
interface Buyutulen { akis: MediaStream; baslik: string; es: string | null; ad: string; tur: IzlenenTur }

// A video made large, with its caption.
function BuyukVideo({ akis, baslik, kapat, bitti }: { akis: MediaStream; baslik: string; kapat(): void; bitti(): void }) {
  const r = useRef<HTMLVideoElement>(null);
  useEffect(() => {
    if (r.current) r.current.srcObject = akis;
  }, [akis]);
  useEffect(() => {
    const izler = akis.getVideoTracks();
    izler.forEach((i) => i.addEventListener('ended', bitti));
    return () => izler.forEach((i) => i.removeEventListener('ended', bitti));
  }, [akis, bitti]);
  useEffect(() => {
    const k = (e: KeyboardEvent) => e.key === 'Escape' && kapat();
    window.addEventListener('keydown', k);
    return () => window.removeEventListener('keydown', k);
  }, [kapat]);
  return (
    <div data-buyuk-video className="fixed inset-0 z-50 flex flex-col items-center justify-center gap-3 bg-black/85 p-8" onClick={kapat}>
      <video ref={r} autoPlay playsInline muted className="max-h-[85vh] max-w-full rounded-xl bg-black" />
      <span className="text-sm font-medium text-white/90">{baslik}</span>
    </div>
  );
}

export default function SesOdasiAlani() {
  const u = useUygulama();
  const a = useAnaEkran();
  const kullaniciRef = useRef({ uid: a.uid, profil: a.profil });
  kullaniciRef.current = { uid: a.uid, profil: a.profil };
  const oda = useMemo(
    () =>
      sesOturumu(u, () => odaKullanicisi(kullaniciRef.current.uid, kullaniciRef.current.profil)),
    [u, a.uid],
  );
  const d = useOdaDurumu(oda);
  const [efektler] = useEfektAyarlari();
  const katilim = useSesKatilimi();
  const dinleyici = useDinleyici();
  const [, yenile] = useState(0);
  useEffect(() => {
    const t = setInterval(() => yenile((x) => x + 1), 1000);
    return () => clearInterval(t);
  }, []);
  const { yeniCihazBildir } = a;
  useEffect(() => {
    yeniCihazBildiricisi(yeniCihazBildir);
    return () => yeniCihazBildiricisi(null);
  }, [yeniCihazBildir]);

  // the selected voice channel, else the room this page is in
  const topluluk = a.topluluklar.find((t) => t.id === a.secili);
  const secKanal = topluluk?.channels.find((k) => k.id === a.kanal && k.type === 'voice');
  const odaId = secKanal?.id ?? d.connectedRoomId;
  const kanalAdi = secKanal?.name ?? d.channelName ?? 'Ses odası';
  const buOda = !!odaId && (d.connectedRoomId === odaId || (!!d.baglantiAsamasi && d.channelName === kanalAdi));
  const izinliler = useMemo(
    () => (topluluk ? [topluluk.ownerId, ...(topluluk.members ?? []), ...(topluluk.admins ?? [])].filter((x): x is string => typeof x === 'string') : null),
    [topluluk],
  );
  const konser = !!topluluk?.channels.find((k) => k.id === odaId)?.konser;
  useEffect(() => {
    if (buOda) oda.konserKanaliAyarla(konser);
  }, [oda, buOda, konser]);
  useEffect(() => {
    if (buOda) oda.odaBaglaminiAyarla(topluluk ? { communityId: topluluk.id, izinliler } : null);
  }, [oda, buOda, topluluk, izinliler]);

  const rtc = typeof RTCPeerConnection !== 'undefined';
  const [mod, setMod] = useState<SesModu>(() => sesModu(u));
  const masaustu = hostKind === 'desktop';
  const [acikPanel, setAcikPanel] = useState<string | null>(null);
  const panelAcKapa = (id: string) => setAcikPanel((x) => (x === id ? null : id));
  const izleme = useIzlenenEkranlar('oda');
  const [buyuk, setBuyuk] = useState<Buyutulen | null>(null);
  const [kapattiNotu, setKapattiNotu] = useState<string | null>(null);
  const izleyiciBitti = useCallback((b: Buyutulen) => {
    setBuyuk(null);
    if (b.es) setKapattiNotu(kapattiMetni(b.ad, b.tur));
  }, []);
  useEffect(() => {
    if (!kapattiNotu) return;
    const t = setTimeout(() => setKapattiNotu(null), KAPATTI_SURESI);
    return () => clearTimeout(t);
  }, [kapattiNotu]);
  // the viewer follows its source: switched off or gone closes it
  useEffect(() => {
    if (!buyuk) return;
    const p = buyuk.es ? d.peers.find((x) => x.id === buyuk.es) : null;
    const ekran = buyuk.tur === 'ekran';
    const acik = buyuk.es ? !!p && (ekran ? p.screenShareEnabled : p.cameraEnabled) : ekran ? d.screenShareEnabled : d.cameraEnabled;
    const simdiki = buyuk.es ? (ekran ? d.peerScreenStreams : d.peerCameraStreams)[buyuk.es] : ekran ? d.localScreenStream : d.localCameraStream;
    if (izleyiciKapanmali({ ben: !buyuk.es, acik, akisVar: !!simdiki, izBitti: false }) !== 'kal') izleyiciBitti(buyuk);
  }, [buyuk, d, izleyiciBitti]);
  const [secici, setSecici] = useState(false);
  const [sesDurumuAcik, setSesDurumuAcik] = useState(false);
  const [secilenGorunum, setSecilenGorunum] = useState<JamGorunumu>(() => ilkGorunum({ konser: false, sahneVar: false }));
  // on a phone: the panel opened from the room's tabs ("mixer", "daw"), none while in the room itself
  const [mobilPanel, setMobilPanel] = useState<string | null>(null);
  useEffect(() => setMobilPanel(null), [odaId]);
  const [sohbetAcik, setSohbetAcik] = useState(true);
  const [radyoAcik, setRadyoAcik] = useState(false);
  const [radyoAktif, setRadyoAktif] = useState(false);
  const [araclarAcik, setAraclarAcik] = useState(() => u.depo.oku(ARACLAR_ANAHTARI) === '1');
  const [acilis] = useState(() => Date.now());
  const kaydedici = useOdaKaydedici(useCallback(() => oda.yerelAkis, [oda]));
  const teshis = useOdaTeshisi(() => oda.teshisSonuclari());
  const eklentide = hostKind === 'vst';
  const geriAl = useGeriAl(u.depo, buOda && d.isConnected, {
    dinlenen: () => oda.dinlenenAkis,
    mikrofon: () => oda.yerelAkis,
    esPcm: eklentide && eklentiKoprusu.eslerPcmDestekli ? (f) => eklentiKoprusu.eslerPcmAc(f) : null,
  });
  const metronomSesi = useSesBaglami();
  const metronomEsleri = useMemo(() => d.peers.map((e) => ({ id: e.id, accountId: e.accountId ?? undefined, userId: e.userId ?? undefined })), [d.peers]);
  const metronom = useMetronom({
    odaId: buOda ? odaId ?? null : null,
    benimId: buOda && d.isConnected && !dinleyici ? a.uid : null,
    metronomGirisi: metronomSesi.giris,
    esGecikmesiOlc: () => null,
    esler: metronomEsleri,
  });
  const muzik = useOdaMuzikAraclari({ odaId: buOda && d.isConnected ? odaId ?? null : null, uid: a.uid, ad: odaKullanicisi(a.uid, a.profil).userName,
    enstruman: a.profil?.instrument && a.profil.instrument !== '(Yok)' ? a.profil.instrument : undefined, araclarAcik,
    kaynaklar: useCallback(() => [oda.dinlenenAkis, oda.yerelAkis], [oda]) });
  const sohbet = useOdaSohbeti(buOdaKimligi(topluluk?.id, odaId), odaId ?? null,
    { uid: a.uid, ad: a.profil?.fullName || a.profil?.username || 'Bilinmeyen', avatar: a.profil?.avatar ?? '' },
    !!topluluk && (yoneticiMi(topluluk, a.uid) || a.kuresel));
  const paylasanlar = d.peers.filter((e) => e.screenShareEnabled).map((e) => e.id).join();
  useEffect(() => izlenenEkranlar().paylasanlariAyikla(new Set(paylasanlar ? paylasanlar.split(',') : [])), [paylasanlar]);
  const ekranTikla = () => {
    if (d.screenShareEnabled) void oda.toggleScreenShare(false);
    else if (masaustu) setSecici(true);
    else void oda.toggleScreenShare(true);
  };
  // without WebRTC nobody else can receive what this window shares
  const paylasimUyarisi = d.screenShareEnabled && !rtc ? PAYLASIM_ESLERE_GITMEZ : null;
  // with no path for the audio in this window the room says why, not that it waits for peers
  const yol = odaSesYolu(d.tasiyici, rtc);
  const yolsuz = buOda && d.isConnected && !yol;
  const simdi = Date.now();
  const durum = yolsuz ? yolsuzDurum(motorHatasiOku()) : sureliDurumSatiri({
    bagli: d.isConnected && buOda,
    ayriliyor: d.ayriliyor,
    asama: buOda ? d.baglantiAsamasi : null,
    esler: buOda ? d.peers : [],
  }, metinSaati(oda, d.asamaZamani || simdi), simdi);
  const ben: OdaEsi | null = a.profil
    ? { id: d.localPeerId, userId: a.uid, accountId: a.uid, userName: a.profil.fullName || a.profil.username, userUsername: a.profil.username,
        userAvatar: a.profil.avatar, instrument: enstruman(a.profil.instrument), isMuted: d.isMuted, isDeafened: d.isDeafened, volume: 100, pan: 0,
        latency: 0, connectionState: 'connected', cameraEnabled: d.cameraEnabled, screenShareEnabled: d.screenShareEnabled, cameraTrackId: null,
        screenTrackId: null, platform: hostKind, fx: fxHarfleri(efektler), timestamp: 0, dinleyici, zincir: null }
    : null;

  const telefon = telefonBenzeri(navigator.userAgent, navigator.maxTouchPoints ?? 0) && window.innerWidth < 768;
  const { salon } = useKonserKanali({ u, oda, d, etkin: konser && buOda && d.isConnected, topluluk: topluluk ?? null, odaId: odaId ?? null, uid: a.uid, ben,
    sahneGorunumu: secilenGorunum === 'sahne', mobil: telefon, kontroller: () => setSecilenGorunum('mixer') });
  if (telefon && odaId && (buOda || d.baglantiAsamasi)) {
    const durum = { konser, sahneVar: !!sahneOdasiYuvasi.bilesen, sahnede: !dinleyici };
    const panel = etkinGorunum({ secilen: 'grid', ...durum, mobilPanel });
    if (panel === 'mixer' || panel === 'daw')
      return (
        <div data-telefon-paneli={panel} className="flex h-full min-h-0 flex-col bg-background text-foreground">
          <header className="flex items-center gap-2 px-3 pt-3">
            <button type="button" data-odaya-don onClick={() => setMobilPanel(null)}
              className="inline-flex h-9 items-center gap-1 rounded-full bg-foreground/10 px-3 text-sm font-medium hover:bg-foreground/15">
              <ChevronLeft size={16} /> Odaya dön
            </button>
            <span className="min-w-0 truncate text-sm font-semibold">{gorunumEtiketi(panel, { konser })}</span>
          </header>
          <div className="flex min-h-0 flex-1 flex-col overflow-auto p-3">
            {panel === 'mixer' ? (
              <JamMikseri oda={oda} d={d} benAdi={ben?.userName ?? 'Sen'} />
            ) : (
              <DawGorunumu altCubuk={16} onKapat={() => setMobilPanel(null)} kullaniciId={a.uid} kullaniciAdi={ben?.userName} toplulukId={topluluk?.id}
                kanalId={odaId} yerelSes={oda.yerelAkis} onProjeSabitle={(ad, adres) => void sohbet.sabitle(ad, adres)} />
            )}
          </div>
        </div>
      );
    const panelAc = (g: JamGorunumu) => (gorunumKullanilabilir(g, durum) ? () => setMobilPanel(g) : undefined);
    const dep = u.depo;
    const isleme: SesIsleme = { eko: dep.oku(EKO_ANAHTARI) !== 'false', gurultu: dep.oku(GURULTU_ANAHTARI) === 'true', otomatik: readAgc((k) => dep.oku(k)) };
    return (
      <TelefonSesOdasi kanalAdi={kanalAdi} dinleyenSayisi={d.peers.filter((e) => e.dinleyici).length} bagli={d.isConnected && buOda} asama={d.baglantiAsamasi}
        katilimcilar={[
          ...(ben ? [{ id: 'ben', ad: ben.userName, avatar: ben.userAvatar, enstruman: ben.instrument, connectionState: 'connected' as const, isMuted: ben.isMuted,
            isDeafened: ben.isDeafened, ben: true, kazanc: 1, bendeSessiz: false }] : []),
          ...d.peers.map((e) => ({ id: e.id, ad: e.userName, avatar: e.userAvatar, enstruman: e.instrument, connectionState: e.connectionState, isMuted: e.isMuted,
            isDeafened: e.isDeafened, kazanc: oda.peerGains[e.id] ?? 1, bendeSessiz: oda.locallyMutedPeers[e.id] === true })),
        ]}
        sessiz={d.isMuted || dinleyici} sagir={d.isDeafened} onSessiz={() => katilim.sessizAyarla(!(d.isMuted || dinleyici))} onSagir={() => oda.setDeafened(!d.isDeafened)}
        onAyril={() => void katilim.ayril()} onKucult={() => a.gorunumAc('home')}
        sekmeler={{ sohbet: () => a.kanalAc(odaId), mikser: panelAc('mixer'), daw: panelAc('daw') }}
        isleme={isleme}
        islemeAyarla={(i) => {
          dep.yaz(EKO_ANAHTARI, String(i.eko));
          dep.yaz(GURULTU_ANAHTARI, String(i.gurultu));
          writeAgc(i.otomatik, (k, v) => dep.yaz(k, v));
          yenile((x) => x + 1);
        }}
        gecikmeKipi={gecikmeKipiOku()} gecikmeKipiAyarla={(k) => { gecikmeKipiYaz(k); yenile((x) => x + 1); }}
        dusukGecikme={dep.oku(MOBIL_SES_ANAHTARI) !== 'false'} dusukGecikmeAyarla={(v) => { dep.yaz(MOBIL_SES_ANAHTARI, String(v)); yenile((x) => x + 1); }}
        girisler={d.mics.map((m) => ({ deviceId: m.deviceId, label: m.label }))} seciliGiris={d.selectedMicId} girisSec={(id) => void oda.changeMic(id)}
        kazancAyarla={(id, g) => oda.setPeerGain(id, g)} yerelSusturAyarla={(id, v) => oda.setPeerMute(id, v)} />
    );
  }

  const SahneOdasi = sahneOdasiYuvasi.bilesen;
  const gorunumDurumu = { konser, sahneVar: !!sahneOdasiYuvasi.bilesen, sahnede: !dinleyici };
  const gorunum = etkinGorunum({ secilen: secilenGorunum, ...gorunumDurumu });
  const araclarAcKapa = () => {
    const v = !araclarAcik;
    u.depo.yaz(ARACLAR_ANAHTARI, v ? '1' : '0');
    setAraclarAcik(v);
  };
  const odada = buOda || !!d.baglantiAsamasi;
  const dinleyenler = [...(ben?.dinleyici ? [ben] : []), ...d.peers.filter((e) => e.dinleyici)];
  const dinleyiciDurumu = dinleyiciSatiri({ konser, sahneVar: gorunumDurumu.sahneVar, gorunum, sahneyeCikabilir: true });

  if (!odaId) {
    return <div className="flex h-full items-center justify-center text-sm text-muted-foreground">Bir ses kanalı seç.</div>;
  }

  return (
    <div className="flex h-full min-h-0">
    <div data-ses-odasi={odaId} className="flex h-full min-w-0 flex-1 flex-col gap-4 overflow-auto p-6 pb-10">
      <header className="flex flex-wrap items-center gap-3">
        <div className="flex h-10 w-10 items-center justify-center rounded-xl bg-primary/15 text-primary"><Volume2 size={20} /></div>
        <div className="min-w-0 flex-1">
          <h1 className="truncate text-lg font-semibold">{kanalAdi}</h1>
          {buOda || d.baglantiAsamasi ? (
            <p data-oda-durumu={durum.tur} className="flex items-center gap-1.5 text-xs text-muted-foreground">
              <span className={cn('h-2 w-2 rounded-full', DURUM_RENGI[durum.tur])} />
              <span className="font-medium text-foreground">{durum.metin}</span>
              {durum.ayrinti && <span>· {durum.ayrinti}</span>}
            </p>
          ) : (
            <p className="text-xs text-muted-foreground">Ses kanalı</p>
          )}
        </div>
        {buOda && d.isConnected && (
          <span data-ses-yolu={yol === 'rtc' ? 'tarayici' : yol ?? 'yok'} className="inline-flex items-center gap-1.5 rounded-full bg-foreground/5 px-3 py-1 text-xs text-muted-foreground">
            <Wifi size={13} /> {yol === 'motor' ? 'Ses Motoru · doğrudan UDP' : yol === 'web' ? 'Tarayıcı · UDP aktarma' : yol === 'rtc' ? 'Tarayıcı sesi · WebRTC' : 'Ses yolu yok'}
          </span>
        )}
      </header>
      {durum.ipucu && buOda && (
        <p data-oda-ipucu className="flex flex-wrap items-center gap-2 rounded-lg bg-amber-500/10 px-3 py-2 text-xs text-amber-300">
          <span className="min-w-0 flex-1">{durum.ipucu}</span>
          {yolsuz && <button type="button" className="rounded-md bg-amber-500/20 px-2.5 py-1 font-medium text-amber-200 hover:bg-amber-500/30" onClick={() => a.ayarlarAc('devices')}>{AYGIT_AYARLARI}</button>}
        </p>
      )}
      {odada && (
        <>
          <JamUstCubugu gorunum={gorunum} sec={setSecilenGorunum} durum={gorunumDurumu} sohbetAcik={sohbetAcik} sohbetAcKapa={() => setSohbetAcik((x) => !x)}
            radyo={topluluk && <RadyoDugmesi acik={radyoAcik} aktif={radyoAktif} onClick={() => setRadyoAcik((x) => !x)} />}
            sag={!konser && buOda && (
              <button type="button" data-oda-kaydi={kaydedici.kaydediyor ? '1' : '0'} onClick={kaydedici.kaydediyor ? kaydedici.durdur : kaydedici.baslat}
                className={cn('inline-flex h-8 items-center gap-1.5 rounded-md px-2.5 text-xs font-medium',
                  kaydedici.kaydediyor ? 'bg-red-500/20 text-red-300 hover:bg-red-500/30' : 'bg-foreground/10 hover:bg-foreground/15')}>
                <span className={cn('h-2 w-2 rounded-full', kaydedici.kaydediyor ? 'animate-pulse bg-red-500' : 'bg-red-400')} />
                {kaydedici.kaydediyor ? 'Kaydı Durdur' : 'Kayıt Al'}
              </button>
            )} />
          {topluluk && !konser && (
            <KanalRadyosu key={`${topluluk.id}/${odaId}`} communityId={topluluk.id} channelId={odaId} isAdmin={yoneticiMi(topluluk, a.uid)}
              visible={radyoAcik} onClose={() => setRadyoAcik(false)} onActiveChange={setRadyoAktif} />
          )}
          {kaydedici.kaydediyor && (
            <div data-studyo-kaydi className="rounded-md bg-red-500/15 px-3 py-1.5 text-center text-xs font-bold tracking-widest text-red-300">
              STÜDYO KAYDEDİLİYOR <span data-kayit-suresi className="ml-1 font-medium tabular-nums">{oturumSuresi(kaydedici.saniye * 1000)}</span>
            </div>
          )}
          <JamAracSatiri acik={araclarAcik} acKapa={araclarAcKapa} telefon={false} masaustu={masaustu} dinleyici={dinleyici} gorunum={gorunum}
            baslangic={oturumBaslangici(d.peers.map((e) => e.timestamp), acilis)} paneller={muzik.paneller}
            yer={{
              ...muzik,
              metronom: (
                <MetronomDugmesi m={metronom} ben={buOda && d.isConnected ? a.uid : null} dinleyici={dinleyici} ses={metronomSesi} olculenTempo={muzik.bpm === '—' ? null : Number(muzik.bpm)}
                  kisiler={d.peers.filter((e) => e.accountId).map((e) => ({ hesap: e.accountId!, ad: e.userName }))} />
              ),
              karaoke: buOda && d.isConnected ? <KaraokeDugmesi esler={d.peers} kendiId={d.localPeerId} /> : undefined,
              geriAl: <GeriAlDugmesi g={geriAl} eskiEklenti={eklentide && !eklentiKoprusu.eslerPcmDestekli} />,
            }} />
        </>
      )}

      {buOda && d.isConnected && (dinleyici || dinleyenler.length > 0) && (
        <div data-dinleyici-satiri className="flex flex-wrap items-center gap-2 text-xs">
          {dinleyici && <span className="rounded-md bg-foreground/5 px-2 py-1 text-muted-foreground">{dinleyiciDurumu.metin}</span>}
          {dinleyici && dinleyiciDurumu.dugme === 'sahneyeCik' && (
            <button type="button" data-sahneye-cik onClick={() => katilim.sahneyeCik()}
              className="inline-flex h-7 items-center gap-1 rounded-md bg-primary px-2.5 font-semibold text-primary-foreground hover:bg-primary/90">
              <Mic size={13} /> Sahneye çık
            </button>
          )}
          {dinleyici && dinleyiciDurumu.dugme === 'sahneOdasi' && (
            <button type="button" data-sahne-odasina-gec onClick={() => setSecilenGorunum('sahne')}
              className="inline-flex h-7 items-center rounded-md bg-primary px-2.5 font-semibold text-primary-foreground hover:bg-primary/90">
              Sahne Odası’na geç
            </button>
          )}
          {dinleyenler.length > 0 && (
            <span data-dinleyenler={dinleyenler.length} title={dinleyenlerBasligi(dinleyenler.map((x) => x.userName))}
              className="ml-auto inline-flex items-center gap-1.5 rounded-full bg-foreground/5 py-0.5 pl-1 pr-2.5">
              <span className="flex -space-x-1.5">
                {dinleyenler.slice(0, 4).map((x) => (
                  <span key={x.id} className="flex h-5 w-5 items-center justify-center overflow-hidden rounded-full bg-foreground/15 text-[9px] font-semibold ring-2 ring-background">
                    {x.userAvatar ? <img src={x.userAvatar} alt="" className="h-full w-full object-cover" /> : x.userName.slice(0, 1).toLocaleUpperCase('tr')}
                  </span>
                ))}
              </span>
              <Ear size={12} /> {dinleyenler.length}
            </span>
          )}
        </div>
      )}
      {!buOda && !d.baglantiAsamasi ? (
        <div className="flex flex-1 items-center justify-center">
          <div className="max-w-sm rounded-2xl border border-border/60 bg-card/70 px-8 py-10 text-center shadow-lg">
            <Volume2 className="mx-auto mb-3 text-primary" size={30} />
            <h2 className="text-base font-semibold">{kanalAdi}</h2>
            <p className="mt-1 text-sm text-muted-foreground">
              {d.isConnected ? `Şu an ${d.channelName ?? 'başka bir kanalda'}. Katılırsan oradan ayrılırsın.` : 'Kanala katıl, odadakilerle birlikte çal.'}
            </p>
            <button type="button" data-kanala-katil onClick={() => void katilim.katil(odaId, kanalAdi, topluluk?.id ?? 'home', { dinleyici: konser })}
              className="mt-5 inline-flex items-center gap-2 rounded-full bg-primary px-5 py-2 text-sm font-semibold text-primary-foreground hover:bg-primary/90">
              {konser ? <Ear size={16} /> : <LogIn size={16} />} {konser ? 'Dinleyici Olarak Katıl' : 'Kanala Katıl'}
            </button>
          </div>
        </div>
      ) : (
        <>
          {gorunum === 'mixer' ? (
            <JamMikseri oda={oda} d={d} benAdi={ben?.userName ?? 'Sen'} />
          ) : gorunum === 'daw' ? (
            <DawGorunumu altCubuk={72} onKapat={() => setSecilenGorunum('grid')} kullaniciId={a.uid} kullaniciAdi={ben?.userName} toplulukId={topluluk?.id}
              kanalId={odaId} yerelSes={oda.yerelAkis} onProjeSabitle={(ad, adres) => void sohbet.sabitle(ad, adres)} />
          ) : gorunum === 'sahne' && SahneOdasi && buOda && d.isConnected && odaId ? (
            <SahneOdasi roomId={odaId} localId={d.localPeerId} localName={a.profil?.fullName || ben?.userName || 'Sen'} accountId={a.uid || null}
              peers={d.peers} peerVolumes={d.peerVolumes} setPeerSpatial={(id, g, p, b) => oda.setPeerSpatial(id, g, p, b)}
              clearPeerSpatial={(id) => oda.clearPeerSpatial(id)} setPeerTelsiz={(id, v) => oda.setPeerTelsiz(id, v)}
              toplulukId={topluluk?.id ?? null} kanalId={odaId} kanalAdi={kanalAdi} toplulukAdi={topluluk?.name ?? ''} konserKanali={konser}
              moderator={!!topluluk && yoneticiMi(topluluk, a.uid)} />
          ) : salon ?? (
          <div className="flex flex-1 flex-wrap content-start justify-center gap-x-8 gap-y-6 overflow-auto py-2">
            {ben && <KisiKutusu e={ben} oda={oda} d={d} ben panelAcik={acikPanel === 'ben'} onAcKapa={() => panelAcKapa('ben')} izleme={izleme} onBuyut={setBuyuk} />}
            {[...d.peers].sort((x, y) => x.userName.localeCompare(y.userName, 'tr')).map((e) => (
              <KisiKutusu key={e.id} e={e} oda={oda} d={d} teshis={teshis[e.id]} panelAcik={acikPanel === e.id} onAcKapa={() => panelAcKapa(e.id)} izleme={izleme} onBuyut={setBuyuk} />
            ))}
            {buOda && d.isConnected && (
              <SesAyarlarin oda={oda} d={d} mikseraGec={() => setSecilenGorunum('mixer')} cihazAyarlariAc={() => a.ayarlarAc('devices')} />
            )}
            {d.peers.length === 0 && buOda && (
              <div data-bos-oda className="w-full max-w-md rounded-xl border border-dashed border-border/60 px-6 py-5 text-center">
                <p className="text-sm font-semibold">Canlı Stüdyo Beklemede</p>
                <p className="mt-1 text-xs text-muted-foreground">Şu anda bu odada başka müzisyen bulunmuyor. Katıldıklarında ses bağlantısı otomatik olarak kurulacaktır.</p>
              </div>
            )}
          </div>
          )}
          {paylasimUyarisi && <p data-paylasim-uyarisi className="mx-auto max-w-xl rounded-lg bg-amber-500/10 px-3 py-2 text-center text-xs text-amber-300">{paylasimUyarisi}</p>}
          <footer className="flex flex-wrap items-center justify-center gap-2 border-t border-border/60 pt-4">
            <CihazAraclari sessiz={d.isMuted || dinleyici} sagir={d.isDeafened} onSessiz={() => katilim.sessizAyarla(!(d.isMuted || dinleyici))} onSagir={() => oda.setDeafened(!d.isDeafened)}
              ekranAcik={d.screenShareEnabled} onEkran={rtc || masaustu ? ekranTikla : undefined}
              onPaylasimSesi={masaustu ? () => setSesDurumuAcik((x) => !x) : undefined}
              kameraAcik={d.cameraEnabled} onKamera={rtc ? () => void oda.toggleCamera(!d.cameraEnabled) : undefined}
              kameralar={rtc ? d.cameras.map((c) => ({ deviceId: c.deviceId, label: c.label })) : undefined} seciliKamera={d.selectedCameraId}
              onKameraSec={(id) => void oda.changeCamera(id)}
              ekDugmeler={
                <>
                  {/* outside concerts the listener line offers it */}
                  {dinleyici && buOda && konser && (
                    <AracDugmesi data-sahneye-cik="" etiket="Sahneye çık" onClick={() => katilim.sahneyeCik()}>
                      <Mic size={17} /> Sahneye çık
                    </AracDugmesi>
                  )}
                  {rtc && (
                    <div role="group" aria-label="Ses yolu" className="flex h-11 items-center rounded-full bg-foreground/10 p-1 text-xs">
                      {(['engine', 'standard'] as const).map((m) => (
                        <button key={m} type="button" data-ses-modu={m} aria-pressed={mod === m}
                          onClick={() => { setMod(m); void sesModuSec(u, m, oda).catch(() => setMod('standard')); }}
                          className={cn('h-9 rounded-full px-3 font-medium', mod === m ? 'bg-primary text-primary-foreground' : 'text-muted-foreground hover:text-foreground')}>
                          {m === 'engine' ? 'Ses Motoru' : 'Standart'}
                        </button>
                      ))}
                    </div>
                  )}
                  <OdaCihazSecici oda={oda} d={d} rtc={rtc} />
                  <AkortDugmesi />
                  <AracDugmesi data-ayril="" uyari etiket="Ayrıl" onClick={() => {
                    // leaving on the desktop stops all karaoke
                    if (masaustu) void tumKaraokeyiDurdur(u.motor);
                    void katilim.ayril();
                  }}>
                    <PhoneOff size={17} /> Ayrıl
                  </AracDugmesi>
                </>
              } />
          </footer>
          {secici && (
            <EkranSecici acik onKapat={() => setSecici(false)}
              onSec={(tur, hedef, secenek) => {
                setSecici(false);
                void oda.toggleScreenShare(true, { pid: tur === 'window' ? hedef.pid ?? 0 : 0, fps: secenek.fps, maxHeight: secenek.maxHeight, monitor: secenek.monitor });
              }} />
          )}
          {sesDurumuAcik && d.screenShareEnabled && <PaylasimSesiPenceresi kapat={() => setSesDurumuAcik(false)} />}
          {buyuk && <BuyukVideo akis={buyuk.akis} baslik={buyuk.baslik} kapat={() => setBuyuk(null)} bitti={() => izleyiciBitti(buyuk)} />}
          {kapattiNotu && (
            <button type="button" data-kapatti-notu onClick={() => setKapattiNotu(null)} title="Kapatmak için tıkla"
              className="fixed bottom-24 left-1/2 z-50 -translate-x-1/2 rounded-full bg-black/80 px-4 py-2 text-sm font-medium text-white shadow-lg">
              {kapattiNotu}
            </button>
          )}
        </>
      )}
    </div>
    {odada && sohbetAcik && <OdaSohbeti s={sohbet} uid={a.uid} />}
    </div>
  );
}

// The room chat lives under the channel's community; a channel outside communities keys "home".
function buOdaKimligi(topluluk: string | undefined, oda: string | null | undefined): string | null {
  return oda ? (topluluk ?? 'home') : null;
}
