// Join and leave sounds of a voice room visit.
import { fetchWithProxy } from '../ortak/uzak/dosya';

export const KATILIM_SESI = '/sfx/voicechanneljoin.wav';
export const AYRILIK_SESI = '/sfx/voicechannelleave.wav';
const SEVIYE = 0.4;
const TAZELIK_MS = 8000;

export type KatilimSesi = 'katil' | 'dinleyici';

interface GelenKayit {
  timestamp?: unknown;
  dinleyici?: unknown;
}

// Which sounds the newly added participant records ask for: only fresh arrivals (an old record
// seen on our own arrival is not a join), only while connected, never in a concert channel.
export function katilimSesleri(
  eski: Record<string, unknown>,
  yeni: Record<string, GelenKayit>,
  ben: string,
  simdi: number,
  baglandi: boolean,
  konser: boolean,
): KatilimSesi[] {
  if (!baglandi || konser) return [];
  const c: KatilimSesi[] = [];
  for (const [id, k] of Object.entries(yeni)) {
    if (id === ben || id in eski) continue;
    const ts = Number(k?.timestamp ?? 0);
    if (!Number.isFinite(ts) || simdi - ts >= TAZELIK_MS) continue;
    c.push(k?.dinleyici === true ? 'dinleyici' : 'katil');
  }
  return c;
}

let baglam: AudioContext | null = null;
const tamponlar = new Map<string, Promise<AudioBuffer | null>>();

function ctx(): AudioContext | null {
  const Ctor = (globalThis as { AudioContext?: typeof AudioContext }).AudioContext;
  if (!Ctor) return null;
  baglam ??= new Ctor();
  return baglam;
}

// Decoded once per sound; a failed load is tried again next time.
function tampon(c: AudioContext, adres: string): Promise<AudioBuffer | null> {
  let p = tamponlar.get(adres);
  if (!p) {
    p = (async () => {
      let r = await fetch(adres).catch(() => null);
      if (!r?.ok) r = await fetchWithProxy(adres).catch(() => null);
      if (!r?.ok) return null;
      return c.decodeAudioData(await r.arrayBuffer());
    })().catch(() => null);
    p.then((b) => b ?? tamponlar.delete(adres));
    tamponlar.set(adres, p);
  }
  return p;
}

export function sesYukle(adres: string): void {
  const c = ctx();
  if (c) void tampon(c, adres);
}

export async function sesCal(adres: string): Promise<void> {
  const c = ctx();
  if (!c) return;
  const b = await tampon(c, adres);
  if (!b) return;
  if (c.state === 'suspended') await c.resume().catch(() => undefined);
  const k = c.createBufferSource();
  k.buffer = b;
  const g = c.createGain();
  g.gain.value = SEVIYE;
  k.connect(g).connect(c.destination);
  k.start();
}

// A listener's arrival: two sine notes, the second 0.14 s after the first.
export function dinleyiciCal(): void {
  const c = ctx();
  if (!c) return;
  if (c.state === 'suspended') void c.resume().catch(() => undefined);
  const t0 = c.currentTime;
  [1318.5, 987.8].forEach((f, i) => {
    const t = t0 + i * 0.14;
    const o = c.createOscillator();
    o.type = 'sine';
    o.frequency.value = f;
    const g = c.createGain();
    g.gain.setValueAtTime(0.0001, t);
    g.gain.linearRampToValueAtTime(0.06, t + 0.02);
    g.gain.exponentialRampToValueAtTime(0.0001, t + 0.5);
    o.connect(g).connect(c.destination);
    o.start(t);
    o.stop(t + 0.52);
  });
}
