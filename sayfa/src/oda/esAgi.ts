// The visit's WebRTC mesh: one connection per peer, signalled through the room's
// `signals/{a}_to_{b}` pairs (the lower peer id offers), and the camera and screen senders
// renegotiated on it.
import type { Anlik } from '../arka/agac';
import { ciftYolu, kayitMi, rastgele36, type BaglantiDurumu, type Kayit } from './odaKurallari';
import type { OdaCekirdegi, Ziyaret } from './odaZiyareti';

export interface EsBaglantisi {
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

export interface AgOrtami extends Omit<OdaCekirdegi, 'z'> {
  z: Ziyaret;
  kayit(id: string): Kayit | null;
  akisBekleme: number;
  // a connection's state changed (bagli: it is now connected)
  durumDegisti(bagli: boolean): void;
  izGeldi(id: string, e: RTCTrackEvent): void;
}

// What an arriving track is: video by the ids the peer's record publishes for its screen and
// camera (else by its flags), audio as screen sound when the record says so or it came in a
// stream with video, else the peer's voice.
export function gelenIzTuru(k: Kayit, akis: { id: string; video: boolean }, iz: { id: string; kind: string }): 'ekran' | 'kamera' | 'ekranSesi' | 'ses' {
  if (iz.kind === 'video') {
    if (k.screenStreamId === akis.id || k.screenTrackId === iz.id) return 'ekran';
    if (k.cameraStreamId === akis.id || k.cameraTrackId === iz.id) return 'kamera';
    return k.screenShareEnabled === true && k.cameraEnabled !== true ? 'ekran' : 'kamera';
  }
  return k.screenAudioTrackId === iz.id || akis.video ? 'ekranSesi' : 'ses';
}

// What a video sender may use: a screen keeps its sharpness (text stays readable) and gives up
// frames, a camera keeps its motion and gives up sharpness.
export interface GondermeSiniri {
  kodlama: RTCRtpEncodingParameters;
  bozulma: RTCDegradationPreference;
}
export const KAMERA_SINIRI: GondermeSiniri = { kodlama: { maxBitrate: 1_200_000 }, bozulma: 'maintain-framerate' };
export const EKRAN_SINIRI: GondermeSiniri = { kodlama: { maxBitrate: 8_000_000, maxFramerate: 60 }, bozulma: 'maintain-resolution' };

export async function siniriUygula(g: RTCRtpSender, sinir: GondermeSiniri, log: (...a: unknown[]) => void): Promise<void> {
  try {
    const p = g.getParameters();
    if (!p.encodings?.length) return;
    Object.assign(p.encodings[0], sinir.kodlama);
    p.degradationPreference = sinir.bozulma;
    await g.setParameters(p);
  } catch (e) {
    log('>>> [yayin] kalite parametreleri uygulanamadi:', e);
  }
}

export class EsAgi {
  readonly baglantilar = new Map<string, EsBaglantisi>();

  constructor(private readonly a: AgOrtami) {}

  async bagla(id: string): Promise<void> {
    const { a } = this;
    const { z } = a;
    const Rtc = a.o.rtc;
    const k = a.kayit(id);
    if (!Rtc || !k || k.webrtc === false || this.baglantilar.has(id) || z.konser?.dislanan.has(id)) return;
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
    for (let i = 0; i < 30 && z.graf && !z.graf.outgoingStream; i++) await new Promise((ok) => setTimeout(ok, a.akisBekleme));
    if (z.graf && !z.graf.outgoingStream) a.log('>>> Karsiya gidecek akis hazir olmadi');
    await z.kayitli;
    const gecti = () => z.bitti || this.baglantilar.get(id) !== yer;
    if (gecti()) return;
    a.yay({ baglantiAsamasi: a.durum().isConnected ? null : 'sunucu' });
    const olcum = kayitMi((await a.odaRef(`aktarma_olcum/${k.accountId}`).get().catch(() => null))?.val() ?? null);
    const ice: RTCConfiguration = a.o.aktarmalar ? await a.o.aktarmalar.iceAyari(olcum as never) : { iceServers: [] };
    if (z.gizli) ice.iceTransportPolicy = 'relay';
    if (gecti()) return;
    const pc = new Rtc(ice);
    yer.pc = pc;
    const teklifci = a.peerId < id;
    const akis = z.graf?.outgoingStream ?? null;
    const iz = akis?.getAudioTracks()[0] ?? null;
    if (iz && akis) {
      yer.sesIzi = iz;
      yer.sesGonderici = pc.addTrack(iz, akis);
    } else yer.sesGonderici = pc.addTransceiver('audio', { direction: 'sendrecv' }).sender;
    if (z.kamera) yer.kameraGonderici = await this.izEkle(pc, z.kamera, KAMERA_SINIRI);
    // a peer that comes while the screen is shared gets it with the share's limits
    if (z.ekran) yer.ekranGondericileri = await this.ekranIzleri(pc, z.ekran);
    if (teklifci) {
      if (!z.kamera) pc.addTransceiver('video', { direction: 'recvonly' });
      if (!z.ekran) pc.addTransceiver('video', { direction: 'recvonly' });
    }
    const giden = `signals/${ciftYolu(a.peerId, id)}`;
    const gelen = `signals/${ciftYolu(id, a.peerId)}`;
    pc.onicecandidate = (e) => {
      if (e.candidate) void a.odaRef(`${giden}/candidates/${rastgele36(7)}`).set(e.candidate.toJSON()).catch((x) => a.log('>>> [isaret] aday yazilamadi:', x));
    };
    pc.onconnectionstatechange = () => {
      const s = pc.connectionState;
      yer.durum = s === 'connected' ? 'connected' : s === 'failed' ? 'failed' : s === 'disconnected' || s === 'closed' ? 'disconnected' : 'connecting';
      a.durumDegisti(s === 'connected');
    };
    pc.ontrack = (e) => a.izGeldi(id, e);
    const adaylariEkle = () => {
      if (!pc.remoteDescription) return;
      for (const [ak, c] of yer.bekleyenAdaylar) {
        yer.bekleyenAdaylar.delete(ak);
        pc.addIceCandidate(c).catch((x) => a.log('>>> [isaret] aday eklenemedi:', x));
      }
    };
    const dinle = (yol: string, f: (s: Anlik) => void) => {
      const kur = () => {
        const b = a.odaRef(yol).on('value', f, (e) => {
          a.log(`>>> [isaret] ${yol} okunamadi; ses kaydi yeniden yazilinca tekrar dinlenecek:`, e.message);
          z.dinleyemeyenler.push(kur);
        });
        yer.birak.push(b);
      };
      kur();
    };
    dinle(`${giden}/answer`, async (s) => {
      const v = kayitMi(s.val());
      const ts = Number(v?.timestamp ?? 0);
      if (!v || pc.signalingState === 'stable' || ts <= yer.sonCevap) return;
      yer.sonCevap = ts;
      try {
        await pc.setRemoteDescription({ type: 'answer', sdp: String(v.sdp) });
        adaylariEkle();
      } catch (x) {
        a.log('>>> [isaret] cevap uygulanamadi:', x);
      }
    });
    dinle(`${gelen}/offer`, async (s) => {
      const v = kayitMi(s.val());
      const ts = Number(v?.timestamp ?? 0);
      if (!v || pc.signalingState === 'have-local-offer' || ts <= yer.sonTeklif) return;
      yer.sonTeklif = ts;
      try {
        await pc.setRemoteDescription({ type: 'offer', sdp: String(v.sdp) });
        adaylariEkle();
        const c = await pc.createAnswer();
        const sdp = a.o.sdp ? a.o.sdp(c.sdp ?? '') : c.sdp;
        await pc.setLocalDescription({ type: 'answer', sdp });
        await a.odaRef(`${gelen}/answer`).set({ type: 'answer', sdp, timestamp: a.simdi() });
      } catch (x) {
        a.log('>>> [isaret] teklif yanitlanamadi:', x);
      }
    });
    dinle(`${gelen}/candidates`, (s) => {
      const v = (kayitMi(s.val()) ?? {}) as Record<string, RTCIceCandidateInit>;
      for (const [ak, c] of Object.entries(v)) {
        if (yer.eklenenAdaylar.has(ak)) continue;
        yer.eklenenAdaylar.add(ak);
        yer.bekleyenAdaylar.set(ak, c);
      }
      adaylariEkle();
    });
    if (teklifci) await this.teklifVer(id);
    a.yay({ baglantiAsamasi: a.durum().isConnected ? null : 'esler' });
  }

  // The connection's listeners and the connection itself; false when there was none.
  kapat(id: string): boolean {
    const b = this.baglantilar.get(id);
    this.baglantilar.delete(id);
    if (!b) return false;
    for (const f of b.birak) f();
    b.pc?.close();
    return true;
  }

  private async izEkle(pc: RTCPeerConnection, akis: MediaStream, sinir: GondermeSiniri): Promise<RTCRtpSender | null> {
    const t = akis.getVideoTracks()[0];
    if (!t) return null;
    const g = pc.addTrack(t, akis);
    await siniriUygula(g, sinir, (...x) => this.a.log(...x));
    return g;
  }

  // Every track of the share; its video with the share's limits.
  private async ekranIzleri(pc: RTCPeerConnection, akis: MediaStream): Promise<RTCRtpSender[]> {
    const g = akis.getTracks().map((t) => pc.addTrack(t, akis));
    const v = g.find((x) => x.track?.kind === 'video');
    if (v) await siniriUygula(v, EKRAN_SINIRI, (...x) => this.a.log(...x));
    return g;
  }

  // A new offer on our side of the pair (first contact and renegotiation alike).
  async teklifVer(id: string): Promise<void> {
    const b = this.baglantilar.get(id);
    if (!b?.pc) return;
    try {
      const t = await b.pc.createOffer();
      const sdp = this.a.o.sdp ? this.a.o.sdp(t.sdp ?? '') : t.sdp;
      await b.pc.setLocalDescription({ type: 'offer', sdp });
      await this.a.odaRef(`signals/${ciftYolu(this.a.peerId, id)}/offer`).set({ type: 'offer', sdp, timestamp: this.a.simdi() });
    } catch (e) {
      this.a.log('>>> [isaret] teklif gonderilemedi:', e);
    }
  }

  // The camera to every connection (null: taken off), each renegotiated.
  async kameraKoy(akis: MediaStream | null): Promise<void> {
    for (const [id, b] of this.baglantilar) {
      if (!b.pc || (!akis && !b.kameraGonderici)) continue;
      if (b.kameraGonderici) b.pc.removeTrack(b.kameraGonderici);
      b.kameraGonderici = akis ? await this.izEkle(b.pc, akis, KAMERA_SINIRI) : null;
      await this.teklifVer(id);
    }
  }

  // The screen's tracks to every connection (null: taken off), each renegotiated.
  async ekranKoy(akis: MediaStream | null): Promise<void> {
    for (const [id, b] of this.baglantilar) {
      if (!b.pc) continue;
      if (!akis) {
        if (!b.ekranGondericileri.length) continue;
        for (const g of b.ekranGondericileri) b.pc.removeTrack(g);
        b.ekranGondericileri = [];
        await this.teklifVer(id);
        continue;
      }
      try {
        b.ekranGondericileri = await this.ekranIzleri(b.pc, akis);
        await this.teklifVer(id);
      } catch (e) {
        this.a.log('>>> [paylasim] ese ekran eklenemedi:', e);
      }
    }
  }
}
