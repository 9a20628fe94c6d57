// The engine's wire in the page: sealed peer frames "QVN2" (ChaCha20-Poly1305, replay
// window), the plaintext messages inside them and the "QVA1" relay frames around them.
// Byte for byte what quvana-akis writes and reads; the golden vectors keep both honest.
import { chacha20poly1305 } from '@noble/ciphers/chacha.js';

export const SIHIR = new Uint8Array([0x51, 0x56, 0x4e, 0x32]); // "QVN2"
export const AKTARMA_SIHRI = new Uint8Array([0x51, 0x56, 0x41, 0x31]); // "QVA1"
const EK = 32; // head and tag around the ciphertext
const PENCERE = 64n;
const U64 = (1n << 64n) - 1n;

export const Aktarma = { KAYIT: 1, ONAY: 2, ILET: 3, CEREZ: 17, TAMAM: 18, GELEN: 19 } as const;
export const Tur = { SES: 0, YOKLA: 1, YANIT: 2, YETENEK: 3 } as const;

export const PARCA_EN_COK = 700;
const SES_BAS = 23;
export const GECERLI_ORNEK = [120, 240, 480, 960] as const;

function birlestir(...parcalar: Uint8Array[]): Uint8Array {
  const c = new Uint8Array(parcalar.reduce((n, p) => n + p.length, 0));
  let o = 0;
  for (const p of parcalar) {
    c.set(p, o);
    o += p.length;
  }
  return c;
}

const gorunum = (b: Uint8Array) => new DataView(b.buffer, b.byteOffset, b.byteLength);

export class Muhurleyici {
  constructor(
    private readonly anahtar: Uint8Array,
    readonly onek: number,
    public sayac: bigint = 0n,
  ) {}

  paketle(acik: Uint8Array): Uint8Array {
    const c = this.sayac;
    this.sayac = (c + 1n) & U64;
    const bas = new Uint8Array(16);
    bas.set(SIHIR);
    const v = gorunum(bas);
    v.setUint32(4, this.onek >>> 0, true);
    v.setBigUint64(8, c, true);
    const sifreli = chacha20poly1305(this.anahtar, bas.subarray(4, 16), SIHIR).encrypt(acik);
    return birlestir(bas, sifreli);
  }
}

export type AcmaSonucu = { sonuc: 'cozuldu'; acik: Uint8Array } | { sonuc: 'eski' | 'yeni' | 'bozuk' | 'tekrar' };

// One peer's opener with its 64-frame replay window.
export class Acici {
  enYuksek = 0n;
  gorulen = 0n;
  bos = true;

  constructor(readonly anahtar: Uint8Array) {}

  ac(cerceve: Uint8Array): AcmaSonucu {
    if (cerceve.length < 4) return { sonuc: 'eski' };
    if (!SIHIR.every((b, i) => cerceve[i] === b)) {
      const ayniAile = cerceve[0] === SIHIR[0] && cerceve[1] === SIHIR[1] && cerceve[2] === SIHIR[2];
      return { sonuc: ayniAile && cerceve[3] > SIHIR[3] ? 'yeni' : 'eski' };
    }
    if (cerceve.length < EK) return { sonuc: 'bozuk' };
    let acik: Uint8Array;
    try {
      acik = chacha20poly1305(this.anahtar, cerceve.slice(4, 16), cerceve.slice(0, 4)).decrypt(cerceve.slice(16));
    } catch {
      return { sonuc: 'bozuk' };
    }
    if (!this.pencereyeYaz(gorunum(cerceve).getBigUint64(8, true))) return { sonuc: 'tekrar' };
    return { sonuc: 'cozuldu', acik };
  }

  pencereyeYaz(x: bigint): boolean {
    if (this.bos) {
      this.bos = false;
      this.enYuksek = x;
      this.gorulen = 1n;
      return true;
    }
    if (x > this.enYuksek) {
      const d = x - this.enYuksek;
      this.gorulen = d >= PENCERE ? 1n : ((this.gorulen << d) | 1n) & U64;
      this.enYuksek = x;
      return true;
    }
    const d = this.enYuksek - x;
    if (d >= PENCERE || (this.gorulen >> d) & 1n) return false;
    this.gorulen |= 1n << d;
    return true;
  }
}

// ---------------------------------------------------------------- plaintext messages

export interface SesMesaji {
  sira: number;
  kanal: number;
  ornek: number;
  bayrak: number;
  bpm: number;
  ppq: number;
  yedek: Uint8Array;
  asil: Uint8Array;
}

export const BAYRAK_HAM = 4;

// Null when a part is too long or part 2 is empty.
export function sesYaz(s: SesMesaji): Uint8Array | null {
  if (s.yedek.length > PARCA_EN_COK || s.asil.length < 1 || s.asil.length > PARCA_EN_COK) return null;
  const b = new Uint8Array(SES_BAS + s.yedek.length + s.asil.length);
  const v = gorunum(b);
  v.setUint8(0, Tur.SES);
  v.setUint32(1, s.sira >>> 0, true);
  v.setUint8(5, s.kanal);
  v.setUint16(6, s.ornek, true);
  v.setUint8(8, s.bayrak);
  v.setFloat32(9, s.bpm, true);
  v.setFloat64(13, s.ppq, true);
  v.setUint16(21, s.yedek.length, true);
  b.set(s.yedek, SES_BAS);
  b.set(s.asil, SES_BAS + s.yedek.length);
  return b;
}

export function sesOku(b: Uint8Array): SesMesaji | null {
  if (b.length < SES_BAS + 1 || b[0] !== Tur.SES) return null;
  const v = gorunum(b);
  const kanal = b[5];
  const ornek = v.getUint16(6, true);
  const l1 = v.getUint16(21, true);
  if ((kanal !== 1 && kanal !== 2) || !(GECERLI_ORNEK as readonly number[]).includes(ornek)) return null;
  if (l1 > PARCA_EN_COK || b.length < l1 + SES_BAS + 1 || b.length - SES_BAS - l1 > PARCA_EN_COK) return null;
  const sonlu = (x: number) => (Number.isFinite(x) ? x : 0);
  return {
    sira: v.getUint32(1, true),
    kanal,
    ornek,
    bayrak: b[8],
    bpm: sonlu(v.getFloat32(9, true)),
    ppq: sonlu(v.getFloat64(13, true)),
    yedek: b.subarray(SES_BAS, SES_BAS + l1),
    asil: b.subarray(SES_BAS + l1),
  };
}

export interface Yoklama {
  tur: typeof Tur.YOKLA | typeof Tur.YANIT;
  kimlik: number;
  zamanUs: bigint;
}

export function yoklaYaz(y: Yoklama): Uint8Array {
  const b = new Uint8Array(13);
  const v = gorunum(b);
  v.setUint8(0, y.tur);
  v.setUint32(1, y.kimlik >>> 0, true);
  v.setBigUint64(5, y.zamanUs & U64, true);
  return b;
}

export function yoklaOku(b: Uint8Array): Yoklama | null {
  if (b.length !== 13 || (b[0] !== Tur.YOKLA && b[0] !== Tur.YANIT)) return null;
  const v = gorunum(b);
  return { tur: b[0] as Yoklama['tur'], kimlik: v.getUint32(1, true), zamanUs: v.getBigUint64(5, true) };
}

export function yetenekOku(b: Uint8Array): { yetenek: number; istek: number } | null {
  return b.length === 3 && b[0] === Tur.YETENEK ? { yetenek: b[1], istek: b[2] } : null;
}

// ---------------------------------------------------------------- relay frames

export function aktarmaYaz(tur: number, ...govde: Uint8Array[]): Uint8Array {
  return birlestir(AKTARMA_SIHRI, new Uint8Array([tur]), ...govde);
}

// The type of a relay frame (at least 5 bytes headed "QVA1"), else null.
export function aktarmaTuru(d: Uint8Array): number | null {
  return d.length >= 5 && AKTARMA_SIHRI.every((b, i) => d[i] === b) ? d[4] : null;
}

// ---------------------------------------------------------------- texts

export { hexYaz } from '../../ortak/model/hex';

// An even count of at most `enCok` hexadecimal digits (either case), trimmed; else null.
export function hexOku(metin: string, enCok = 512): Uint8Array | null {
  const t = metin.trim();
  if (t.length % 2 !== 0 || t.length > enCok || !/^[0-9a-fA-F]*$/.test(t)) return null;
  const b = new Uint8Array(t.length / 2);
  for (let i = 0; i < b.length; i++) b[i] = parseInt(t.slice(2 * i, 2 * i + 2), 16);
  return b;
}

export function anahtarMetni(a: Uint8Array): string {
  return btoa(String.fromCharCode(...a));
}

// Standard base64 of exactly 32 bytes (white space around it trimmed), else null.
export function anahtarOku(metin: string): Uint8Array | null {
  const t = metin.trim();
  if (!/^[A-Za-z0-9+/]{43}=$/.test(t)) return null;
  const b = Uint8Array.from(atob(t), (c) => c.charCodeAt(0));
  return b.length === 32 ? b : null;
}
