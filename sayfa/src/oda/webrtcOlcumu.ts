// One WebRTC peer's measurement from its connection's statistics: the round trip of the chosen
// candidate pair and its path label, the receive buffer, jitter and concealment of the busiest
// inbound audio stream, and the lowest round trip per path label over all working pairs.
import type { EsOlcumu } from './teshis';

type Kayit = Record<string, unknown>;

// The jitter-buffer counters of the previous tick, for deltas.
export interface TamponSayaci {
  yayilan: number;
  gecikme: number;
  hedef: number;
  enAz: number;
  gizlenen: number;
  toplam: number;
}

// Below this many samples emitted since the previous tick the whole-call averages are used.
export const ANLIK_EN_AZ_ORNEK = 1000;

const sayi = (x: unknown) => (typeof x === 'number' && Number.isFinite(x) ? x : undefined);
const bir = (x: number) => Math.round(x * 10) / 10;

// "turn:host:3478?transport=udp", "host:port" or a bare address → the host.
export function adresHostu(x: string): string {
  const s = x.replace(/^(turns?|stuns?):/i, '').split('?')[0];
  if (s.startsWith('[')) return s.slice(1, s.indexOf(']'));
  return s.split(':').length === 2 ? s.split(':')[0] : s;
}

export const siteBulucu = (siteler: ReadonlyMap<string, string>) => (adres: string) => siteler.get(adresHostu(adres)) ?? null;

function gecis(yerel: Kayit | undefined, uzak: Kayit | undefined, siteBul: (adres: string) => string | null): string {
  const turler = [yerel?.candidateType, uzak?.candidateType];
  if (turler.includes('relay')) {
    const r = yerel?.candidateType === 'relay' ? yerel : uzak;
    return siteBul(String(r?.url ?? r?.address ?? '')) ?? siteBul(String(r?.address ?? '')) ?? 'aktarma';
  }
  return turler.includes('host') && turler.every((t) => t === 'host' || t === 'prflx') ? 'yerel' : 'p2p';
}

export function webrtcOlcumu(
  istatistikler: Iterable<Kayit>,
  onceki: TamponSayaci | undefined,
  siteBul: (adres: string) => string | null,
): { olcum: EsOlcumu | null; sayac: TamponSayaci | null } {
  const hepsi = [...istatistikler];
  const kimlikle = new Map(hepsi.map((x) => [String(x.id), x]));
  const tasima = hepsi.find((x) => x.type === 'transport' && typeof x.selectedCandidatePairId === 'string');
  const ciftler = hepsi.filter((x) => x.type === 'candidate-pair');
  const basarili = ciftler.filter((x) => x.state === 'succeeded');
  const cift =
    ciftler.find((x) => x.id === tasima?.selectedCandidatePairId) ?? basarili.find((x) => x.nominated) ?? basarili[0];
  const etiket = (c: Kayit) => gecis(kimlikle.get(String(c.localCandidateId)), kimlikle.get(String(c.remoteCandidateId)), siteBul);

  const gelen = hepsi
    .filter((x) => x.type === 'inbound-rtp' && (x.kind ?? x.mediaType) === 'audio')
    .reduce<Kayit | undefined>((a, x) => (!a || (sayi(x.packetsReceived) ?? 0) > (sayi(a.packetsReceived) ?? 0) ? x : a), undefined);
  const sayac: TamponSayaci | null = gelen
    ? {
        yayilan: sayi(gelen.jitterBufferEmittedCount) ?? 0,
        gecikme: sayi(gelen.jitterBufferDelay) ?? 0,
        hedef: sayi(gelen.jitterBufferTargetDelay) ?? 0,
        enAz: sayi(gelen.jitterBufferMinimumDelay) ?? 0,
        gizlenen: sayi(gelen.concealedSamples) ?? 0,
        toplam: sayi(gelen.totalSamplesReceived) ?? 0,
      }
    : null;

  const rtt = cift ? sayi(cift.currentRoundTripTime) : undefined;
  if (!cift || rtt === undefined) return { olcum: null, sayac };
  const o: EsOlcumu = { yol: 'webrtc', rttMs: rtt * 1000, tamponMs: 0, titremeMs: 0, gecis: etiket(cift) };
  if (gelen && sayac) {
    const anlik = !!onceki && sayac.yayilan - onceki.yayilan >= ANLIK_EN_AZ_ORNEK;
    const t = anlik ? onceki! : { yayilan: 0, gecikme: 0, hedef: 0, enAz: 0, gizlenen: 0, toplam: 0 };
    const n = sayac.yayilan - t.yayilan;
    const ort = (x: number, x0: number) => (n > 0 ? ((x - x0) / n) * 1000 : 0);
    o.tamponMs = ort(sayac.gecikme, t.gecikme);
    o.titremeMs = (sayi(gelen.jitter) ?? 0) * 1000;
    if (sayi(gelen.jitterBufferTargetDelay) !== undefined) o.hedefMs = ort(sayac.hedef, t.hedef);
    if (sayi(gelen.jitterBufferMinimumDelay) !== undefined) o.enAzMs = ort(sayac.enAz, t.enAz);
    const ornek = sayac.toplam - t.toplam;
    if (ornek > 0) o.gizlemeYuzde = ((sayac.gizlenen - t.gizlenen) / ornek) * 100;
    o.anlik = anlik;
  } else o.anlik = true;
  const alt: Record<string, number> = {};
  for (const c of basarili) {
    const r = sayi(c.currentRoundTripTime);
    if (r === undefined) continue;
    const e = etiket(c);
    alt[e] = Math.min(alt[e] ?? Infinity, bir(r * 1000));
  }
  if (Object.keys(alt).length) o.alt = alt;
  return { olcum: o, sayac };
}
