// The engine socket and everything that touches its frames, run inside the
// engine worker. Kept free of worker globals so tests drive it directly.
import { cerceveCoz } from './protokol';

export interface Soket {
  binaryType: string;
  readonly readyState: number;
  readonly bufferedAmount: number;
  onopen: ((e: unknown) => void) | null;
  onmessage: ((e: { data: unknown }) => void) | null;
  onclose: ((e: unknown) => void) | null;
  onerror: ((e: unknown) => void) | null;
  send(veri: string | ArrayBuffer | ArrayBufferView): void;
  close(): void;
}

export interface SesPortu {
  postMessage(veri: unknown, aktar?: Transferable[]): void;
  onmessage: ((e: { data: unknown }) => void) | null;
  close(): void;
}

export type IsteyenAkislar = { mik: boolean; sistem: boolean; kare: boolean; ham: boolean };

export type IsciGirdisi =
  | { t: 'baglan'; url: string }
  | { t: 'kapat' }
  | { t: 'metin'; veri: string }
  | { t: 'geri'; ornek: Float32Array }
  | { t: 'ikili'; veri: ArrayBuffer }
  | { t: 'ikili_son' }
  | { t: 'iste'; istek: Partial<IsteyenAkislar> }
  | { t: 'port'; id: number; tur: 'mik' | 'sistem' | 'geri'; port: SesPortu }
  | { t: 'port_birak'; id: number }
  | { t: 'olcum' };

// `no`: which socket spoke, by the count of "baglan" messages (the first is 1), so
// the page can drop what an earlier socket said after a newer one was asked for.
export type IsciCiktisi =
  | { t: 'acik'; no?: number }
  | { t: 'hata'; mesaj: string; no?: number }
  | { t: 'kapandi'; no?: number }
  | { t: 'metin'; veri: string; no?: number }
  | { t: 'mik' | 'sistem'; ornek: Float32Array }
  | { t: 'ham'; kanal: number; hiz: number; ornek: Float32Array }
  | { t: 'kare'; bmp: ImageBitmap }
  | { t: 'kucuk'; pid: number; jpeg: ArrayBuffer }
  | { t: 'ikili_bos'; tamam: boolean }
  | { t: 'olcum'; kare: number; atilan: number };

export interface IsciOrtami {
  soketAc(url: string): Soket;
  gonder(m: IsciCiktisi, aktar?: Transferable[]): void;
  kareCoz(jpeg: ArrayBuffer): Promise<ImageBitmap>;
  zamanla(f: () => void, ms: number): unknown;
}

const ACIK = 1;
const SES_TAMPON_SINIRI = 256 * 1024;
const YUKLEME_TAMPON_SINIRI = 64 * 1024;
const POMPA_ARALIGI_MS = 4;

export class IsciCekirdek {
  private soket: Soket | null = null;
  private istek: IsteyenAkislar = { mik: false, sistem: false, kare: false, ham: false };
  private sesPortlari = new Map<number, { tur: 'mik' | 'sistem'; port: SesPortu }>();
  private geriPortlari = new Map<number, SesPortu>();
  private cozuluyor = false;
  private bekleyenKare: ArrayBuffer | null = null;
  private gosterilen = 0;
  private atilan = 0;
  private kuyruk: ArrayBuffer[] = [];
  private dilimSonu = false;
  private pompaPlanli = false;
  private soketNo = 0;

  constructor(private readonly o: IsciOrtami) {}

  mesaj(m: IsciGirdisi): void {
    switch (m.t) {
      case 'baglan':
        this.baglan(m.url);
        break;
      case 'kapat':
        this.kapat();
        break;
      case 'metin':
        if (this.acikMi()) this.soket!.send(m.veri);
        break;
      case 'geri':
        this.sesGonder(m.ornek);
        break;
      case 'ikili':
        this.kuyruk.push(m.veri);
        this.pompala();
        break;
      case 'ikili_son':
        this.dilimSonu = true;
        this.pompala();
        break;
      case 'iste':
        this.istek = { ...this.istek, ...m.istek };
        if (!this.istek.kare) this.bekleyenKare = null;
        break;
      case 'port':
        this.portEkle(m.id, m.tur, m.port);
        break;
      case 'port_birak':
        this.portBirak(m.id);
        break;
      case 'olcum':
        this.o.gonder({ t: 'olcum', kare: this.gosterilen, atilan: this.atilan });
        this.gosterilen = 0;
        this.atilan = 0;
        break;
    }
  }

  private acikMi(): boolean {
    return this.soket !== null && this.soket.readyState === ACIK;
  }

  private baglan(url: string): void {
    this.soketiBirak();
    const no = ++this.soketNo;
    let s: Soket;
    try {
      s = this.o.soketAc(url);
    } catch (e) {
      this.o.gonder({ t: 'hata', mesaj: String(e), no });
      this.o.gonder({ t: 'kapandi', no });
      return;
    }
    s.binaryType = 'arraybuffer';
    this.soket = s;
    s.onopen = () => this.o.gonder({ t: 'acik', no });
    s.onerror = () => this.o.gonder({ t: 'hata', mesaj: 'Soket hatasi', no });
    s.onclose = () => {
      if (this.soket !== s) return;
      this.soket = null;
      this.o.gonder({ t: 'kapandi', no });
      this.pompala();
    };
    s.onmessage = (e) => {
      if (typeof e.data === 'string') this.o.gonder({ t: 'metin', veri: e.data, no });
      else if (e.data instanceof ArrayBuffer) this.ikiliGeldi(e.data);
    };
  }

  // Detaches the handlers first so a closing socket reports nothing more.
  private soketiBirak(): void {
    const s = this.soket;
    if (!s) return;
    this.soket = null;
    s.onopen = s.onmessage = s.onclose = s.onerror = null;
    try {
      s.close();
    } catch {
      // already closed
    }
  }

  private kapat(): void {
    this.soketiBirak();
    this.pompala();
  }

  private sesGonder(ornek: Float32Array): void {
    if (!this.acikMi() || this.soket!.bufferedAmount > SES_TAMPON_SINIRI) return;
    this.soket!.send(ornek);
  }

  private portEkle(id: number, tur: 'mik' | 'sistem' | 'geri', port: SesPortu): void {
    if (tur === 'geri') {
      this.geriPortlari.set(id, port);
      port.onmessage = (e) => {
        const d = e.data;
        if (d instanceof Float32Array) this.sesGonder(d);
        else if (d instanceof ArrayBuffer) this.sesGonder(new Float32Array(d, 0, d.byteLength >> 2));
      };
    } else {
      this.sesPortlari.set(id, { tur, port });
    }
  }

  private portBirak(id: number): void {
    const p = this.sesPortlari.get(id)?.port ?? this.geriPortlari.get(id);
    this.sesPortlari.delete(id);
    this.geriPortlari.delete(id);
    if (p) {
      p.onmessage = null;
      try {
        p.close();
      } catch {
        // nothing to do
      }
    }
  }

  private ikiliGeldi(veri: ArrayBuffer): void {
    const c = cerceveCoz(veri);
    if (!c) return;
    switch (c.tur) {
      case 'ham':
        if (this.istek.ham) this.o.gonder({ t: 'ham', kanal: c.kanal, hiz: c.hiz, ornek: c.ornek }, [veri]);
        break;
      case 'mik':
      case 'sistem':
        this.sesDagit(c.tur, c.ornek);
        break;
      case 'kare':
        if (!this.istek.kare) break;
        if (this.cozuluyor) {
          if (this.bekleyenKare) this.atilan++;
          this.bekleyenKare = c.jpeg;
        } else {
          this.kareCoz(c.jpeg);
        }
        break;
      case 'kucuk':
        this.o.gonder({ t: 'kucuk', pid: c.pid, jpeg: c.jpeg }, [c.jpeg]);
        break;
    }
  }

  // Every receiver but the last gets a copy; the last one takes the frame's buffer.
  private sesDagit(tur: 'mik' | 'sistem', ornek: Float32Array): void {
    const alicilar: ((o: Float32Array, aktar: Transferable[]) => void)[] = [];
    for (const { tur: t, port } of this.sesPortlari.values()) {
      if (t === tur) alicilar.push((o, a) => port.postMessage(o, a));
    }
    if (this.istek[tur]) alicilar.push((o, a) => this.o.gonder({ t: tur, ornek: o }, a));
    alicilar.forEach((alici, i) => {
      if (i === alicilar.length - 1) alici(ornek, [ornek.buffer as ArrayBuffer]);
      else {
        const kopya = ornek.slice();
        alici(kopya, [kopya.buffer]);
      }
    });
  }

  private kareCoz(jpeg: ArrayBuffer): void {
    this.cozuluyor = true;
    this.o
      .kareCoz(jpeg)
      .then((bmp) => {
        if (this.istek.kare) {
          this.gosterilen++;
          this.o.gonder({ t: 'kare', bmp }, [bmp]);
        } else {
          bmp.close?.();
        }
      })
      .catch((e) => console.warn('>>> [motor isci] kare cozulemedi:', e))
      .finally(() => {
        this.cozuluyor = false;
        const siradaki = this.bekleyenKare;
        this.bekleyenKare = null;
        if (siradaki && this.istek.kare) this.kareCoz(siradaki);
      });
  }

  private pompala(): void {
    if (!this.acikMi()) {
      if (this.kuyruk.length > 0 || this.dilimSonu) {
        this.kuyruk = [];
        if (this.dilimSonu) {
          this.dilimSonu = false;
          this.o.gonder({ t: 'ikili_bos', tamam: false });
        }
      }
      return;
    }
    if (this.pompaPlanli) return;
    const s = this.soket!;
    while (this.kuyruk.length > 0 && s.bufferedAmount < YUKLEME_TAMPON_SINIRI) s.send(this.kuyruk.shift()!);
    if (this.kuyruk.length > 0) {
      this.pompaPlanli = true;
      this.o.zamanla(() => {
        this.pompaPlanli = false;
        this.pompala();
      }, POMPA_ARALIGI_MS);
      return;
    }
    if (this.dilimSonu) {
      this.dilimSonu = false;
      this.o.gonder({ t: 'ikili_bos', tamam: true });
    }
  }
}
