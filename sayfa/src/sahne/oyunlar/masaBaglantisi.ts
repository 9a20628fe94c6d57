// The table link: players at a game object talk through the `oyun` field of their own
// player record, so there is no game server. This file is the packet codec and the seating.

export type OyunTuru = 'b' | 'l' | 'n';
export const OYUN_TURLERI: readonly OyunTuru[] = ['b', 'l', 'n'];
export const PAKET_SINIRI = 1200;
const MASA_DESENI = /^[A-Za-z0-9:._-]{1,80}$/;

export function mekanMasasi(mekanId: string, masa: string): string {
  return `m.${mekanId}.${masa}`;
}

export function evMasasi(sahipUid: string, masa: string): string {
  return `p.${sahipUid.slice(0, 12)}.${masa}`;
}

export function gecerliMasa(masa: string): boolean {
  return MASA_DESENI.test(masa);
}

export interface MasaPaketi {
  tur: OyunTuru;
  masa: string;
  kat: number;
  /** The payload object; null when it could not be read. */
  yuk: Record<string, unknown> | null;
}

/** The packet text, or null when it may not be sent (bad id, over the size limit). */
export function paketYaz(tur: OyunTuru, masa: string, kat: number, yuk: object): string | null {
  if (!gecerliMasa(masa) || !Number.isFinite(kat)) return null;
  const metin = [tur, masa, Math.round(kat), JSON.stringify(yuk)].join('|');
  return metin.length > PAKET_SINIRI ? null : metin;
}

export function paketOku(metin: unknown): MasaPaketi | null {
  if (typeof metin !== 'string') return null;
  const p1 = metin.indexOf('|');
  const p2 = p1 < 0 ? -1 : metin.indexOf('|', p1 + 1);
  const p3 = p2 < 0 ? -1 : metin.indexOf('|', p2 + 1);
  if (p3 < 0) return null;
  const tur = metin.slice(0, p1);
  const masa = metin.slice(p1 + 1, p2);
  const katMetni = metin.slice(p2 + 1, p3);
  const kat = katMetni.trim() === '' ? NaN : Number(katMetni);
  if (!OYUN_TURLERI.includes(tur as OyunTuru) || !gecerliMasa(masa) || !Number.isFinite(kat)) return null;
  return { tur: tur as OyunTuru, masa, kat, yuk: yukOku(metin.slice(p3 + 1)) };
}

function yukOku(metin: string): Record<string, unknown> | null {
  try {
    const v: unknown = JSON.parse(metin);
    return v !== null && typeof v === 'object' && !Array.isArray(v) ? (v as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}

export interface Masadaki {
  uid: string;
  ad: string;
  paket: MasaPaketi;
}

/** The other players whose record carries a packet of the same kind and table. */
export function masadakileriBul(
  kayitlar: readonly { uid: string; ad?: string | null; oyun?: unknown }[],
  benUid: string,
  tur: OyunTuru,
  masa: string,
): Masadaki[] {
  const out: Masadaki[] = [];
  for (const k of kayitlar) {
    if (k.uid === benUid) continue;
    const paket = paketOku(k.oyun);
    if (paket && paket.tur === tur && paket.masa === masa) out.push({ uid: k.uid, ad: k.ad || 'Misafir', paket });
  }
  return out;
}

export interface Oturan {
  uid: string;
  ad: string;
  kat: number;
  yuk: Record<string, unknown> | null;
  ben: boolean;
}

export interface Oturma {
  oyuncular: Oturan[];
  izleyiciler: Oturan[];
  /** Index of the own player among the two players, -1 when watching. */
  benimSiram: number;
  macId: string;
}

export function oturmaDuzeni(ben: { uid: string; ad: string; kat: number }, digerleri: readonly Masadaki[]): Oturma {
  const hepsi: Oturan[] = [
    { uid: ben.uid, ad: ben.ad, kat: ben.kat, yuk: {}, ben: true },
    ...digerleri.map((d) => ({ uid: d.uid, ad: d.ad, kat: d.paket.kat, yuk: d.paket.yuk, ben: false })),
  ];
  // Plain string order on uids: every client must sort the same way, whatever its locale.
  hepsi.sort((a, b) => a.kat - b.kat || (a.uid < b.uid ? -1 : a.uid > b.uid ? 1 : 0));
  const oyuncular = hepsi.slice(0, 2);
  return {
    oyuncular,
    izleyiciler: hepsi.slice(2),
    benimSiram: oyuncular.findIndex((o) => o.ben),
    macId: macKimligi(oyuncular),
  };
}

export function macKimligi(oyuncular: readonly { uid: string; kat: number }[]): string {
  if (oyuncular.length < 2) return '';
  return oyuncular
    .slice(0, 2)
    .map((o) => `${Math.round(o.kat).toString(36)}.${o.uid.slice(0, 6)}`)
    .join('-');
}
