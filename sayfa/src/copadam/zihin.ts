// The companion's mind over the page: interests that draw it, an attention that tires and
// recovers, short routines of gestures and speech, and the scheduler that runs them every
// 220 ms and hands the host plain commands.
import type { Ruh, RuhAdi } from './ruh';
import { baglamIzinli, serbestBaglamlar, sozSec, type SozVerisi } from './sozler';

export const ILGI_OLAYI = 'quvana-karakter-ilgi';
export interface IlgiDetayi {
  tur: string;
  secici?: string;
  ekranX?: number;
  ekranY?: number;
  aciliyet?: number;
  yazi?: string;
  id?: string;
}
// Sends an interest to the companion.
export const ilgiGonder = (d: IlgiDetayi) => window.dispatchEvent(new CustomEvent(ILGI_OLAYI, { detail: d }));

export interface Ilgi {
  id: string;
  tur: string;
  x: number;
  y: number;
  aciliyet: number;
  dogus: number;
  yazi?: string;
}
export interface Dikkat {
  alisma: Record<string, number>;
  dikkat: number;
}

export const ILGI_TABANI: Record<string, number> = { ses: 1, duyuru: 0.92, bildirim: 0.8, basari: 0.78, mesaj: 0.7, arkadas: 0.6, muzik: 0.5, imlec: 0.34 };
const ILGI_OMRU_MS = 12_000;
const EN_COK_ILGI = 8;
const EN_AZ_CEKIM = 0.22;
const ZIYARET_DIKKATI = 0.42;
const ZIYARET_ALISMASI = 0.34;

type Adim =
  | { tur: 'yaklas'; sure: number; mesafe: number }
  | { tur: 'bak'; hedef: 'ilgi' | 'kullanici'; sure: number }
  | { tur: 'emote'; ad: string; sure: number }
  | { tur: 'soz'; sure: number }
  | { tur: 'bekle'; sure: number };
const yaklas = (sure: number, mesafe = 50): Adim => ({ tur: 'yaklas', sure, mesafe });
const bak = (hedef: 'ilgi' | 'kullanici', sure: number): Adim => ({ tur: 'bak', hedef, sure });
const em = (ad: string, sure: number): Adim => ({ tur: 'emote', ad, sure });
const soz = (sure: number): Adim => ({ tur: 'soz', sure });
const bekle = (sure: number): Adim => ({ tur: 'bekle', sure });

export const RUTINLER: Record<string, { baglam: string | null; adimlar: Adim[] }> = {
  merak: { baglam: 'merak', adimlar: [yaklas(0.1, 46), bak('ilgi', 0.7), em('dusunme', 1.5), bak('kullanici', 0.6)] },
  haberci: { baglam: 'haber', adimlar: [yaklas(0.1, 40), em('isaret', 1.3), bak('kullanici', 0.5), soz(2.4), em('selam', 1.1)] },
  kutlama: { baglam: 'kutlama', adimlar: [em('ziplama', 0.9), em('zafer', 1.4), soz(2.2), em('alkis', 1.3)] },
  sikilma: { baglam: 'sikilma', adimlar: [em('kollarKavusturma', 1.8), bak('kullanici', 1), em('omuzSilkme', 1.2), em('kasinma', 1.4)] },
  uykuya: { baglam: 'uyku', adimlar: [em('esneme', 1.8), em('oturma', 2.6), bekle(2)] },
  korkma: { baglam: 'korku', adimlar: [em('titreme', 0.8), em('yuzunuKapatma', 1.2), bak('ilgi', 0.6), em('nefeslenme', 1.4)] },
  selamlama: { baglam: 'selam', adimlar: [bak('kullanici', 0.5), em('selam', 1.4), soz(2.4), em('ziplama', 0.8)] },
  dinlenme: { baglam: null, adimlar: [em('nefeslenme', 1.6), bekle(1.2), em('sallanma', 2)] },
  onaylama: { baglam: null, adimlar: [bak('kullanici', 0.4), em('evet', 1)] },
  dinleme: { baglam: 'muzik', adimlar: [bak('ilgi', 0.6), em('kafaSallama', 2.2), soz(2), em('parmakSiklatma', 1.8), em('dans', 2.4)] },
  gitarCalma: { baglam: 'muzik', adimlar: [em('gitar', 3.6), soz(2), em('gitar', 2.4), em('reverans', 1.6)] },
  sarkiSoyleme: { baglam: 'muzik', adimlar: [bak('kullanici', 0.5), em('mikrofon', 3.8), soz(2), em('mikrofon', 2.6)] },
  davulCalma: { baglam: 'muzik', adimlar: [em('davul', 3), em('kafaSallama', 1.8), soz(2), em('davul', 2.2)] },
};

const ILGI_RUTINLERI: Record<string, string[]> = {
  bildirim: ['haberci', 'merak'],
  mesaj: ['haberci', 'merak', 'onaylama'],
  ses: ['korkma', 'haberci', 'merak'],
  duyuru: ['merak', 'haberci'],
  basari: ['kutlama', 'onaylama'],
  muzik: ['gitarCalma', 'dinleme', 'sarkiSoyleme', 'davulCalma', 'kutlama'],
  arkadas: ['selamlama', 'merak'],
  imlec: ['merak', 'onaylama'],
};
const BOSTA_RUTINLERI: Partial<Record<RuhAdi, string[]>> = {
  nese: ['kutlama', 'gitarCalma', 'sarkiSoyleme', 'onaylama', 'dinlenme', 'davulCalma'],
  huzur: ['dinlenme', 'onaylama', 'dinlenme'],
  sakin: ['dinlenme', 'onaylama', 'gitarCalma', 'dinleme'],
  merak: ['dinlenme', 'onaylama', 'sarkiSoyleme', 'dinleme'],
  tedirgin: ['dinlenme', 'korkma', 'dinlenme'],
  kizgin: ['sikilma', 'dinlenme'],
  huzun: ['uykuya', 'dinlenme', 'sikilma'],
  yorgun: ['uykuya', 'dinlenme', 'uykuya'],
  sikilmis: ['sikilma', 'dinlenme', 'onaylama'],
};
const sec = <T>(l: readonly T[], x: number): T => l[Math.min(l.length - 1, Math.floor(x * l.length))];

export function ilgiRutini(tur: string, gerginlik: number, x: number): string {
  if (gerginlik > 0.6 && (tur === 'ses' || tur === 'bildirim') && x < 0.55) return 'korkma';
  return sec(ILGI_RUTINLERI[tur] ?? ['merak'], x);
}
export const bostaRutini = (ruh: string, x: number): string => sec(BOSTA_RUTINLERI[ruh as RuhAdi] ?? ['dinlenme'], x);

const kis = (v: number, a: number, b: number) => Math.min(b, Math.max(a, v));

export function ilgiCekimi(i: Ilgi, simdi: number, ruh: Ruh, d: Dikkat): number {
  const yas = simdi - i.dogus;
  if (yas >= ILGI_OMRU_MS) return 0;
  let ruhCarpani = 1;
  const enerji = 0.72 + 0.5 * ruh.enerji;
  if (i.tur === 'ses' || i.tur === 'bildirim') ruhCarpani = enerji * (0.85 + 0.4 * ruh.gerginlik);
  else if (i.tur === 'basari' || i.tur === 'muzik') ruhCarpani = enerji * (0.8 + 0.45 * ruh.keyif);
  else if (i.tur === 'imlec') ruhCarpani = enerji * (0.7 + 0.3 * ruh.keyif);
  return (ILGI_TABANI[i.tur] ?? 0) * kis(i.aciliyet, 0, 1) * ruhCarpani * (1 - yas / ILGI_OMRU_MS) * (1 - (d.alisma[i.tur] ?? 0));
}

// The strongest interest pulling at least 0.22; the newer wins a tie.
export function enGucluIlgi(l: readonly Ilgi[], simdi: number, ruh: Ruh, d: Dikkat): Ilgi | null {
  let en: Ilgi | null = null;
  let enCekim = EN_AZ_CEKIM;
  for (const i of l) {
    const c = ilgiCekimi(i, simdi, ruh, d);
    if (c > enCekim || (c === enCekim && (!en || i.dogus >= en.dogus) && c >= EN_AZ_CEKIM)) {
      en = i;
      enCekim = c;
    }
  }
  return en;
}

export function dikkatSondur(d: Dikkat, dt: number): void {
  for (const k of Object.keys(d.alisma)) d.alisma[k] = Math.max(0, d.alisma[k] - 0.035 * dt);
  d.dikkat = Math.min(1, d.dikkat + 0.055 * dt);
}

export interface Zihin {
  ilgiler: Ilgi[];
  ilgi: Dikkat;
  rutin: { ad: string; adim: number; gecen: number; bitti: boolean } | null;
  hedefIlgi: Ilgi | null;
  sonAdim: number;
  yaklasma: number;
  sozGecmisi: string[];
  sonRutinBitisi: number;
  sonrakiBosta: number;
  balonAcilis: number | null;
  bekleyenDevam: string | null;
  devamZamani: number | null;
  uzaktaydi: boolean;
}
export const yeniZihin = (simdi: number, r: () => number): Zihin => ({
  ilgiler: [], ilgi: { alisma: {}, dikkat: 1 }, rutin: null, hedefIlgi: null, sonAdim: -1, yaklasma: 0, sozGecmisi: [],
  sonRutinBitisi: -Infinity, sonrakiBosta: simdi + (26 + 26 * r()) * 1000, balonAcilis: null, bekleyenDevam: null, devamZamani: null, uzaktaydi: false,
});

// Adds an interest unless its id is known; true when it is new.
export function ilgiEkle(z: Zihin, i: Ilgi): boolean {
  if (z.ilgiler.some((x) => x.id === i.id)) return false;
  z.ilgiler.push(i);
  if (z.ilgiler.length > EN_COK_ILGI) z.ilgiler.splice(0, z.ilgiler.length - EN_COK_ILGI);
  return true;
}

export type Komut =
  | { tur: 'git'; x: number; y: number }
  | { tur: 'emote'; ad: string }
  | { tur: 'imlecTakip'; acik: boolean }
  | { tur: 'soyle'; metin: string }
  | { tur: 'balonKapat' };

export interface ZihinOrtami {
  musait: boolean; // not a ragdoll, held, tumbling, flying, getting up or falling
  figurX: number; // feet, container px
  ruh: Ruh & { ad: string };
  veri: SozVerisi;
  bostaSn: number; // seconds since the pointer last moved
}

const BALON_SN = 4.2;
const DEVAM_SN = 0.9;
const YAKLASMA_SN = 6;
const ADIM_PAYI = 0.35;
const SUKUNET_MS = 2600;
const YALNIZ_SN = 120;

function soyle(z: Zihin, k: Komut[], metin: string, devam: string | null | undefined, simdi: number) {
  k.push({ tur: 'soyle', metin });
  z.balonAcilis = simdi;
  z.bekleyenDevam = devam ?? null;
  z.devamZamani = null;
}

function satirSoyle(z: Zihin, k: Komut[], baglam: string, o: ZihinOrtami, simdi: number, r: () => number) {
  const s = sozSec(baglam, { ...o.veri, ruh: o.ruh.ad as RuhAdi, sessizlikSn: o.bostaSn }, z.sozGecmisi, r);
  if (!s) return;
  z.sozGecmisi.push(s.id);
  if (z.sozGecmisi.length > 14) z.sozGecmisi.shift();
  soyle(z, k, s.metin, s.devam, simdi);
}

function rutinBaslat(z: Zihin, ad: string, k: Komut[], o: ZihinOrtami, simdi: number, r: () => number) {
  z.rutin = { ad, adim: 0, gecen: 0, bitti: false };
  z.sonAdim = -1;
  z.yaklasma = 0;
  adimKomutu(z, k, o, simdi, r);
}

function adimKomutu(z: Zihin, k: Komut[], o: ZihinOrtami, simdi: number, r: () => number) {
  const rt = z.rutin!;
  const tanim = RUTINLER[rt.ad];
  const a = tanim.adimlar[rt.adim];
  z.sonAdim = rt.adim;
  if (!a) return;
  if (a.tur === 'emote') k.push({ tur: 'emote', ad: a.ad });
  else if (a.tur === 'bak') k.push({ tur: 'imlecTakip', acik: a.hedef === 'kullanici' });
  else if (a.tur === 'soz') {
    if (z.hedefIlgi?.yazi) soyle(z, k, z.hedefIlgi.yazi, null, simdi);
    else if (tanim.baglam && baglamIzinli(tanim.baglam, o.ruh.ad)) satirSoyle(z, k, tanim.baglam, o, simdi, r);
  }
}

// One scheduler step; the commands are for the host to carry out.
export function zihinAdimi(z: Zihin, dtHam: number, simdi: number, o: ZihinOrtami, r: () => number): Komut[] {
  const dt = Math.min(2, Math.max(0, dtHam));
  const k: Komut[] = [];
  dikkatSondur(z.ilgi, dt);
  z.ilgiler = z.ilgiler.filter((i) => simdi - i.dogus < ILGI_OMRU_MS);

  if (z.balonAcilis !== null && simdi - z.balonAcilis > BALON_SN * 1000) {
    k.push({ tur: 'balonKapat' });
    z.balonAcilis = null;
    if (z.bekleyenDevam) z.devamZamani = simdi + DEVAM_SN * 1000;
  }
  if (z.devamZamani !== null && simdi >= z.devamZamani && z.bekleyenDevam) {
    const d = z.bekleyenDevam;
    soyle(z, k, d, null, simdi);
  }
  if (!o.musait) return k;

  const rt = z.rutin;
  if (rt) {
    const tanim = RUTINLER[rt.ad];
    const a = tanim.adimlar[rt.adim];
    if (a?.tur === 'yaklas' && z.hedefIlgi && z.yaklasma < YAKLASMA_SN && Math.abs(o.figurX - z.hedefIlgi.x) > a.mesafe) {
      z.yaklasma += dt;
      return k;
    }
    rt.gecen += Math.min(dt, ADIM_PAYI);
    while (rt.adim < tanim.adimlar.length && rt.gecen >= tanim.adimlar[rt.adim].sure) {
      rt.gecen -= tanim.adimlar[rt.adim].sure;
      rt.adim++;
    }
    if (rt.adim >= tanim.adimlar.length) {
      k.push({ tur: 'imlecTakip', acik: true });
      z.rutin = null;
      z.hedefIlgi = null;
      z.sonRutinBitisi = simdi;
      z.sonrakiBosta = simdi + (26 + 26 * r()) * 1000;
    } else if (rt.adim !== z.sonAdim) adimKomutu(z, k, o, simdi, r);
    return k;
  }
  if (simdi - z.sonRutinBitisi < SUKUNET_MS) return k;

  const i = enGucluIlgi(z.ilgiler, simdi, o.ruh, z.ilgi);
  if (i) {
    z.ilgiler = z.ilgiler.filter((x) => x !== i);
    if (z.ilgi.dikkat >= ZIYARET_DIKKATI) {
      z.ilgi.dikkat -= ZIYARET_DIKKATI;
      z.ilgi.alisma[i.tur] = Math.min(1, (z.ilgi.alisma[i.tur] ?? 0) + ZIYARET_ALISMASI);
      z.hedefIlgi = i;
      k.push({ tur: 'git', x: i.x, y: i.y });
      rutinBaslat(z, ilgiRutini(i.tur, o.ruh.gerginlik, r()), k, o, simdi, r);
    } else {
      k.push({ tur: 'imlecTakip', acik: false }, { tur: 'emote', ad: 'dusunme' });
    }
    return k;
  }

  if (o.bostaSn > YALNIZ_SN) z.uzaktaydi = true;
  else if (z.uzaktaydi) {
    z.uzaktaydi = false;
    rutinBaslat(z, 'selamlama', k, o, simdi, r);
    return k;
  }

  if (simdi >= z.sonrakiBosta) {
    const ad = bostaRutini(o.ruh.ad, r());
    rutinBaslat(z, ad, k, o, simdi, r);
    if (!RUTINLER[ad].baglam) {
      const l = serbestBaglamlar({ ...o.veri, ruh: o.ruh.ad as RuhAdi, sessizlikSn: o.bostaSn });
      if (l.length) satirSoyle(z, k, sec(l, r()), o, simdi, r);
    }
  }
  return k;
}
