// The desktop sign-in request: the site address the app opens in the system browser,
// carrying the loopback listener's port and the pairing value in the fragment.
import { hexYaz } from '../ortak/model/hex';

export interface MasaustuIstegi {
  port: number;
  durum: string;
}

const PARCA = /(?:^|[#,;])giris=(\d{1,5})\.([0-9a-f]{64})\b/;

export function masaustuIstegiOku(sorgu: string, parca: string): MasaustuIstegi | null {
  if (!new URLSearchParams(sorgu).has('masaustu_giris')) return null;
  const m = PARCA.exec(parca);
  if (!m) return null;
  const port = Number(m[1]);
  if (!Number.isInteger(port) || port < 1024 || port > 65535) return null;
  return { port, durum: m[2] };
}

export const istekAdresi = (site: string, port: number, durum: string) =>
  `${site}/?masaustu_giris=1#giris=${port}.${durum}`;

// 32 bytes from the platform's random source as 64 lower-case hexadecimal characters.
export function eslesmeDegeri(kaynak: Pick<Crypto, 'getRandomValues'> | undefined = globalThis.crypto): string {
  let d = '';
  try {
    const b = kaynak!.getRandomValues(new Uint8Array(32));
    d = hexYaz(b);
  } catch {
    d = '';
  }
  if (!/^[0-9a-f]{64}$/.test(d)) throw new Error('eslesme degeri uretilemedi');
  return d;
}
