// The jam room's latency button and its breakdown: the engine's per-peer status as a
// measurement, the label and its colour, and the path line.
import type { EsOlcumu } from './teshis';
import type { GecikmeDokumu } from './gecikmeDokumu';
import { udpDuyulanlar } from './odaKurallari';

const sayi = (x: unknown): number | undefined => (typeof x === 'number' && Number.isFinite(x) ? x : undefined);

// One record of the engine's "udp_durum" as a measurement: only while the peer is heard over UDP
// (packets arrived, the last one recent) and a round trip is known; else null.
export function udpOlcumu(r: Record<string, unknown> | undefined): EsOlcumu | null {
  const rtt = sayi(r?.rtt_ms);
  if (!r || rtt === undefined || rtt <= 0) return null;
  if (!udpDuyulanlar([{ kimlik: '', alinan: sayi(r.alinan) ?? 0, sessizlik_ms: sayi(r.sessizlik_ms) }]).size) return null;
  const o: EsOlcumu = {
    yol: 'udp',
    rttMs: rtt,
    tamponMs: sayi(r.ort_gecikme_ms) ?? sayi(r.gecikme_ms) ?? 0,
    titremeMs: sayi(r.titreme_ms) ?? 0,
  };
  const ek: [keyof EsOlcumu, unknown][] = [
    ['cerceveMs', r.cerceve_ms],
    ['cezaMs', r.ceza_ms],
    ['topakYuzde', r.topak_yuzde],
    ['aralikMs', r.aralik_ms],
    ['takilmaDk', r.takilma_dk],
  ];
  for (const [k, v] of ek) if (sayi(v) !== undefined) (o as unknown as Record<string, unknown>)[k] = v;
  if (typeof r.ham === 'boolean') o.ham = r.ham;
  return o;
}

export type GecikmeRengi = 'yesil' | 'sari' | 'kirmizi' | null;

// Up to 50 ms green, up to 90 ms yellow, red above; no colour before a measurement.
export function gecikmeRengi(ms: number | null): GecikmeRengi {
  if (ms === null) return null;
  return ms <= 50 ? 'yesil' : ms <= 90 ? 'sari' : 'kirmizi';
}

export function gecikmeEtiketi(d: Pick<GecikmeDokumu, 'toplam' | 'tahmini'> | null): string {
  return d ? `${d.tahmini ? '≈' : ''}${d.toplam} ms` : '—';
}

export const gecikmeBasligi = (d: unknown) => (d ? 'Gecikmenin parçaları' : 'Henüz ölçülmedi');

// The path line of the breakdown.
export function yolMetni(o: { dogrudan: boolean; udpKurulu: boolean; sessizSn: number | null; udpKurulamadi: boolean }): string {
  if (o.dogrudan) return 'Doğrudan (UDP)';
  if (o.udpKurulu && o.sessizSn !== null) return `Tarayıcı Yolu (yedek) · UDP kurulu, ${o.sessizSn} sn'dir ses gelmiyor`;
  if (o.udpKurulamadi) return 'Tarayıcı Yolu · UDP kurulamadı';
  return 'Tarayıcı Yolu (WebRTC)';
}

// The path line from the engine's status of the peer: heard lately over UDP is the direct path.
export function udpYolMetni(r: Record<string, unknown> | undefined): string {
  const sessiz = r ? sayi(r.sessizlik_ms) : undefined;
  const dogrudan = sessiz !== undefined && sessiz < 2000;
  return yolMetni({ dogrudan, udpKurulu: !!r, sessizSn: sessiz !== undefined ? Math.round(sessiz / 1000) : null, udpKurulamadi: false });
}

export const SANAL_SURUCU_NOTU = 'Sanal ses sürücüsü (Voicemeeter gibi) ve DAW tamponu ölçülemiyor, toplama dahil değil.';
