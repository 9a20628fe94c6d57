// The retroactive buffer's audio path: the room's audible mix and the own microphone (in the
// plug-in host, the peers' sound from the host bridge) summed into a script processor whose
// blocks fill the two-channel memory ring. Nothing here touches the disk.
import type { KayitOkumasi, KayitTamponu } from '../daw/kayitTamponu';
import { pcmHalkasi, type PcmAcici } from '../ses/motorHalka';
import { geriAlTamponu, sureyiDegistir, type KayitUzunlugu, type TutmaSuresi } from './geriAl';

export interface GeriAlKaynaklari {
  dinlenen(): MediaStream | null;
  mikrofon(): MediaStream | null;
  // the plug-in host's bridge delivering the peers' sound, when it can
  esPcm?: PcmAcici | null;
}

export interface GeriAlDurumu {
  calisiyor: boolean;
  tutulanSn: number;
  bayt: number;
  tasti: boolean;
}

export const BOS_DURUM: GeriAlDurumu = { calisiyor: false, tutulanSn: 0, bayt: 0, tasti: false };

const sesVar = (a: MediaStream | null): a is MediaStream => !!a && a.getAudioTracks().length > 0;
const akisAnahtari = (a: MediaStream | null) => (sesVar(a) ? `${a.id}:${a.getAudioTracks().map((t) => t.id).join(',')}` : '');

function kes(d: AudioNode): void {
  try {
    d.disconnect();
  } catch {
    // already detached
  }
}

export class GeriAlYolu {
  private ctx: AudioContext | null = null;
  private isleyici: ScriptProcessorNode | null = null;
  private sessiz: GainNode | null = null;
  private tampon: KayitTamponu | null = null;
  private kaynaklar: { anahtar: string; dugum: MediaStreamAudioSourceNode }[] = [];
  private esBirak: (() => void) | null = null;
  private anahtar = '';

  constructor(
    private sure: TutmaSuresi,
    private readonly tavan: number,
    private readonly k: GeriAlKaynaklari,
  ) {}

  // Builds the path once a source exists; false while there is none or the page cannot.
  kur(): boolean {
    if (this.ctx) return true;
    if (!sesVar(this.k.dinlenen()) && !sesVar(this.k.mikrofon()) && !this.k.esPcm) return false;
    const AC = globalThis.AudioContext;
    if (!AC || typeof AC.prototype.createScriptProcessor !== 'function') {
      console.log('>>> [geri al] bu ortamda ScriptProcessor yok; kayit kapali.');
      return false;
    }
    try {
      const ctx = new AC();
      const isleyici = ctx.createScriptProcessor(4096, 2, 2);
      const sessiz = ctx.createGain();
      sessiz.gain.value = 0;
      const tampon = geriAlTamponu(ctx.sampleRate, this.sure, this.tavan);
      this.tampon = tampon;
      isleyici.onaudioprocess = (e) => {
        const b = e.inputBuffer;
        const kanallar: Float32Array[] = [];
        for (let c = 0; c < b.numberOfChannels; c++) kanallar.push(new Float32Array(b.getChannelData(c)));
        this.tampon?.yaz(kanallar);
      };
      isleyici.connect(sessiz).connect(ctx.destination);
      this.ctx = ctx;
      this.isleyici = isleyici;
      this.sessiz = sessiz;
      if (this.k.esPcm) {
        this.esBirak = pcmHalkasi(ctx, this.k.esPcm, { hedefMs: 30, enAzMs: 15, enCokMs: 200 }, (d) => d.connect(isleyici));
      }
      this.kaynaklariYenile();
      void ctx.resume().catch((e) => console.warn('>>> [geri al] baglam surdurulemedi:', e));
      return true;
    } catch (e) {
      console.warn('>>> [geri al] ses yolu kurulamadi:', e);
      this.birak();
      return false;
    }
  }

  // The room's streams come and go with the connection; the sources follow them.
  kaynaklariYenile(): void {
    const ctx = this.ctx;
    const isleyici = this.isleyici;
    if (!ctx || !isleyici) return;
    const akislar = [this.k.dinlenen(), this.k.mikrofon()].filter(sesVar);
    const anahtar = akislar.map(akisAnahtari).join('|');
    if (anahtar === this.anahtar) return;
    this.anahtar = anahtar;
    for (const k of this.kaynaklar) kes(k.dugum);
    this.kaynaklar = [];
    for (const a of akislar) {
      try {
        const dugum = ctx.createMediaStreamSource(a);
        dugum.connect(isleyici);
        this.kaynaklar.push({ anahtar: akisAnahtari(a), dugum });
      } catch (e) {
        console.warn('>>> [geri al] ses yolu kurulamadi:', e);
      }
    }
  }

  durum(): GeriAlDurumu {
    const t = this.tampon;
    if (!this.ctx || !t) return BOS_DURUM;
    return { calisiyor: true, tutulanSn: t.suresi, bayt: t.baytlar, tasti: t.tasti };
  }

  sureAyarla(s: TutmaSuresi): void {
    this.sure = s;
    if (!this.tampon) return;
    try {
      this.tampon = sureyiDegistir(this.tampon, s, this.tavan);
    } catch (e) {
      console.warn('>>> [geri al] sure degistirilemedi:', e);
    }
  }

  // The last N seconds (everything for "Tümü"); null when nothing is held.
  oku(n: KayitUzunlugu): KayitOkumasi | null {
    const t = this.tampon;
    if (!t || t.dolu === 0) return null;
    return t.oku(n === 'tumu' ? undefined : n);
  }

  birak(): void {
    this.esBirak?.();
    this.esBirak = null;
    for (const k of this.kaynaklar) kes(k.dugum);
    this.kaynaklar = [];
    this.anahtar = '';
    if (this.isleyici) {
      this.isleyici.onaudioprocess = null;
      kes(this.isleyici);
    }
    if (this.sessiz) kes(this.sessiz);
    void this.ctx?.close().catch(() => undefined);
    this.ctx = null;
    this.isleyici = null;
    this.sessiz = null;
    this.tampon = null;
  }
}
