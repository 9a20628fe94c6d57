// The take buffer: recent audio kept as 16-bit chunks under an optional sample capacity and byte ceiling.
import { ornek16, ornek16Oku } from './wav';

interface Parca {
  kanallar: Int16Array[];
  uzunluk: number;
}

export interface KayitOkumasi {
  kanallar: Float32Array[];
  ornekHizi: number;
  sure: number;
}

export class KayitTamponu {
  readonly ornekHizi: number;
  readonly kanalSayisi: number;
  readonly kapasite: number | null;
  readonly enFazlaBayt: number;
  parcalar: Parca[] = [];
  basOfset = 0;
  toplam = 0;
  tavanaDegdi = false;

  constructor(ornekHizi: number, secenek: { kanalSayisi?: number; sure?: number; enFazlaBayt?: number } = {}) {
    if (!(typeof ornekHizi === 'number' && Number.isFinite(ornekHizi) && ornekHizi > 0)) throw new Error('gecersiz ornek hizi');
    const kanal = secenek.kanalSayisi ?? 1;
    if (!Number.isFinite(kanal) || kanal < 1) throw new Error('gecersiz kanal sayisi');
    let kapasite: number | null = null;
    if (secenek.sure !== undefined) {
      if (!(Number.isFinite(secenek.sure) && secenek.sure > 0)) throw new Error('gecersiz sure');
      kapasite = Math.max(1, Math.floor(ornekHizi * secenek.sure));
    }
    this.ornekHizi = ornekHizi;
    this.kanalSayisi = Math.floor(kanal);
    this.kapasite = kapasite;
    this.enFazlaBayt = secenek.enFazlaBayt ?? Infinity;
  }

  get dolu(): number {
    return this.toplam;
  }
  get suresi(): number {
    return this.toplam / this.ornekHizi;
  }
  get baytlar(): number {
    return this.toplam * this.kanalSayisi * 2;
  }
  get tasti(): boolean {
    return this.tavanaDegdi;
  }

  yaz(kanallar: ArrayLike<number>[]): void {
    if (!kanallar.length) return;
    let n = Math.min(...kanallar.map((k) => k.length));
    if (n <= 0) return;
    let bas = 0;
    if (this.kapasite !== null && this.kapasite < n) {
      bas = n - this.kapasite;
      n = this.kapasite;
    }
    const parca: Parca = { kanallar: [], uzunluk: n };
    for (let c = 0; c < this.kanalSayisi; c++) {
      const kaynak = kanallar[Math.min(c, kanallar.length - 1)];
      const hedef = new Int16Array(n);
      for (let i = 0; i < n; i++) hedef[i] = ornek16(kaynak[bas + i]);
      parca.kanallar.push(hedef);
    }
    this.parcalar.push(parca);
    this.toplam += n;
    if (this.kapasite !== null && this.toplam > this.kapasite) this.dusur(this.toplam - this.kapasite);
    if (this.baytlar > this.enFazlaBayt) {
      const tut = Math.max(1, Math.floor(this.enFazlaBayt / (this.kanalSayisi * 2)));
      if (this.toplam > tut) this.dusur(this.toplam - tut);
      this.tavanaDegdi = true;
    }
  }

  // Drops the oldest samples: whole chunks while the excess covers them, then the first chunk's offset.
  private dusur(fazla: number): void {
    while (fazla > 0 && this.parcalar.length) {
      const ilk = this.parcalar[0];
      const kalan = ilk.uzunluk - this.basOfset;
      if (fazla >= kalan) {
        this.parcalar.shift();
        this.basOfset = 0;
        this.toplam -= kalan;
        fazla -= kalan;
      } else {
        this.basOfset += fazla;
        this.toplam -= fazla;
        fazla = 0;
      }
    }
  }

  kirp(tut: number): void {
    const k = Math.max(0, Math.floor(tut));
    if (this.toplam > k) this.dusur(this.toplam - k);
  }

  oku(t?: number): KayitOkumasi {
    const istenen = t !== undefined && t > 0 ? Math.min(this.toplam, Math.floor(t * this.ornekHizi)) : this.toplam;
    const atla = this.toplam - istenen;
    const kanallar = Array.from({ length: this.kanalSayisi }, () => new Float32Array(istenen));
    let yer = -atla;
    let ofset = this.basOfset;
    for (const p of this.parcalar) {
      for (let i = ofset; i < p.uzunluk; i++, yer++) {
        if (yer < 0) continue;
        for (let c = 0; c < this.kanalSayisi; c++) kanallar[c][yer] = ornek16Oku(p.kanallar[c][i]);
      }
      ofset = 0;
    }
    return { kanallar, ornekHizi: this.ornekHizi, sure: istenen / this.ornekHizi };
  }

  temizle(): void {
    this.parcalar = [];
    this.basOfset = 0;
    this.toplam = 0;
    this.tavanaDegdi = false;
  }
}

const MIB = 2 ** 20;
const GIB = 2 ** 30;

// Byte ceiling of one take from the device memory the browser reports, in GiB.
export function kayitBellekTavani(cihazBellegiGb?: number | null): number {
  if (typeof cihazBellegiGb !== 'number' || !Number.isFinite(cihazBellegiGb) || cihazBellegiGb <= 0) return 1.5 * GIB;
  return Math.min(2 * GIB, Math.max(256 * MIB, Math.floor(cihazBellegiGb * GIB * 0.25)));
}

export const kayitKanalBaytlari = (saniye: number, ornekHizi: number) => saniye * ornekHizi * 2;

export function boyutMetni(bayt: number): string {
  if (!(bayt > 0)) return '0 MB';
  if (bayt < MIB) return '<1 MB';
  if (bayt < 1024 * MIB) return `${Math.floor(bayt / MIB)} MB`;
  return `${(bayt / GIB).toFixed(1).replace('.', ',')} GB`;
}
