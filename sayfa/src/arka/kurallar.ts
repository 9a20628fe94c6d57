// The tree database's access rules, evaluated as quvana-sunucu does (see the rules file
// quvana-sunucu/kurallar.json for the format), for the in-memory backend.
import { agacAl, agacKoy, type Deger } from './ortak';

export interface KuralKimligi {
  uid: string;
  dogrulandi: boolean;
}

interface KuralDugumu {
  '.oku'?: string[];
  '.yaz'?: string[];
  '.korunan'?: string[];
  [alt: string]: KuralDugumu | string[] | undefined;
}

export interface KuralDosyasi {
  kurallar: KuralDugumu;
  belgeler?: KuralDugumu;
}

export const HERKESE_ACIK: KuralDosyasi = {
  kurallar: { '.oku': ['herkes'], '.yaz': ['herkes'] },
  belgeler: { '.oku': ['herkes'], '.yaz': ['herkes'] },
};

type Baglam = { k: KuralKimligi | null; dg: Record<string, string>; eski?: Deger; yeni?: () => Deger };

function terimSaglar(t: string, b: Baglam): boolean {
  if (t === 'herkes') return true;
  if (t === 'uye') return b.k !== null;
  if (t === 'dogrulanmis') return b.k !== null && b.k.dogrulandi;
  if (t.startsWith('kendi:$')) return b.k !== null && b.dg[t.slice(6)] === b.k.uid;
  if (t.startsWith('alan:')) {
    if (!b.k || b.yeni === undefined) return false;
    const alan = t.slice(5);
    const sahip = (d: Deger) =>
      d === null || (typeof d === 'object' && d[alan] === b.k!.uid);
    return sahip(b.eski ?? null) && sahip(b.yeni());
  }
  throw new Error(`bilinmeyen kural terimi ${t}`);
}

function kosullarSaglar(kosullar: string[] | undefined, b: Baglam): boolean {
  return (kosullar ?? []).some((k) => k.split(/\s+/).filter(Boolean).every((t) => terimSaglar(t, b)));
}

function yuru(
  kok: KuralDugumu | undefined,
  yol: string[],
  her: (d: KuralDugumu, i: number, dg: Record<string, string>) => boolean,
): boolean {
  if (!kok) return false;
  let d: KuralDugumu = kok;
  const dg: Record<string, string> = {};
  for (let i = 0; ; i++) {
    if (her(d, i, dg)) return true;
    if (i === yol.length) return false;
    const tam = d[yol[i]];
    if (tam && !Array.isArray(tam)) {
      d = tam;
      continue;
    }
    const joker = Object.keys(d).find((k) => k.startsWith('$'));
    if (!joker) return false;
    dg[joker] = yol[i];
    d = d[joker] as KuralDugumu;
  }
}

export function okuyabilir(dosya: KuralDosyasi, k: KuralKimligi | null, yol: string[]): boolean {
  return yuru(dosya.kurallar, yol, (d, _i, dg) => kosullarSaglar(d['.oku'], { k, dg }));
}

export function yazabilir(dosya: KuralDosyasi, k: KuralKimligi | null, yol: string[], kok: Deger, deger: Deger): boolean {
  return yuru(dosya.kurallar, yol, (d, i, dg) => {
    if (!d['.yaz']) return false;
    const eski = agacAl(kok, yol.slice(0, i));
    return kosullarSaglar(d['.yaz'], { k, dg, eski, yeni: () => agacKoy(eski, yol.slice(i), deger) });
  });
}

// Documents: "alan:" reads the document's own field; ".korunan" fields never change.
export function belgeOkuyabilir(dosya: KuralDosyasi, k: KuralKimligi | null, yol: string[]): boolean {
  return yuru(dosya.belgeler, yol, (d, _i, dg) => kosullarSaglar(d['.oku'], { k, dg }));
}

export function sorgulayabilir(dosya: KuralDosyasi, k: KuralKimligi | null, koleksiyon: string[]): boolean {
  // A stand-in id no account id equals: only grants that hold for every document count.
  return belgeOkuyabilir(dosya, k, [...koleksiyon, '\u0001']);
}

export function belgeYazabilir(
  dosya: KuralDosyasi,
  k: KuralKimligi | null,
  yol: string[],
  eski: Record<string, unknown> | null,
  yeni: Record<string, unknown> | null,
): boolean {
  let izin = false;
  let korunanBozuldu = false;
  yuru(dosya.belgeler, yol, (d, _i, dg) => {
    for (const alan of d['.korunan'] ?? []) {
      if (yeni !== null && JSON.stringify(eski?.[alan] ?? null) !== JSON.stringify(yeni[alan] ?? null)) korunanBozuldu = true;
    }
    if (kosullarSaglar(d['.yaz'], { k, dg, eski: eski as Deger, yeni: () => yeni as Deger })) izin = true;
    return false;
  });
  return izin && !korunanBozuldu;
}
