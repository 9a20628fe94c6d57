// Byte formats between the page and the engine.

export const TUR_SISTEM = 1;
export const TUR_KARE = 2;
export const TUR_KUCUK = 3;
export const TUR_MIK = 4;
export const TUR_HAM = 6;

export type MotorCercevesi =
  | { tur: 'sistem' | 'mik'; ornek: Float32Array }
  | { tur: 'kare'; jpeg: ArrayBuffer }
  | { tur: 'kucuk'; pid: number; jpeg: ArrayBuffer }
  | { tur: 'ham'; kanal: number; hiz: number; ornek: Float32Array };

// Reads one binary frame from the engine; null for frames the page ignores.
// Sample views share the frame's buffer; a trailing partial sample is cut off.
export function cerceveCoz(veri: ArrayBuffer): MotorCercevesi | null {
  if (veri.byteLength < 4) return null;
  const dv = new DataView(veri);
  const tur = dv.getUint32(0, true);
  switch (tur) {
    case TUR_SISTEM:
    case TUR_MIK:
      return { tur: tur === TUR_MIK ? 'mik' : 'sistem', ornek: new Float32Array(veri, 4, (veri.byteLength - 4) >> 2) };
    case TUR_KARE:
      return { tur: 'kare', jpeg: veri.slice(4) };
    case TUR_KUCUK:
      if (veri.byteLength < 8) return null;
      return { tur: 'kucuk', pid: dv.getUint32(4, true), jpeg: veri.slice(8) };
    case TUR_HAM:
      if (veri.byteLength < 12) return null;
      return {
        tur: 'ham',
        kanal: dv.getUint32(4, true),
        hiz: dv.getUint32(8, true),
        ornek: new Float32Array(veri, 12, (veri.byteLength - 12) >> 2),
      };
    default:
      return null;
  }
}

export const YUKLEME_DILIMI = 1024 * 1024;
export const YUKLEME_PARCASI = 65528;
const QVKR = [0x51, 0x56, 0x4b, 0x52];

// One upload piece: "QVKR", u32 LE offset in the file, the bytes.
export function yuklemeParcasi(konum: number, bayt: Uint8Array): ArrayBuffer {
  const cikti = new ArrayBuffer(8 + bayt.byteLength);
  const u8 = new Uint8Array(cikti);
  u8.set(QVKR, 0);
  new DataView(cikti).setUint32(4, konum, true);
  u8.set(bayt, 8);
  return cikti;
}

// The pieces of one slice that starts at `bas` in the file.
export function dilimParcalari(bas: number, dilim: Uint8Array): ArrayBuffer[] {
  const parcalar: ArrayBuffer[] = [];
  for (let i = 0; i < dilim.byteLength; i += YUKLEME_PARCASI) {
    parcalar.push(yuklemeParcasi(bas + i, dilim.subarray(i, Math.min(i + YUKLEME_PARCASI, dilim.byteLength))));
  }
  return parcalar;
}
