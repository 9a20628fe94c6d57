// The page's one voice room session: a SesOdasi wired to the app (backend, engine, local
// audio graph, relays), kept while the user moves between views; and the audio-path switch.
import { toast } from 'sonner';
import type { Profil } from '../ana/profil';
import type { Uygulama } from '../uygulama';
import { motoraBaglan } from '../uygulama';
import { hostKind } from '../platform/ortam';
import { readAppVersion } from '../platform/yardimcilar';
import { arkaOku, cikisCihaziOku, GURULTU_ANAHTARI, kayitliAyarlaBaslat, mikrofonOku, kayitliCihaz, olcumAnahtari, olculenGecikmeOku, tamponOku } from '../ses/monitor';
import { rewriteOpusSdp } from '../ses/opus';
import { engineUdp, type UdpTasiyici } from '../ses/udpTasiyici';
import { webAkisAcik, webUdp } from '../ses/webAkis/webUdp';
import { KAYNAK_DEGISTI_OLAYI, LocalAudioGraph, type GrafSecenekleri } from '../ses/yerelGraf';
import { bayrakOku, EKO_ANAHTARI, MIK_KAZANC_ANAHTARI, sayiOku, SIKISTIRICI_ANAHTARI } from '../ses/sesTercihleri';
import { GIRIS_KIPI_ANAHTARI, girisKipiOku } from '../ana/sesAyarlariBulutu';
import { EFEKT_OLAYI, efektleriOku, ESKI_ANAHTARLAR, tablodanEskiye } from '../ses/efektZinciri';
import { telefonBenzeri } from '../ortak/kit/gorunum';
import { depoJsonOku, yazmalariDinle, type AyarDeposu } from '../ortak/depo';
import { gecikmeGuncelle, odaKapisi, VARSAYILAN_GECIKME, type GecikmeRakamlari, type KapiGirdisi } from './odaGirdileri';
import { Aktarmalar, rtcYokla } from './aktarma';
import { varsayilanKapiOrtami, type KapiOrtami } from './kapiOrtami';
import { AYRILIK_SESI, dinleyiciCal, KATILIM_SESI, sesCal, sesYukle } from './katilimSesleri';
import type { MotorGecikmesi } from './odaOlcumleri';
import { SesIstemcisi } from './sfuIstemcileri';
import { kutuphaneYok } from './sfuKutuphane';
import { motorPaylasimiBaslat, type MotorPaylasimi } from './ekranKaynaklari';
import { ekranIstegi, paylasimSesiOku } from './ekranPaylasimi';
import { SesOdasi, type OdaKullanicisi, type OdaOrtami, type YeniCihaz } from './sesOdasi';
import { mikrofonuKapat, refreshAudio, yenileyici, type YenilemeSecenekleri } from './sesYenileme';

export const SES_MODU = 'quvana_audio_mode';
export type SesModu = 'engine' | 'standard';

const rtcVar = () => typeof RTCPeerConnection !== 'undefined';

// The stored audio mode; the desktop window (no WebRTC) always takes the engine.
export function sesModu(u: Pick<Uygulama, 'depo'>): SesModu {
  const m = u.depo.oku(SES_MODU);
  if (!rtcVar()) return 'engine';
  return m === 'engine' ? 'engine' : 'standard';
}

// The engine's transport when the mode is "engine": the engine connected, its monitor started
// with the stored devices, its UDP end ready.
// Why the engine's path was last refused (its words, e.g. the sound card it could not open).
let motorHatasi: string | null = null;
export const motorHatasiOku = () => motorHatasi;

export async function motorTasiyicisi(u: Uygulama, t: UdpTasiyici = engineUdp): Promise<UdpTasiyici | null> {
  motorHatasi = null;
  if (sesModu(u) !== 'engine') return null;
  try {
    await motoraBaglan(u);
    await kayitliAyarlaBaslat(u.motor, u.depo);
    return (await t.tazele()) ? t : null;
  } catch (e) {
    motorHatasi = e instanceof Error ? e.message : String(e);
    console.warn('>>> [motor-udp] Ses Motoru acilamadi:', motorHatasi);
    return null;
  }
}

// The running monitor's input and output delays, and the round trip measured for exactly
// these settings (the measurement's key names the path, devices, buffer, rate and mode).
export async function motorGecikmesi(u: Pick<Uygulama, 'motor' | 'depo'>): Promise<MotorGecikmesi | null> {
  if (!u.motor.connected) return null;
  const s = (await u.motor.monitorStats()).stats as Record<string, unknown> | undefined;
  if (!s || s.running !== true) return null;
  const sayi = (x: unknown) => (typeof x === 'number' && Number.isFinite(x) ? x : null);
  const b = arkaOku(u.depo);
  const anahtar = olcumAnahtari(b, kayitliCihaz(u.depo, b, 'giris'), kayitliCihaz(u.depo, b, 'cikis'), tamponOku(u.depo), sayi(s.sample_rate) ?? 0, s.ozel === true);
  return { girisMs: sayi(s.giris_ms), cikisMs: sayi(s.cikis_ms), olculenMs: olculenGecikmeOku(u.depo, anahtar), tahmini: b === 'connect' };
}

export interface OturumSecenekleri {
  kapi?: KapiOrtami;
  tasiyici?: UdpTasiyici;
  sureler?: OdaOrtami['sureler'];
}

// The gate the room's graph runs with: the stored one, forced on in a phone's browser (no stage
// room places the avatar on a stage yet).
export function odaKapisiAl(depo: AyarDeposu, ajan: Pick<Navigator, 'userAgent' | 'maxTouchPoints'> | null = typeof navigator !== 'undefined' ? navigator : null) {
  const telefon = !!ajan && telefonBenzeri(ajan.userAgent, ajan.maxTouchPoints ?? 0);
  const kapi: KapiGirdisi = tablodanEskiye(efektleriOku(depo)).gate;
  // The attenuation is not in the effect table; the stage's pedal board keeps it with the older gate.
  const eski = depoJsonOku(depo, ESKI_ANAHTARLAR.gate) as { reduction?: unknown } | null;
  if (typeof eski?.reduction === 'number' && Number.isFinite(eski.reduction)) kapi.reduction = Math.min(1, Math.max(0, eski.reduction));
  return odaKapisi({ host: hostKind, telefon, sahnede: false }, kapi);
}

// Everything else the room's graph takes from the stored settings: the input channel, the
// microphone gain, the compressor, echo cancellation and noise suppression (forced where the
// gate is), delay and reverb.
export function odaGrafAyarlari(depo: AyarDeposu, ajan?: Parameters<typeof odaKapisiAl>[1]) {
  const k = odaKapisiAl(depo, ajan);
  const e = tablodanEskiye(efektleriOku(depo));
  return {
    kapi: k.kapi,
    delay: e.delay,
    reverb: e.reverb,
    baslangic: {
      channelMode: girisKipiOku(depo),
      micGain: sayiOku(depo, MIK_KAZANC_ANAHTARI, 1, 0, 4),
      compressor: bayrakOku(depo, SIKISTIRICI_ANAHTARI, false),
      capture: {
        deviceId: mikrofonOku(depo),
        echoCancellation: bayrakOku(depo, EKO_ANAHTARI, true),
        noiseSuppression: k.gurultuZorla ?? bayrakOku(depo, GURULTU_ANAHTARI, false),
      },
    } satisfies GrafSecenekleri,
  };
}

type GrafAyarlayici = Pick<LocalAudioGraph, 'setNoiseGate' | 'setDelay' | 'setReverb' | 'setChannelMode' | 'setMicGain' | 'setCompressor' | 'setCaptureProcessing'>;

// A stored setting written while the graph runs reaches it at once.
export function grafiIzle(graf: GrafAyarlayici, depo: AyarDeposu): () => void {
  const efektler = () => {
    const a = odaGrafAyarlari(depo);
    graf.setNoiseGate(a.kapi);
    graf.setDelay(a.delay);
    graf.setReverb(a.reverb);
  };
  efektler();
  window.addEventListener(EFEKT_OLAYI, efektler);
  const birak = yazmalariDinle((anahtar) => {
    const a = odaGrafAyarlari(depo).baslangic;
    if (anahtar === GIRIS_KIPI_ANAHTARI) graf.setChannelMode(a.channelMode);
    else if (anahtar === MIK_KAZANC_ANAHTARI) graf.setMicGain(a.micGain);
    else if (anahtar === SIKISTIRICI_ANAHTARI) graf.setCompressor(a.compressor);
    else if (anahtar === EKO_ANAHTARI || anahtar === GURULTU_ANAHTARI)
      void graf.setCaptureProcessing(a.capture.echoCancellation, a.capture.noiseSuppression).catch((e) => console.warn('>>> [ses] yakalama ayari uygulanamadi:', e));
  });
  return () => {
    window.removeEventListener(EFEKT_OLAYI, efektler);
    birak();
  };
}

// The latency figures from the room's round trips (the defaults until the first one).
let gecikme: GecikmeRakamlari = VARSAYILAN_GECIKME;
const gecikmeDinleyicileri = new Set<(g: GecikmeRakamlari) => void>();
export const gecikmeRakamlari = {
  oku: (): GecikmeRakamlari => gecikme,
  dinle(f: (g: GecikmeRakamlari) => void): () => void {
    gecikmeDinleyicileri.add(f);
    return () => void gecikmeDinleyicileri.delete(f);
  },
  olcum(r: number): void {
    const yeni = gecikmeGuncelle(gecikme, r);
    if (yeni === gecikme) return;
    gecikme = yeni;
    gecikmeDinleyicileri.forEach((f) => f(gecikme));
  },
};

let oturum: { oda: SesOdasi; uid: string | null; birak: () => void } | null = null;
let yeniCihazBildir: ((k: YeniCihaz) => void) | null = null;

// Where the take-over by another device is reported (the main screen's chip).
export function yeniCihazBildiricisi(f: ((k: YeniCihaz) => void) | null): void {
  yeniCihazBildir = f;
}

export function sesOturumu(u: Uygulama, kullanici: () => OdaKullanicisi, s: OturumSecenekleri = {}): SesOdasi {
  const uid = kullanici().uid;
  if (oturum && oturum.uid === uid) return oturum.oda;
  if (oturum) {
    void oturum.oda.disconnect();
    oturum.birak();
  }
  let graf: LocalAudioGraph | null = null;
  let izlemeyiBirak: (() => void) | null = null;
  let motorPaylasimi: MotorPaylasimi | null = null;
  // how often the microphone gate opened: a close still under way leaves a newer opening alone
  let kapiAcilisi = 0;
  const tasiyici = s.tasiyici ?? engineUdp;
  const aktarmalar = new Aktarmalar(s.kapi ?? varsayilanKapiOrtami, rtcYokla, () => tasiyici.advertisedAddress.aktarma || null);
  // the browser path asks for tickets bound to its worker's relay id
  let webKimligi: string | null = null;
  const webAktarmalar = new Aktarmalar(s.kapi ?? varsayilanKapiOrtami, rtcYokla, () => webKimligi);
  const oda = new SesOdasi({
    db: u.arka.db,
    belgeler: u.arka.belgeler,
    depo: u.depo,
    kullanici,
    platform: hostKind,
    rtc: rtcVar() ? RTCPeerConnection : null,
    aktarmalar,
    kapi: s.kapi ?? varsayilanKapiOrtami,
    surum: () => readAppVersion(),
    sesler: {
      yukle: () => sesYukle(KATILIM_SESI),
      katil: () => void sesCal(KATILIM_SESI),
      dinleyici: dinleyiciCal,
      ayril: () => void sesCal(AYRILIK_SESI),
    },
    sdp: (x) => rewriteOpusSdp(x, (a) => u.depo.oku(a)),
    tasiyiciAl: () => motorTasiyicisi(u, tasiyici),
    motorGecikmesi: () => motorGecikmesi(u),
    // the browser's microphone and playback go through the local graph; the engine plays the
    // UDP peers itself
    grafAl: async () => {
      kapiAcilisi++;
      console.log('>>> [ses] mikrofon kanal/arama icin acildi.');
      if (!rtcVar()) return null;
      try {
        graf = new LocalAudioGraph();
        await graf.start({ mode: 'standard', ...odaGrafAyarlari(u.depo).baslangic, outputDeviceId: cikisCihaziOku(u.depo) });
        izlemeyiBirak = grafiIzle(graf, u.depo);
        await graf.resume();
        await graf.yakalamaIzniVer(true);
      } catch (e) {
        console.warn(' >>> Ses sistemi kurulamadi:', e);
        throw e;
      }
      console.log('>>> Ses sistemi hazir.', graf.status);
      return graf;
    },
    webTasiyiciAl: async () => {
      const ses = graf?.webAkisSesi() ?? null;
      if (!ses || !webAkisAcik((a) => u.depo.oku(a))) return null;
      const n = await webUdp.baslat(async (aktarma) => {
        webKimligi = aktarma || null;
        return (await webAktarmalar.aktarmaListesi())?.sunucular ?? null;
      }, ses);
      return n ? webUdp : null;
    },
    grafBirak: () => {
      izlemeyiBirak?.();
      izlemeyiBirak = null;
      void webUdp.durdur();
      graf?.dispose();
      graf = null;
      const acilis = kapiAcilisi;
      void mikrofonuKapat(u, () => kapiAcilisi === acilis);
    },
    kamera: (cihaz) =>
      navigator.mediaDevices.getUserMedia({
        video: { ...(cihaz ? { deviceId: { exact: cihaz } } : {}), width: { ideal: 1280 }, height: { ideal: 720 }, frameRate: { ideal: 30 } },
        audio: false,
      }),
    medya: () => (typeof navigator !== 'undefined' ? (navigator.mediaDevices ?? null) : null),
    ekran: async (secim) => {
      motorPaylasimi?.birak();
      motorPaylasimi = null;
      if (hostKind === 'desktop') {
        try {
          if (!u.motor.connected) await motoraBaglan(u);
          motorPaylasimi = await motorPaylasimiBaslat(u.motor, {
            pid: secim?.pid ?? 0, fps: secim?.fps ?? 60, maxHeight: secim?.maxHeight ?? 1080, monitor: secim?.monitor ?? 0,
          });
          return motorPaylasimi.akis;
        } catch (e) {
          const neden = e instanceof Error ? e.message : String(e);
          console.warn('>>> [paylasim] motor yakalamasi kurulamadi:', e);
          toast.warning('Yakalama motoru devrede değil', {
            description: `${neden} — paylaşım tarayıcı yedeğiyle sürüyor: pencere seçimi ve sistem sesi sınırlı olabilir.`,
            duration: 9000,
          });
        }
      }
      return navigator.mediaDevices.getDisplayMedia(ekranIstegi(paylasimSesiOku(u.depo)));
    },
    ekranBirak: () => {
      motorPaylasimi?.birak();
      motorPaylasimi = null;
    },
    ekranMotorda: () => motorPaylasimi !== null,
    // no media-server library ships: the client's connect fails and the room stays on the mesh
    konserIstemcisi: (odaId, es, topluluk, olaylar) => new SesIstemcisi(s.kapi ?? varsayilanKapiOrtami, kutuphaneYok, odaId, es, olaylar, topluluk, 'konser'),
    uyari: (m) => toast.warning(m, { duration: 9000 }),
    yeniCihaz: (k) => yeniCihazBildir?.(k),
    gecikmeBildir: (ms) => gecikmeRakamlari.olcum(ms),
    sureler: s.sureler,
  });
  const profiliBirak = oda.profilAyarlariniIzle();
  const kapiyiBirak = kapiYenilemesi(u, oda);
  const birak = () => {
    profiliBirak();
    kapiyiBirak();
  };
  oturum = { oda, uid, birak };
  oturumDinleyicileri.forEach((f) => f(oda));
  return oda;
}

export const mevcutOturum = (): SesOdasi | null => oturum?.oda ?? null;

// The profile's "(Yok)" (none chosen) reads as the room's default instrument.
export const odaEnstrumani = (x: string | undefined) => (x && x !== '(Yok)' ? x : 'Gitar');

// How the user appears to others in a room.
export function odaKullanicisi(uid: string, profil: Profil | null): OdaKullanicisi {
  const ad = profil?.fullName || profil?.username || 'Müzisyen';
  return { uid, userName: ad, userUsername: profil?.username ?? '', userAvatar: profil?.avatar ?? '', instrument: odaEnstrumani(profil?.instrument) };
}

const oturumDinleyicileri = new Set<(oda: SesOdasi) => void>();

// Told whenever the page's room session is made (the main screen's watchers follow it).
export function oturumDinle(f: (oda: SesOdasi) => void): () => void {
  oturumDinleyicileri.add(f);
  return () => void oturumDinleyicileri.delete(f);
}

// The microphone gate opened on the engine path but the room came up without the engine's
// transport: the engine is tried again in the background (five times, for this channel only),
// and the room moves onto it when it starts. A window without WebRTC already says why it has no
// sound, so the fallback stays quiet there.
export function kapiYenilemesi(u: Uygulama, oda: SesOdasi): () => void {
  let bagliydi = false;
  return oda.abone((d) => {
    const bagli = d.isConnected;
    if (bagli && !bagliydi && d.tasiyici !== 'motor' && sesModu(u) === 'engine') {
      const ziyaret = d.connectedRoomId;
      void sesiYenile(u, oda, { attempts: 5, gecici: true, silent: !rtcVar(), surmeli: () => oda.durum.isConnected && oda.durum.connectedRoomId === ziyaret });
    }
    bagliydi = bagli;
  });
}

// The room's audio set up again with the stored settings (see refreshAudio).
const yenilemeler = new WeakMap<SesOdasi, (s?: YenilemeSecenekleri) => Promise<boolean>>();
export function sesiYenile(u: Uygulama, oda: SesOdasi, s: YenilemeSecenekleri = {}): Promise<boolean> {
  let f = yenilemeler.get(oda);
  if (!f) {
    const duyur = () => typeof window !== 'undefined' && window.dispatchEvent(new Event(KAYNAK_DEGISTI_OLAYI));
    f = yenileyici((x) =>
      refreshAudio(
        {
          motorKipi: () => sesModu(u) === 'engine',
          izlemeyiBaslat: async () => {
            if (!u.motor.connected) await motoraBaglan(u);
            await kayitliAyarlaBaslat(u.motor, u.depo);
          },
          grafiYenile: () => oda.yakalamayiYenile(),
          yukselt: () => oda.tasiyiciYukselt(),
          izlemeyiDurdur: async () => void (u.motor.connected && (await u.motor.stopMonitor())),
          standardaGec: async () => {
            await oda.tasiyiciBirak();
            duyur();
          },
          standardKaydet: () => u.depo.yaz(SES_MODU, 'standard'),
          hata: (m) => toast.error(m),
          bekle: (ms) => new Promise((ok) => setTimeout(ok, ms)),
          log: (...a) => console.log(...a),
        },
        x,
      ),
    );
    yenilemeler.set(oda, f);
  }
  return f(s);
}

// Switching between the engine and the browser's audio. Outside a room only the choice is kept.
export async function sesModuSec(u: Uygulama, mod: SesModu, oda: SesOdasi | null = mevcutOturum()): Promise<void> {
  u.depo.yaz(SES_MODU, mod);
  const duyur = () => typeof window !== 'undefined' && window.dispatchEvent(new Event(KAYNAK_DEGISTI_OLAYI));
  if (!oda?.durum.isConnected) {
    duyur();
    console.log(`>>> [ses] mod tercihi kaydedildi (${mod}); mikrofon kanala girince acilacak.`);
    return;
  }
  try {
    if (mod === 'engine') {
      if (!(await oda.tasiyiciYukselt())) throw new Error('motor yanit vermedi');
    } else await oda.tasiyiciBirak();
    duyur();
  } catch (e) {
    u.depo.yaz(SES_MODU, 'standard');
    await oda.tasiyiciBirak();
    const neden = e instanceof Error ? e.message : String(e);
    toast.error(`Ses Motoru açılamadı, standart moda dönüldü. ${neden}`);
    duyur();
    throw e;
  }
}
