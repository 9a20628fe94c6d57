// The companion's ten feelings: scores 0..100 that rise with events, hold each other down,
// decay toward their base and are kept per account; and the mood offset they give the figure.
import type { Ruh } from './ruh';

export const DUYGULAR = {
  durgun: { etiket: 'Durgun', taban: 12, yarilanma: 40 },
  ofke: { etiket: 'Öfkeli', taban: 0, yarilanma: 12 },
  nese: { etiket: 'Neşeli', taban: 18, yarilanma: 45 },
  huzun: { etiket: 'Depresif', taban: 4, yarilanma: 180 },
  dusunce: { etiket: 'Düşünceli', taban: 10, yarilanma: 25 },
  odak: { etiket: 'Odaklanmış', taban: 6, yarilanma: 20 },
  verim: { etiket: 'Verimli', taban: 8, yarilanma: 60 },
  enerji: { etiket: 'Enerjik', taban: 14, yarilanma: 15 },
  sakaci: { etiket: 'Şakacı', taban: 10, yarilanma: 30 },
  saskinlik: { etiket: 'Şaşkın', taban: 0, yarilanma: 1.5 },
} as const;
export type Duygu = keyof typeof DUYGULAR;
export type Puanlar = Record<Duygu, number>;
export const DUYGU_ADLARI = Object.keys(DUYGULAR) as Duygu[];

export const DUYGU_OLAYLARI: Record<string, Partial<Puanlar>> = {
  tutuldu: { saskinlik: 4, ofke: 2 },
  firlatildi: { ofke: 14, saskinlik: 6, nese: -3 },
  sertDusme: { ofke: 9, huzun: 2, saskinlik: 3 },
  itildi: { ofke: 6, saskinlik: 2 },
  ardArdaItildi: { ofke: 18, sakaci: -3 },
  havadaYakalandi: { nese: 4, saskinlik: 3, ofke: -3 },
  oksandi: { nese: 4, durgun: 2, ofke: -5, huzun: -2 },
  tiklamaYagmuru: { ofke: 11, sakaci: -2 },
  nazikceBirakildi: { durgun: 1, ofke: -1 },
  mesajGeldi: { enerji: 1, saskinlik: 1 },
  mesajGonderdi: { verim: 1, enerji: 1 },
  arkadasGeldi: { nese: 3, enerji: 1 },
  sesKanalinaGirdi: { enerji: 4, nese: 2, odak: 1 },
  sesKanalindanCikti: { durgun: 2, dusunce: 1 },
  kayitBasladi: { odak: 6, verim: 3 },
  kayitBitti: { verim: 5, nese: 2 },
  bildirim: { saskinlik: 2, enerji: 1 },
  uzunSessizlik: { durgun: 3, huzun: 1, enerji: -3, dusunce: 1 },
  kullaniciDondu: { nese: 4, saskinlik: 2, enerji: 2 },
  geceSaati: { durgun: 2, dusunce: 2, enerji: -2 },
  odadaYalniz: { huzun: 2, dusunce: 2 },
  turBitti: { nese: 5, verim: 2 },
  sesDengesiz: { dusunce: 3, odak: 2 },
  sesPatliyor: { saskinlik: 4, ofke: 1 },
  guzelUyum: { nese: 4, enerji: 2, odak: 1 },
  sessizOda: { durgun: 1, dusunce: 1 },
  teklifKabul: { nese: 5, verim: 3 },
  teklifRed: { huzun: 2, durgun: 1 },
};

// A rise of the first feeling lowers the others by these shares of the rise.
const BASTIRMA: Partial<Record<Duygu, Partial<Puanlar>>> = {
  ofke: { nese: 0.4, durgun: 0.5, sakaci: 0.2 },
  nese: { huzun: 0.5, ofke: 0.3 },
  huzun: { enerji: 0.3, sakaci: 0.4 },
  enerji: { durgun: 0.5 },
  durgun: { enerji: 0.3, saskinlik: 0.2 },
  odak: { sakaci: 0.3, saskinlik: 0.2 },
};

const sinirla = (v: number) => Math.min(100, Math.max(0, v));
export const tabanPuanlar = (): Puanlar => Object.fromEntries(DUYGU_ADLARI.map((d) => [d, DUYGULAR[d].taban])) as Puanlar;

// One event: rises are damped as a feeling fills up and push the feelings it holds down.
export function duyguDurtusu(p: Puanlar, olay: string, siddet = 1): Puanlar {
  const etki = DUYGU_OLAYLARI[olay];
  if (!etki) return p;
  const y = { ...p };
  for (const d of DUYGU_ADLARI) {
    const e = etki[d];
    if (!e) continue;
    let x = e * siddet;
    if (x > 0) x *= 1 - y[d] / 115;
    const once = y[d];
    y[d] = sinirla(y[d] + x);
    const artis = y[d] - once;
    if (artis <= 0) continue;
    for (const [k, pay] of Object.entries(BASTIRMA[d] ?? {}) as [Duygu, number][]) y[k] = sinirla(y[k] - artis * pay);
  }
  return y;
}

// Toward the base over `saniye`; `oran` slows it (the overnight fade runs at 0.02).
export function duyguSondur(p: Puanlar, saniye: number, oran = 1): Puanlar {
  const y = { ...p };
  for (const d of DUYGU_ADLARI) {
    const { taban, yarilanma } = DUYGULAR[d];
    y[d] = taban + (y[d] - taban) * 0.5 ** ((Math.max(0, saniye) * oran) / (yarilanma * 60));
  }
  return y;
}

export const DUYGU_ANAHTARI = 'quvana_karakter_duygular_';
const EN_COK_SOLMA_SN = 72 * 3600;

// A stored record, faded for the time it lay there (at most 72 h, at 0.02 of the rate).
export function duygularCoz(v: unknown, simdi: number): Puanlar {
  const o = (v && typeof v === 'object' ? v : {}) as { puanlar?: unknown; zaman?: unknown };
  if (typeof o.zaman !== 'number' || !Number.isFinite(o.zaman)) return tabanPuanlar();
  const ham = (o.puanlar && typeof o.puanlar === 'object' ? o.puanlar : {}) as Record<string, unknown>;
  const p = tabanPuanlar();
  for (const d of DUYGU_ADLARI) {
    const x = ham[d];
    if (typeof x === 'number' && Number.isFinite(x)) p[d] = sinirla(x);
  }
  return duyguSondur(p, Math.min(EN_COK_SOLMA_SN, Math.max(0, (simdi - o.zaman) / 1000)), 0.02);
}

export const duygularKaydi = (p: Puanlar, simdi: number) => ({
  puanlar: Object.fromEntries(DUYGU_ADLARI.map((d) => [d, Math.round(p[d] * 10) / 10])),
  zaman: simdi,
});

const toplamlar = (p: Puanlar) => {
  const s = Object.fromEntries(DUYGU_ADLARI.map((d) => [d, p[d] / 100])) as Puanlar;
  return {
    keyif: 0.9 * s.nese + 0.5 * s.sakaci + 0.25 * s.verim - 0.9 * s.huzun - 0.6 * s.ofke - 0.2 * s.durgun,
    enerji: 0.6 * s.enerji + 0.3 * s.sakaci + 0.35 * s.ofke + 0.2 * s.saskinlik - 0.55 * s.durgun - 0.45 * s.huzun,
    gerginlik: 0.7 * s.ofke + 0.45 * s.saskinlik + 0.15 * s.odak - 0.4 * s.durgun - 0.2 * s.nese,
  };
};
const kis = (v: number, a: number, b: number) => Math.min(b, Math.max(a, v));

// What the feelings add to the figure's temperament, measured from the base feelings.
export function mizacFarki(p: Puanlar): Ruh {
  const a = toplamlar(p);
  const t = toplamlar(tabanPuanlar());
  return {
    keyif: kis((a.keyif - t.keyif) * 0.8, -0.7, 0.7),
    enerji: kis((a.enerji - t.enerji) * 0.6, -0.45, 0.45),
    gerginlik: kis((a.gerginlik - t.gerginlik) * 0.8, -0.3, 0.6),
  };
}

// The figure's body events as feeling events.
export const GOVDE_OLAYLARI: Record<string, string> = {
  tutuldu: 'tutuldu', firlatildi: 'firlatildi', sertDusme: 'sertDusme', itildi: 'itildi', birakildi: 'nazikceBirakildi', yakalandi: 'havadaYakalandi',
};

// Pushes counted in a 4-second window opened by the first: its third gives ardArdaItildi, its
// sixth tiklamaYagmuru; after the sixth the window takes no more pushes until its 4 s are over,
// so ten quick pushes give each once.
export interface ItmeSayaci {
  bas: number;
  sayi: number;
}
export function itmeSay(s: ItmeSayaci | null, simdi: number): { sayac: ItmeSayaci; olay: string | null } {
  const pencere = !s || simdi - s.bas > 4000 ? { bas: simdi, sayi: 0 } : { ...s };
  if (pencere.sayi >= 6) return { sayac: pencere, olay: null };
  pencere.sayi += 1;
  return { sayac: pencere, olay: pencere.sayi === 3 ? 'ardArdaItildi' : pencere.sayi === 6 ? 'tiklamaYagmuru' : null };
}

// Petting, checked every 300 ms: a slow pointer over the figure's body fills a counter by 0.3
// (anything else empties it); at 1.5, and at most once per 20 s, the figure has been petted.
export interface Oksama {
  sayac: number;
  son: number;
}
export interface OksamaGirdisi {
  dx: number; // pointer from the body's centre line, figure units
  yukseklik: number; // pointer above the feet, figure units
  hiz: number; // pointer speed, px per second
  musait: boolean; // neither a ragdoll nor held
}
export function oksamaSay(o: Oksama, g: OksamaGirdisi, simdi: number): { oksama: Oksama; oldu: boolean } {
  const ustunde = g.musait && Math.abs(g.dx) <= 34 && g.yukseklik >= 0 && g.yukseklik <= 170 && g.hiz < 260;
  if (!ustunde) return { oksama: { ...o, sayac: 0 }, oldu: false };
  const sayac = o.sayac + 0.3;
  if (sayac >= 1.5 - 1e-9 && simdi - o.son >= 20_000) return { oksama: { sayac: 0, son: simdi }, oldu: true };
  return { oksama: { ...o, sayac }, oldu: false };
}
