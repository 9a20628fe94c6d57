// The stage light state and its dotted text form, as the light technician publishes it.
export interface IsikDurumu {
  renk: number;
  guc: number;
  sov: boolean;
  flas: boolean;
  hareket: boolean;
  salon: number;
  renk2: number;
  karisim: number;
  desen: number;
  hiz: number;
  kovala: number;
  tempo: number;
  flasHiz: number;
  sis: number;
  gobo: number;
  zoom: number;
  maske: number;
  blinder: boolean;
  lazer: number;
  lazerRenk: number;
  konfeti: number;
  pyro: number;
}

export const varsayilanIsik: Readonly<IsikDurumu> = {
  renk: 0, guc: 100, sov: true, flas: false, hareket: false, salon: 100,
  renk2: 3, karisim: 0, desen: 0, hiz: 50, kovala: 0, tempo: 120, flasHiz: 90, sis: 0, gobo: 0, zoom: 50, maske: 255,
  blinder: false, lazer: 0, lazerRenk: 4, konfeti: 0, pyro: 0,
};

type Alan = keyof IsikDurumu;
// Field order of the text form with each number field's range; booleans have none.
const ILK: readonly Alan[] = ['renk', 'guc', 'sov', 'flas', 'hareket', 'salon'];
const SONRAKI: readonly Alan[] = ['renk2', 'karisim', 'desen', 'hiz', 'kovala', 'tempo', 'flasHiz', 'sis', 'gobo', 'zoom', 'maske', 'blinder', 'lazer', 'lazerRenk', 'konfeti', 'pyro'];
const ARALIK: Partial<Record<Alan, [number, number]>> = {
  renk: [0, 6], guc: [0, 100], salon: [0, 100], renk2: [0, 6], karisim: [0, 4], desen: [0, 5], hiz: [0, 100], kovala: [0, 6],
  tempo: [60, 200], flasHiz: [0, 100], sis: [0, 100], gobo: [0, 4], zoom: [0, 100], maske: [0, 255], lazer: [0, 3], lazerRenk: [0, 6],
  konfeti: [0, 9], pyro: [0, 9],
};

const sayi = (v: number | boolean) => (typeof v === 'boolean' ? (v ? 1 : 0) : v);

export function isikYaz(d: IsikDurumu): string {
  const parcalar = ['1', ...ILK.map((a) => String(sayi(d[a])))];
  if (SONRAKI.some((a) => d[a] !== varsayilanIsik[a])) parcalar.push(...SONRAKI.map((a) => String(sayi(d[a]))));
  return parcalar.join('.');
}

export function isikOku(metin: unknown): IsikDurumu {
  const d: IsikDurumu = { ...varsayilanIsik };
  if (typeof metin !== 'string' || metin.length > 160) return d;
  const p = metin.split('.').map((s) => (s.trim() === '' ? NaN : Number(s)));
  if (p.length < 7 || p[0] !== 1 || p.some((v) => !Number.isFinite(v))) return d;
  const alanlar = p.length >= 23 ? [...ILK, ...SONRAKI] : ILK;
  alanlar.forEach((a, i) => {
    const v = p[i + 1];
    const r = ARALIK[a];
    (d as unknown as Record<string, number | boolean>)[a] = r ? Math.min(r[1], Math.max(r[0], Math.round(v))) : v === 1;
  });
  return d;
}
