// The page's single client of the plug-in's loopback WebSocket: inside a music program the
// plug-in carries the audio and the network; the page hands it peers, relays and settings and
// hears back its address, levels, per-peer status and audio.
import { gecikmeKipiBul, gecikmeKipiOku } from './gecikme';
import type { Aktarici, AktariciAyari, EsDurumu, IlanAdresi, Seviyeler, UdpEsi } from './udpTasiyici';
import { seviyeSuz } from './udpTasiyici';

export const ESKI_EKLENTI_PORTU = 7845;
const YENIDEN_DENEME_MS = 1000;

export const EKLENTI_UYARILARI = {
  anahtarsiz: 'Karşı taraf eski sürümde: aradaki ses bağlantısı artık şifreli ve eski sürümler bağlanamıyor. Güncellemesi gerekiyor.',
  telEski: 'Odadaki birinin Quvana sürümü eski ve ses bağlantısı onunla çalışmıyor. Güncellemesi gerekiyor.',
  telYeni: "Odadaki birinin Quvana sürümü seninkinden yeni ve ses bağlantısı onunla çalışmıyor. Quvana'yı ve VST eklentisini güncelle.",
  eskiSurum:
    'Odadaki birinin Quvana sürümü eski: ses bağlantısı 2.6.384 ile yenilendi ve eski sürümle konuşamıyor. Güncellemesi gerekiyor.',
  yeniSurum: "Odadaki birinin Quvana sürümü seninkinden yeni ve ses bağlantısı onunla çalışmıyor. Quvana'yı ve VST eklentisini güncelle.",
} as const;

// What the bridge needs of a WebSocket (the browser's, or `ws` in the Node tests).
export interface EklentiSoketi {
  binaryType: string;
  readyState: number;
  onopen: ((e: unknown) => void) | null;
  onclose: ((e: unknown) => void) | null;
  onerror: ((e: unknown) => void) | null;
  onmessage: ((e: { data: unknown }) => void) | null;
  send(veri: string): void;
  close(): void;
}

export interface KoprüOrtami {
  soketAc?: (adres: string) => EklentiSoketi;
  port?: () => unknown;
  gecikmeKodu?: () => number;
}

export type PcmDinleyici = (hiz: number, ornekler: Float32Array) => void;

const ACIK = 1;
const metinMi = (x: unknown): x is string => typeof x === 'string';
const sayiMi = (x: unknown): x is number => typeof x === 'number' && Number.isFinite(x);
const nesneMi = (x: unknown): x is Record<string, unknown> => x !== null && typeof x === 'object' && !Array.isArray(x);

function abone<T>(kume: Set<T>, f: T): () => void {
  kume.add(f);
  return () => kume.delete(f);
}

export class EklentiKoprusu {
  udpPort = 0;
  disIp: string | null = null;
  disPort = 0;
  lanIp: string | null = null;
  esler: UdpEsi[] = [];
  tel = 1;
  durum: EsDurumu[] = [];
  anahtar = '';
  aktarmaKimligi = '';
  aktarici: AktariciAyari | null = null;
  eslerPcmVar = false;
  gonderAcik = true;
  private soket: EklentiSoketi | null = null;
  private yenidenZamani: ReturnType<typeof setTimeout> | null = null;
  private kapaniyor = false;
  private readonly cikislar = new Map<string, { gain: number; pan: number }>();
  private pcm: PcmDinleyici | null = null;
  private eslerPcm: PcmDinleyici | null = null;
  private sonMetronom: string | null = null;
  private readonly verilenUyarilar = new Set<string>();
  private readonly durumDinleyicileri = new Set<(e: EsDurumu[]) => void>();
  private readonly seviyeDinleyicileri = new Set<(s: Seviyeler) => void>();
  private readonly uyariDinleyicileri = new Set<(m: string) => void>();
  private readonly duzeyDinleyicileri = new Set<(d: number) => void>();
  private readonly tepeDinleyicileri = new Set<(t: number) => void>();
  private readonly ortam: KoprüOrtami;

  constructor(ortam: KoprüOrtami = {}) {
    this.ortam = ortam;
  }

  // ---------------------------------------------------------------- connection

  get isConnected(): boolean {
    return this.soket?.readyState === ACIK;
  }

  get localUdpPort(): number {
    return this.udpPort;
  }

  connect(): void {
    if (this.soket || this.kapaniyor) return;
    const verilen = this.ortam.port ? this.ortam.port() : (globalThis as Record<string, unknown>).QUVANA_WS_PORT;
    let port = ESKI_EKLENTI_PORTU;
    if (sayiMi(verilen) && verilen > 0) port = verilen;
    else console.warn('>>> [vst] eklenti portu bildirilmedi, eski varsayilan (7845) deneniyor.');
    console.log('>>> [vst] eklenti koprüsüne baglaniliyor: 127.0.0.1:' + port);
    let s: EklentiSoketi;
    try {
      s = (this.ortam.soketAc ?? ((a) => new WebSocket(a) as unknown as EklentiSoketi))(`ws://127.0.0.1:${port}`);
      s.binaryType = 'arraybuffer';
    } catch (e) {
      console.warn('>>> [vst] koprü acilamadi:', e);
      this.yenidenDene();
      return;
    }
    this.soket = s;
    s.onopen = () => this.acildi();
    s.onerror = () => undefined;
    s.onclose = () => {
      if (this.soket !== s) return;
      this.soket = null;
      this.udpPort = 0;
      if (this.kapaniyor) return;
      console.warn('>>> [vst] koprü kapandi, yeniden denenecek.');
      this.yenidenDene();
    };
    s.onmessage = (e) => this.geldi(e.data);
  }

  private yenidenDene(): void {
    if (this.yenidenZamani !== null) return;
    this.yenidenZamani = setTimeout(() => {
      this.yenidenZamani = null;
      this.connect();
    }, YENIDEN_DENEME_MS);
  }

  close(): void {
    this.kapaniyor = true;
    if (this.yenidenZamani !== null) clearTimeout(this.yenidenZamani);
    this.yenidenZamani = null;
    const s = this.soket;
    this.soket = null;
    this.udpPort = 0;
    s?.close();
  }

  private yolla(m: Record<string, unknown>): void {
    if (this.isConnected) this.soket!.send(JSON.stringify(m));
  }

  private acildi(): void {
    console.log('>>> [vst] eklenti koprüsü baglandi.');
    this.eslerYolla();
    if (this.pcm) this.yolla({ type: 'pcm', acik: true });
    if (this.eslerPcm) this.yolla({ type: 'esler_pcm', acik: true });
    if (!this.gonderAcik) this.yolla({ type: 'gonder', acik: false });
    if (this.sonMetronom) this.soket!.send(this.sonMetronom);
    for (const [kimlik, c] of this.cikislar) this.yolla({ type: 'set_peer_output', gain: c.gain, pan: c.pan, kimlik });
    this.kipAyarla((this.ortam.gecikmeKodu ?? (() => gecikmeKipiBul(gecikmeKipiOku()).kod))());
  }

  // ---------------------------------------------------------------- receiving

  private geldi(veri: unknown): void {
    if (veri instanceof ArrayBuffer) return this.ikiliGeldi(new Float32Array(veri, 0, Math.floor(veri.byteLength / 4)));
    if (!metinMi(veri)) return;
    let m: unknown;
    try {
      m = JSON.parse(veri);
    } catch {
      return;
    }
    if (!nesneMi(m)) return;
    if (m.type === 'local_udp_info' && sayiMi(m.port)) this.udpBilgisi(m);
    else if (m.type === 'peer_level' && sayiMi(m.peak)) {
      for (const f of [...this.tepeDinleyicileri]) f(m.peak);
      const s = seviyeSuz(m.s);
      if (s) for (const f of [...this.seviyeDinleyicileri]) f(s);
    } else if (m.type === 'udp_durum' && Array.isArray(m.esler)) {
      this.durum = m.esler as EsDurumu[];
      for (const f of [...this.durumDinleyicileri]) f(this.durum);
      for (const d of this.durum) {
        if (!nesneMi(d)) continue;
        if (d.eski_surum) this.uyar('eski-surum:' + d.kimlik, EKLENTI_UYARILARI.eskiSurum);
        if (d.yeni_surum) this.uyar('yeni-surum:' + d.kimlik, EKLENTI_UYARILARI.yeniSurum);
      }
    }
  }

  private udpBilgisi(m: Record<string, unknown>): void {
    this.udpPort = m.port as number;
    this.tel = sayiMi(m.tel) ? m.tel : 1;
    if (metinMi(m.anahtar)) this.anahtar = m.anahtar;
    if (metinMi(m.aktarma)) this.aktarmaKimligi = m.aktarma;
    this.eslerPcmVar = m.esler_pcm === true;
    this.lanIp = metinMi(m.local_ip) ? m.local_ip : null;
    if (metinMi(m.public_ip) && sayiMi(m.public_port) && m.public_port > 0) {
      this.disIp = m.public_ip;
      this.disPort = m.public_port;
      console.log(`>>> [vst] NAT dışı adres: ${this.disIp}:${this.disPort} (yerel port ${this.udpPort})`);
    } else {
      console.warn(
        `>>> [vst] NAT dışı adres öğrenilemedi; yerel port ${this.udpPort} bildirilecek. Router portu korumuyorsa bağlantı kurulamayabilir.`,
      );
    }
  }

  private ikiliGeldi(v: Float32Array): void {
    if (v.length > 1) {
      const bas = v[0];
      const ornekler = v.subarray(1);
      if (bas > 0) this.pcm?.(bas, ornekler);
      else if (bas < 0) this.eslerPcm?.(-bas, ornekler);
      return;
    }
    if (this.duzeyDinleyicileri.size === 0) return;
    const d = v.length === 0 ? 0 : Math.abs(v[0]);
    for (const f of [...this.duzeyDinleyicileri]) f(d);
  }

  private uyar(anahtar: string, metin: string): void {
    if (this.verilenUyarilar.has(anahtar)) return;
    this.verilenUyarilar.add(anahtar);
    for (const f of [...this.uyariDinleyicileri]) f(metin);
  }

  // ---------------------------------------------------------------- handing over

  get advertisedAddress(): IlanAdresi {
    const dis = this.disIp !== null && this.disPort > 0;
    return {
      ip: dis ? this.disIp : null,
      port: dis ? this.disPort : this.udpPort,
      lanIp: this.lanIp,
      lanPort: this.udpPort,
      anahtar: this.anahtar,
      tel: this.tel,
      aktarma: this.aktarmaKimligi,
    };
  }

  setPeers(girdi: UdpEsi[]): void {
    const kabul: UdpEsi[] = [];
    for (const e of girdi) {
      if (!e.ip || !e.port) continue;
      if (!e.anahtar) {
        console.warn(`>>> [vst] esin (${e.ip}:${e.port}) sifreleme anahtari yok; baglanilmadi.`);
        this.uyar('anahtarsiz:' + e.kimlik, EKLENTI_UYARILARI.anahtarsiz);
        continue;
      }
      const tel = sayiMi(e.tel) ? e.tel : 1;
      if (this.tel > 1 && tel !== this.tel) {
        this.uyar('tel:' + e.kimlik, tel < this.tel ? EKLENTI_UYARILARI.telEski : EKLENTI_UYARILARI.telYeni);
        continue;
      }
      kabul.push(e);
    }
    this.esler = kabul;
    this.eslerYolla();
  }

  private eslerYolla(): void {
    if (this.aktarici) this.aktariciYolla();
    this.yolla({
      type: 'peers',
      esler: this.esler.map((e) => ({ kimlik: e.kimlik, ip: e.ip, port: e.port, anahtar: e.anahtar, aktarma: e.aktarma ?? null })),
    });
  }

  private aktariciYolla(): void {
    this.yolla({ type: 'aktarici', ...this.aktarici });
  }

  aktariciAyarla(aktaricilar: Aktarici[], gizli = false): void {
    this.aktarici = { adres: aktaricilar[0]?.adres ?? null, bilet: aktaricilar[0]?.bilet ?? null, gizli, aktaricilar };
    this.aktariciYolla();
  }

  disconnectPeer(): void {
    this.esler = [];
    if (!this.isConnected) return;
    console.log('>>> [vst] esler birakiliyor.');
    this.yolla({ type: 'disconnect_peer' });
  }

  kipAyarla(kip: number): void {
    this.yolla({ type: 'set_latency_mode', kip });
  }

  setPeerOutput(gain: number, pan: number, kimlik: string): void {
    this.cikislar.set(kimlik, { gain, pan });
    this.yolla({ type: 'set_peer_output', gain, pan, kimlik });
  }

  // One listener per kind; the returned stop works only while its listener is the current one.
  private dinle(tur: 'pcm' | 'esler_pcm', f: PcmDinleyici): () => void {
    const alan = tur === 'pcm' ? 'pcm' : 'eslerPcm';
    this[alan] = f;
    this.yolla({ type: tur, acik: true });
    return () => {
      if (this[alan] !== f) return;
      this[alan] = null;
      this.yolla({ type: tur, acik: false });
    };
  }

  pcmAc(f: PcmDinleyici): () => void {
    return this.dinle('pcm', f);
  }

  eslerPcmAc(f: PcmDinleyici): () => void {
    return this.dinle('esler_pcm', f);
  }

  get eslerPcmDestekli(): boolean {
    return this.eslerPcmVar;
  }

  metronom(durum: Record<string, unknown>): void {
    const m = JSON.stringify({ ...durum, type: 'metronom' });
    if (m === this.sonMetronom) return;
    this.sonMetronom = m;
    if (this.isConnected) this.soket!.send(m);
  }

  gonder(acik: boolean): void {
    if (acik === this.gonderAcik) return;
    this.gonderAcik = acik;
    this.yolla({ type: 'gonder', acik });
  }

  get udpDurumu(): EsDurumu[] {
    return this.durum;
  }

  // ---------------------------------------------------------------- listeners

  onUdpDurumu(f: (e: EsDurumu[]) => void): () => void {
    return abone(this.durumDinleyicileri, f);
  }
  onSeviye(f: (s: Seviyeler) => void): () => void {
    return abone(this.seviyeDinleyicileri, f);
  }
  onUyari(f: (m: string) => void): () => void {
    return abone(this.uyariDinleyicileri, f);
  }
  onLevel(f: (d: number) => void): () => void {
    return abone(this.duzeyDinleyicileri, f);
  }
  onPeerLevel(f: (t: number) => void): () => void {
    return abone(this.tepeDinleyicileri, f);
  }
}

export const eklentiKoprusu = new EklentiKoprusu();
