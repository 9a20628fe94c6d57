// File sharing's transfer codes and size texts as plain functions.
export const P2P_ALFABESI = 'abcdefghjkmnpqrstuvwxyz23456789';
export const P2P_KOD_UZUNLUGU = 12;

export const p2pKodGecerli = (kod: string) =>
  kod.length === P2P_KOD_UZUNLUGU && [...kod].every((c) => P2P_ALFABESI.includes(c));

// Bytes below 248 (the largest multiple of 31 under 256) keep every letter equally likely.
export function p2pKodUret(rastgele: (b: Uint8Array) => Uint8Array = (b) => crypto.getRandomValues(b)): string {
  let kod = '';
  while (kod.length < P2P_KOD_UZUNLUGU) {
    for (const b of rastgele(new Uint8Array(24))) {
      if (b >= 248) continue;
      kod += P2P_ALFABESI[b % 31];
      if (kod.length === P2P_KOD_UZUNLUGU) break;
    }
  }
  return kod;
}

export const p2pKodGruplu = (kod: string) => (kod.match(/.{1,4}/g) ?? []).join('-');

// A typed or pasted text as a code: three groups of four found anywhere (a whole
// invitation message), else the alphabet's characters in order, at most twelve.
export function p2pKodOku(metin: string): string {
  const k = metin.toLowerCase();
  const m = /(?:^|[^a-z0-9])([a-z2-9]{4})[- ]?([a-z2-9]{4})[- ]?([a-z2-9]{4})(?![a-z0-9])/.exec(k);
  if (m) {
    const kod = m[1] + m[2] + m[3];
    if (p2pKodGecerli(kod)) return kod;
  }
  return [...k].filter((c) => P2P_ALFABESI.includes(c)).slice(0, P2P_KOD_UZUNLUGU).join('');
}

export function boyutMetni(bayt: number): string {
  if (bayt === 0) return '0 B';
  const birimler = ['B', 'KB', 'MB', 'GB'];
  const i = Math.min(birimler.length - 1, Math.max(0, Math.floor(Math.log(bayt) / Math.log(1024))));
  return `${parseFloat((bayt / 1024 ** i).toFixed(2))} ${birimler[i]}`;
}
