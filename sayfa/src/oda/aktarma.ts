// The relay servers (TURN, UDP relay, WebTransport), the nearest-relay measurement, the
// common relay of a pair, and the ICE configuration of each peer connection.
import { adresler } from '../arka/adresler';
import { jsonOku, nesne, sureliIstek, type KapiOrtami } from './kapiOrtami';

export interface TurnSunucusu {
  urls: string[];
  username?: string;
  credential?: string;
}

export interface AktarmaSunucusu {
  ad: string;
  turn?: TurnSunucusu;
  udp?: { adres: string; bilet: string };
  wt?: string;
}

export interface AktarmaListesi {
  bitis: number; // Unix seconds
  sunucular: AktarmaSunucusu[];
}

const BILET = /^[0-9a-f]{56}$/;
// The relay's browser face: WebTransport (https, may name its certificate's hash) or WebSocket.
const WT = /^(https|wss?):\/\/[a-z0-9.-]+(:\d{2,5})?\/[a-z0-9_/-]*(#ozet=[0-9a-f]{64})?$/;

function turnOku(x: unknown): TurnSunucusu | undefined {
  const t = nesne(x);
  const urls = Array.isArray(t.urls) ? t.urls.filter((u): u is string => typeof u === 'string') : typeof t.urls === 'string' ? [t.urls] : [];
  if (!urls.length) return undefined;
  const s: TurnSunucusu = { urls };
  if (typeof t.username === 'string') s.username = t.username;
  if (typeof t.credential === 'string') s.credential = t.credential;
  return s;
}

function udpOku(x: unknown): AktarmaSunucusu['udp'] {
  const u = nesne(x);
  return typeof u.adres === 'string' && u.adres.includes(':') && typeof u.bilet === 'string' && BILET.test(u.bilet)
    ? { adres: u.adres, bilet: u.bilet }
    : undefined;
}

// The relay endpoint's answer; null when it names no usable server.
export function aktarmaListesiniOku(govde: unknown): AktarmaListesi | null {
  const g = nesne(govde);
  const ham: unknown[] = Array.isArray(g.sunucular) ? g.sunucular : 'turn' in g || 'udp' in g ? [{ ...g, ad: 'ana' }] : [];
  const sunucular: AktarmaSunucusu[] = [];
  ham.forEach((x, i) => {
    const s = nesne(x);
    const turn = turnOku(s.turn);
    const udp = udpOku(s.udp);
    if (!turn && !udp) return;
    const k: AktarmaSunucusu = { ad: typeof s.ad === 'string' && s.ad ? s.ad : `s${i + 1}` };
    if (turn) k.turn = turn;
    if (udp) k.udp = udp;
    if (typeof s.wt === 'string' && WT.test(s.wt)) k.wt = s.wt;
    sunucular.push(k);
  });
  if (!sunucular.length) return null;
  return { bitis: typeof g.bitis === 'number' ? g.bitis : 0, sunucular };
}

export type Yakinlik = Record<string, number | null>;

// The first server stays first unless another is faster by more than 2 ms.
export function yakinligaGoreSirala(sunucular: AktarmaSunucusu[], olcum: Yakinlik): AktarmaSunucusu[] {
  if (sunucular.length < 2) return sunucular;
  const sure = (s: AktarmaSunucusu) => olcum[s.ad] ?? Infinity;
  let enIyi = 0;
  sunucular.forEach((s, i) => {
    if (sure(s) < sure(sunucular[enIyi]) - 2) enIyi = i;
  });
  return [sunucular[enIyi], ...sunucular.filter((_, i) => i !== enIyi)];
}

// The server with the lowest sum of both sides' times goes first; null when no server has both.
export function ortakSunucu(sunucular: AktarmaSunucusu[], kendi: Yakinlik, es: Yakinlik): string | null {
  let secim: string | null = null;
  let enIyi = Infinity;
  for (const s of sunucular) {
    const a = kendi[s.ad];
    const b = es[s.ad];
    if (typeof a !== 'number' || typeof b !== 'number' || a < 0 || b < 0) continue;
    if (secim === null || a + b < enIyi - 2) {
      secim = s.ad;
      enIyi = a + b;
    }
  }
  return secim;
}

// Host and port that a probe asks: the TURN address, else the UDP relay's host on 3478.
export function yoklamaHedefi(s: AktarmaSunucusu): string | null {
  for (const u of s.turn?.urls ?? []) {
    const m = /^turns?:(\[[^\]]+\]|[^:?]+)(?::(\d+))?/.exec(u);
    if (m) return `${m[1]}:${m[2] ?? '3478'}`;
  }
  if (s.udp) {
    const i = s.udp.adres.lastIndexOf(':');
    return `${s.udp.adres.slice(0, i)}:3478`;
  }
  return null;
}

export const YOKLAMA_SURESI_MS = 1500;

// One probe: a peer connection with only that STUN server; the time from setting the
// local offer to the first server-reflexive candidate, or null.
export async function rtcYokla(hedef: string, sureMs = YOKLAMA_SURESI_MS): Promise<number | null> {
  if (typeof RTCPeerConnection === 'undefined') return null;
  const pc = new RTCPeerConnection({ iceServers: [{ urls: `stun:${hedef}` }] });
  try {
    pc.createDataChannel('olcum');
    const teklif = await pc.createOffer();
    return await new Promise<number | null>((coz) => {
      let bas = 0;
      const z = setTimeout(() => coz(null), sureMs);
      pc.onicecandidate = (e) => {
        if (e.candidate && / typ srflx/.test(e.candidate.candidate)) {
          clearTimeout(z);
          coz(performance.now() - bas);
        }
      };
      bas = performance.now();
      pc.setLocalDescription(teklif).catch(() => (clearTimeout(z), coz(null)));
    });
  } catch {
    return null;
  } finally {
    pc.close();
  }
}

// The built-in fallback STUN servers are a build setting (VITE_QUVANA_YEDEK_STUN, a comma
// list); unset, the embedded backend's own STUN responder, so nothing leaves the setup.
const ortam = (import.meta.env ?? {}) as Record<string, string | undefined>;
export function yedekStun(): RTCIceServer[] {
  const liste = ortam.VITE_QUVANA_YEDEK_STUN ?? `stun:${new URL(adresler.arka).hostname}:3478`;
  return liste
    .split(',')
    .filter(Boolean)
    .map((urls) => ({ urls }));
}

// Drops every address on port 53 and every entry left without addresses.
export function turnSunuculariniSuz(x: unknown): RTCIceServer[] | null {
  const g = nesne(x);
  if (!Array.isArray(g.iceServers)) return null;
  const c: RTCIceServer[] = [];
  for (const s of g.iceServers) {
    const t = turnOku(s);
    // port 53 itself: 5349 (TURN over TLS) or 53318 are other ports
    const urls = (t?.urls ?? []).filter((u) => !/:53(?!\d)/.test(u));
    if (!t || !urls.length) continue;
    c.push({ ...t, urls });
  }
  return c;
}

export const AKTARMA_SURESI_MS = 3000;
export const AKTARMA_ARASI_MS = 600_000;
export const OLCUM_YENILEME_MS = 300_000;
export const TURN_ONBELLEGI_MS = 1380 * 60_000;
export const YAYIN_OMRU_MS = 1_800_000;
const AD = /^[a-z0-9-]{1,24}$/;

export interface YakinlikOlcumu {
  zaman: number;
  adlar: string;
  sureler: Yakinlik;
}

// Path labels of the known relay sites: relay names from the list, then host prefixes.
export const SITE_ADLARI: Record<string, string> = { istanbul: 'IST', merzifon: 'MZ', ankara: 'ANK', bursa: 'B', milano: 'M' };

// The relay list, the proximity measurement and the TURN credentials of one page.
export class Aktarmalar {
  private liste: AktarmaListesi | null = null;
  private suren: Promise<AktarmaListesi | null> | null = null;
  private bekle = 0;
  private olcum: YakinlikOlcumu | null = null;
  private olcuyor: Promise<void> | null = null;
  private turn: { zaman: number; sunucular: RTCIceServer[] } | null = null;
  // relay name or host -> site label, refreshed with the list
  readonly siteler = new Map<string, string>();

  constructor(
    private readonly o: KapiOrtami,
    private readonly yokla: (hedef: string) => Promise<number | null> = rtcYokla,
    // The relay id this page registers with, when it has one.
    private readonly aktarmaKimligi: () => string | null = () => null,
  ) {}

  private async getir(): Promise<AktarmaListesi | null> {
    const kapi = this.o.kapi();
    if (!kapi || this.o.simdi() < this.bekle) return null;
    const jeton = await this.o.jeton();
    if (!jeton) return null;
    const govde: Record<string, string> = { jeton };
    const kimlik = this.aktarmaKimligi();
    if (kimlik) govde.aktarma = kimlik;
    try {
      const r = await sureliIstek(
        this.o,
        `${kapi}/aktarma`,
        { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(govde) },
        AKTARMA_SURESI_MS,
      );
      if (r.status === 404) {
        this.bekle = this.o.simdi() + AKTARMA_ARASI_MS;
        return null;
      }
      if (!r.ok) return null;
      const l = aktarmaListesiniOku(await jsonOku(r));
      if (l) {
        this.liste = l;
        this.siteTablosu(l);
      }
      return l;
    } catch {
      return null;
    }
  }

  private siteTablosu(l: AktarmaListesi): void {
    for (const s of l.sunucular) {
      const site = SITE_ADLARI[s.ad.toLowerCase()];
      if (!site) continue;
      this.siteler.set(s.ad, site);
      const h = yoklamaHedefi(s);
      if (h) this.siteler.set(h.slice(0, h.lastIndexOf(':')), site);
    }
  }

  // The list ordered by proximity, or null.
  async aktarmaListesi(): Promise<AktarmaListesi | null> {
    const simdi = this.o.simdi() / 1000;
    let l = this.liste;
    if (!l || l.bitis - 1800 <= simdi) {
      const yenile = (this.suren ??= this.getir().finally(() => (this.suren = null)));
      if (!l || l.bitis - simdi <= 120) l = await yenile;
    }
    if (!l) return null;
    if (l.sunucular.length >= 2) {
      const adlar = l.sunucular.map((s) => s.ad).join(',');
      if (!this.olcum || this.olcum.adlar !== adlar) await this.olc(l);
      else if (this.o.simdi() - this.olcum.zaman >= OLCUM_YENILEME_MS) void this.olc(l);
    }
    return { ...l, sunucular: yakinligaGoreSirala(l.sunucular, this.olcum?.sureler ?? {}) };
  }

  private olc(l: AktarmaListesi): Promise<void> {
    return (this.olcuyor ??= (async () => {
      const sureler: Yakinlik = {};
      await Promise.all(
        l.sunucular.map(async (s) => {
          const h = yoklamaHedefi(s);
          const a = h ? await this.yokla(h) : null;
          const b = a !== null && h ? await this.yokla(h) : null;
          sureler[s.ad] = a === null ? null : b === null ? a : Math.min(a, b);
        }),
      );
      this.olcum = { zaman: this.o.simdi(), adlar: l.sunucular.map((s) => s.ad).join(','), sureler };
      this.o.gunluk('>>> [aktarma] yakinlik olcumu (ms):', JSON.stringify(sureler));
    })().finally(() => (this.olcuyor = null)));
  }

  // The own measurement as published for the other peers.
  yayinlanacakOlcum(): Record<string, number> {
    const c: Record<string, number> = {};
    if (!this.olcum || this.o.simdi() - this.olcum.zaman > YAYIN_OMRU_MS) return c;
    for (const [ad, ms] of Object.entries(this.olcum.sureler))
      if (AD.test(ad) && typeof ms === 'number') c[ad] = Math.round(ms * 10) / 10;
    return c;
  }

  // The list with the server both sides reach best first.
  async esIcinListe(es: Yakinlik | null): Promise<AktarmaListesi | null> {
    const l = await this.aktarmaListesi();
    if (!l || !es) return l;
    const ortak = ortakSunucu(l.sunucular, this.olcum?.sureler ?? {}, es);
    if (!ortak || ortak === l.sunucular[0].ad) return l;
    this.o.gunluk(`>>> [aktarma] esle ortak sunucu: ${ortak} (tek basima ${l.sunucular[0].ad} secerdim)`);
    const s = l.sunucular.find((x) => x.ad === ortak)!;
    return { ...l, sunucular: [s, ...l.sunucular.filter((x) => x !== s)] };
  }

  async turnKimlikleri(): Promise<RTCIceServer[]> {
    if (this.turn && this.o.simdi() - this.turn.zaman < TURN_ONBELLEGI_MS) return this.turn.sunucular;
    try {
      const jeton = await this.o.jeton();
      if (!jeton) throw new Error('oturum yok');
      const r = await sureliIstek(this.o, `${this.o.api()}/turn`, { headers: { Authorization: `Bearer ${jeton}` } }, 5000);
      if (!r.ok) throw new Error(`durum ${r.status}`);
      const s = turnSunuculariniSuz(await jsonOku(r));
      if (!s) throw new Error('yanit bicimi');
      this.turn = { zaman: this.o.simdi(), sunucular: s };
      this.o.gunluk('>>> Cloudflare TURN credential alındı:', s.length, 'ICE sunucu');
      return s;
    } catch (e) {
      this.o.gunluk('>>> TURN credential alınamadı, fallback STUN kullanılıyor:', e);
      return yedekStun();
    }
  }

  // The ICE servers of one peer connection: the relays' TURN entries in list order, then the credentials'.
  async iceAyari(es: Yakinlik | null = null): Promise<{ iceServers: RTCIceServer[] }> {
    const [l, turn] = await Promise.all([this.esIcinListe(es), this.turnKimlikleri()]);
    const aktarmalar = (l?.sunucular ?? []).flatMap((s) => (s.turn ? [s.turn as RTCIceServer] : []));
    return { iceServers: [...aktarmalar, ...turn] };
  }
}
