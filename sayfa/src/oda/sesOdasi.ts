// One voice room visit: the records in the tree database, joining and leaving, the transport
// (the engine's UDP path, else a WebRTC mesh signalled through the database), reconnection,
// the grace period of a vanished record, the take-over by a second device, duplicate-audio
// suppression, and the per-peer mix, mute, camera and screen of the visit.
import type { Agac, Anlik, Ref } from '../arka/agac';
import type { Belgeler } from '../arka/belgeler';
import type { AyarDeposu } from '../ortak/depo';
import { PeerMixModel } from '../ses/esKarisimi';
import type { EsCikisi } from '../ses/esKarisimi';
import type { EsDurumu, UdpTasiyici } from '../ses/udpTasiyici';
import type { Aktarmalar } from './aktarma';
import { KonserYonlendirici, type KonserIstemcisi, type KonserOlaylari } from './konserYonlendirme';
import { girdileriDinle, konserGirdileri } from './konserGirdileri';
import { katilimSesleri } from './katilimSesleri';
import { OdaCihazlari, secimler, type CihazDurumu } from './odaCihazlari';
import { BACKEND_KEY, CAMERA_KEY, kameraOku } from '../ses/monitor';
import { readOpusPtime } from '../ses/opus';
import { JITTER_ANAHTARI } from '../ses/sesTercihleri';
import { odaGidisDonusu } from './odaGirdileri';
import { yolOlcumu } from './yankiBaglantisi';
import { EkranSesleri } from './ekranSesleri';
import { siteBulucu, webrtcOlcumu, type TamponSayaci } from './webrtcOlcumu';
import type { EsOlcumu, EsSonucu } from './teshis';
import type { KapiOrtami } from './kapiOrtami';
import { OLCUM_KAPALI_ANAHTARI, OzetGonderici } from './olcumOzeti';
import { OdaTeshisTiki } from './odaTeshisTiki';
import { gecikmeDokumu } from './gecikmeDokumu';
import { udpOlcumu } from './gecikmePaneli';
import { izlenenEkranlar } from './izlenenEkranlar';
import {
  GECIKME_ARALIGI_MS,
  gecikmeYayini,
  kendiGecikmesi,
  jitterEkle,
  JITTER_DEGISTI_OLAYI,
  KirpmaIsaretleri,
  seviyeAraligi,
  seviyelerDegisti,
  TAMPON_ARALIGI_MS,
  TAMPON_OTOMATIK,
  tamponDegisir,
  tamponHedefi,
  tamponKipi,
  tepedenSeviye,
  yerelSeviyeDegisti,
  type GecikmeParcasi,
  type MotorGecikmesi,
} from './odaOlcumleri';
import {
  esAyariSakla,
  esAyarlariOku,
  kisiAyarlariniUygula,
  profilBelgesiUygula,
  ANA_SES,
  type AyarAlani,
  type EsAyarlari,
} from './esAyarlari';
import {
  ASKI_MS,
  OZ_KONTROL_MS,
  UDP_DURUM_ZAMAN_ASIMI_MS,
  ciftYolu,
  esKimligiYap,
  kaldirmaKarari,
  katilimciKaydi,
  kayitMi,
  kisaKopma,
  odaEsi,
  rastgele36,
  udpAdresKaydi,
  udpEsi,
  udpBagliMi,
  udpYeterListesi,
  uyeMi,
  type AnaAsama,
  type BaglantiDurumu,
  type Kayit,
  type OdaBaglami,
  type OdaEsi,
} from './odaKurallari';

// The parts of the page's local audio graph the room uses (LocalAudioGraph has them).
export interface OdaGrafi {
  readonly outgoingStream: MediaStream | null;
  attachRemote(id: string, akis: MediaStream): void;
  detachRemote(id: string): void;
  setPeerKarisim(id: string, k: EsCikisi): void;
  setUdpPeers(idler: Iterable<string>): void;
  setMuted(s: boolean): void;
  setDeafened(s: boolean): void;
  localLevel?(): number;
  peerLevels?(): Record<string, number>;
  localClip?(): boolean;
  peerClips?(): string[];
  tekYonGecikme?(): { girisMs: number | null; cikisMs: number | null; hiz?: number };
  setInputDevice?(id: string): Promise<void>;
  setOutputDevice?(id: string): void;
  readonly status?: { deviceLabel?: string };
  readonly audibleStream?: MediaStream | null;
  refresh?(): Promise<void>;
}

export interface EkranSecimi {
  pid: number;
  fps?: number;
  maxHeight?: number;
  monitor?: number;
}

export interface OdaKullanicisi {
  uid: string | null;
  userName: string;
  userUsername: string;
  userAvatar: string;
  instrument?: string;
}

export interface YeniCihaz {
  roomId: string;
  channelName: string;
  communityId: string;
}

export interface OdaOrtami {
  db: Agac;
  belgeler?: Belgeler | null;
  depo: AyarDeposu;
  kullanici(): OdaKullanicisi;
  platform: string; // "desktop", "web", "mobile", "vst"
  // The engine's transport when the audio mode is "engine" and it answers; else null.
  tasiyiciAl?(): Promise<UdpTasiyici | null>;
  // The browser's own UDP path through the relays (after the graph is open); null when unused.
  webTasiyiciAl?(): Promise<UdpTasiyici | null>;
  // The local graph (opened with the microphone) for the WebRTC path; null without one.
  grafAl?(): Promise<OdaGrafi | null>;
  grafBirak?(): void;
  // The engine's reported input and output delays and the stored measurement for its settings.
  motorGecikmesi?(): Promise<MotorGecikmesi | null>;
  rtc?: typeof RTCPeerConnection | null;
  aktarmalar?: Aktarmalar | null;
  // The gateway calls of the visit's connection summary; without it nothing is uploaded.
  kapi?: KapiOrtami | null;
  // The application's version, for the summary.
  surum?(): Promise<string | null>;
  sdp?(s: string): string;
  // The camera by device id (null: the system's default).
  kamera?(cihaz: string | null): Promise<MediaStream>;
  // The browser's device list; null where the page has none (an insecure origin).
  medya?(): MediaDevices | null;
  // The screen to share: the engine's capture of the chosen target where it runs, else the browser's.
  ekran?(secim?: EkranSecimi): Promise<MediaStream>;
  // Stops what `ekran` started besides the stream's tracks (the engine capture).
  ekranBirak?(): void;
  // Whether the own share is the engine's capture (which would take peers' screen sound back in).
  ekranMotorda?(): boolean;
  uyari?(m: string): void;
  gunluk?(...a: unknown[]): void;
  yeniCihaz?(k: YeniCihaz): void;
  // The room's round trip (ms), every 5 s while connected.
  gecikmeBildir?(ms: number): void;
  sesler?: OdaSesleri;
  // The concert media-server client of a stage event; without it the room stays on the mesh.
  konserIstemcisi?(oda: string, es: string, topluluk: string, olaylar: KonserOlaylari): KonserIstemcisi;
  performanceOptimized?: boolean;
  sureler?: Partial<{ aski: number; ozKontrol: number; akisBekleme: number }>;
}

// Join and leave sounds; the page's own players in the app, nothing in tests.
export interface OdaSesleri {
  yukle(): void;
  katil(): void;
  dinleyici(): void;
  ayril(): void;
}

export interface OdaDurumu extends CihazDurumu {
  peers: OdaEsi[];
  isConnected: boolean;
  connectedRoomId: string | null;
  channelName: string | null;
  localPeerId: string;
  baglantiAsamasi: AnaAsama | null;
  asamaZamani: number;
  ayriliyor: boolean;
  isMuted: boolean;
  isDeafened: boolean;
  tasiyici: 'motor' | 'web' | null;
  cameraEnabled: boolean;
  screenShareEnabled: boolean;
  peerCameraStreams: Record<string, MediaStream>;
  peerScreenStreams: Record<string, MediaStream>;
  localCameraStream: MediaStream | null;
  localScreenStream: MediaStream | null;
  peerVolumes: Record<string, number>;
  localVolume: number;
  kirpanlar: string[];
  // The own input and output delays (what the others' latency notes count as this side's card).
  kendiGecikmesi: { giris: GecikmeParcasi | null; cikis: GecikmeParcasi | null };
}

interface EsBaglantisi {
  pc: RTCPeerConnection;
  durum: BaglantiDurumu;
  sesGonderici: RTCRtpSender | null;
  sesIzi: MediaStreamTrack | null;
  kameraGonderici: RTCRtpSender | null;
  ekranGondericileri: RTCRtpSender[];
  sonTeklif: number;
  sonCevap: number;
  eklenenAdaylar: Set<string>;
  bekleyenAdaylar: Map<string, RTCIceCandidateInit>;
  birak: (() => void)[];
  susturuldu: boolean;
}

const bos = (): Omit<OdaDurumu, 'localPeerId'> => ({
  peers: [],
  isConnected: false,
  connectedRoomId: null,
  channelName: null,
  baglantiAsamasi: null,
  asamaZamani: 0,
  ayriliyor: false,
  isMuted: false,
  isDeafened: false,
  tasiyici: null,
  cameraEnabled: false,
  screenShareEnabled: false,
  peerCameraStreams: {},
  peerScreenStreams: {},
  localCameraStream: null,
  localScreenStream: null,
  peerVolumes: {},
  localVolume: 0,
  kirpanlar: [],
  kendiGecikmesi: { giris: null, cikis: null },
  mics: [],
  outputs: [],
  cameras: [],
  selectedMicId: 'default',
  selectedOutputId: 'default',
  selectedCameraId: 'default',
  yerelCihazAdi: '',
});

const GIDIS_DONUS_ARALIGI_MS = 5000;
const KAMERA_SINIRI: RTCRtpEncodingParameters = { maxBitrate: 1_200_000 };
const EKRAN_SINIRI: RTCRtpEncodingParameters = { maxBitrate: 8_000_000, maxFramerate: 60 };

export class SesOdasi {
  readonly peerId = esKimligiYap();
  private d: OdaDurumu;
  private dinleyiciler = new Set<(d: OdaDurumu) => void>();
  private deneme = 0;
  private oda: string | null = null;
  private topluluk = 'home';
  private birakilacaklar: (() => void)[] = [];
  private zamanlayicilar = new Set<ReturnType<typeof setTimeout>>();
  private kayitlar: Record<string, Kayit> = {};
  private askida = new Map<string, { kayit: Kayit; zaman: ReturnType<typeof setTimeout> }>();
  private udpAdresleri: Record<string, Kayit> = {};
  private udpGorulen = new Set<string>(); // peers that published an address during the visit
  private baglantilar = new Map<string, EsBaglantisi>();
  private gorulenEsler = new Set<string>();
  private tasiyici: UdpTasiyici | null = null;
  private tasiyiciEsleri = new Set<string>();
  private tasiyiciImzasi = '';
  private tasiyiciTuru: 'motor' | 'web' | null = null;
  private gizli = false;
  private graf: OdaGrafi | null = null;
  private kendiKaydim: Kayit | null = null;
  private udpKaydim: Kayit | null = null;
  private kayitli: Promise<void> = Promise.resolve();
  private kayitliCoz: (() => void) | null = null;
  private baglam: OdaBaglami | null = null;
  private reddedilenler = new Set<string>();
  private ilkBaglanti = true;
  private dinleyemeyenler: (() => void)[] = [];
  private readonly karisim = new PeerMixModel();
  private ayarlar: EsAyarlari;
  private uygulananKisi = new Map<string, string>();
  private gonderilenCikis = new Map<string, { c: EsCikisi; zaman: number }>();
  private udpYeter: string[] = [];
  private ilkDuyulma = new Map<string, number>();
  private sonUdpDurumu = 0;
  private ozKontrolVar = false;
  private kamera: MediaStream | null = null;
  private ekran: MediaStream | null = null;
  private dinleyici = false;
  private konserKanali_ = false;
  private konser: KonserYonlendirici | null = null;
  private jitterler = new Map<string, number[]>();
  private tamponlar = new Map<string, number>();
  private webrtcOlcumleri = new Map<string, EsOlcumu>();
  private webrtcSayaclari = new Map<string, TamponSayaci>();
  private webrtcAltlari = new Map<string, Record<string, number>>();
  private olcumTiki = 0;
  private teshisTiki: OdaTeshisTiki | null = null;
  private ozetGonderici: OzetGonderici | null = null;
  private udpSeviyeleri: Record<string, number> = {};
  private udpDurumlari: Record<string, EsDurumu> = {};
  private readonly kirpma = new KirpmaIsaretleri();
  private gecikmeImzasi = '';

  private readonly cihazlar: OdaCihazlari;
  readonly ekranSesleri: EkranSesleri;

  constructor(private readonly o: OdaOrtami) {
    if (o.kapi) this.ozetGonderici = new OzetGonderici(o.kapi, () => o.depo.oku(OLCUM_KAPALI_ANAHTARI) === '1');
    this.ekranSesleri = new EkranSesleri({
      depo: o.depo,
      izlenenler: () => izlenenEkranlar().birlesim,
      motorYakaliyor: () => !!this.ekran && (o.ekranMotorda?.() ?? false),
      log: (...a) => this.log(...a),
    });
    izlenenEkranlar().abone(() => this.ekranSesleri.uygula());
    this.d = { ...bos(), localPeerId: this.peerId, ...secimler(o.depo) };
    this.cihazlar = new OdaCihazlari({
      depo: o.depo,
      medya: () => o.medya?.() ?? null,
      graf: () => this.graf,
      kameraYenile: async () => {
        await this.toggleCamera(false);
        await this.toggleCamera(true);
      },
      yay: (d) => this.yay(d),
      log: (...a) => this.log(...a),
    });
    this.ayarlar = esAyarlariOku(o.depo);
    this.karisim.ana = this.ayarlar.ana;
  }

  // --- state for the views ----------------------------------------------------------
  get durum(): OdaDurumu {
    return this.d;
  }
  abone(f: (d: OdaDurumu) => void): () => void {
    this.dinleyiciler.add(f);
    return () => this.dinleyiciler.delete(f);
  }
  private yay(degisim: Partial<OdaDurumu>): void {
    if (degisim.baglantiAsamasi !== undefined && degisim.baglantiAsamasi !== this.d.baglantiAsamasi) degisim.asamaZamani = Date.now();
    this.d = { ...this.d, ...degisim };
    for (const f of [...this.dinleyiciler]) f(this.d);
  }
  private log(...a: unknown[]): void {
    (this.o.gunluk ?? console.log)(...a);
  }
  private get sure() {
    return { aski: ASKI_MS, ozKontrol: OZ_KONTROL_MS, akisBekleme: 100, ...this.o.sureler };
  }
  private zamanla(f: () => void, ms: number): ReturnType<typeof setTimeout> {
    const z = setTimeout(() => {
      this.zamanlayicilar.delete(z);
      f();
    }, ms);
    this.zamanlayicilar.add(z);
    return z;
  }
  private zamanIptal(z: ReturnType<typeof setTimeout> | null | undefined): void {
    if (!z) return;
    clearTimeout(z);
    this.zamanlayicilar.delete(z);
  }
  private odaRef(yol = ''): Ref {
    return this.o.db.ref(`rooms/${this.oda}${yol ? '/' + yol : ''}`);
  }
  private get uid(): string | null {
    return this.o.kullanici().uid;
  }

  // --- joining ----------------------------------------------------------------------
  async connect(roomId: string, channelName = 'Bilinmeyen Kanal', communityId = 'home'): Promise<void> {
    if (this.oda === roomId && (this.d.isConnected || this.d.baglantiAsamasi)) return;
    if (this.oda) await this.disconnect();
    const no = ++this.deneme;
    const gecti = () => {
      if (no === this.deneme) return false;
      this.log('>>> Connection attempt superseded. Aborting.');
      return true;
    };
    this.oda = roomId;
    this.topluluk = communityId;
    this.kayitli = new Promise((ok) => (this.kayitliCoz = ok));
    this.yay({ baglantiAsamasi: 'oturum', connectedRoomId: null, channelName, ayriliyor: false });
    this.o.sesler?.yukle();
    const uid = this.uid;
    const grafSozu = this.o.grafAl?.().catch((e) => {
      this.log('>>> [ses] mikrofon acilamadi:', e);
      return null;
    });

    if (uid) {
      const oturum = this.o.db.ref(`active_voice_sessions/${uid}`);
      const bas = Date.now();
      try {
        await oturum.onDisconnect().remove();
        await oturum.set({ peerId: this.peerId, roomId, channelName, communityId, timestamp: Date.now() });
      } catch (e) {
        this.log('>>> [ses] aktif ses oturumu yazilamadi:', e);
      }
      if (Date.now() - bas > 1500) this.log(`>>> [ses] aktif oturum kaydi yavas: ${Date.now() - bas} ms`);
      if (gecti()) return this.geriAl(roomId);
      this.birakilacaklar.push(
        oturum.on('value', (a) => {
          const v = kayitMi(a.val());
          if (v && v.peerId !== this.peerId && this.oda === roomId) void this.atildi(roomId, channelName, communityId);
        }),
      );
      await this.olcumYayinla(uid);
    }

    // the microphone, at most 8 seconds
    this.graf = (await Promise.race([grafSozu, new Promise<null>((ok) => this.zamanla(() => ok(null), 8000))])) ?? null;
    if (gecti()) return this.geriAl(roomId);
    // with the microphone granted the lists carry names
    this.cihazlar.baslat();
    void this.cihazlar.yenile();

    await this.tasiyiciSec();
    if (gecti()) return this.geriAl(roomId);

    this.kendiKaydim = katilimciKaydi({
      ...this.o.kullanici(),
      peerId: this.peerId,
      uid,
      isMuted: this.d.isMuted,
      isDeafened: this.d.isDeafened,
      dinleyici: this.dinleyici,
      platform: this.o.platform,
      webrtc: !!this.o.rtc,
      udp: !!this.tasiyici && !!uid,
      zaman: Date.now(),
    });
    this.yay({ baglantiAsamasi: 'kanal' });
    try {
      await this.kayitlariYaz();
    } catch (e) {
      this.log('>>> [ses] oda kaydi yazilamadi:', e);
    }
    if (gecti()) return this.geriAl(roomId);

    // addresses are read only while registered: a refused listener listens again after the rewrite
    const adresleriDinle = () => {
      this.birakilacaklar.push(
        this.odaRef('udp_adres').on(
          'value',
          (a) => {
            this.udpAdresleri = (kayitMi(a.val()) as Record<string, Kayit>) ?? {};
            for (const id of Object.keys(this.udpAdresleri)) this.udpGorulen.add(id);
            this.tasiyiciEsleriniKur();
          },
          (e) => {
            this.log('>>> [ses] udp_adres okunamadi; ses kaydi yeniden yazilinca tekrar dinlenecek:', e.message);
            this.dinleyemeyenler.push(adresleriDinle);
          },
        ),
      );
    };
    adresleriDinle();
    this.konserKur();
    this.birakilacaklar.push(this.odaRef('voice_peers').on('value', (a) => this.katilimcilar(a)));
    let oncekiBagli: boolean | null = null;
    this.birakilacaklar.push(
      this.o.db.ref('.info/connected').on('value', (a) => {
        const bagli = a.val() === true;
        if (bagli && oncekiBagli === false && !this.ilkBaglanti) void this.yenidenYaz('sunucu baglantisi geri geldi');
        if (bagli) this.ilkBaglanti = false;
        oncekiBagli = bagli;
      }),
    );
    if (typeof window !== 'undefined') {
      const kapaninca = () => void this.disconnect();
      window.addEventListener('pagehide', kapaninca);
      this.birakilacaklar.push(() => window.removeEventListener('pagehide', kapaninca));
    }
    this.yay({ baglantiAsamasi: null, isConnected: true, connectedRoomId: roomId, tasiyici: this.tasiyici ? this.tasiyiciTuru : null });
    this.log(`>>> Connected to voice room: ${roomId}`);
    this.esleriYay();
    this.olcumleriBaslat();
  }

  // --- levels and the WebRTC buffer target ------------------------------------------------
  private tekrarla(f: () => void | Promise<void>, ms: number): void {
    const oda = this.oda;
    const tur = async () => {
      if (this.oda !== oda || !this.d.isConnected) return;
      await f();
      this.zamanla(() => void tur(), ms);
    };
    this.zamanla(() => void tur(), ms);
  }

  private olcumleriBaslat(): void {
    this.tekrarla(() => this.seviyeleriOku(), seviyeAraligi(this.o.performanceOptimized === true));
    this.tekrarla(() => this.tamponlariAyarla(), TAMPON_ARALIGI_MS);
    this.tekrarla(() => this.esleriOlc(), TAMPON_ARALIGI_MS);
    this.ozetiBaslat();
    this.gecikmeImzasi = '';
    this.tekrarla(() => this.gecikmeParcalari(), GECIKME_ARALIGI_MS);
    if (this.o.gecikmeBildir) this.tekrarla(() => this.gidisDonusuBildir(), GIDIS_DONUS_ARALIGI_MS);
    if (typeof window !== 'undefined') {
      const degisti = () => void this.tamponlariAyarla(true);
      window.addEventListener(JITTER_DEGISTI_OLAYI, degisti);
      this.birakilacaklar.push(() => window.removeEventListener(JITTER_DEGISTI_OLAYI, degisti));
    }
  }

  private async gidisDonusuBildir(): Promise<void> {
    const ilk = this.baglantilar.values().next().value;
    const webrtc = ilk ? await yolOlcumu(ilk.pc, () => null).catch(() => null) : null;
    const ms = odaGidisDonusu(webrtc ? webrtc.rttMs : null, Object.values(this.udpDurumlari));
    if (ms !== null && this.d.isConnected) this.o.gecikmeBildir?.(ms);
  }

  private seviyeleriOku(): void {
    const g = this.graf;
    const simdi = Date.now();
    const yerel = this.d.isMuted ? 0 : (g?.localLevel?.() ?? 0);
    const degisim: Partial<OdaDurumu> = {};
    if (yerelSeviyeDegisti(this.d.localVolume, yerel)) degisim.localVolume = yerel;
    const esler: Record<string, number> = { ...(g?.peerLevels?.() ?? {}) };
    for (const id of this.tasiyiciEsleri) esler[id] = this.d.isDeafened ? 0 : tepedenSeviye(this.udpSeviyeleri[id] ?? 0);
    if (seviyelerDegisti(this.d.peerVolumes, esler)) degisim.peerVolumes = esler;
    if (!this.d.isMuted && g?.localClip?.()) this.kirpma.isaretle('ben', simdi);
    for (const id of g?.peerClips?.() ?? []) this.kirpma.isaretle(id, simdi);
    const kirpanlar = this.kirpma.aktif(simdi);
    if (kirpanlar.join() !== this.d.kirpanlar.join()) degisim.kirpanlar = kirpanlar;
    if (Object.keys(degisim).length) this.yay(degisim);
  }

  // The own input and output delays; the input part and the packet length go to the own record,
  // so the others can explain their latency.
  private async gecikmeParcalari(): Promise<void> {
    let k: ReturnType<typeof kendiGecikmesi> = { giris: null, cikis: null };
    if (this.tasiyiciTuru === 'motor') {
      const m = await this.o.motorGecikmesi?.().catch(() => null);
      if (m) k = kendiGecikmesi({ yol: 'motor', ...m });
    } else {
      const t = this.graf?.tekYonGecikme?.();
      if (t) k = kendiGecikmesi({ yol: 'tarayici', girisMs: t.girisMs, cikisMs: t.cikisMs, hiz: t.hiz ?? 0 });
    }
    if (JSON.stringify(k) !== JSON.stringify(this.d.kendiGecikmesi)) this.yay({ kendiGecikmesi: k });
    const alanlar = gecikmeYayini(k.giris, readOpusPtime((a) => this.o.depo.oku(a)));
    const imza = JSON.stringify(alanlar);
    if (imza === this.gecikmeImzasi) return;
    this.gecikmeImzasi = imza;
    const oda = this.oda;
    const yaz = (son: boolean) =>
      this.zamanla(async () => {
        if (this.oda !== oda || imza !== this.gecikmeImzasi || !this.kendiKaydim) return;
        try {
          await this.odaRef(`voice_peers/${this.peerId}`).update(alanlar);
          Object.assign(this.kendiKaydim, alanlar);
        } catch (e) {
          if (son) this.log('>>> [gecikme] giris tarafi yayinlanamadi (Firebase kurali?):', e);
          else yaz(true);
        }
      }, son ? 5000 : 2000);
    yaz(false);
  }

  // Every 2 s each WebRTC peer's receivers get a buffer target from its recent jitter; a manual
  // target goes to all receivers at once.
  private async tamponlariAyarla(hemen = false): Promise<void> {
    const kip = tamponKipi(this.o.depo.oku(JITTER_ANAHTARI), this.o.depo.oku(TAMPON_OTOMATIK));
    for (const [id, b] of this.baglantilar) {
      const alicilar = b.pc.getReceivers().filter((r) => r.track?.kind === 'audio');
      let hedef: number | null = null;
      if (kip.tur === 'elle') hedef = kip.ms;
      else if (kip.tur === 'otomatik' && !hemen) {
        const rapor = await b.pc.getStats().catch(() => null);
        rapor?.forEach((x: { type?: string; kind?: string; jitter?: number }) => {
          if (x.type === 'inbound-rtp' && x.kind === 'audio' && typeof x.jitter === 'number')
            this.jitterler.set(id, jitterEkle(this.jitterler.get(id) ?? [], x.jitter * 1000));
        });
        hedef = tamponHedefi(this.jitterler.get(id) ?? []);
      }
      if (hedef === null || (kip.tur === 'otomatik' && !tamponDegisir(hedef, this.tamponlar.get(id)))) continue;
      if (kip.tur === 'elle' && this.tamponlar.get(id) === hedef) continue;
      for (const r of alicilar) (r as RTCRtpReceiver & { jitterBufferTarget?: number | null }).jitterBufferTarget = hedef;
      this.tamponlar.set(id, hedef);
    }
  }

  // Every 2 s each WebRTC peer's statistics become its measurement; for peers measured over UDP
  // they are read every fifth time only, for the per-path round trips.
  private async esleriOlc(): Promise<void> {
    const tik = this.olcumTiki++;
    const siteBul = this.o.aktarmalar ? siteBulucu(this.o.aktarmalar.siteler) : () => null;
    for (const [id, b] of [...this.baglantilar]) {
      const udp = udpOlcumu(this.udpDurumlari[id]) !== null;
      if (!b.pc || (udp && tik % 5 !== 0)) continue;
      const r = await b.pc.getStats().catch(() => null);
      if (!r || this.baglantilar.get(id) !== b) continue;
      const { olcum, sayac } = webrtcOlcumu(r.values() as Iterable<Record<string, unknown>>, this.webrtcSayaclari.get(id), siteBul);
      if (udp) {
        this.webrtcOlcumleri.delete(id);
        if (olcum?.alt) this.webrtcAltlari.set(id, olcum.alt);
        continue;
      }
      if (sayac) this.webrtcSayaclari.set(id, sayac);
      if (olcum) this.webrtcOlcumleri.set(id, olcum);
      else this.webrtcOlcumleri.delete(id);
    }
    if (this.d.isConnected) this.teshisTikla();
  }

  // The visit's connection summary: one collector per visit, uploaded every ten minutes and
  // once when leaving.
  private ozetiBaslat(): void {
    const motor = this.tasiyiciTuru === 'motor';
    const bilgi = {
      platform: this.o.platform,
      ses: this.o.platform === 'vst' ? 'vst' : motor ? (this.o.depo.oku(BACKEND_KEY) === 'asio' ? 'motor-asio' : 'motor-wasapi') : 'tarayici',
      udp: !!this.tasiyici,
      surum: '',
    };
    void this.o.surum?.().then((s) => void (s && (bilgi.surum = s))).catch(() => undefined);
    const g = this.ozetGonderici;
    void this.teshisTiki?.bitir();
    this.teshisTiki = new OdaTeshisTiki(bilgi, (satir) => this.log(satir),
      g ? { gonderici: g, sunucuRtt: () => this.o.aktarmalar?.yayinlanacakOlcum() ?? {} } : null);
  }

  // The tick's measurements to the findings, the summary and the views.
  private teshisTikla(): void {
    const susturulanlar = new Set(Object.entries(this.ayarlar.susturulanlar).filter(([, v]) => v).map(([k]) => k));
    this.teshisTiki?.tik(Date.now(), {
      esler: this.d.peers.map((e) => e.id),
      durum: (id) => this.udpDurumlari[id],
      webrtc: (id) => this.webrtcOlcumuOku(id),
      alt: (id) => this.webrtcAltlari.get(id),
      susturulanlar,
      ad: (id) => this.d.peers.find((e) => e.id === id)?.userName ?? id,
      dokum: (id, o) => gecikmeDokumu(o, this.esYayini(id), this.d.kendiGecikmesi.cikis),
    });
  }

  // The findings per peer of the last tick.
  teshisSonuclari(): Record<string, EsSonucu> {
    return this.teshisTiki?.sonuclar ?? {};
  }

  // The relay proximity measurement, removed when the page goes away.
  private async olcumYayinla(uid: string): Promise<void> {
    const a = this.o.aktarmalar;
    if (!a) return;
    const r = this.odaRef(`aktarma_olcum/${uid}`);
    try {
      await r.onDisconnect().remove();
      await r.set(a.yayinlanacakOlcum());
    } catch (e) {
      this.log('>>> [aktarma] olcum yayinlanamadi:', e);
    }
  }

  // The engine's UDP path when it answers; relay-only with IP hiding, and then only with a
  // UDP relay in the list.
  private async tasiyiciSec(): Promise<void> {
    const t = (await this.o.tasiyiciAl?.()) ?? null;
    this.gizli = this.o.depo.oku('quvana_ip_gizle') === '1';
    if (!t) {
      // the browser path goes through the relays only
      const w = (await this.o.webTasiyiciAl?.()) ?? null;
      if (!w) return;
      this.tasiyici = w;
      this.tasiyiciTuru = 'web';
      this.gizli = true;
      this.tasiyiciIzle(w);
      await w.gonder(!(this.d.isMuted || this.dinleyici));
      this.log('>>> [web-akis] ses bu odada tarayicinin UDP yolundan (aktarmayla) gidecek');
      return;
    }
    const liste = this.o.aktarmalar ? await this.o.aktarmalar.aktarmaListesi() : null;
    if (this.o.aktarmalar && !liste) this.log('>>> [aktarma] aktarma listesi alinamadi');
    const udp = (liste?.sunucular ?? []).flatMap((s) => (s.udp ? [s.udp] : []));
    if (this.gizli && !udp.length) {
      this.log('>>> [ip-gizle] UDP aktaricisi yok; ses bu odada tarayici yolundan (aktarmayla) gidecek.');
      return;
    }
    this.tasiyici = t;
    this.tasiyiciTuru = 'motor';
    if (udp.length) {
      await t.aktariciAyarla(udp, this.gizli);
      // the relay id arrives once the relay confirmed the address
      for (let i = 0; i < 20 && !t.advertisedAddress.aktarma; i++) {
        await new Promise((ok) => setTimeout(ok, 150));
        await t.tazele();
      }
    }
    this.tasiyiciIzle(t);
    await t.gonder(!(this.d.isMuted || this.dinleyici));
    this.log('>>> [motor-udp] ses bu odada dogrudan UDP ile gidecek (motor)');
  }

  private tasiyiciIzle(t: UdpTasiyici): void {
    this.birakilacaklar.push(t.onUdpDurumu((e) => this.udpDurumu(e)));
    this.birakilacaklar.push(t.onSeviye((s) => (this.udpSeviyeleri = s)));
    // a transport whose status stops arriving gives the WebRTC copies back
    const denetim = setInterval(() => this.kopyalariDenetle(), 2000);
    this.birakilacaklar.push(() => clearInterval(denetim));
  }

  // The participant record, its registration and the UDP address; one disconnect hook on the
  // room removes them all (and the own signal pairs) in one update, judged before any of them
  // is gone.
  private async kayitlariYaz(): Promise<void> {
    const uid = this.uid;
    const kayit = this.odaRef(`voice_peers/${this.peerId}`);
    await kayit.set(this.kendiKaydim);
    await kayit.onDisconnect().remove();
    if (!uid) {
      this.kayitliCoz?.();
      return;
    }
    const t = this.tasiyici;
    this.udpKaydim = t ? udpAdresKaydi(uid, t.advertisedAddress, this.gizli) : null;
    const guncelle: Record<string, unknown> = { [`ses_hesaplari/${uid}`]: this.peerId };
    if (this.udpKaydim) guncelle[`udp_adres/${this.peerId}`] = this.udpKaydim;
    try {
      await this.odaRef().update(guncelle);
      // the signal pairs may be cleaned only while registered: the hook follows the registration
      await this.kopuncaKur();
      this.kayitliCoz?.();
    } catch (e) {
      this.log(
        this.udpKaydim
          ? '>>> [ses] ses kaydi ve UDP adresi yazilamadi (Firebase kurali?); isaretlesme okunamayabilir, dogrudan ses yolu kurulamaz:'
          : '>>> [ses] ses kaydi yazilamadi (Firebase kurali?); isaretlesme okunamayabilir:',
        e,
      );
    }
    // listeners refused before the registration listen again
    const tekrar = this.dinleyemeyenler.splice(0);
    for (const f of tekrar) f();
  }

  private temizlikYollari(): Record<string, null> {
    const uid = this.uid;
    const c: Record<string, null> = { [`voice_peers/${this.peerId}`]: null };
    if (uid) c[`ses_hesaplari/${uid}`] = null;
    if (this.udpKaydim) c[`udp_adres/${this.peerId}`] = null;
    for (const es of this.gorulenEsler) {
      c[`signals/${ciftYolu(this.peerId, es)}`] = null;
      c[`signals/${ciftYolu(es, this.peerId)}`] = null;
    }
    return c;
  }

  private async kopuncaKur(): Promise<void> {
    if (!this.oda) return;
    const r = this.odaRef();
    await r.onDisconnect().cancel();
    await r.onDisconnect().update(this.temizlikYollari());
  }

  // After the database came back, or when the own record vanished: write everything again.
  private async yenidenYaz(neden: string): Promise<void> {
    if (!this.oda || !this.d.isConnected) return;
    this.log(`>>> [ses] ${neden}; oda kaydi yeniden yaziliyor`);
    const uid = this.uid;
    try {
      if (uid) {
        const oturum = this.o.db.ref(`active_voice_sessions/${uid}`);
        await oturum.onDisconnect().remove();
        await oturum.set({ peerId: this.peerId, roomId: this.oda, channelName: this.d.channelName, communityId: this.topluluk, timestamp: Date.now() });
      }
      const son = kayitMi((await this.odaRef(`voice_peers/${this.peerId}`).get()).val());
      if (son && son.accountId === (uid ?? null)) this.kendiKaydim = son;
      await this.kayitlariYaz();
    } catch (e) {
      this.log('>>> [ses] yeniden yazilamadi:', e);
    }
  }

  // --- the participant list -----------------------------------------------------------
  private katilimcilar(a: Anlik): void {
    const yeni = (kayitMi(a.val()) as Record<string, Kayit>) ?? {};
    const eski = this.kayitlar;
    const sadeceUdpYeter =
      Object.keys(yeni).length === Object.keys(eski).length &&
      Object.keys(yeni).every((k) => {
        if (!eski[k]) return false;
        const x = { ...eski[k], udpYeter: null }, y = { ...yeni[k], udpYeter: null };
        return JSON.stringify(x) === JSON.stringify(y);
      });
    this.kayitlar = yeni;
    if (this.o.sesler) {
      const uyeler = Object.fromEntries(Object.entries(yeni).filter(([, k]) => uyeMi(this.baglam, k.accountId)));
      for (const s of katilimSesleri(eski, uyeler, this.peerId, Date.now(), this.d.isConnected, this.konserKanali)) {
        if (s === 'dinleyici') this.o.sesler.dinleyici();
        else this.o.sesler.katil();
      }
    }
    for (const id of Object.keys(eski)) {
      if (id === this.peerId || yeni[id]) continue;
      const karar = kaldirmaKarari(eski[id], this.baglantilar.has(id), this.udpGorulen.has(id));
      if (karar === 'hemen') this.esiKapat(id);
      else if (!this.askida.has(id)) {
        this.log(`>>> [ses] ${id} kaydi silindi; ${Math.round(this.sure.aski / 1000)} sn askida (geri yazmayi bekliyor)`);
        const zaman = this.zamanla(() => {
          this.askida.delete(id);
          this.esiKapat(id);
          this.esleriYay();
        }, this.sure.aski);
        this.askida.set(id, { kayit: eski[id], zaman });
      }
    }
    for (const id of Object.keys(yeni)) {
      const a2 = this.askida.get(id);
      if (!a2) continue;
      this.zamanIptal(a2.zaman);
      this.askida.delete(id);
      if (kisaKopma(a2.kayit, yeni[id])) this.log(`>>> [ses] ${id} kisa bir kopmadan dondu; baglanti korundu`);
      else this.esiKapat(id);
    }
    if (this.d.isConnected && !yeni[this.peerId]) this.ozKontrol();
    if (sadeceUdpYeter) {
      this.kopyalariDenetle();
      return;
    }
    this.konser?.planla();
    for (const id of this.digerleri()) {
      this.gorulenEsler.add(id);
      void this.esBagla(id);
    }
    void this.kopuncaKur().catch(() => undefined);
    this.esleriYay();
  }

  // Accepted other participants, held ones included.
  private digerleri(): string[] {
    const c: string[] = [];
    const tum = { ...Object.fromEntries([...this.askida].map(([k, v]) => [k, v.kayit])), ...this.kayitlar };
    for (const [id, k] of Object.entries(tum)) {
      if (id === this.peerId) continue;
      if (!uyeMi(this.baglam, k.accountId)) {
        if (!this.reddedilenler.has(id)) {
          this.reddedilenler.add(id);
          this.log('>>> [oda] uye olmayan es reddedildi:', id);
        }
        continue;
      }
      c.push(id);
    }
    return c;
  }

  private kayit(id: string): Kayit | null {
    return this.kayitlar[id] ?? this.askida.get(id)?.kayit ?? null;
  }

  private ozKontrol(): void {
    if (this.ozKontrolVar) return;
    this.ozKontrolVar = true;
    this.zamanla(async () => {
      this.ozKontrolVar = false;
      const uid = this.uid;
      if (!this.d.isConnected || this.kayitlar[this.peerId] || this.o.db.bilgi('.info/connected') !== true) return;
      if (uid) {
        const v = kayitMi((await this.o.db.ref(`active_voice_sessions/${uid}`).get().catch(() => null))?.val() ?? null);
        if (!v || v.peerId !== this.peerId || v.roomId !== this.oda) return;
      }
      if (!this.kayitlar[this.peerId]) await this.yenidenYaz('kaydim sunucuda yok');
    }, this.sure.ozKontrol);
  }

  // The views' list and the transport's peers.
  private esleriYay(): void {
    const idler = this.digerleri();
    const hesaplar = idler.map((id) => ({ id, accountId: this.esHesabi(id) }));
    const uygulanan = kisiAyarlariniUygula(this.ayarlar, hesaplar, this.uygulananKisi);
    if (uygulanan.length) this.log(`>>> [kisi ayari] ${uygulanan.length} ese kayitli ses ayari uygulandi`);
    this.karisimiYenile();
    const peers = idler.map((id) => {
      const b = this.baglantilar.get(id);
      const udp = this.tasiyiciEsleri.has(id) && this.udpBagli.has(id);
      return odaEsi(id, this.kayit(id)!, {
        kazanc: this.ayarlar.kazanclar[id] ?? 0.8,
        denge: this.ayarlar.dengeler[id] ?? 0,
        durum: udp ? 'connected' : (b?.durum ?? 'connecting'),
      });
    });
    this.yay({ peers });
    this.tasiyiciEsleriniKur();
  }

  private tasiyiciEsleriniKur(): void {
    const t = this.tasiyici;
    if (!t || !this.d.isConnected) return;
    const kendi = t.advertisedAddress;
    const disari = this.konser?.udpDisi() ?? new Set<string>();
    const esler = this.digerleri().filter((id) => !disari.has(id)).flatMap((id) => {
      const e = udpEsi(id, this.kayit(id)!, kayitMi(this.udpAdresleri[id]) ?? null, kendi);
      return e ? [e] : [];
    });
    const imza = JSON.stringify(esler);
    if (imza === this.tasiyiciImzasi) return;
    this.tasiyiciImzasi = imza;
    this.tasiyiciEsleri = new Set(esler.map((e) => e.kimlik));
    this.graf?.setUdpPeers(this.tasiyiciEsleri);
    void t.setPeers(esler).then(() => this.karisimiYenile(true));
  }

  // --- duplicate audio ------------------------------------------------------------------
  private udpBagli = new Set<string>();
  private udpDurumu(e: EsDurumu[]): void {
    this.sonUdpDurumu = Date.now();
    this.udpDurumlari = Object.fromEntries(e.filter((x) => typeof x.kimlik === 'string').map((x) => [x.kimlik!, x]));
    const durum = e.filter((x): x is EsDurumu & { kimlik: string; alinan: number } => typeof x.kimlik === 'string' && typeof x.alinan === 'number');
    const sessizler = new Set(this.digerleri().filter((id) => this.kayit(id)?.isMuted === true || this.kayit(id)?.dinleyici === true));
    const bagli = new Set(durum.filter((x) => udpBagliMi(x as never, sessizler.has(x.kimlik))).map((x) => x.kimlik));
    const degisti = bagli.size !== this.udpBagli.size || [...bagli].some((x) => !this.udpBagli.has(x));
    this.udpBagli = bagli;
    const liste = udpYeterListesi(Date.now(), durum as never, this.ilkDuyulma, this.udpYeter, sessizler, new Set(this.karisim.telsizler()));
    this.udpYeterYaz(liste);
    if (degisti) this.esleriYay();
  }

  private udpYeterYaz(liste: string[]): void {
    if (liste.join() === this.udpYeter.join()) return;
    this.udpYeter = liste;
    this.log(`>>> [kopya] UDP'den yeterince duyduklarim: ${liste.length ? liste.join(', ') : 'yok'}`);
    void this.kendiGuncelle({ udpYeter: liste.length ? Object.fromEntries(liste.map((x) => [x, 1])) : null });
  }

  // The other side hears us over UDP: our WebRTC audio to it goes quiet, else it comes back.
  private kopyalariDenetle(): void {
    if (this.tasiyici && this.sonUdpDurumu && Date.now() - this.sonUdpDurumu > UDP_DURUM_ZAMAN_ASIMI_MS && this.udpYeter.length) {
      this.log(">>> [kopya] UDP durumu gelmiyor; WebRTC kopyalari geri isteniyor.");
      this.ilkDuyulma.clear();
      this.udpYeterYaz([]);
    }
    for (const [id, b] of this.baglantilar) {
      const yeter = kayitMi(this.kayit(id)?.udpYeter);
      const sustur = !!yeter && yeter[this.peerId] === 1 && b.durum === 'connected';
      if (sustur === b.susturuldu || !b.sesGonderici) continue;
      b.susturuldu = sustur;
      b.sesGonderici.replaceTrack(sustur ? null : b.sesIzi).catch((e) => {
        this.log('>>> [kopya] iz degistirilemedi:', e);
        b.susturuldu = !sustur;
        this.zamanla(() => this.kopyalariDenetle(), 1000);
      });
    }
  }

  // --- the WebRTC mesh ------------------------------------------------------------------
  private async esBagla(id: string): Promise<void> {
    const Rtc = this.o.rtc;
    const k = this.kayit(id);
    if (!Rtc || !k || k.webrtc === false || this.baglantilar.has(id) || this.konser?.dislanan.has(id)) return;
    const yer: EsBaglantisi = {
      pc: null as unknown as RTCPeerConnection,
      durum: 'connecting',
      sesGonderici: null,
      sesIzi: null,
      kameraGonderici: null,
      ekranGondericileri: [],
      sonTeklif: 0,
      sonCevap: 0,
      eklenenAdaylar: new Set(),
      bekleyenAdaylar: new Map(),
      birak: [],
      susturuldu: false,
    };
    this.baglantilar.set(id, yer);
    const oda = this.oda;
    for (let i = 0; i < 30 && this.graf && !this.graf.outgoingStream; i++) await new Promise((ok) => setTimeout(ok, this.sure.akisBekleme));
    if (this.graf && !this.graf.outgoingStream) this.log('>>> Karsiya gidecek akis hazir olmadi');
    await this.kayitli;
    if (this.oda !== oda || this.baglantilar.get(id) !== yer) return;
    this.yay({ baglantiAsamasi: this.d.isConnected ? null : 'sunucu' });
    const olcum = kayitMi((await this.odaRef(`aktarma_olcum/${k.accountId}`).get().catch(() => null))?.val() ?? null);
    const ice: RTCConfiguration = this.o.aktarmalar ? await this.o.aktarmalar.iceAyari(olcum as never) : { iceServers: [] };
    if (this.gizli) ice.iceTransportPolicy = 'relay';
    if (this.oda !== oda || this.baglantilar.get(id) !== yer) return;
    const pc = new Rtc(ice);
    yer.pc = pc;
    const teklifci = this.peerId < id;
    const akis = this.graf?.outgoingStream ?? null;
    const iz = akis?.getAudioTracks()[0] ?? null;
    if (iz && akis) {
      yer.sesIzi = iz;
      yer.sesGonderici = pc.addTrack(iz, akis);
    } else yer.sesGonderici = pc.addTransceiver('audio', { direction: 'sendrecv' }).sender;
    if (this.kamera) yer.kameraGonderici = this.izEkle(pc, this.kamera, KAMERA_SINIRI);
    if (this.ekran) for (const t of this.ekran.getTracks()) yer.ekranGondericileri.push(pc.addTrack(t, this.ekran));
    if (teklifci) {
      if (!this.kamera) pc.addTransceiver('video', { direction: 'recvonly' });
      if (!this.ekran) pc.addTransceiver('video', { direction: 'recvonly' });
    }
    const giden = `signals/${ciftYolu(this.peerId, id)}`;
    const gelen = `signals/${ciftYolu(id, this.peerId)}`;
    pc.onicecandidate = (e) => {
      if (e.candidate) void this.odaRef(`${giden}/candidates/${rastgele36(7)}`).set(e.candidate.toJSON()).catch((x) => this.log('>>> [isaret] aday yazilamadi:', x));
    };
    pc.onconnectionstatechange = () => {
      const s = pc.connectionState;
      yer.durum = s === 'connected' ? 'connected' : s === 'failed' ? 'failed' : s === 'disconnected' || s === 'closed' ? 'disconnected' : 'connecting';
      if (s === 'connected') this.kopyalariDenetle();
      this.esleriYay();
    };
    pc.ontrack = (e) => this.izGeldi(id, e);
    const adaylariEkle = () => {
      if (!pc.remoteDescription) return;
      for (const [ak, c] of yer.bekleyenAdaylar) {
        yer.bekleyenAdaylar.delete(ak);
        pc.addIceCandidate(c).catch((x) => this.log('>>> [isaret] aday eklenemedi:', x));
      }
    };
    const dinle = (yol: string, f: (a: Anlik) => void) => {
      const kur = () => {
        const b = this.odaRef(yol).on('value', f, (e) => {
          this.log(`>>> [isaret] ${yol} okunamadi; ses kaydi yeniden yazilinca tekrar dinlenecek:`, e.message);
          this.dinleyemeyenler.push(kur);
        });
        yer.birak.push(b);
      };
      kur();
    };
    dinle(`${giden}/answer`, async (a) => {
      const v = kayitMi(a.val());
      const ts = Number(v?.timestamp ?? 0);
      if (!v || pc.signalingState === 'stable' || ts <= yer.sonCevap) return;
      yer.sonCevap = ts;
      try {
        await pc.setRemoteDescription({ type: 'answer', sdp: String(v.sdp) });
        adaylariEkle();
      } catch (x) {
        this.log('>>> [isaret] cevap uygulanamadi:', x);
      }
    });
    dinle(`${gelen}/offer`, async (a) => {
      const v = kayitMi(a.val());
      const ts = Number(v?.timestamp ?? 0);
      if (!v || pc.signalingState === 'have-local-offer' || ts <= yer.sonTeklif) return;
      yer.sonTeklif = ts;
      try {
        await pc.setRemoteDescription({ type: 'offer', sdp: String(v.sdp) });
        adaylariEkle();
        const c = await pc.createAnswer();
        const sdp = this.o.sdp ? this.o.sdp(c.sdp ?? '') : c.sdp;
        await pc.setLocalDescription({ type: 'answer', sdp });
        await this.odaRef(`${gelen}/answer`).set({ type: 'answer', sdp, timestamp: Date.now() });
      } catch (x) {
        this.log('>>> [isaret] teklif yanitlanamadi:', x);
      }
    });
    dinle(`${gelen}/candidates`, (a) => {
      const v = (kayitMi(a.val()) ?? {}) as Record<string, RTCIceCandidateInit>;
      for (const [ak, c] of Object.entries(v)) {
        if (yer.eklenenAdaylar.has(ak)) continue;
        yer.eklenenAdaylar.add(ak);
        yer.bekleyenAdaylar.set(ak, c);
      }
      adaylariEkle();
    });
    if (teklifci) await this.teklifVer(id);
    this.yay({ baglantiAsamasi: this.d.isConnected ? null : 'esler' });
  }

  private izEkle(pc: RTCPeerConnection, akis: MediaStream, sinir: RTCRtpEncodingParameters): RTCRtpSender | null {
    const t = akis.getVideoTracks()[0];
    if (!t) return null;
    const g = pc.addTrack(t, akis);
    const p = g.getParameters();
    if (p.encodings?.length) {
      Object.assign(p.encodings[0], sinir);
      g.setParameters(p).catch((e) => this.log('>>> [yayin] kalite parametreleri uygulanamadi:', e));
    }
    return g;
  }

  // A new offer on our side of the pair (first contact and renegotiation alike).
  private async teklifVer(id: string): Promise<void> {
    const b = this.baglantilar.get(id);
    if (!b?.pc) return;
    try {
      const t = await b.pc.createOffer();
      const sdp = this.o.sdp ? this.o.sdp(t.sdp ?? '') : t.sdp;
      await b.pc.setLocalDescription({ type: 'offer', sdp });
      await this.odaRef(`signals/${ciftYolu(this.peerId, id)}/offer`).set({ type: 'offer', sdp, timestamp: Date.now() });
    } catch (e) {
      this.log('>>> [isaret] teklif gonderilemedi:', e);
    }
  }

  private izGeldi(id: string, e: RTCTrackEvent): void {
    const akis = e.streams[0] ?? new MediaStream([e.track]);
    const k = this.kayit(id) ?? {};
    if (e.track.kind === 'video') {
      const ekran =
        k.screenStreamId === akis.id || k.screenTrackId === e.track.id
          ? true
          : k.cameraStreamId === akis.id || k.cameraTrackId === e.track.id
            ? false
            : k.screenShareEnabled === true && k.cameraEnabled !== true;
      const alan = ekran ? 'peerScreenStreams' : 'peerCameraStreams';
      this.yay({ [alan]: { ...this.d[alan], [id]: akis } } as Partial<OdaDurumu>);
      return;
    }
    if (k.screenAudioTrackId === e.track.id || akis.getVideoTracks().length) return this.ekranSesleri.iz(id, e.track);
    this.graf?.attachRemote(id, akis);
    this.cikisGonder(id);
  }

  private esiKapat(id: string, sessiz = false): void {
    if (!sessiz && this.d.isConnected && !this.konserKanali && (this.baglantilar.has(id) || this.gorulenEsler.has(id))) this.o.sesler?.ayril();
    this.udpGorulen.delete(id);
    this.jitterler.delete(id);
    this.tamponlar.delete(id);
    for (const m of [this.webrtcOlcumleri, this.webrtcSayaclari, this.webrtcAltlari]) m.delete(id);
    const b = this.baglantilar.get(id);
    this.baglantilar.delete(id);
    if (b) {
      for (const f of b.birak) f();
      b.pc?.close();
    }
    this.graf?.detachRemote(id);
    this.ekranSesleri.iz(id, null);
    const { [id]: _k, ...kameralar } = this.d.peerCameraStreams;
    const { [id]: _e, ...ekranlar } = this.d.peerScreenStreams;
    this.yay({ peerCameraStreams: kameralar, peerScreenStreams: ekranlar });
  }

  // --- the take-over by another device ----------------------------------------------------
  private async atildi(roomId: string, channelName: string, communityId: string): Promise<void> {
    this.log('>>> Session kicked by new device connection!');
    // the other device owns the session record now: do not remove it on the way out
    const uid = this.uid;
    if (uid) await this.o.db.ref(`active_voice_sessions/${uid}`).onDisconnect().cancel().catch(() => undefined);
    await this.disconnect(true);
    this.o.yeniCihaz?.({ roomId, channelName: channelName || 'Ses Kanalı', communityId: communityId || 'home' });
  }

  // --- leaving ---------------------------------------------------------------------------
  async disconnect(atilma = false): Promise<void> {
    const oda = this.oda;
    if (!oda) return;
    if (this.d.isConnected && !this.konserKanali) this.o.sesler?.ayril();
    this.deneme++;
    this.yay({ ayriliyor: true, baglantiAsamasi: null });
    const uid = this.uid;
    for (const f of this.birakilacaklar.splice(0)) f();
    void this.teshisTiki?.bitir();
    this.teshisTiki = null;
    try {
      if (uid && !atilma) {
        const oturum = this.o.db.ref(`active_voice_sessions/${uid}`);
        await oturum.onDisconnect().cancel();
        const v = kayitMi((await oturum.get()).val());
        if (v?.peerId === this.peerId) await oturum.remove();
      }
      await this.odaRef(`voice_peers/${this.peerId}/ayriliyor`).set(true).catch(() => undefined);
      const temiz = this.temizlikYollari();
      // the registration goes only while it still names this page (another device may hold it)
      if (uid) delete temiz[`ses_hesaplari/${uid}`];
      await this.odaRef().update(temiz);
      if (uid) await this.odaRef(`ses_hesaplari/${uid}`).transaction((v) => (v === this.peerId ? null : undefined));
      await this.odaRef().onDisconnect().cancel();
      if (uid && this.o.aktarmalar) {
        const r = this.odaRef(`aktarma_olcum/${uid}`);
        await r.onDisconnect().cancel();
        await r.remove();
      }
    } catch (e) {
      this.log('>>> [ses] ayrilirken kayitlar silinemedi:', e);
    }
    this.kapat();
    this.log('>>> Disconnected from voice room.');
  }

  // Everything local of the visit stopped and forgotten.
  private kapat(): void {
    void this.teshisTiki?.bitir();
    this.teshisTiki = null;
    for (const z of this.zamanlayicilar) clearTimeout(z);
    this.zamanlayicilar.clear();
    for (const id of [...this.baglantilar.keys()]) this.esiKapat(id, true);
    this.askida.clear();
    for (const t of [...(this.kamera?.getTracks() ?? []), ...(this.ekran?.getTracks() ?? [])]) t.stop();
    if (this.ekran) this.o.ekranBirak?.();
    this.kamera = this.ekran = null;
    this.ekranSesleri.kapat();
    this.konser = null;
    const t = this.tasiyici;
    this.tasiyici = null;
    this.tasiyiciTuru = null;
    if (t) void t.disconnectPeer();
    this.graf = null;
    this.o.grafBirak?.();
    this.oda = null;
    this.kayitlar = {};
    this.udpAdresleri = {};
    this.udpGorulen.clear();
    this.tasiyiciEsleri = new Set();
    this.tasiyiciImzasi = '';
    this.gorulenEsler.clear();
    this.udpYeter = [];
    this.ilkDuyulma.clear();
    this.udpBagli.clear();
    this.kendiKaydim = this.udpKaydim = null;
    this.dinleyemeyenler = [];
    this.udpSeviyeleri = {};
    this.ilkBaglanti = true;
    // the devices outlive the visit
    const { mics, outputs, cameras, selectedMicId, selectedOutputId, selectedCameraId } = this.d;
    this.yay({ ...bos(), isMuted: this.d.isMuted, isDeafened: this.d.isDeafened, mics, outputs, cameras, selectedMicId, selectedOutputId, selectedCameraId });
  }

  // A superseded attempt takes back what it may have written after the leave that ended it.
  private async geriAl(oda: string): Promise<void> {
    const uid = this.uid;
    const r = this.o.db.ref(`rooms/${oda}`);
    try {
      if (this.oda !== oda) await r.onDisconnect().cancel();
      await r.child(`voice_peers/${this.peerId}`).remove();
      if (uid) {
        await r.child(`udp_adres/${this.peerId}`).remove().catch(() => undefined);
        if ((await r.child(`ses_hesaplari/${uid}`).get()).val() === this.peerId) await r.child(`ses_hesaplari/${uid}`).remove();
        const v = kayitMi((await this.o.db.ref(`active_voice_sessions/${uid}`).get()).val());
        if (v?.peerId === this.peerId && v.roomId === oda) await this.o.db.ref(`active_voice_sessions/${uid}`).remove();
      }
    } catch (e) {
      this.log('>>> [ses] yarim kalan katilim geri alinamadi:', e);
    }
  }

  // --- membership context and own flags ---------------------------------------------------
  odaBaglaminiAyarla(b: OdaBaglami | null): void {
    this.baglam = b;
    const onceki = [...this.reddedilenler];
    this.reddedilenler.clear();
    if (onceki.length && this.d.isConnected) {
      for (const id of this.digerleri()) void this.esBagla(id);
      this.esleriYay();
    }
  }

  // A concert channel keeps join and leave quiet.
  konserKanaliAyarla(k: boolean): void {
    this.konserKanali_ = k;
  }
  private get konserKanali(): boolean {
    return this.konserKanali_ || konserGirdileri().konserKanali;
  }

  // The stage plan for this visit; it re-plans on every input change.
  private konserKur(): void {
    const oda = this.oda!;
    const yaz = async (alanlar: Kayit) => {
      await this.odaRef(`voice_peers/${this.peerId}`).update(alanlar);
      if (this.kendiKaydim) Object.assign(this.kendiKaydim, alanlar);
    };
    const k = new KonserYonlendirici(
      {
        peerId: this.peerId,
        kendiKaydi: () => this.kendiKaydim,
        esler: () => this.digerleri().map((id) => ({ id, kayit: this.kayit(id)! })),
        susturuldu: () => this.d.isMuted || this.dinleyici,
        mikrofonIzi: () => this.graf?.outgoingStream?.getAudioTracks()[0] ?? null,
        kaydaYaz: yaz,
        dogrudanAc: (id) => void this.esBagla(id),
        dogrudanKapat: (id) => {
          if (this.baglantilar.has(id)) this.esiKapat(id, true);
          void this.odaRef(`signals/${ciftYolu(this.peerId, id)}`).remove().catch(() => undefined);
        },
        sesBagla: (id, iz) => this.graf?.attachRemote(id, new MediaStream([iz])),
        sesCoz: (id) => this.graf?.detachRemote(id),
        gunluk: (...a) => this.log(...a),
      },
      this.o.konserIstemcisi ? (ol) => this.o.konserIstemcisi!(oda, this.peerId, this.topluluk, ol) : null,
    );
    this.konser = k;
    let zincir = konserGirdileri().zincirKaynagi;
    const degisti = () => {
      const z = konserGirdileri().zincirKaynagi;
      if (z !== zincir) {
        zincir = z;
        yaz({ zincir: z }).catch((e) => this.log('>>> [zincir] oda kaydi yazilamadi:', e));
      }
      k.planla();
      this.tasiyiciEsleriniKur();
    };
    if (zincir) yaz({ zincir }).catch((e) => this.log('>>> [zincir] oda kaydi yazilamadi:', e));
    this.birakilacaklar.push(girdileriDinle(degisti), () => k.birak());
  }

  dinleyiciAyarla(d: boolean): void {
    this.dinleyici = d;
    void this.susturmaYay();
  }

  setMuted(s: boolean): void {
    this.yay({ isMuted: s });
    void this.susturmaYay();
  }

  setDeafened(s: boolean): void {
    this.yay({ isDeafened: s });
    this.graf?.setDeafened(s);
    this.karisim.genel(this.karisim.ana, s);
    this.karisimiYenile();
    void this.kendiGuncelle({ isDeafened: s });
  }

  private async susturmaYay(): Promise<void> {
    const s = this.d.isMuted || this.dinleyici;
    this.graf?.setMuted(s);
    await this.tasiyici?.gonder(!s);
    await this.kendiGuncelle({ isMuted: s, dinleyici: this.dinleyici });
  }

  private async kendiGuncelle(alanlar: Kayit): Promise<void> {
    if (!this.oda || !this.kendiKaydim) return;
    Object.assign(this.kendiKaydim, alanlar);
    try {
      await this.odaRef(`voice_peers/${this.peerId}`).update(alanlar);
    } catch (e) {
      this.log('>>> [ses] kayit guncellenemedi:', e);
    }
  }

  // --- per-peer mix ---------------------------------------------------------------------
  private esHesabi(id: string): string | null {
    const a = this.kayit(id)?.accountId;
    return typeof a === 'string' && a !== '' ? a : null;
  }

  private async ayarKaydet(alan: AyarAlani, id: string, deger: number | boolean, hata: string): Promise<void> {
    const anahtar = esAyariSakla(this.o.depo, this.ayarlar, alan, id, this.esHesabi(id), deger);
    const uid = this.uid;
    if (!uid || !this.o.belgeler) return;
    try {
      await this.o.belgeler.doc(`users/${uid}/peerSettings/${anahtar}`).set({ [alan]: deger }, { merge: true });
    } catch (e) {
      this.log(hata, e);
    }
  }

  setPeerGain(id: string, kazanc: number, kalici = true): void {
    this.ayarlar.kazanclar[id] = kazanc;
    if (kalici) void this.ayarKaydet('gain', id, kazanc, 'Error saving peer gain:');
    this.karisimiYenile();
    this.esleriYay();
  }
  setPeerPan(id: string, denge: number): void {
    this.ayarlar.dengeler[id] = denge;
    void this.ayarKaydet('pan', id, denge, 'Error saving peer pan:');
    this.karisimiYenile();
    this.esleriYay();
  }
  setPeerMute(id: string, sessiz: boolean): void {
    this.ayarlar.susturulanlar[id] = sessiz;
    void this.ayarKaydet('isMuted', id, sessiz, 'Error saving peer mute:');
    this.karisimiYenile();
    this.esleriYay();
  }
  // A placement that overrides the stored gain and pan (concert mixes); cleared: neutral again.
  setPeerSpatial(id: string, kazanc: number, denge: number, parlak?: number): void {
    this.karisim.uzamsal(id, { kazanc, denge, parlak });
    this.cikisGonder(id);
  }
  clearPeerSpatial(id: string): void {
    this.karisim.uzamsal(id, null);
    this.cikisGonder(id);
  }
  setPeerTelsiz(id: string, acik: boolean): void {
    if (this.karisim.telsizde(id) === acik) return;
    this.karisim.telsiz(id, acik);
    this.cikisGonder(id);
  }
  setMasterVolume(v: number): void {
    this.ayarlar.ana = v;
    this.o.depo.yaz(ANA_SES, String(v));
    this.karisim.genel(v, this.d.isDeafened);
    this.karisimiYenile();
  }
  get peerGains(): Record<string, number> {
    return this.ayarlar.kazanclar;
  }
  get peerPans(): Record<string, number> {
    return this.ayarlar.dengeler;
  }
  get locallyMutedPeers(): Record<string, boolean> {
    return this.ayarlar.susturulanlar;
  }
  get masterVolume(): number {
    return this.ayarlar.ana;
  }
  // The engine's last status of a peer on the UDP path, and the peer's own record (its
  // published input delay and packet length), for the latency breakdown.
  udpDurumuOku(id: string): EsDurumu | undefined {
    return this.udpDurumlari[id];
  }
  // The peer's last measurement over WebRTC (null while heard over UDP or not yet measured).
  webrtcOlcumuOku(id: string): EsOlcumu | null {
    return this.webrtcOlcumleri.get(id) ?? null;
  }
  // The peer's measurement: over UDP when the engine has one (with the per-path round trips of
  // the WebRTC connection), else over WebRTC.
  esOlcumu(id: string): EsOlcumu | null {
    const u = udpOlcumu(this.udpDurumlari[id]);
    const alt = this.webrtcAltlari.get(id);
    if (u) return alt ? { ...u, alt } : u;
    return this.webrtcOlcumuOku(id);
  }
  esYayini(id: string): Record<string, unknown> {
    return this.kayit(id) ?? {};
  }
  // What this side sends (the local graph's outgoing stream), for recorders and the DAW.
  // The page's capture opened again with the stored settings.
  async yakalamayiYenile(): Promise<void> {
    await this.graf?.refresh?.();
  }
  // what the user hears from the room (the peers' mix and the own monitor)
  get dinlenenAkis(): MediaStream | null {
    return this.graf?.audibleStream ?? null;
  }
  get yerelAkis(): MediaStream | null {
    return this.graf?.outgoingStream ?? null;
  }

  // The profile's peerSettings follow the account; returns the listener's end.
  profilAyarlariniIzle(): () => void {
    const uid = this.uid;
    if (!uid || !this.o.belgeler) return () => undefined;
    return this.o.belgeler.collection(`users/${uid}/peerSettings`).onSnapshot(
      (s) => {
        let degisti = false;
        for (const b of s.docs) degisti = profilBelgesiUygula(this.ayarlar, b.id, b.data()) || degisti;
        if (degisti) {
          this.uygulananKisi.clear();
          this.esleriYay();
        }
      },
      (e) => this.log('>>> [kisi ayari] profil ayarlari okunamadi:', e),
    );
  }

  private karisimiYenile(zorla = false): void {
    this.karisim.genel(this.ayarlar.ana, this.d.isDeafened);
    for (const id of this.digerleri()) {
      this.karisim.ayarla(id, {
        kazanc: this.ayarlar.kazanclar[id] ?? 1,
        denge: this.ayarlar.dengeler[id] ?? 0,
        susturuldu: this.ayarlar.susturulanlar[id] === true,
      });
      this.cikisGonder(id, zorla);
    }
  }

  private cikisGonder(id: string, zorla = false): void {
    const c = this.karisim.cikis(id);
    this.graf?.setPeerKarisim(id, c);
    const t = this.tasiyici;
    if (!t || !(this.tasiyiciEsleri.has(id) || this.baglantilar.has(id))) return;
    const son = this.gonderilenCikis.get(id);
    const simdi = Date.now();
    if (
      !zorla &&
      son &&
      simdi - son.zaman < 1000 &&
      Math.abs(son.c.kazanc - c.kazanc) < 0.01 &&
      Math.abs(son.c.denge - c.denge) < 0.02 &&
      Math.abs(son.c.parlak - c.parlak) < 0.02
    )
      return;
    this.gonderilenCikis.set(id, { c, zaman: simdi });
    void t.setPeerOutput(this.karisim.motorKazanci(id), c.denge, id, c.parlak);
  }

  // --- the audio path switched while in the room -------------------------------------------
  async tasiyiciYukselt(): Promise<boolean> {
    if (!this.d.isConnected || this.tasiyici) return !!this.tasiyici;
    await this.tasiyiciSec();
    if (!this.tasiyici) return false;
    this.kendiKaydim = { ...this.kendiKaydim, ...(this.uid ? { udp_ayri: 1, udp_ip: '0.0.0.0', udp_port: 9, udp_anahtar: 'ayri-dal', udp_tel: 3 } : {}) };
    await this.kayitlariYaz().catch((e) => this.log('>>> [motor-udp] kayit yazilamadi:', e));
    this.log('>>> [motor-udp] Ses Motoru sonradan acildi; ses artik dogrudan UDP ile (motor)');
    this.yay({ tasiyici: 'motor' });
    this.esleriYay();
    return true;
  }

  async tasiyiciBirak(): Promise<void> {
    const t = this.tasiyici;
    if (!t) return;
    this.tasiyici = null;
    await t.disconnectPeer();
    this.tasiyiciEsleri = new Set();
    this.tasiyiciImzasi = '';
    this.graf?.setUdpPeers([]);
    if (this.udpKaydim && this.oda) {
      await this.odaRef(`udp_adres/${this.peerId}`).remove().catch(() => undefined);
      this.udpKaydim = null;
      await this.kopuncaKur().catch(() => undefined);
    }
    this.log('>>> [motor-udp] Ses Motoru kapandi; ses tarayici yoluna dondu');
    this.yay({ tasiyici: null });
    this.esleriYay();
  }

  // --- camera and screen (renegotiated over the mesh) ----------------------------------------
  async toggleCamera(ac: boolean): Promise<void> {
    if (!this.d.isConnected) return this.o.uyari?.('Bir odaya bağlı değilsiniz.');
    if (ac === !!this.kamera) return;
    if (ac) {
      if (!this.o.kamera) return;
      let akis: MediaStream;
      const secili = kameraOku(this.o.depo);
      try {
        akis = await this.kameraAc(secili);
      } catch (e) {
        const ad = (e as { name?: string }).name;
        this.o.uyari?.(
          ad === 'NotAllowedError'
            ? 'Kamera izni kapalı. Adres çubuğundaki kilit (site ayarları) simgesine tıkla, Kamera’yı "İzin Ver" yap ve yeniden dene.'
            : ad === 'NotFoundError'
              ? 'Kamera bulunamadı. Bağlı olduğundan emin olup yeniden dene.'
              : ad === 'NotReadableError'
                ? 'Kamera başka bir uygulama tarafından kullanılıyor olabilir. Onu kapatıp yeniden dene.'
                : `Kamera açılamadı: ${e instanceof Error ? e.message : String(e)}`,
        );
        return;
      }
      this.kamera = akis;
      const iz = akis.getVideoTracks()[0];
      await this.kendiGuncelle({ cameraEnabled: true, cameraTrackId: iz?.id ?? null, cameraStreamId: akis.id });
      for (const [id, b] of this.baglantilar) {
        if (!b.pc) continue;
        if (b.kameraGonderici) b.pc.removeTrack(b.kameraGonderici);
        b.kameraGonderici = this.izEkle(b.pc, akis, KAMERA_SINIRI);
        await this.teklifVer(id);
      }
      this.yay({ cameraEnabled: true, localCameraStream: akis });
    } else {
      for (const t of this.kamera?.getTracks() ?? []) t.stop();
      this.kamera = null;
      await this.kendiGuncelle({ cameraEnabled: false, cameraTrackId: null, cameraStreamId: null });
      for (const [id, b] of this.baglantilar) {
        if (!b.kameraGonderici || !b.pc) continue;
        b.pc.removeTrack(b.kameraGonderici);
        b.kameraGonderici = null;
        await this.teklifVer(id);
      }
      this.yay({ cameraEnabled: false, localCameraStream: null });
    }
  }

  // The chosen camera; one that is gone (not a refused permission) gives way to the default.
  private async kameraAc(secili: string): Promise<MediaStream> {
    const ac = this.o.kamera!;
    if (secili === 'default') return ac(null);
    try {
      return await ac(secili);
    } catch (e) {
      if ((e as { name?: string }).name === 'NotAllowedError') throw e;
      const akis = await ac(null);
      this.o.depo.yaz(CAMERA_KEY, 'default');
      this.yay({ selectedCameraId: 'default' });
      this.o.uyari?.('Seçtiğin kamera bulunamadı, varsayılan kamera açıldı.');
      return akis;
    }
  }

  // --- devices ------------------------------------------------------------------------------
  changeMic(id: string): Promise<void> {
    return this.cihazlar.changeMic(id);
  }
  changeOutput(id: string): void {
    this.cihazlar.changeOutput(id);
  }
  changeCamera(id: string): Promise<void> {
    return this.cihazlar.changeCamera(id, !!this.kamera);
  }
  cihazlariYenile(): Promise<void> {
    this.cihazlar.baslat();
    return this.cihazlar.yenile();
  }

  async toggleScreenShare(ac: boolean, secim?: EkranSecimi): Promise<void> {
    if (!this.d.isConnected) return this.o.uyari?.('Bir odaya bağlı değilsiniz.');
    if (ac === !!this.ekran) return;
    try {
      if (ac) {
        if (!this.o.ekran) return;
        const akis = await this.o.ekran(secim);
        this.ekran = akis;
        const v = akis.getVideoTracks()[0];
        if (v) {
          v.contentHint = 'detail';
          v.addEventListener('ended', () => void this.toggleScreenShare(false));
        }
        await this.kendiGuncelle({
          screenShareEnabled: true,
          screenTrackId: v?.id ?? null,
          screenStreamId: akis.id,
          screenAudioTrackId: akis.getAudioTracks()[0]?.id ?? null,
          ekranYolu: null,
          ekranSfu: null,
        });
        for (const [id, b] of this.baglantilar) {
          if (!b.pc) continue;
          try {
            b.ekranGondericileri = akis.getTracks().map((t) => b.pc.addTrack(t, akis));
            const g = b.ekranGondericileri.find((x) => x.track?.kind === 'video');
            const p = g?.getParameters();
            if (g && p?.encodings?.length) {
              Object.assign(p.encodings[0], EKRAN_SINIRI, { degradationPreference: 'maintain-resolution' });
              await g.setParameters(p).catch((e) => this.log('>>> [yayin] kalite parametreleri uygulanamadi:', e));
            }
            await this.teklifVer(id);
          } catch (e) {
            this.log('>>> [paylasim] ese ekran eklenemedi:', e);
          }
        }
        this.yay({ screenShareEnabled: true, localScreenStream: akis });
        this.ekranSesleri.uygula();
      } else {
        for (const t of this.ekran?.getTracks() ?? []) t.stop();
        this.ekran = null;
        this.o.ekranBirak?.();
        await this.kendiGuncelle({
          screenShareEnabled: false,
          screenTrackId: null,
          screenStreamId: null,
          screenAudioTrackId: null,
          ekranYolu: null,
          ekranSfu: null,
        });
        for (const [id, b] of this.baglantilar) {
          if (!b.ekranGondericileri.length || !b.pc) continue;
          for (const g of b.ekranGondericileri) b.pc.removeTrack(g);
          b.ekranGondericileri = [];
          await this.teklifVer(id);
        }
        this.yay({ screenShareEnabled: false, localScreenStream: null });
        this.ekranSesleri.uygula();
      }
    } catch (e) {
      this.o.uyari?.(`Ekran paylaşılamadı: ${e instanceof Error ? e.message : String(e)}`);
    }
  }
}
