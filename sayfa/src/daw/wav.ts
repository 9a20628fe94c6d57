// WAV files the DAW writes and reads: export at 16/24/32 bit, 16-bit takes, 32-bit float exchange.

export type Derinlik = 16 | 24 | 32;
const BAS = 44;

function cerceveSayisi(kanallar: ArrayLike<number>[]): number {
  return kanallar.length ? Math.min(...kanallar.map((k) => k.length)) : 0;
}

// 44-byte header followed by frames; `ornek` writes one sample at a byte offset.
function wavYazici(
  kanallar: ArrayLike<number>[],
  ornekHizi: number,
  bit: number,
  bicim: 1 | 3,
  ornek: (g: DataView, yer: number, x: number) => void,
): Uint8Array<ArrayBuffer> {
  const kanal = Math.max(1, kanallar.length);
  const bayt = bit / 8;
  const cerceve = cerceveSayisi(kanallar);
  const veriBoyu = cerceve * kanal * bayt;
  const cikti = new Uint8Array(BAS + veriBoyu);
  const g = new DataView(cikti.buffer);
  const yazi = (yer: number, s: string) => [...s].forEach((c, i) => g.setUint8(yer + i, c.charCodeAt(0)));
  yazi(0, 'RIFF');
  g.setUint32(4, 36 + veriBoyu, true);
  yazi(8, 'WAVE');
  yazi(12, 'fmt ');
  g.setUint32(16, 16, true);
  g.setUint16(20, bicim, true);
  g.setUint16(22, kanal, true);
  g.setUint32(24, ornekHizi, true);
  g.setUint32(28, ornekHizi * kanal * bayt, true);
  g.setUint16(32, kanal * bayt, true);
  g.setUint16(34, bit, true);
  yazi(36, 'data');
  g.setUint32(40, veriBoyu, true);
  let yer = BAS;
  for (let i = 0; i < cerceve; i++) {
    for (let c = 0; c < kanal; c++) {
      ornek(g, yer, kanallar[c]?.[i] ?? 0);
      yer += bayt;
    }
  }
  return cikti;
}

const kirp = (x: number) => Math.max(-1, Math.min(1, x));

const disaAktarimYazicilari: Record<Derinlik, (g: DataView, yer: number, x: number) => void> = {
  16: (g, yer, x) => {
    const v = kirp(x);
    g.setInt16(yer, Math.trunc(v < 0 ? v * 32768 : v * 32767), true);
  },
  24: (g, yer, x) => {
    const v = kirp(x);
    const n = Math.round(v < 0 ? v * 8388608 : v * 8388607) & 0xffffff;
    g.setUint8(yer, n & 0xff);
    g.setUint8(yer + 1, (n >> 8) & 0xff);
    g.setUint8(yer + 2, (n >> 16) & 0xff);
  },
  32: (g, yer, x) => g.setFloat32(yer, x, true),
};

export function disaAktarimWavi(kanallar: ArrayLike<number>[], ornekHizi: number, derinlik: Derinlik): Uint8Array<ArrayBuffer> {
  return wavYazici(kanallar, ornekHizi, derinlik, derinlik === 32 ? 3 : 1, disaAktarimYazicilari[derinlik]);
}

export function ornek16(x: number): number {
  if (Number.isNaN(x)) return 0;
  if (x <= -1) return -32768;
  if (x >= 1) return 32767;
  return Math.round(x < 0 ? x * 32768 : x * 32767);
}

export const ornek16Oku = (v: number) => (v < 0 ? v / 32768 : v / 32767);

export function wav16Baytlari(kanallar: ArrayLike<number>[], ornekHizi: number): Uint8Array<ArrayBuffer> {
  return wavYazici(kanallar, ornekHizi, 16, 1, (g, yer, x) => g.setInt16(yer, ornek16(x), true));
}

// Takes and processed tracks travel as 16-bit WAV files.
export function wav16(kanallar: ArrayLike<number>[], ornekHizi: number): Blob {
  return new Blob([wav16Baytlari(kanallar, ornekHizi)], { type: 'audio/wav' });
}

export function wav32Yaz(kanallar: ArrayLike<number>[], ornekHizi: number): Uint8Array<ArrayBuffer> {
  return wavYazici(kanallar, ornekHizi, 32, 3, disaAktarimYazicilari[32]);
}

export function wav32Oku(veri: Uint8Array): { kanallar: Float32Array[]; ornekHizi: number } {
  if (veri.length < BAS) throw new Error('WAV cok kisa.');
  const g = new DataView(veri.buffer, veri.byteOffset, veri.byteLength);
  const etiket = (yer: number) => String.fromCharCode(veri[yer], veri[yer + 1], veri[yer + 2], veri[yer + 3]);
  if (etiket(0) !== 'RIFF' || etiket(8) !== 'WAVE') throw new Error('WAV degil.');
  let bicim = 0;
  let kanal = 0;
  let hiz = 0;
  let bit = 0;
  let alan: { bas: number; boy: number } | null = null;
  for (let yer = 12; yer + 8 <= veri.length; ) {
    const ad = etiket(yer);
    const boy = g.getUint32(yer + 4, true);
    const govde = yer + 8;
    if (ad === 'fmt ' && govde + 16 <= veri.length) {
      bicim = g.getUint16(govde, true);
      kanal = g.getUint16(govde + 2, true);
      hiz = g.getUint32(govde + 4, true);
      bit = g.getUint16(govde + 14, true);
    } else if (ad === 'data') {
      alan = { bas: govde, boy: Math.min(boy, veri.length - govde) };
      break;
    }
    yer = govde + boy + (boy % 2);
  }
  if (!alan) throw new Error('WAV icinde ses blogu yok.');
  if (bicim !== 3 || bit !== 32) throw new Error(`Desteklenmeyen WAV bicimi (${bicim}/${bit} bit).`);
  if (kanal < 1) throw new Error('WAV icinde kanal yok.');
  if (!(hiz > 0)) throw new Error('WAV ornekleme hizi gecersiz.');
  const cerceve = Math.floor(alan.boy / (kanal * 4));
  const kanallar = Array.from({ length: kanal }, () => new Float32Array(cerceve));
  for (let i = 0; i < cerceve; i++)
    for (let c = 0; c < kanal; c++) kanallar[c][i] = g.getFloat32(alan.bas + (i * kanal + c) * 4, true);
  return { kanallar, ornekHizi: hiz };
}
