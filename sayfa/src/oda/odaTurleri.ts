// The voice room's types: what the page hands a visit, what the views read, and the empty state.
import type { Agac } from '../arka/agac';
import type { Belgeler } from '../arka/belgeler';
import type { AyarDeposu } from '../ortak/depo';
import type { EsCikisi } from '../ses/esKarisimi';
import type { UdpTasiyici } from '../ses/udpTasiyici';
import type { Aktarmalar } from './aktarma';
import type { KonserIstemcisi, KonserOlaylari } from './konserYonlendirme';
import type { CihazDurumu } from './odaCihazlari';
import type { KapiOrtami } from './kapiOrtami';
import type { GecikmeParcasi, MotorGecikmesi } from './odaOlcumleri';
import type { AnaAsama, OdaEsi } from './odaKurallari';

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
  // The clock of the visit's records and timings (Date.now unless a test drives it).
  saat?: () => number;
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

export const bos = (): Omit<OdaDurumu, 'localPeerId'> => ({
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
