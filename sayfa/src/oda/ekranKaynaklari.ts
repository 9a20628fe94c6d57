// The engine's capture as media tracks: its screen frames as a video track (a track generator
// where the browser has one, else a canvas's captured stream) and its system audio through the
// engine playback ring into an audio track; and the whole engine share put together.
import type { MotorIstemcisi } from '../motor/istemci';
import { createEngineRingNode, type HalkaDurumu, type MotorDugumu } from '../ses/motorHalka';

export interface KareOlcumu {
  gelen: number;
  atilan: number;
  tekrar: number;
  yol: 'generator' | 'tuval';
}

export interface KareUreteci {
  iz: MediaStreamTrack | null;
  ilkKare: Promise<void>;
  olcum(): KareOlcumu;
  birak(): void;
}

type KareKaynagi = Pick<MotorIstemcisi, 'onVideoFrame'>;

// The parts of WebCodecs and insertable streams the generator path needs.
interface Yazici {
  write(k: unknown): Promise<void>;
  releaseLock?(): void;
}
interface UretecOrtami {
  Uretec: new (o: { kind: 'video' }) => MediaStreamTrack & { writable: { getWriter(): Yazici } };
  Kare: new (b: CanvasImageSource, o: { timestamp: number }) => { close(): void; clone(): { close(): void } };
}

export const TEKRAR_ARALIGI_MS = 250;
export const TEKRAR_ESIGI_MS = 500;

function uretecOrtami(): UretecOrtami | null {
  const g = globalThis as unknown as Record<string, unknown>;
  return typeof g.MediaStreamTrackGenerator === 'function' && typeof g.VideoFrame === 'function'
    ? { Uretec: g.MediaStreamTrackGenerator as UretecOrtami['Uretec'], Kare: g.VideoFrame as UretecOrtami['Kare'] }
    : null;
}

export interface UretecSecenekleri {
  ortam?: UretecOrtami | null;
  simdi?: () => number;
  zamanlayici?: { kur(f: () => void, ms: number): unknown; sil(z: unknown): void };
  tuval?: () => HTMLCanvasElement;
}

/** Engine frames to a video track. A frame arriving while the previous write is pending is dropped. */
export function kareUreteci(motor: KareKaynagi, fps: number, s: UretecSecenekleri = {}): KareUreteci {
  const ortam = s.ortam !== undefined ? s.ortam : uretecOrtami();
  const simdi = s.simdi ?? (() => performance.now());
  const zaman = s.zamanlayici ?? { kur: (f, ms) => setInterval(f, ms), sil: (z) => clearInterval(z as ReturnType<typeof setInterval>) };
  const o: KareOlcumu = { gelen: 0, atilan: 0, tekrar: 0, yol: ortam ? 'generator' : 'tuval' };
  let ilkCoz!: () => void;
  const ilkKare = new Promise<void>((ok) => (ilkCoz = ok));
  let bitti = false;

  if (ortam) {
    const uretec = new ortam.Uretec({ kind: 'video' });
    const yazici = uretec.writable.getWriter();
    let bekliyor = false;
    let son: { close(): void; clone(): { close(): void } } | null = null;
    let sonYazma = -Infinity;
    const yaz = (k: { close(): void }) => {
      bekliyor = true;
      sonYazma = simdi();
      yazici.write(k).then(
        () => (bekliyor = false),
        () => (bekliyor = false),
      );
    };
    const cik = motor.onVideoFrame((bmp) => {
      o.gelen++;
      if (bitti || bekliyor) {
        o.atilan++;
        bmp.close?.();
        return;
      }
      const k = new ortam.Kare(bmp, { timestamp: Math.round(simdi() * 1000) });
      bmp.close?.();
      son?.close();
      son = k;
      yaz(k.clone());
      ilkCoz();
    });
    const z = zaman.kur(() => {
      if (bitti || !son || bekliyor || simdi() - sonYazma < TEKRAR_ESIGI_MS) return;
      o.tekrar++;
      // a still screen sends no frames; the receiver still wants some
      const k = new ortam.Kare(son as unknown as CanvasImageSource, { timestamp: Math.round(simdi() * 1000) });
      yaz(k);
    }, TEKRAR_ARALIGI_MS);
    return {
      iz: uretec,
      ilkKare,
      olcum: () => ({ ...o }),
      birak: () => {
        if (bitti) return;
        bitti = true;
        cik();
        zaman.sil(z);
        son?.close();
        son = null;
        yazici.releaseLock?.();
        uretec.stop();
      },
    };
  }

  const tuval = s.tuval?.() ?? document.createElement('canvas');
  tuval.width = 1920;
  tuval.height = 1080;
  const ctx = tuval.getContext('2d');
  const akis = (tuval as HTMLCanvasElement & { captureStream?: (fps: number) => MediaStream }).captureStream?.(fps) ?? null;
  const cik = motor.onVideoFrame((bmp) => {
    o.gelen++;
    if (bitti || !ctx) {
      bmp.close?.();
      return;
    }
    if (tuval.width !== bmp.width || tuval.height !== bmp.height) {
      tuval.width = bmp.width;
      tuval.height = bmp.height;
    }
    ctx.drawImage(bmp, 0, 0);
    bmp.close?.();
    ilkCoz();
  });
  const iz = akis?.getVideoTracks()[0] ?? null;
  return {
    iz,
    ilkKare,
    olcum: () => ({ ...o }),
    birak: () => {
      if (bitti) return;
      bitti = true;
      cik();
      iz?.stop();
    },
  };
}

export interface SistemSesiAlici {
  start(): Promise<MediaStream>;
  readonly stream: MediaStream | null;
  stats(): HalkaDurumu;
  stop(): void;
}

/** The engine's captured system audio as an audio stream, through the engine playback ring. */
export function sistemSesiAlici(motor: Pick<MotorIstemcisi, 'sesPortuBagla'>): SistemSesiAlici {
  let ctx: AudioContext | null = null;
  let dugum: MotorDugumu | null = null;
  let akis: MediaStream | null = null;
  let son: HalkaDurumu = { doluMs: 0, hedefMs: 20, bosalma: 0, atilan: 0 };
  return {
    async start() {
      try {
        ctx = new AudioContext({ sampleRate: 48000, latencyHint: 'interactive' });
        const hedef = ctx.createMediaStreamDestination();
        dugum = await createEngineRingNode(ctx, 'sistem', { hedefMs: 20, enAzMs: 10, enCokMs: 200 }, (d) => (son = d), motor);
        dugum.dugum.connect(hedef);
        akis = hedef.stream;
        return akis;
      } catch (e) {
        console.warn('>>> [sistem sesi] calici kurulamadi:', e);
        this.stop();
        throw e;
      }
    },
    get stream() {
      return akis;
    },
    stats: () => ({ ...son }),
    stop() {
      dugum?.birak();
      dugum = null;
      void ctx?.close().catch(() => undefined);
      ctx = null;
      akis = null;
    },
  };
}

export interface MotorPaylasimi {
  akis: MediaStream;
  birak(): void;
}

export const ILK_KARE_SINIRI_MS = 3000;

/** A running engine share: the frame generator, the system audio and `start_capture`. */
export async function motorPaylasimiBaslat(
  motor: MotorIstemcisi,
  s: { pid: number; fps: number; maxHeight: number; monitor: number },
): Promise<MotorPaylasimi> {
  motor.stopCapture();
  const uretec = kareUreteci(motor, s.fps);
  const ses = sistemSesiAlici(motor);
  const birak = () => {
    motor.stopCapture();
    console.log('>>> [paylasim] kare olcumu:', uretec.olcum());
    uretec.birak();
    console.log('>>> [sistem sesi] istatistik:', ses.stats());
    ses.stop();
  };
  try {
    const sesAkisi = await ses.start().catch(() => null);
    motor.startCapture({ pid: s.pid, audio: true, video: true, max_height: s.maxHeight, fps: s.fps, monitor: s.monitor });
    let z: ReturnType<typeof setTimeout> | undefined;
    await Promise.race([
      uretec.ilkKare,
      new Promise<never>((_, red) => (z = setTimeout(() => red(new Error(`Yakalama motorundan 3 saniyede tek kare gelmedi (pid ${s.pid}).`)), ILK_KARE_SINIRI_MS))),
    ]).finally(() => clearTimeout(z));
    if (!uretec.iz) throw new Error('Bu pencere görüntüyü akışa çeviremiyor.');
    return { akis: new MediaStream([uretec.iz, ...(sesAkisi?.getAudioTracks() ?? [])]), birak };
  } catch (e) {
    birak();
    throw e;
  }
}
