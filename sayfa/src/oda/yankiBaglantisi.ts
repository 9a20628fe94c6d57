// Two peer connections of this page joined through the relays' TURN server: they show
// which candidates the ICE configuration gathers and measure the round trip over the relay.
import type { EsOlcumu } from './teshis';
import { webrtcOlcumu } from './webrtcOlcumu';

export interface Aday {
  tur: string;
  adres: string;
}

export function adayOku(metin: string): Aday | null {
  // "candidate:… 1 udp 123 127.0.0.1 50000 typ relay raddr …"
  const p = metin.replace(/^candidate:/, '').split(' ');
  const typ = p.indexOf('typ');
  return typ > 5 ? { tur: p[typ + 1], adres: `${p[4]}:${p[5]}` } : null;
}

// The RTT and path label of the connection's selected candidate pair, as one measurement.
export async function yolOlcumu(pc: RTCPeerConnection, siteBul: (adres: string) => string | null): Promise<EsOlcumu | null> {
  const r = await pc.getStats();
  return webrtcOlcumu(r.values() as Iterable<Record<string, unknown>>, undefined, siteBul).olcum;
}

export interface Yanki {
  adaylar: Aday[];
  gonderen: RTCPeerConnection;
  kapat(): void;
}

export function yankiKur(ayar: RTCConfiguration, adayGeldi: (a: Aday) => void): Yanki {
  const a = new RTCPeerConnection(ayar);
  const b = new RTCPeerConnection(ayar);
  const adaylar: Aday[] = [];
  a.onicecandidate = (e) => {
    if (!e.candidate) return;
    const x = adayOku(e.candidate.candidate);
    if (x) {
      adaylar.push(x);
      adayGeldi(x);
    }
    b.addIceCandidate(e.candidate).catch(() => undefined);
  };
  b.onicecandidate = (e) => e.candidate && a.addIceCandidate(e.candidate).catch(() => undefined);
  a.createDataChannel('olcum');
  void (async () => {
    try {
      await a.setLocalDescription(await a.createOffer());
      await b.setRemoteDescription(a.localDescription!);
      await b.setLocalDescription(await b.createAnswer());
      await a.setRemoteDescription(b.localDescription!);
    } catch (e) {
      console.warn('>>> [aktarma] yanki baglantisi kurulamadi:', e);
    }
  })();
  return {
    adaylar,
    gonderen: a,
    kapat: () => {
      a.close();
      b.close();
    },
  };
}
