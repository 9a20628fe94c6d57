// Plays a web radio stream or an audio file link: hidden from the stream server's referrer
// logs, reconnecting through short outages, and, where the server lets the page read the
// sound, through a gain → low-pass → balance chain with optional transposition.
import { kaydiriciYap, type Kaydirici } from '../../ses/transpoze.js';
import { parlaklikFrekansi } from './link';
import { transpozeOku } from './medya';

export interface Yerlesim {
  kazanc: number;
  denge: number;
  parlak: number;
  // the plain volume factor where no chain works
  duz: number;
}
export const NOTR_YERLESIM: Yerlesim = { kazanc: 1, denge: 0, parlak: 1, duz: 1 };

export interface YayinGeriCagrilari {
  bitti(): void;
  sure(saniye: number): void;
  hata(): void;
  uzamsal(var_: boolean): void;
  konum(): number;
}

export const YENIDEN_DENEME = 5;
export const YENIDEN_BEKLEME_MS = 2000;
// A live stream that waits this long without moving on has dropped: the browser gives up on a
// lost connection without an error when its own retries fail.
export const TAKILMA_MS = 15_000;
const ZAMAN_SABITI = 0.08;
const kirp = (v: number, a: number, b: number) => (Number.isFinite(v) ? Math.min(b, Math.max(a, v)) : a);

interface Zincir {
  ctx: AudioContext;
  kaynak: MediaElementAudioSourceNode;
  kazanc: GainNode;
  suzgec: BiquadFilterNode;
  denge: StereoPannerNode;
  islemci?: ScriptProcessorNode;
  kaydiricilar?: Kaydirici[];
}

// A document whose requests carry no referrer; the plain page when it cannot be made.
function gizliBelge(): { belge: Document; cerceve: HTMLIFrameElement | null } {
  try {
    const f = document.createElement('iframe');
    f.setAttribute('aria-hidden', 'true');
    f.tabIndex = -1;
    f.style.display = 'none';
    document.body.appendChild(f);
    const d = f.contentDocument;
    if (!d) throw new Error('cerceve belgesi yok');
    d.open();
    d.write('<!doctype html><html><head><meta name="referrer" content="no-referrer"></head><body></body></html>');
    d.close();
    return { belge: d, cerceve: f };
  } catch (e) {
    console.warn('>>> [radyo] gizli cerceve kurulamadi, Referer gidecek:', e);
    return { belge: document, cerceve: null };
  }
}

export class YayinCalar {
  private readonly belge: Document;
  private readonly cerceve: HTMLIFrameElement | null;
  private el!: HTMLAudioElement;
  private cors = true;
  private meta = false;
  private deneme = 0;
  private vazgecildi = false;
  private bekleyen: ReturnType<typeof setTimeout> | null = null;
  private takilma: ReturnType<typeof setTimeout> | null = null;
  private istek = false;
  private dusuruldu = false;
  private bitmis = false;
  private zincir: Zincir | null = null;
  private zincirDenendi = false;
  private yarim = 0;
  private seviye = 1;
  private yer = NOTR_YERLESIM;
  private kapandi = false;

  constructor(readonly adres: string, private readonly g: YayinGeriCagrilari) {
    const b = gizliBelge();
    this.belge = b.belge;
    this.cerceve = b.cerceve;
    this.elemanKur();
  }

  get canli(): boolean {
    return !Number.isFinite(this.el.duration);
  }
  get zaman(): number {
    return this.el.currentTime;
  }

  private elemanKur(): void {
    this.el?.remove();
    const el = this.belge.createElement('audio');
    if (this.cors) el.crossOrigin = 'anonymous';
    el.preload = 'auto';
    el.addEventListener('loadedmetadata', () => this.metaGeldi());
    el.addEventListener('error', () => this.hataGeldi());
    el.addEventListener('ended', () => this.bittiGeldi());
    el.addEventListener('playing', () => {
      // running again, by the browser's own retry too: no reconnect pending
      this.deneme = 0;
      this.takilmaBitir();
      if (this.bekleyen) clearTimeout(this.bekleyen);
      this.bekleyen = null;
    });
    el.addEventListener('waiting', () => this.takildi());
    el.addEventListener('stalled', () => this.takildi());
    this.belge.body.appendChild(el);
    this.el = el;
    this.meta = false;
    el.src = this.adres;
    this.sesiUygula();
    if (this.istek) void el.play().catch(() => undefined);
  }

  private metaGeldi(): void {
    this.meta = true;
    const d = this.el.duration;
    if (Number.isFinite(d)) {
      this.g.sure(Math.round(d));
      const k = this.g.konum();
      if (k > 0 && k < d - 1) this.el.currentTime = k;
    }
    this.zincirKur();
  }

  private hataGeldi(): void {
    if (this.kapandi || !this.el.getAttribute('src')) return;
    if (!this.meta && this.cors) {
      console.warn('>>> [radyo] yayin CORS izni vermedi, yalniz ses duzeyi:', this.adres);
      this.cors = false;
      this.g.uzamsal(false);
      this.elemanKur();
      return;
    }
    if (this.meta) {
      this.yenidenBaglan();
      return;
    }
    console.warn('>>> [radyo] ses baglantisi calinamadi:', this.adres, this.el.error?.code);
    this.g.hata();
  }

  private bittiGeldi(): void {
    if (this.canli) this.yenidenBaglan();
    else {
      this.bitmis = true;
      this.g.bitti();
    }
  }

  private takildi(): void {
    if (this.takilma || !this.meta || !this.istek || this.dusuruldu || !this.canli) return;
    const t0 = this.el.currentTime;
    this.takilma = setTimeout(() => {
      this.takilma = null;
      if (this.kapandi || !this.istek || this.dusuruldu || this.el.currentTime !== t0) return;
      this.yenidenBaglan();
    }, TAKILMA_MS);
  }

  private takilmaBitir(): void {
    if (this.takilma) clearTimeout(this.takilma);
    this.takilma = null;
  }

  private yenidenBaglan(): void {
    if (this.bekleyen || this.vazgecildi || this.kapandi) return;
    if (this.deneme >= YENIDEN_DENEME) {
      console.warn('>>> [radyo] yayin koptu, yeniden baglanilamadi:', this.adres);
      this.vazgecildi = true;
      this.g.hata();
      return;
    }
    this.deneme++;
    console.warn(`>>> [radyo] yayin koptu, yeniden baglaniyor (${this.deneme}):`, this.adres);
    this.bekleyen = setTimeout(() => {
      this.bekleyen = null;
      if (this.kapandi) return;
      this.el.src = this.adres;
      this.el.load();
      if (this.istek) void this.el.play().catch(() => undefined);
    }, YENIDEN_BEKLEME_MS);
  }

  // Only with the server's permission, metadata and after the user touched the page.
  private zincirKur(): void {
    if (this.zincir || this.zincirDenendi || !this.cors || !this.meta) return;
    if (typeof navigator !== 'undefined' && navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    this.zincirDenendi = true;
    try {
      const ctx = new AudioContext();
      const kaynak = ctx.createMediaElementSource(this.el);
      const kazanc = ctx.createGain();
      const suzgec = ctx.createBiquadFilter();
      suzgec.type = 'lowpass';
      suzgec.Q.value = 0.7071;
      const denge = ctx.createStereoPanner();
      kaynak.connect(kazanc).connect(suzgec).connect(denge).connect(ctx.destination);
      this.el.volume = 1;
      this.zincir = { ctx, kaynak, kazanc, suzgec, denge };
      void ctx.resume().catch(() => undefined);
      this.sesiUygula();
      if (this.yarim) this.transpoze(this.yarim);
      this.g.uzamsal(true);
    } catch (e) {
      console.warn('>>> [radyo] ses zinciri kurulamadi, yalniz ses duzeyi:', e);
      this.g.uzamsal(false);
    }
  }

  private sesiUygula(): void {
    const kazanc = kirp(this.seviye, 0, 1) * kirp(this.yer.kazanc, 0, 1);
    const z = this.zincir;
    if (!z) {
      if (this.el) this.el.volume = kazanc;
      return;
    }
    const t = z.ctx.currentTime;
    z.kazanc.gain.setTargetAtTime(kazanc, t, ZAMAN_SABITI);
    z.denge.pan.setTargetAtTime(kirp(this.yer.denge, -1, 1), t, ZAMAN_SABITI);
    z.suzgec.frequency.setTargetAtTime(parlaklikFrekansi(this.yer.parlak, z.ctx.sampleRate / 2), t, ZAMAN_SABITI);
  }

  calsin(v: boolean): void {
    this.istek = v;
    if (this.kapandi) return;
    if (v) {
      if (this.dusuruldu) {
        this.dusuruldu = false;
        this.el.src = this.adres;
        this.el.load();
      }
      if (this.el.paused && !this.bitmis) void this.el.play().catch(() => undefined);
      if (this.zincir?.ctx.state === 'suspended') void this.zincir.ctx.resume().catch(() => undefined);
      return;
    }
    this.takilmaBitir();
    if (!this.el.paused) this.el.pause();
    // a paused live stream would keep downloading
    if (this.canli && this.meta && !this.dusuruldu) {
      this.dusuruldu = true;
      this.el.removeAttribute('src');
      this.el.load();
    }
  }

  konumaGit(saniye: number): void {
    if (this.canli || !Number.isFinite(saniye)) return;
    if (this.bitmis && saniye < this.el.duration - 0.5) this.bitmis = false;
    this.el.currentTime = Math.max(0, saniye);
  }

  ayarla(seviye: number, yer: Yerlesim): void {
    this.seviye = seviye;
    this.yer = yer;
    this.zincirKur();
    this.sesiUygula();
  }

  transpoze(yarim: number): void {
    this.yarim = transpozeOku(yarim);
    const z = this.zincir;
    if (!z) return;
    if (!z.islemci && this.yarim) {
      try {
        const islemci = z.ctx.createScriptProcessor(1024, 2, 2);
        const kaydiricilar = [kaydiriciYap(z.ctx.sampleRate), kaydiriciYap(z.ctx.sampleRate)];
        islemci.onaudioprocess = (e) => {
          for (let k = 0; k < 2; k++) {
            const giris = e.inputBuffer.getChannelData(Math.min(k, e.inputBuffer.numberOfChannels - 1));
            kaydiricilar[k].isle(giris, e.outputBuffer.getChannelData(k));
          }
        };
        z.kaynak.disconnect();
        z.kaynak.connect(islemci).connect(z.kazanc);
        z.islemci = islemci;
        z.kaydiricilar = kaydiricilar;
      } catch (e) {
        console.warn('>>> [radyo] transpoze kurulamadi:', e);
        return;
      }
    }
    z.kaydiricilar?.forEach((k) => k.ayarla(this.yarim));
  }

  kapat(): void {
    this.kapandi = true;
    if (this.bekleyen) clearTimeout(this.bekleyen);
    this.takilmaBitir();
    this.el.pause();
    this.el.removeAttribute('src');
    this.el.load();
    this.el.remove();
    if (this.zincir) {
      if (this.zincir.islemci) this.zincir.islemci.onaudioprocess = null;
      void this.zincir.ctx.close().catch(() => undefined);
    }
    this.cerceve?.remove();
  }
}
