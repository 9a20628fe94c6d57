// The voice room in the main screen's main area: join and leave the selected voice channel,
// own mute and deafen, the audio path, camera and screen (where the page has WebRTC), and the
// people in the room with their volume and local mute.
import { useEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import {
  Camera, CameraOff, Headphones, HeadphoneOff, LogIn, Mic, MicOff, MonitorUp, MonitorOff, PhoneOff, Volume2, VolumeX, Wifi,
} from 'lucide-react';
import { useUygulama } from '../uygulama';
import { AvatarResmi } from '../ortak/kit';
import { cn } from '../ortak/kit/cn';
import { useAnaEkran } from '../ana/baglam';
import { SesEsiMenusu } from '../ana/KisiMenusu';
import type { MenuAcik } from '../ana/BaglamMenusu';
import { durumSatiri, type OdaEsi } from './odaKurallari';
import { OdaCihazSecici } from './OdaCihazSecici';
import { AkortDugmesi } from './AkortPaneli';
import type { OdaDurumu, SesOdasi } from './sesOdasi';
import { odaEnstrumani, odaKullanicisi, sesModu, sesModuSec, sesOturumu, yeniCihazBildiricisi, type SesModu } from './sesOturumu';

function useOdaDurumu(oda: SesOdasi): OdaDurumu {
  return useSyncExternalStore(
    (f) => oda.abone(f),
    () => oda.durum,
  );
}

const enstruman = odaEnstrumani;

const DURUM_RENGI = { connected: 'bg-emerald-500', connecting: 'bg-amber-400', disconnected: 'bg-zinc-500', failed: 'bg-red-500' } as const;

function Video({ akis, sessiz = true }: { akis: MediaStream; sessiz?: boolean }) {
  const r = useRef<HTMLVideoElement>(null);
  useEffect(() => {
    if (r.current) r.current.srcObject = akis;
  }, [akis]);
  return <video ref={r} autoPlay playsInline muted={sessiz} className="aspect-video w-full rounded-lg bg-black object-cover" />;
}

// A level at which a person counts as speaking (0..100).
const KONUSMA_ESIGI = 8;

function KisiKarti({ e, oda, ben }: { e: OdaEsi; oda: SesOdasi; ben?: boolean }) {
  const [menu, setMenu] = useState<MenuAcik | null>(null);
  const d = useOdaDurumu(oda);
  const kazanc = oda.peerGains[e.id] ?? 1;
  const sessiz = oda.locallyMutedPeers[e.id] === true;
  const kamera = ben ? d.localCameraStream : d.peerCameraStreams[e.id];
  const ekran = ben ? d.localScreenStream : d.peerScreenStreams[e.id];
  const seviye = ben ? d.localVolume : (d.peerVolumes[e.id] ?? 0);
  const kirpiyor = d.kirpanlar.includes(ben ? 'ben' : e.id);
  const konusuyor = seviye >= KONUSMA_ESIGI && !(ben ? d.isMuted : e.isMuted);
  return (
    <div data-oda-kisi={ben ? 'ben' : e.id} className="flex flex-col gap-3 rounded-xl border border-border/60 bg-card/70 p-4 shadow-sm"
      onContextMenu={(ev) => {
        if (ben) return;
        ev.preventDefault();
        setMenu({ x: ev.clientX, y: ev.clientY });
      }}>
      {ekran && <Video akis={ekran} />}
      {kamera && <Video akis={kamera} />}
      <div className="flex items-center gap-3">
        <div className="relative" data-konusuyor={konusuyor ? '1' : '0'} data-kirpiyor={kirpiyor ? '1' : undefined}>
          <AvatarResmi src={e.userAvatar} alt={e.userName}
            className={cn('h-11 w-11 rounded-full ring-2 ring-offset-2 ring-offset-card transition-shadow',
              kirpiyor ? 'ring-red-500' : konusuyor ? 'ring-emerald-400' : 'ring-transparent')} />
          <span title={e.connectionState} className={cn('absolute -bottom-0.5 -right-0.5 h-3 w-3 rounded-full ring-2 ring-card', DURUM_RENGI[e.connectionState])} />
        </div>
        <div className="min-w-0 flex-1">
          <div className="truncate text-sm font-semibold">{e.userName}{ben && <span className="ml-1 text-xs font-normal text-muted-foreground">(sen)</span>}</div>
          <div className="truncate text-xs text-muted-foreground">{e.instrument}{e.dinleyici ? ' · Dinleyici' : ''}</div>
        </div>
        {(e.isMuted || (ben && d.isMuted)) && <MicOff size={15} className="text-red-400" aria-label="Mikrofonu kapalı" />}
        {e.isDeafened && <HeadphoneOff size={15} className="text-red-400" aria-label="Sesi kapalı" />}
      </div>
      {!ben && (
        <div className="flex items-center gap-2">
          <button type="button" data-yerel-sustur aria-pressed={sessiz} title={sessiz ? 'Susturmayı Kaldır (Yalnızca Sen)' : 'Benim İçin Sustur'}
            onClick={() => oda.setPeerMute(e.id, !sessiz)}
            className={cn('rounded-md p-1.5 transition-colors hover:bg-foreground/10', sessiz ? 'text-red-400' : 'text-muted-foreground')}>
            {sessiz ? <VolumeX size={16} /> : <Volume2 size={16} />}
          </button>
          <input type="range" min={0} max={2} step={0.05} value={Math.min(2, kazanc)} aria-label={`${e.userName} ses düzeyi`} data-kazanc
            onChange={(ev) => oda.setPeerGain(e.id, Number(ev.target.value))}
            className="min-w-0 flex-1 accent-[hsl(var(--primary))]" />
          <span className="w-10 text-right text-xs tabular-nums text-muted-foreground">{Math.round(kazanc * 100)}%</span>
        </div>
      )}
      {menu && (
        <SesEsiMenusu k={e} konum={menu} kapat={() => setMenu(null)}
          ayar={{ kazanc, kazancAyarla: (g) => oda.setPeerGain(e.id, g), yerelSessiz: sessiz, yerelSessizAyarla: (s) => oda.setPeerMute(e.id, s) }} />
      )}
    </div>
  );
}

function AracDugmesi({ acik, uyari, onClick, children, etiket, ...p }: { acik?: boolean; uyari?: boolean; onClick(): void; children: React.ReactNode; etiket: string } & Record<`data-${string}`, string>) {
  return (
    <button type="button" title={etiket} aria-label={etiket} aria-pressed={acik} onClick={onClick} {...p}
      className={cn('inline-flex h-10 items-center gap-2 rounded-full px-4 text-sm font-medium transition-colors',
        uyari ? 'bg-red-500/20 text-red-300 hover:bg-red-500/30' : 'bg-foreground/10 text-foreground hover:bg-foreground/15')}>
      {children}
    </button>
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
  const durum = durumSatiri({
    bagli: d.isConnected && buOda,
    ayriliyor: d.ayriliyor,
    asama: buOda ? d.baglantiAsamasi : null,
    esler: buOda ? d.peers : [],
    sure: d.asamaZamani ? Date.now() - d.asamaZamani : 0,
  });
  const ben: OdaEsi | null = a.profil
    ? { id: d.localPeerId, userId: a.uid, accountId: a.uid, userName: a.profil.fullName || a.profil.username, userUsername: a.profil.username,
        userAvatar: a.profil.avatar, instrument: enstruman(a.profil.instrument), isMuted: d.isMuted, isDeafened: d.isDeafened, volume: 100, pan: 0,
        latency: 0, connectionState: 'connected', cameraEnabled: d.cameraEnabled, screenShareEnabled: d.screenShareEnabled, cameraTrackId: null,
        screenTrackId: null, platform: 'desktop', fx: '', timestamp: 0, dinleyici: false, zincir: null }
    : null;

  if (!odaId) {
    return <div className="flex h-full items-center justify-center text-sm text-muted-foreground">Bir ses kanalı seç.</div>;
  }

  return (
    <div data-ses-odasi={odaId} className="flex h-full flex-col gap-5 p-6 pb-10">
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
          <span data-ses-yolu={d.tasiyici ?? 'tarayici'} className="inline-flex items-center gap-1.5 rounded-full bg-foreground/5 px-3 py-1 text-xs text-muted-foreground">
            <Wifi size={13} /> {d.tasiyici === 'motor' ? 'Ses Motoru · doğrudan UDP' : d.tasiyici === 'web' ? 'Tarayıcı · UDP aktarma' : 'Tarayıcı sesi · WebRTC'}
          </span>
        )}
      </header>
      {durum.ipucu && buOda && <p className="rounded-lg bg-amber-500/10 px-3 py-2 text-xs text-amber-300">{durum.ipucu}</p>}

      {!buOda && !d.baglantiAsamasi ? (
        <div className="flex flex-1 items-center justify-center">
          <div className="max-w-sm rounded-2xl border border-border/60 bg-card/70 px-8 py-10 text-center shadow-lg">
            <Volume2 className="mx-auto mb-3 text-primary" size={30} />
            <h2 className="text-base font-semibold">{kanalAdi}</h2>
            <p className="mt-1 text-sm text-muted-foreground">
              {d.isConnected ? `Şu an ${d.channelName ?? 'başka bir kanalda'}. Katılırsan oradan ayrılırsın.` : 'Kanala katıl, odadakilerle birlikte çal.'}
            </p>
            <button type="button" data-kanala-katil onClick={() => void oda.connect(odaId, kanalAdi, topluluk?.id ?? 'home')}
              className="mt-5 inline-flex items-center gap-2 rounded-full bg-primary px-5 py-2 text-sm font-semibold text-primary-foreground hover:bg-primary/90">
              <LogIn size={16} /> Kanala Katıl
            </button>
          </div>
        </div>
      ) : (
        <>
          <div className="grid flex-1 auto-rows-min gap-4 overflow-auto [grid-template-columns:repeat(auto-fill,minmax(240px,1fr))]">
            {ben && <KisiKarti e={ben} oda={oda} ben />}
            {d.peers.map((e) => <KisiKarti key={e.id} e={e} oda={oda} />)}
          </div>
          <footer className="flex flex-wrap items-center justify-center gap-2 border-t border-border/60 pt-4">
            <AracDugmesi data-mikrofon="" acik={!d.isMuted} uyari={d.isMuted} etiket={d.isMuted ? 'Mikrofonu Aç' : 'Mikrofonu Kapat'} onClick={() => oda.setMuted(!d.isMuted)}>
              {d.isMuted ? <MicOff size={17} /> : <Mic size={17} />} {d.isMuted ? 'Sessizde' : 'Mikrofon'}
            </AracDugmesi>
            <AracDugmesi data-sagir="" acik={!d.isDeafened} uyari={d.isDeafened} etiket={d.isDeafened ? 'Sesi Aç' : 'Sesi Kapat'} onClick={() => oda.setDeafened(!d.isDeafened)}>
              {d.isDeafened ? <HeadphoneOff size={17} /> : <Headphones size={17} />}
            </AracDugmesi>
            {rtc && (
              <>
                <AracDugmesi data-kamera="" acik={d.cameraEnabled} etiket={d.cameraEnabled ? 'Kamerayı Kapat' : 'Kamerayı Aç'} onClick={() => void oda.toggleCamera(!d.cameraEnabled)}>
                  {d.cameraEnabled ? <CameraOff size={17} /> : <Camera size={17} />}
                </AracDugmesi>
                <AracDugmesi data-ekran="" acik={d.screenShareEnabled} etiket={d.screenShareEnabled ? 'Paylaşımı Durdur' : 'Ekran Paylaş'} onClick={() => void oda.toggleScreenShare(!d.screenShareEnabled)}>
                  {d.screenShareEnabled ? <MonitorOff size={17} /> : <MonitorUp size={17} />}
                </AracDugmesi>
                <div role="group" aria-label="Ses yolu" className="flex h-10 items-center rounded-full bg-foreground/10 p-1 text-xs">
                  {(['engine', 'standard'] as const).map((m) => (
                    <button key={m} type="button" data-ses-modu={m} aria-pressed={mod === m}
                      onClick={() => { setMod(m); void sesModuSec(u, m, oda).catch(() => setMod('standard')); }}
                      className={cn('h-8 rounded-full px-3 font-medium', mod === m ? 'bg-primary text-primary-foreground' : 'text-muted-foreground hover:text-foreground')}>
                      {m === 'engine' ? 'Ses Motoru' : 'Standart'}
                    </button>
                  ))}
                </div>
              </>
            )}
            <OdaCihazSecici oda={oda} d={d} rtc={rtc} />
            <AkortDugmesi />
            <AracDugmesi data-ayril="" uyari etiket="Ayrıl" onClick={() => void oda.disconnect()}>
              <PhoneOff size={17} /> Ayrıl
            </AracDugmesi>
          </footer>
        </>
      )}
    </div>
  );
}
