// A page with the app's voice room session against the suite's quvana-sunucu (and, when the
// suite gives one, the page's own engine); the suite drives it through window.__oda.
import { arkaOlustur } from '../../../src/arka/index';
import { sunucuTasimasi } from '../../../src/arka/sunucu';
import { bellekDeposu } from '../../../src/ortak/depo';
import { uygulamaKur, uygulamaOlustur } from '../../../src/uygulama';
import { engineUdp } from '../../../src/ses/udpTasiyici';
import { webUdp } from '../../../src/ses/webAkis/webUdp';
import { gecikmeRakamlari, sesOturumu } from '../../../src/oda/sesOturumu';
import { arkaOku, olcumAnahtari, olculenGecikmeYaz } from '../../../src/ses/monitor';
import type { Uygulama } from '../../../src/uygulama';
import type { SesOdasi } from '../../../src/oda/sesOdasi';

const w = window as unknown as Record<string, unknown>;
let oda: SesOdasi | null = null;
let db: ReturnType<typeof arkaOlustur>['db'] | null = null;
let uyg: Uygulama | null = null;
const gunluk: string[] = [];
for (const f of ['log', 'warn'] as const) {
  const asil = console[f].bind(console);
  console[f] = (...a: unknown[]) => {
    gunluk.push(a.map(String).join(' '));
    asil(...a);
  };
}

w.__oda = {
  async kur(o: { sunucu: string; email: string; ayarlar: Record<string, string> }) {
    const depo = bellekDeposu(o.ayarlar);
    const arka = arkaOlustur(sunucuTasimasi({ http: o.sunucu }));
    const u = uygulamaOlustur({
      depo,
      arka,
      kopru: { invoke: (komut) => (w.__kabuk as (k: string) => Promise<unknown>)(komut), listen: async () => () => undefined },
    });
    uygulamaKur(u);
    uyg = u;
    db = arka.db;
    const k = await arka.auth.createUserWithEmailAndPassword(o.email, 'gizli-sifre-1');
    const kapi = {
      simdi: () => Date.now(),
      kapi: () => o.sunucu,
      api: () => o.sunucu,
      jeton: () => k.getIdToken(),
      istek: (a: string, s: RequestInit) => fetch(a, s),
      gunluk: (...p: unknown[]) => console.log(...p),
    };
    oda = sesOturumu(u, () => ({ uid: k.uid, userName: o.email.split('@')[0], userUsername: '', userAvatar: '' }), { kapi, tasiyici: engineUdp });
    return { uid: k.uid, peerId: oda.peerId };
  },
  katil: (id: string) => oda!.connect(id, 'Prova', 'home'),
  ayril: () => oda!.disconnect(),
  durum() {
    const d = oda!.durum;
    return { bagli: d.isConnected, tasiyici: d.tasiyici, kameraSecimi: d.selectedCameraId, esler: d.peers.map((p) => ({ id: p.id, durum: p.connectionState, volume: p.volume, isMuted: p.isMuted })) };
  },
  kazanc: (id: string, g: number) => oda!.setPeerGain(id, g),
  sustur: (id: string, s: boolean) => oda!.setPeerMute(id, s),
  mikrofon: (kapali: boolean) => oda!.setMuted(kapali),
  kamera: (acik: boolean) => oda!.toggleCamera(acik),
  kameralar: () => Object.keys(oda!.durum.peerCameraStreams),
  // what the browser holds for each connection's camera sender
  kameraSinirlari: () =>
    [...(oda as unknown as { z: { ag: { baglantilar: Map<string, { kameraGonderici: RTCRtpSender | null }> } } }).z.ag.baglantilar.values()].map((b) => {
      const p = b.kameraGonderici?.getParameters();
      return p ? { maxBitrate: p.encodings[0]?.maxBitrate, bozulma: p.degradationPreference } : null;
    }),
  gunluk: () => gunluk.slice(),
  // the next status round of the browser's own UDP path
  webUdpDurumu: () =>
    new Promise((r) => {
      const birak = webUdp.onUdpDurumu((e) => {
        birak();
        r(e);
      });
    }),
  adres: async (odaId: string, es: string) => (await db!.ref(`rooms/${odaId}/udp_adres/${es}`).get()).val(),
  kayit: async (odaId: string, es: string) => (await db!.ref(`rooms/${odaId}/voice_peers/${es}`).get()).val(),
  kendiGecikmesi: () => oda!.durum.kendiGecikmesi,
  // the latency figures the session keeps from the room's round trips
  gecikme: () => gecikmeRakamlari.oku(),
  // a round trip measured for the running engine's settings, as the settings screen stores it
  async olcumKaydet(ms: number) {
    const s = (await uyg!.motor.monitorStats()).stats as { sample_rate: number; ozel?: boolean };
    olculenGecikmeYaz(uyg!.depo, olcumAnahtari(arkaOku(uyg!.depo), 'default', 'default', 0, s.sample_rate, s.ozel === true), ms);
  },
  // what this page hears of each peer over WebRTC: the local graph's peer meters (0..100)
  duyulan(): Record<string, number> {
    const g = (oda as unknown as { z: { graf: { peerLevels(): Record<string, number> } | null } }).z.graf;
    return g ? g.peerLevels() : {};
  },
};
