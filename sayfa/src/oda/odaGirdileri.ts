// What the main screen hands the voice room besides the user: the gate (forced on for a phone
// in a browser), the latency figures from the room's round trips, and when the concert stage
// mode opens. Pure; the session and the main screen apply them.

export interface KapiGirdisi {
  enabled: boolean;
  threshold: number;
  reduction?: number;
}

// A phone's browser picks up the room through its own speaker: the gate and the browser's noise
// suppression stay on unless the user's avatar stands on the stage (where the music must pass).
export function odaKapisi(
  o: { host: string; telefon: boolean; sahnede: boolean },
  kayitli: KapiGirdisi,
): { kapi: KapiGirdisi; gurultuZorla: boolean | null } {
  if (o.host !== 'web' || !o.telefon) return { kapi: kayitli, gurultuZorla: null };
  const zorla = !o.sahnede;
  if (!zorla) return { kapi: kayitli, gurultuZorla: false };
  return { kapi: { enabled: true, threshold: kayitli.enabled ? kayitli.threshold : -48 }, gurultuZorla: true };
}

export interface GecikmeRakamlari {
  local: number;
  remote: number;
  roundTrip: number;
  jitter: number;
  packetLoss: number;
  connectionType: string;
}

export const VARSAYILAN_GECIKME: GecikmeRakamlari = { local: 12, remote: 28, roundTrip: 40, jitter: 3, packetLoss: 0.05, connectionType: 'p2p' };

/** The figures after one round-trip measurement r (ms); the jitter follows the change since the last one. */
export function gecikmeGuncelle(onceki: GecikmeRakamlari, r: number): GecikmeRakamlari {
  if (!Number.isFinite(r) || r < 0) return onceki;
  const yarim = Math.round(r / 2);
  const jitter = Math.min(10, Math.max(1, Math.round(Math.abs(r - onceki.roundTrip) / 2)));
  return { ...onceki, roundTrip: r, local: yarim, remote: yarim, jitter };
}

/** The round trip the room reports (ms, rounded): the first WebRTC connection's, else, where the
 *  audio goes on UDP only (the engine's path, the desktop window without WebRTC), the first peer's
 *  from the transport's status. */
export function odaGidisDonusu(webrtcMs: number | null, udp: readonly Record<string, unknown>[]): number | null {
  if (webrtcMs !== null && Number.isFinite(webrtcMs) && webrtcMs >= 0) return Math.round(webrtcMs);
  for (const e of udp) {
    const r = e.rtt_ms;
    if (typeof r === 'number' && Number.isFinite(r) && r > 0) return Math.round(r);
  }
  return null;
}

// The concert stage mode opens once per concert, when the watched concert's room becomes the
// connected room; losing the connection closes it.
export interface SahneModuIzi {
  acik: boolean;
  acilanlar: ReadonlySet<string>;
}

export function sahneModuAdimi(
  iz: SahneModuIzi,
  o: { izlenenKonserOdasi: string | null; bagliOda: string | null },
): { iz: SahneModuIzi; eylem: 'ac' | 'kapat' | null } {
  if (!o.bagliOda) return iz.acik ? { iz: { ...iz, acik: false }, eylem: 'kapat' } : { iz, eylem: null };
  const k = o.izlenenKonserOdasi;
  if (!k || k !== o.bagliOda || iz.acik || iz.acilanlar.has(k)) return { iz, eylem: null };
  return { iz: { acik: true, acilanlar: new Set([...iz.acilanlar, k]) }, eylem: 'ac' };
}

/** The orientation while the stage mode is open (landscape), and the stored choice back after it closes. */
export const sahneYonu = (eylem: 'ac' | 'kapat', kayitli: 'dikey' | 'yatay' | 'serbest' | null) =>
  eylem === 'ac' ? 'yatay' : (kayitli ?? 'serbest');
