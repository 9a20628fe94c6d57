// The recorder: one take buffer per armed track, fed by a script processor on the track's streams
// or by the engine's raw input frames, with level meters published about every 90 ms.
import { newPeakHold, updatePeakHold, type TepeTutma } from '../ses/seviye';
import { KayitTamponu } from './kayitTamponu';
import { wav16Baytlari } from './wav';

export type Yon = 'stereo' | 'sol' | 'sag';

export interface KayitHedefi {
  izId: string;
  kaynakId: string;
  yon: Yon;
  // engine raw input channels (left, right)
  hamCift?: readonly [number, number] | null;
}

export interface KayitKaynagi {
  id: string;
  akislar: MediaStream[];
}

export interface IzKayitDurumu {
  hazir: boolean;
  seviye: number;
  kirpildi: boolean;
  tavanaDegdi: boolean;
  gecmis: number[];
}

export interface BitenKayit {
  wav: Uint8Array<ArrayBuffer>;
  ornekSayisi: number;
  ornekHizi: number;
  tepe: number;
}

export interface HamCerceve {
  kanalSayisi: number;
  ornekHizi: number;
  ornekler: Float32Array;
}

export interface KaydediciSecenekleri {
  kaynaklar: KayitKaynagi[];
  bellekTavani: number;
  baglamYap?: () => AudioContext;
  durumlar?: (d: Map<string, IzKayitDurumu>) => void;
  gecen?: (izId: string, saniye: number) => void;
  ilkOrnek?: (izId: string) => void;
  simdi?: () => number;
}

const HAM_HIZ = 48000;
const ISLEMCI_BOYU = 4096;
const OLCUM_ARALIGI_MS = 90;
const KIRPMA = 0.99;

interface Hedef {
  tanim: KayitHedefi;
  tampon: KayitTamponu;
  hazir: boolean;
  yazildi: boolean;
  tepe: number;
  blokTepesi: number;
  tutma: TepeTutma;
  kirpildi: boolean;
  gecmis: number[];
}

function yonUygula(sol: Float32Array, sag: Float32Array, yon: Yon): [Float32Array, Float32Array] {
  if (yon === 'sol') return [sol, sol];
  if (yon === 'sag') return [sag, sag];
  return [sol, sag];
}

export class Kaydedici {
  private readonly hedefler: Hedef[] = [];
  private baglam: AudioContext | null = null;
  private sonOlcum = -Infinity;
  kaydediyor = false;

  constructor(
    tanimlar: KayitHedefi[],
    private readonly s: KaydediciSecenekleri,
  ) {
    const yeni = (tanim: KayitHedefi, hiz: number, hazir: boolean): Hedef => ({
      tanim,
      tampon: new KayitTamponu(hiz, { kanalSayisi: 2, enFazlaBayt: s.bellekTavani }),
      hazir,
      yazildi: false,
      tepe: 0,
      blokTepesi: 0,
      tutma: newPeakHold(),
      kirpildi: false,
      gecmis: [],
    });
    try {
      const akisli: { tanim: KayitHedefi; akislar: MediaStream[] }[] = [];
      for (const t of tanimlar) {
        if (t.hamCift) {
          this.hedefler.push(yeni(t, HAM_HIZ, false));
          continue;
        }
        const akislar = (s.kaynaklar.find((k) => k.id === t.kaynakId)?.akislar ?? []).filter((a) => a.getAudioTracks().length > 0);
        if (akislar.length) akisli.push({ tanim: t, akislar });
      }
      if (!akisli.length) return;
      const baglam = (s.baglamYap ?? (() => new AudioContext()))();
      if (typeof baglam.createScriptProcessor !== 'function') {
        console.warn('>>> [daw kayit] bu ortamda ScriptProcessor yok.');
        void baglam.close().catch(() => undefined);
        return;
      }
      this.baglam = baglam;
      const sifir = baglam.createGain();
      sifir.gain.value = 0;
      sifir.connect(baglam.destination);
      for (const { tanim, akislar } of akisli) {
        const h = yeni(tanim, baglam.sampleRate, true);
        this.hedefler.push(h);
        const islemci = baglam.createScriptProcessor(ISLEMCI_BOYU, 2, 2);
        for (const a of akislar) baglam.createMediaStreamSource(a).connect(islemci);
        islemci.connect(sifir);
        islemci.onaudioprocess = (e) => {
          const girdi = e.inputBuffer;
          const sol = girdi.getChannelData(0);
          const sag = girdi.numberOfChannels > 1 ? girdi.getChannelData(1) : sol;
          this.blok(h, yonUygula(sol, sag, tanim.yon));
        };
      }
    } catch (e) {
      console.warn('>>> [daw kayit] baglam kurulamadi:', e);
      this.hedefler.length = 0;
      this.kapat();
    }
  }

  get hedefSayisi(): number {
    return this.hedefler.length;
  }

  get hazirVar(): boolean {
    return this.hedefler.some((h) => h.hazir);
  }

  // Raw input frames from the engine client, interleaved.
  hamCerceve(c: HamCerceve): void {
    const n = Math.floor(c.ornekler.length / Math.max(1, c.kanalSayisi));
    for (const h of this.hedefler) {
      const cift = h.tanim.hamCift;
      if (!cift || cift[0] >= c.kanalSayisi || cift[1] >= c.kanalSayisi) continue;
      if (c.ornekHizi > 0 && c.ornekHizi !== h.tampon.ornekHizi) {
        h.tampon = new KayitTamponu(c.ornekHizi, { kanalSayisi: 2, enFazlaBayt: this.s.bellekTavani });
        h.yazildi = false;
      }
      h.hazir = true;
      const sol = new Float32Array(n);
      const sag = new Float32Array(n);
      for (let i = 0; i < n; i++) {
        sol[i] = c.ornekler[i * c.kanalSayisi + cift[0]];
        sag[i] = c.ornekler[i * c.kanalSayisi + cift[1]];
      }
      this.blok(h, [sol, sag]);
    }
  }

  private blok(h: Hedef, [sol, sag]: [Float32Array, Float32Array]): void {
    let tepe = 0;
    for (let i = 0; i < sol.length; i++) tepe = Math.max(tepe, Math.abs(sol[i]), Math.abs(sag[i]));
    h.tepe = Math.max(h.tepe, tepe);
    h.blokTepesi = Math.max(h.blokTepesi, tepe);
    if (this.kaydediyor) {
      let bas = 0;
      if (!h.yazildi) {
        while (bas < sol.length && sol[bas] === 0 && sag[bas] === 0) bas++;
      }
      if (bas < sol.length) {
        if (!h.yazildi) {
          h.yazildi = true;
          try {
            this.s.ilkOrnek?.(h.tanim.izId);
          } catch (e) {
            console.warn('>>> [daw kayit] ilk ornek bildirimi hata verdi:', e);
          }
        }
        h.tampon.yaz(bas ? [sol.subarray(bas), sag.subarray(bas)] : [sol, sag]);
      }
    }
    const simdi = (this.s.simdi ?? (() => performance.now()))();
    if (simdi - this.sonOlcum < OLCUM_ARALIGI_MS) return;
    this.sonOlcum = simdi;
    for (const x of this.hedefler) {
      if (this.kaydediyor) x.gecmis.push(x.blokTepesi);
      const db = x.blokTepesi > 0 ? 20 * Math.log10(x.blokTepesi) : -90;
      x.tutma = updatePeakHold(x.tutma, db, simdi);
      if (x.blokTepesi >= KIRPMA) x.kirpildi = true;
      x.blokTepesi = 0;
    }
    this.s.durumlar?.(this.durumlar());
    if (this.kaydediyor) this.s.gecen?.(h.tanim.izId, h.tampon.suresi);
  }

  durumlar(): Map<string, IzKayitDurumu> {
    return new Map(
      this.hedefler.map((x) => [
        x.tanim.izId,
        {
          hazir: x.hazir,
          seviye: Math.min(1.5, 10 ** (x.tutma.db / 20)),
          kirpildi: x.kirpildi,
          tavanaDegdi: x.tampon.tasti,
          gecmis: x.gecmis.slice(),
        },
      ]),
    );
  }

  private sifirla(): void {
    for (const h of this.hedefler) {
      h.tampon.temizle();
      h.yazildi = false;
      h.tepe = 0;
      h.blokTepesi = 0;
      h.gecmis = [];
    }
  }

  baslat(): void {
    this.sifirla();
    this.kaydediyor = true;
  }

  bitir(): Map<string, BitenKayit> {
    this.kaydediyor = false;
    const sonuc = new Map<string, BitenKayit>();
    for (const h of this.hedefler) {
      if (!h.tampon.dolu) continue;
      const { kanallar, ornekHizi } = h.tampon.oku();
      sonuc.set(h.tanim.izId, { wav: wav16Baytlari(kanallar, ornekHizi), ornekSayisi: h.tampon.dolu, ornekHizi, tepe: h.tepe });
    }
    this.sifirla();
    return sonuc;
  }

  // Which targets reached the memory ceiling during the last take (read before bitir clears them).
  tavanaDegenler(): string[] {
    return this.hedefler.filter((h) => h.tampon.tasti).map((h) => h.tanim.izId);
  }

  iptal(): void {
    this.kaydediyor = false;
    this.sifirla();
  }

  olcumleriSifirla(): void {
    for (const h of this.hedefler) {
      h.tepe = 0;
      h.blokTepesi = 0;
      h.tutma = newPeakHold();
      h.kirpildi = false;
    }
    this.s.durumlar?.(this.durumlar());
  }

  kapat(): void {
    this.kaydediyor = false;
    const b = this.baglam;
    this.baglam = null;
    if (b) void b.close().catch(() => undefined);
  }
}
