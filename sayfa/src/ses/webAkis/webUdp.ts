// The browser audio path's controller on the main thread: the engine-UDP transport whose
// commands go to the "webAkis.worker" instead of an engine, plus the two worklet nodes that
// carry the sound between the room's graph and the worker.
import kaynak from './webAkis.worklet.js?raw';
import { yerelOku } from '../../ortak/depo';
import { loadEngineWorklets } from '../motorHalka';
import { workletYukleyici } from '../workletYukle';
import { EngineUdpTransport, type Aktarici, type KomutFonksiyonu, type TasiyiciOrtami } from '../udpTasiyici';

export const WEB_AKIS_ANAHTARI = 'quvana_web_akis';
export const loadWebAkisWorklets = workletYukleyici(kaynak);

export interface RelaySunucusu {
  ad?: string;
  wt?: string | null;
  udp?: { adres?: string; bilet?: string } | null;
}

export interface WebAkisSesi {
  ctx: AudioContext;
  giden: AudioNode;
  karisim: AudioNode;
}

interface Bekleyen {
  tur: string;
  coz: (y: Record<string, unknown>) => void;
  red: (e: Error) => void;
  zaman: ReturnType<typeof setTimeout>;
}

export interface WebUdpOrtami extends Omit<TasiyiciOrtami, 'komut'> {
  isciYap?: () => Worker;
  oku?: (anahtar: string) => string | null;
  bekle?: (ms: number) => Promise<void>;
}

export type RelayListesi = RelaySunucusu[] | ((aktarma: string) => Promise<RelaySunucusu[] | null>);

// Servers with both a browser address and a UDP relay with its ticket.
function uygunlar(l: RelaySunucusu[]): RelaySunucusu[] {
  return l.filter((s) => typeof s.wt === 'string' && s.wt !== '' && s.udp?.adres && typeof s.udp.bilet === 'string');
}

const YANITI_ADIYLA = new Set(['udp_bilgi', 'udp_durum', 'udp_seviye', 'web_sayac']);
const BASLAMA_MS = 5000;
const YOKLAMA_MS = 250;

export function webAkisAcik(oku: (a: string) => string | null = yerelOku, g: Record<string, unknown> = globalThis): boolean {
  let tercih: string | null = null;
  try {
    tercih = oku(WEB_AKIS_ANAHTARI);
  } catch {
    // unreadable storage leaves the path on
  }
  return tercih !== '0' && 'WebTransport' in g && 'AudioEncoder' in g && 'AudioDecoder' in g;
}

function kes(d: AudioNode): void {
  try {
    d.disconnect();
  } catch {
    // already detached
  }
}

export class WebUdpTransport extends EngineUdpTransport {
  nesil = 0;
  private isci: Worker | null = null;
  private basladi = false;
  private bekleyen = new Map<number, Bekleyen>();
  private istekNo = 0;
  private dugumler: { mik: AudioWorkletNode; cal: AudioWorkletNode; giden: AudioNode; ctx: AudioContext } | null = null;
  private adresler = new Map<string, string>(); // relay UDP address -> its browser address
  private readonly isciYap: () => Worker;
  private readonly oku: (a: string) => string | null;
  private readonly bekle: (ms: number) => Promise<void>;

  constructor(o: WebUdpOrtami = {}) {
    let ben: WebUdpTransport | null = null;
    const komut = ((ad: string, arg: Record<string, unknown>, ms?: number) => ben!.istek(ad, arg, ms)) as KomutFonksiyonu;
    super({ ...o, komut });
    ben = this;
    this.isciYap = o.isciYap ?? (() => new Worker(new URL('./webAkis.worker.ts', import.meta.url), { type: 'module', name: 'webAkis.worker' }));
    this.oku = o.oku ?? yerelOku;
    this.bekle = o.bekle ?? ((ms) => new Promise((ok) => setTimeout(ok, ms)));
  }

  get acik(): boolean {
    return webAkisAcik(this.oku);
  }

  istek(tur: string, arg: Record<string, unknown> = {}, ms = 2000, aktar: Transferable[] = []): Promise<Record<string, unknown>> {
    if (!this.basladi) return Promise.reject(new Error('web akis kurulmadi'));
    const isci = this.isci;
    if (!isci) return Promise.reject(new Error('web akis kapali'));
    const id = ++this.istekNo;
    const beklenen = YANITI_ADIYLA.has(tur) ? tur : tur + '_tamam';
    return new Promise((coz, red) => {
      const zaman = setTimeout(() => {
        this.bekleyen.delete(id);
        red(new Error(tur + ' zaman asimi'));
      }, ms);
      this.bekleyen.set(id, { tur: beklenen, coz, red, zaman });
      isci.postMessage({ ...arg, type: tur, id }, aktar);
    });
  }

  private yanit(y: Record<string, unknown>): void {
    if (typeof y?.id !== 'number') return;
    const b = this.bekleyen.get(y.id);
    if (!b) return;
    this.bekleyen.delete(y.id);
    clearTimeout(b.zaman);
    if (y.type === b.tur) b.coz(y);
    else b.red(new Error('beklenmeyen cevap ' + String(y.type)));
  }

  // Joins the relays' mesh; the generation number, or 0 when the path is not used. The
  // relays' tickets are bound to a relay id, so the list may be asked for with the worker's.
  async baslat(liste: RelayListesi, ses: WebAkisSesi | null): Promise<number> {
    if (!ses || (Array.isArray(liste) && uygunlar(liste).length === 0) || !this.acik) return 0;
    const nesil = ++this.nesil;
    this.sonGonder = null;
    try {
      if (!this.isci) {
        const isci = this.isciYap();
        isci.onmessage = (e: MessageEvent<Record<string, unknown>>) => this.yanit(e.data);
        isci.onerror = (e) => console.warn('>>> [web-akis] Worker hatasi:', e.message ?? e);
        this.isci = isci;
      }
      this.basladi = true;
      const uygun = uygunlar(Array.isArray(liste) ? liste : ((await liste(String((await this.istek('udp_bilgi')).aktarma))) ?? []));
      if (nesil !== this.nesil) return 0;
      if (uygun.length === 0) {
        await this.durdur(nesil);
        return 0;
      }
      this.adresler = new Map(uygun.map((s) => [s.udp!.adres!, s.wt!]));
      await this.sesBagla(ses);
      if (nesil !== this.nesil) return 0;
      await super.aktariciAyarla(
        uygun.map((s) => ({ adres: s.wt!, bilet: s.udp!.bilet! })),
        true,
      );
      for (let gecen = 0; gecen < BASLAMA_MS; gecen += YOKLAMA_MS) {
        if (nesil !== this.nesil) return 0;
        if (await this.tazele()) {
          if (nesil !== this.nesil) return 0;
          console.log('>>> [web-akis] tarayici UDP cekirdegine katildi (WebTransport)');
          return nesil;
        }
        await this.bekle(YOKLAMA_MS);
      }
      if (nesil !== this.nesil) return 0;
      console.warn('>>> [web-akis] aktarici kaydi onaylanmadi; ses bu odada WebRTC ile.');
    } catch (e) {
      if (nesil !== this.nesil) return 0;
      console.warn('>>> [web-akis] kurulamadi:', e instanceof Error ? e.message : String(e));
    }
    await this.durdur(nesil);
    return 0;
  }

  private async sesBagla(ses: WebAkisSesi): Promise<void> {
    if (this.dugumler?.ctx === ses.ctx) return;
    this.dugumleriBirak();
    await loadEngineWorklets(ses.ctx);
    await loadWebAkisWorklets(ses.ctx);
    const mik = new AudioWorkletNode(ses.ctx, 'web-akis-mik', { numberOfInputs: 1, numberOfOutputs: 1, outputChannelCount: [1] });
    const cal = new AudioWorkletNode(ses.ctx, 'web-akis-cal', {
      numberOfInputs: 0,
      numberOfOutputs: 1,
      outputChannelCount: [2],
      processorOptions: { hedefMs: 20, enAzMs: 8, enCokMs: 200 },
    });
    ses.giden.connect(mik);
    mik.connect(ses.karisim);
    cal.connect(ses.karisim);
    this.dugumler = { mik, cal, giden: ses.giden, ctx: ses.ctx };
    const [a, b] = [new MessageChannel(), new MessageChannel()];
    mik.port.postMessage({ port: a.port1 }, [a.port1]);
    cal.port.postMessage({ port: b.port1 }, [b.port1]);
    await this.istek('portlar', { mik: a.port2, cal: b.port2 }, 3000, [a.port2, b.port2]);
  }

  private dugumleriBirak(): void {
    const d = this.dugumler;
    if (!d) return;
    this.dugumler = null;
    try {
      d.giden.disconnect(d.mik);
    } catch {
      // already detached
    }
    for (const n of [d.mik, d.cal]) {
      n.port.postMessage({ dur: true });
      kes(n);
    }
  }

  // Relays come by their UDP address; the worker reaches them at their browser address.
  override aktariciAyarla(aktaricilar: Aktarici[]): Promise<void> {
    const kalan = aktaricilar.flatMap((a) => {
      const wt = this.adresler.get(a.adres);
      return wt ? [{ adres: wt, bilet: a.bilet }] : [];
    });
    return kalan.length > 0 ? super.aktariciAyarla(kalan, true) : Promise.resolve();
  }

  async durdur(nesil?: number): Promise<void> {
    if (nesil !== undefined && nesil !== this.nesil) return;
    this.nesil++;
    this.sonGonder = null;
    if (this.basladi && this.isci) await this.disconnectPeer().catch(() => undefined);
    this.dugumleriBirak();
    const isci = this.isci;
    if (isci) {
      await this.istek('kapat').catch(() => undefined);
      setTimeout(() => isci.terminate(), 500);
    }
    this.isci = null;
    this.basladi = false;
    for (const b of this.bekleyen.values()) {
      clearTimeout(b.zaman);
      b.red(new Error('web akis kapandi'));
    }
    this.bekleyen.clear();
  }

  // Requests of the worker that are not part of the engine's interface: its counters.
  sayaclar(): Promise<Record<string, unknown>> {
    return this.istek('web_sayac');
  }
}

export const webUdp = new WebUdpTransport();
