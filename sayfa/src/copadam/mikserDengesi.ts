// The mixer offer's arithmetic: peers' levels gathered over a window, and the gains that would
// bring them to the median when they are far apart.
export interface Olcum {
  toplam: Record<string, number>; // dB summed per peer
  sayi: Record<string, number>;
}
export interface MikserOnerisi {
  farkDb: number;
  kazanclar: Record<string, number>;
}

export const yeniOlcum = (): Olcum => ({ toplam: {}, sayi: {} });
const EN_AZ_SEVIYE = 6;
const EN_AZ_ORNEK = 12;
const EN_AZ_FARK_DB = 12;

// Levels 0..100 per peer; quiet moments (below 6) are not counted.
export function olcumEkle(olcum: Olcum, seviyeler: Record<string, number>): Olcum {
  for (const [kim, seviye] of Object.entries(seviyeler)) {
    if (!Number.isFinite(seviye) || seviye < EN_AZ_SEVIYE) continue;
    olcum.toplam[kim] = (olcum.toplam[kim] ?? 0) + 20 * Math.log10(Math.max(0.0001, Math.min(100, seviye) / 100));
    olcum.sayi[kim] = (olcum.sayi[kim] ?? 0) + 1;
  }
  return olcum;
}

const ortanca = (l: number[]) => {
  const s = [...l].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};

// null when there is nothing worth offering.
export function mikserDengesi(olcum: Olcum, kazanclar: Record<string, number>, susturulanlar: Iterable<string>): MikserOnerisi | null {
  const sessiz = new Set(susturulanlar);
  const etkin: [string, number, number][] = [];
  for (const [kim, n] of Object.entries(olcum.sayi)) {
    if (sessiz.has(kim) || n < EN_AZ_ORNEK) continue;
    const g = kazanclar[kim] ?? 1;
    if (!(g > 0)) continue;
    etkin.push([kim, olcum.toplam[kim] / n + 20 * Math.log10(g), g]);
  }
  if (etkin.length < 2) return null;
  const seviyeler = etkin.map((e) => e[1]);
  const farkDb = Math.max(...seviyeler) - Math.min(...seviyeler);
  if (farkDb < EN_AZ_FARK_DB) return null;
  const m = ortanca(seviyeler);
  const oneri: Record<string, number> = {};
  for (const [kim, seviye, g] of etkin) {
    const yeni = Math.round(Math.min(2, Math.max(0.2, g * 10 ** ((m - seviye) / 20))) * 100) / 100;
    if (Math.abs(yeni - g) >= 0.02) oneri[kim] = yeni;
  }
  return Object.keys(oneri).length ? { farkDb, kazanclar: oneri } : null;
}
