// The visit's transport: the engine's UDP path when it answers, else the browser's own UDP path
// through the relays, else none (the WebRTC mesh carries the audio).
import type { UdpTasiyici } from '../ses/udpTasiyici';
import type { AktarmaSunucusu } from './aktarma';
import type { OdaOrtami } from './odaTurleri';

export type TasiyiciTuru = 'motor' | 'web';

export interface TasiyiciKarari {
  tur: TasiyiciTuru | null;
  // relay-only: the browser's path always, the others with IP hiding
  gizli: boolean;
  gunluk: string | null;
}

// With IP hiding the engine's path is taken only with a UDP relay in the list; the browser's
// path goes through the relays only.
export function tasiyiciKarari(k: { motor: boolean; web: boolean; ipGizle: boolean; udpAktaricisi: boolean }): TasiyiciKarari {
  if (!k.motor) {
    if (!k.web) return { tur: null, gizli: k.ipGizle, gunluk: null };
    return { tur: 'web', gizli: true, gunluk: '>>> [web-akis] ses bu odada tarayicinin UDP yolundan (aktarmayla) gidecek' };
  }
  if (k.ipGizle && !k.udpAktaricisi)
    return { tur: null, gizli: true, gunluk: '>>> [ip-gizle] UDP aktaricisi yok; ses bu odada tarayici yolundan (aktarmayla) gidecek.' };
  return { tur: 'motor', gizli: k.ipGizle, gunluk: '>>> [motor-udp] ses bu odada dogrudan UDP ile gidecek (motor)' };
}

export interface TasiyiciSecimi extends TasiyiciKarari {
  tasiyici: UdpTasiyici | null;
}

// Asks the page for the transports and readies the chosen one: the engine's path gets the UDP
// relays and waits (up to 3 s) for the relay to confirm the address.
export async function tasiyiciSec(o: OdaOrtami, log: (...a: unknown[]) => void): Promise<TasiyiciSecimi> {
  const motor = (await o.tasiyiciAl?.()) ?? null;
  const ipGizle = o.depo.oku('quvana_ip_gizle') === '1';
  const web = motor ? null : ((await o.webTasiyiciAl?.()) ?? null);
  let udp: NonNullable<AktarmaSunucusu['udp']>[] = [];
  if (motor) {
    const liste = o.aktarmalar ? await o.aktarmalar.aktarmaListesi() : null;
    if (o.aktarmalar && !liste) log('>>> [aktarma] aktarma listesi alinamadi');
    udp = (liste?.sunucular ?? []).flatMap((s) => (s.udp ? [s.udp] : []));
  }
  const karar = tasiyiciKarari({ motor: !!motor, web: !!web, ipGizle, udpAktaricisi: udp.length > 0 });
  const tasiyici = karar.tur === 'motor' ? motor : karar.tur === 'web' ? web : null;
  if (karar.tur === 'motor' && motor && udp.length) {
    await motor.aktariciAyarla(udp, karar.gizli);
    // the relay id arrives once the relay confirmed the address
    for (let i = 0; i < 20 && !motor.advertisedAddress.aktarma; i++) {
      await new Promise((ok) => setTimeout(ok, 150));
      await motor.tazele();
    }
  }
  return { ...karar, tasiyici };
}
