// The end-of-concert poll: its record, the vote strings (one digit 0..5 per musician) and who may vote.
import { UID } from '../../oda/sahneEtkinligi';
import { ekipte, type SahneEtkinligi } from './etkinlik';

export interface Oylama {
  tur: string;
  acik: boolean;
  muzisyenler: string[];
  adlar: string[];
  baslangic: number;
  ortalamalar?: number[];
  sayilar?: number[];
}

export const MUZISYEN_SINIRI = 32;
export const YILDIZ_SAYISI = 5;
const TUR = /^[a-z0-9]{6,40}$/;
const OY = /^[0-5]*$/;

const ad = (v: unknown) => (typeof v === 'string' ? v.trim().slice(0, 40) : '') || 'Müzisyen';
const taban36 = (n: number, uzunluk: number) => Math.floor(n).toString(36).padStart(uzunluk, '0');

/** The key of a vote document: poll id, "_", voter uid. */
export const oyAnahtari = (tur: string, uid: string) => `${tur}_${uid}`;

export function oylamaKur(oyuncular: readonly { uid: string; ad: string }[], simdi: number, rastgele: () => number = Math.random): Oylama | null {
  const gecerli = oyuncular.filter((o) => UID.test(o.uid)).slice(0, MUZISYEN_SINIRI);
  if (!gecerli.length) return null;
  return {
    tur: `t${taban36(simdi, 0)}${taban36(rastgele() * 36 ** 4, 4)}`,
    acik: true,
    baslangic: Math.floor(simdi),
    muzisyenler: gecerli.map((o) => o.uid),
    adlar: gecerli.map((o) => ad(o.ad)),
  };
}

const tamSayilar = (v: unknown, n: number, en: number): v is number[] =>
  Array.isArray(v) && v.length === n && v.every((x) => Number.isInteger(x) && x >= 0 && x <= en);

export function oylamaOku(ham: unknown): Oylama | null {
  if (typeof ham !== 'object' || ham === null) return null;
  const h = ham as Record<string, unknown>;
  if (typeof h.tur !== 'string' || !TUR.test(h.tur) || !Array.isArray(h.muzisyenler) || !Array.isArray(h.adlar)) return null;
  if (h.muzisyenler.length !== h.adlar.length) return null;
  const muzisyenler = h.muzisyenler.slice(0, MUZISYEN_SINIRI);
  if (!muzisyenler.length || !muzisyenler.every((u) => typeof u === 'string' && UID.test(u))) return null;
  const n = muzisyenler.length;
  const o: Oylama = {
    tur: h.tur,
    acik: h.acik === true,
    muzisyenler: muzisyenler as string[],
    adlar: h.adlar.slice(0, n).map(ad),
    baslangic: typeof h.baslangic === 'number' && Number.isFinite(h.baslangic) ? h.baslangic : 0,
  };
  if (tamSayilar(h.ortalamalar, n, 500) && tamSayilar(h.sayilar, n, 1_000_000)) {
    o.ortalamalar = [...h.ortalamalar];
    o.sayilar = [...h.sayilar];
  }
  return o;
}

/** The vote string for stars by uid; null while no musician is rated. */
export function oyYaz(o: Oylama, yildizlar: Readonly<Record<string, number>>): string | null {
  const oy = o.muzisyenler
    .map((u) => {
      const y = Math.round(yildizlar[u] ?? 0);
      return y >= 1 && y <= YILDIZ_SAYISI ? String(y) : '0';
    })
    .join('');
  return /[1-5]/.test(oy) ? oy : null;
}

export function oyCoz(o: Oylama, oy: unknown): number[] | null {
  if (typeof oy !== 'string' || oy.length !== o.muzisyenler.length || !OY.test(oy)) return null;
  return [...oy].map(Number);
}

export function oylariTopla(o: Oylama, oylar: Iterable<unknown>): { ortalamalar: number[]; sayilar: number[] } {
  const toplam = o.muzisyenler.map(() => 0);
  const sayilar = o.muzisyenler.map(() => 0);
  for (const oy of oylar) {
    oyCoz(o, oy)?.forEach((y, i) => {
      if (!y) return;
      toplam[i] += y;
      sayilar[i]++;
    });
  }
  return { ortalamalar: toplam.map((t, i) => (sayilar[i] ? Math.round((t * 100) / sayilar[i]) : 0)), sayilar };
}

export interface OylamaSonucu {
  uid: string;
  ad: string;
  ortalama: number;
  sayi: number;
}

export function oylamaSonuclari(o: Oylama | null): OylamaSonucu[] {
  if (!o?.ortalamalar || !o.sayilar) return [];
  const { ortalamalar, sayilar } = o;
  return o.muzisyenler
    .map((uid, i) => ({ uid, ad: o.adlar[i], ortalama: ortalamalar[i] / 100, sayi: sayilar[i] }))
    .sort((a, b) => Number(b.sayi > 0) - Number(a.sayi > 0) || b.ortalama - a.ortalama || b.sayi - a.sayi);
}

/** Whether uid may vote in the open poll; `ekstra` is a moderator's right. */
export function oyVerebilir(e: SahneEtkinligi | null, uid: string | null | undefined, ekstra = false): boolean {
  const o = e?.oylama;
  if (!e || !o?.acik || !uid || o.muzisyenler.includes(uid)) return false;
  if (e.kurallar.puanlama === 'juri') return e.roller.juri.includes(uid);
  if (!e.biletli || e.biletler.includes(uid) || ekstra) return true;
  return ekipte(e, uid);
}
