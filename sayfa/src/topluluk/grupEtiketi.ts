// A community's short band tag (`grupEtiketi`): its stored form and its carriers.
import { ArkaHatasi, belgeIslemi, deleteField, type Belgeler } from '../arka';

export interface GrupEtiketi {
  ad: string;
  renk: number;
  uyeler: string[];
}

export const ETIKET_RENKLERI: readonly { ad: string; hex: string }[] = [
  { ad: 'Amber', hex: '#f5b942' },
  { ad: 'Mercan', hex: '#ff7a6b' },
  { ad: 'Gül', hex: '#f472b6' },
  { ad: 'Mor', hex: '#a78bfa' },
  { ad: 'Gök', hex: '#60a5fa' },
  { ad: 'Turkuaz', hex: '#2dd4bf' },
  { ad: 'Yeşil', hex: '#4ade80' },
  { ad: 'Gümüş', hex: '#cbd5e1' },
];
export const ETIKET_EN_COK = 8;
export const TASIYAN_EN_COK = 200;
const KIMLIK = /^[A-Za-z0-9_-]{1,128}$/;

// Letters, digits and single spaces, Turkish upper case, at most 8 characters.
export function etiketAdi(metin: string): string {
  const s = metin.replace(/[^\p{L}\p{N}\s]/gu, '').replace(/\s+/g, ' ').trim().toLocaleUpperCase('tr');
  return [...s].slice(0, ETIKET_EN_COK).join('').trim();
}

export function grupEtiketiOku(deger: unknown): GrupEtiketi | null {
  if (!deger || typeof deger !== 'object' || Array.isArray(deger)) return null;
  const v = deger as Record<string, unknown>;
  const ad = typeof v.ad === 'string' ? etiketAdi(v.ad) : '';
  if (!ad) return null;
  const renk = Number.isInteger(v.renk) && (v.renk as number) >= 0 && (v.renk as number) <= 7 ? (v.renk as number) : 0;
  const uyeler = Array.isArray(v.uyeler)
    ? [...new Set(v.uyeler.filter((x): x is string => typeof x === 'string' && KIMLIK.test(x)))].slice(0, TASIYAN_EN_COK)
    : [];
  return { ad, renk, uyeler };
}

export function grupEtiketiKisi(e: GrupEtiketi | null, uid: string): { ad: string; renk: string } | null {
  return e && e.uyeler.includes(uid) ? { ad: e.ad, renk: ETIKET_RENKLERI[e.renk]?.hex ?? ETIKET_RENKLERI[0].hex } : null;
}

// Adding is refused (the tag comes back unchanged) for a malformed id or a full list.
export function grupEtiketiVer(e: GrupEtiketi, uid: string, ver: boolean): GrupEtiketi {
  if (!ver) return { ...e, uyeler: e.uyeler.filter((x) => x !== uid) };
  if (e.uyeler.includes(uid) || !KIMLIK.test(uid) || e.uyeler.length >= TASIYAN_EN_COK) return e;
  return { ...e, uyeler: [...e.uyeler, uid] };
}

export function grupEtiketiBuda(e: GrupEtiketi, uyeler: readonly string[]): GrupEtiketi {
  const s = new Set(uyeler);
  return { ...e, uyeler: e.uyeler.filter((x) => s.has(x)) };
}

// A change of the tag as one conditional write over the tag as stored when it lands (a carrier
// another manager added meanwhile stays): f answers the new tag, null to remove it, undefined
// to write nothing. Carriers who are no longer members are dropped.
export async function grupEtiketiDegistir(belgeler: Belgeler, toplulukId: string, f: (simdiki: GrupEtiketi | null) => GrupEtiketi | null | undefined): Promise<void> {
  await belgeIslemi(belgeler.doc(`communities/${toplulukId}`), (d) => {
    if (!d) throw new ArkaHatasi('not-found');
    const yeni = f(grupEtiketiOku(d.grupEtiketi));
    if (yeni === undefined) return null;
    const uyeler = [d.ownerId, ...(Array.isArray(d.members) ? d.members : [])].filter((x): x is string => typeof x === 'string' && !!x);
    return { grupEtiketi: yeni ? grupEtiketiBuda(yeni, uyeler) : deleteField() };
  });
}
