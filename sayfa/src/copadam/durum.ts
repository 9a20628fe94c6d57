// The companion's live motion record and the environment its per-frame step reads.
import { figurKutusu, iskeletKur, notrPoz, zeminCizgisi, type Iskelet, type Nokta } from './figur';
import type { Dunya, Graf, Kutu, Yuzey, YolAdimi } from './dunya';
import { iskeletNoktalari, ragdollKur, type Ragdoll } from './ragdoll';
import type { Yay } from './matematik';

export type DurumAdi =
  | 'durus'
  | 'bakinma'
  | 'gerinme'
  | 'yurume'
  | 'kacma'
  | 'ilgi'
  | 'saklanma'
  | 'emote'
  | 'ucus'
  | 'dusus'
  | 'toparlanma'
  | 'sendeleme'
  | 'savrulma'
  | 'tutuldu'
  | 'kalkis';

export const YURUYEN: readonly DurumAdi[] = ['yurume', 'kacma', 'ilgi'];
export const yuruyorMu = (d: { durum: DurumAdi }) => YURUYEN.includes(d.durum);

export interface Ucus {
  gecen: number;
  sure: number;
  x0: number;
  x1: number;
  y0: number;
  y1: number;
  kavis: number;
  // pulls of a climb, 0 for a jump
  tirmanma: number;
  cekis: number;
}

export interface Ortam {
  en: number;
  imlec: Nokta | null;
  dunya: Dunya | null;
  harita: Graf | null;
  taban: number;
}

export interface HareketDurumu {
  x: number;
  y: Yay;
  yon: number;
  yonYay: Yay;
  durum: DurumAdi;
  kalan: number;
  sure: number;
  hedefX: number;
  hiz: number;
  hizHedef: number;
  adim: number;
  vx: number;
  vy: number;
  plan: YolAdimi[] | null;
  planAdim: number;
  planHedef: Nokta | null;
  planEskidi: boolean;
  dayanak: Yuzey | null;
  ucus: Ucus | null;
  dususPlanli: boolean;
  carpmaSiddeti: number;
  kalkisTuru: 'yumusak' | 'takla';
  donus: number;
  donusHiz: number;
  tutulma: Nokta | null;
  tutmaIzi: { x: number; y: number; t: number }[];
  ragdoll: Ragdoll | null;
  dinginlik: number;
  birakmaBekliyor: boolean;
  kalkisYeri: Nokta | null;
  kalkisCarpani: number;
  ayakta: number;
  yokSayilan: Kutu[];
  egilme: Yay;
  egilmeHedef: number;
  sendeleYon: number;
  tepki: 'ilgi' | 'kacma' | null;
  tepkiKilidi: number;
  itmeSayaci: number;
  sonItme: number;
  acele: number;
  oturakNiyeti: boolean;
  gecisIskeleti: Iskelet | null;
  gecisPayi: number;
  // links to the rest of the animator
  zaman: number;
  tohum: number;
  rastgele: () => number;
  saat: () => number;
  // mood factors
  hizCarpani: number;
  adimCarpani: number;
  enerji: number;
  // the skeleton drawn last, in figure units
  iskelet: Iskelet;
  sonDunya: Dunya | null;
  duygu: (olay: string, siddet: number) => void;
  // the behaviour's choice when a non-walking state runs out
  secim: ((d: HareketDurumu, o: Ortam) => void) | null;
}

export function hareketDurumu(rastgele: () => number, tohum = 1): HareketDurumu {
  return {
    x: 0,
    y: { deger: 0, hiz: 0 },
    yon: 1,
    yonYay: { deger: 1, hiz: 0 },
    durum: 'durus',
    kalan: 1,
    sure: 1,
    hedefX: 0,
    hiz: 0,
    hizHedef: 0,
    adim: 0,
    vx: 0,
    vy: 0,
    plan: null,
    planAdim: 0,
    planHedef: null,
    planEskidi: false,
    dayanak: null,
    ucus: null,
    dususPlanli: false,
    carpmaSiddeti: 0,
    kalkisTuru: 'yumusak',
    donus: 0,
    donusHiz: 0,
    tutulma: null,
    tutmaIzi: [],
    ragdoll: null,
    dinginlik: 0,
    birakmaBekliyor: false,
    kalkisYeri: null,
    kalkisCarpani: 1,
    ayakta: 0,
    yokSayilan: [],
    egilme: { deger: 0, hiz: 0 },
    egilmeHedef: 0,
    sendeleYon: 0,
    tepki: null,
    tepkiKilidi: 0,
    itmeSayaci: 0,
    sonItme: -Infinity,
    acele: 0,
    oturakNiyeti: false,
    gecisIskeleti: null,
    gecisPayi: 1,
    zaman: 0,
    tohum,
    rastgele,
    saat: () => performance.now() / 1000,
    hizCarpani: 1,
    adimCarpani: 1,
    enerji: 0.5,
    iskelet: iskeletKur(notrPoz()),
    sonDunya: null,
    duygu: () => {},
    secim: null,
  };
}

export function durumaGec(d: HareketDurumu, durum: DurumAdi, sure: number): void {
  d.durum = durum;
  d.kalan = sure;
  d.sure = sure;
}

// Figure units <-> the companion's space (x of the body's centre line, y downward).
export const figurdenDunyaya = (d: HareketDurumu, p: Nokta): Nokta => ({ x: d.x + p.x - figurKutusu.en / 2, y: d.y.deger - zeminCizgisi + p.y });

export function ragdollOlustur(d: HareketDurumu): Ragdoll {
  const s = d.iskelet;
  const donmus = iskeletNoktalari(s).map((p) => figurdenDunyaya(d, p));
  const [kalca, govde, omuz, bas, d0, e0, d1, e1, z0, a0, z1, a1] = donmus;
  return ragdollKur({ ...s, kalca, govde, omuz, bas, boyunUcu: bas, dirsek: [d0, d1], el: [e0, e1], diz: [z0, z1], ayak: [a0, a1] });
}
