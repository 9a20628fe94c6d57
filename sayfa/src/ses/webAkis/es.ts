// A peer as the relay client tracks it, and the status row the page reads for it.
import type { Acici } from './cerceve';

export interface Es {
  kimlik: string;
  anahtarMetni: string;
  aktarma: Uint8Array | null;
  acici: Acici;
  alinan: number;
  kayip: number;
  gizlenen: number;
  eski: number;
  yeni: number;
  sonPaket: number | null;
  beklenen: number | null;
  rtt: number | null;
  cerceveMs: number | null;
  ham: boolean;
  titreme: number;
  sonVaris: number | null;
  yetenek: number;
}

// What the playback worklet last said of a peer's ring.
export interface HalkaDurumu {
  doluMs?: number;
  bosalma?: number;
}

export const yuvarla = (x: number, basamak: number) => Math.round(x * 10 ** basamak) / 10 ** basamak;

export function yeniEs(kimlik: string, anahtarMetni: string, aktarma: Uint8Array | null, acici: Acici): Es {
  return {
    kimlik,
    anahtarMetni,
    aktarma,
    acici,
    alinan: 0,
    kayip: 0,
    gizlenen: 0,
    eski: 0,
    yeni: 0,
    sonPaket: null,
    beklenen: null,
    rtt: null,
    cerceveMs: null,
    ham: false,
    titreme: 0,
    sonVaris: null,
    yetenek: 0,
  };
}

export function esDurumu(e: Es, h: HalkaDurumu, tepe: number, simdi: number, aktarici: string): Record<string, unknown> {
  const r: Record<string, unknown> = {
    kimlik: e.kimlik,
    tepe,
    gecikme_ms: h.doluMs ?? 0,
    ort_gecikme_ms: h.doluMs ?? 0,
    titreme_ms: yuvarla(e.titreme, 1),
    rtt_ms: e.rtt === null ? null : yuvarla(e.rtt, 1),
    alinan: e.alinan,
    kayip: e.kayip,
    gizlenen: e.gizlenen,
    bosalma: h.bosalma ?? 0,
    eski_surum: e.eski > 0 && e.alinan === 0,
    yeni_surum: e.yeni > 0 && e.alinan === 0,
    sessizlik_ms: e.sonPaket === null ? null : Math.round(simdi - e.sonPaket),
    aktarmada: true,
    aktarici,
    yerel: false,
    ham: e.ham,
  };
  if (e.cerceveMs !== null) r.cerceve_ms = e.cerceveMs;
  return r;
}
