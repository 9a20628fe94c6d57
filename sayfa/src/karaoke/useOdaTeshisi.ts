// The room's connection findings per peer: the engine's per-peer status and the WebRTC peers'
// measurements fed every two seconds into the diagnostics over the last minutes.
import { useEffect, useRef, useState } from 'react';
import type { EsDurumu } from '../ses/udpTasiyici';
import { Teshis, type EsOlcumu, type EsSonucu, type UdpDurumu } from '../oda/teshis';
import { udpOlcumu } from './gecikmePaneli';

const TIK_MS = 2000;
const sayi = (x: unknown) => (typeof x === 'number' && Number.isFinite(x) ? x : 0);

// A peer without a UDP measurement is measured over WebRTC, when it is.
export function teshisGirdisi(
  kayitlar: Record<string, EsDurumu | undefined>,
  webrtc: (id: string) => EsOlcumu | null = () => null,
): { olcumler: Record<string, EsOlcumu>; durumlar: UdpDurumu[] } {
  const olcumler: Record<string, EsOlcumu> = {};
  const durumlar: UdpDurumu[] = [];
  for (const [id, r] of Object.entries(kayitlar)) {
    const o = (r ? udpOlcumu(r) : null) ?? webrtc(id);
    if (o) olcumler[id] = o;
    if (!r) continue;
    durumlar.push({ kimlik: id, aktarici: typeof r.aktarici === 'string' ? r.aktarici : null, alinan: sayi(r.alinan), sessizlik_ms: sayi(r.sessizlik_ms) });
  }
  return { olcumler, durumlar };
}

export function useOdaTeshisi(
  esler: readonly string[],
  oku: (id: string) => EsDurumu | undefined,
  susturulanlar: () => ReadonlySet<string>,
  webrtc?: (id: string) => EsOlcumu | null,
): Record<string, EsSonucu> {
  const [sonuc, setSonuc] = useState<Record<string, EsSonucu>>({});
  const g = useRef({ esler, oku, susturulanlar, webrtc });
  g.current = { esler, oku, susturulanlar, webrtc };
  useEffect(() => {
    const t = new Teshis();
    const tik = () => {
      const { esler: l, oku: o, susturulanlar: s, webrtc: w } = g.current;
      const { olcumler, durumlar } = teshisGirdisi(Object.fromEntries(l.map((id) => [id, o(id)])), w);
      const simdi = Date.now();
      const sus = s();
      t.durumEkle(simdi, durumlar, sus);
      t.olcumEkle(simdi, olcumler, { esler: l, susturulanlar: sus, udpBeklenenler: new Set(durumlar.map((d) => d.kimlik)) });
      setSonuc(t.sonuclar(simdi, durumlar.length > 0));
    };
    const z = setInterval(tik, TIK_MS);
    return () => clearInterval(z);
  }, []);
  return sonuc;
}
