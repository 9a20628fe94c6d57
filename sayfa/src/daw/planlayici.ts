// What the timeline plays when: passes through a loop, clips and clicks of a window of run time,
// fade envelopes, the playhead position and the waveform peaks. Pure; the Web Audio side is calmaMotoru.ts.
import { duyulanIzler, izPani } from './izler';
import { etkinGecisler, projeSonu } from './klipler';
import { klipSonu, sayiMi, type Proje, type ProjeKlibi } from './model';

export const ZAMANLAYICI_MS = 25;
export const PLAN_PENCERESI = 0.15;
export const EN_COK_PENCERE = 200;
export const EN_COK_GECIS = 200;
export const BASLAMA_GECIKMESI = 0.05;
export const KAYMA_SABITI = 0.01;
export const EN_KISA_DONGU = 0.05;
export const EN_COK_VURUS = 5000;
export const ZIRVE_KUTUSU = 256;

export interface Dongu {
  bas: number;
  son: number;
}

export const donguGecerliMi = (d: Dongu | null | undefined): d is Dongu =>
  !!d && sayiMi(d.bas) && sayiMi(d.son) && d.bas >= 0 && d.son - d.bas >= EN_KISA_DONGU;

// The loop counts only for a run that starts before its end.
const etkinDongu = (s: number, d: Dongu | null | undefined): Dongu | null => (donguGecerliMi(d) && s < d.son ? d : null);

export function konumHesapla(s: number, r: number, d: Dongu | null | undefined): number {
  const dongu = etkinDongu(s, d);
  const rr = Math.max(0, r);
  if (!dongu) return s + rr;
  const E = dongu.son - s;
  const L = dongu.son - dongu.bas;
  return rr < E ? s + rr : dongu.bas + ((rr - E) % L);
}

export interface Gecis {
  t0: number; // timeline range [t0, t1)
  t1: number;
  q: number; // pass start
  kayma: number; // run time = timeline + kayma
  son: number; // where the pass stops on the timeline: the loop end, else never
}

export function gecisler(s: number, d: Dongu | null | undefined, a: number, b: number): Gecis[] {
  const dongu = etkinDongu(s, d);
  if (!dongu) return [{ t0: s + a, t1: s + b, q: s, kayma: -s, son: Infinity }];
  const E = dongu.son - s;
  const L = dongu.son - dongu.bas;
  const cikti: Gecis[] = [];
  for (let k = 0; k < EN_COK_GECIS; k++) {
    const basR = k === 0 ? 0 : E + (k - 1) * L;
    const sonR = k === 0 ? E : E + k * L;
    if (basR >= b) break;
    const m = Math.max(a, basR);
    const w = Math.min(b, sonR);
    if (m >= w) continue;
    const q = k === 0 ? s : dongu.bas;
    const p = basR - q;
    cikti.push({ t0: m - p, t1: w - p, q, kayma: p, son: dongu.son });
  }
  return cikti;
}

export interface ZarfNoktasi {
  ofset: number;
  deger: number;
}

// Gain points of a clip's fades from clip-relative position x on; linear ramps between them.
export function zarf(x: number, n: number, giris: number, cikis: number): ZarfNoktasi[] {
  if (giris <= 0 && cikis <= 0) return [{ ofset: 0, deger: 1 }];
  const kazanc = (y: number) => {
    let g = 1;
    if (giris > 0 && y < giris) g = y / giris;
    if (cikis > 0 && y > n - cikis) g = Math.min(g, (n - y) / cikis);
    return Math.min(1, Math.max(0, g));
  };
  const noktalar = [x, giris, n - cikis, n].filter((y) => y >= x && y <= n).sort((a, b) => a - b);
  const cikti: ZarfNoktasi[] = [];
  let onceki = -Infinity;
  for (const y of noktalar) {
    if (y - onceki < 1e-9) continue;
    cikti.push({ ofset: y - x, deger: kazanc(y) });
    onceki = y;
  }
  return cikti;
}

export interface KlipCalisi {
  klip: ProjeKlibi;
  P: number; // timeline moment the voice starts
  calma: number; // run time of P
  kaynakOfset: number;
  sure: number;
  kazanc: number;
  pan: number;
  duyulur: boolean;
  zarf: ZarfNoktasi[];
}

export function gecisKlipleri(p: Proje, g: Gecis): KlipCalisi[] {
  const izler = new Map(p.izler.map((i) => [i.id, i]));
  const duyulan = duyulanIzler(p);
  const cikti: KlipCalisi[] = [];
  for (const k of p.klipler) {
    const iz = izler.get(k.izId);
    if (!iz || klipSonu(k) <= g.q) continue;
    const P = Math.max(k.baslangic, g.q);
    if (P < g.t0 || P >= g.t1) continue;
    const { giris, cikis } = etkinGecisler(k);
    cikti.push({
      klip: k,
      P,
      calma: P + g.kayma,
      kaynakOfset: k.kaynakOfset + (P - k.baslangic),
      // A voice inside a loop stops at the loop end; the next pass plays the clip again.
      sure: Math.min(klipSonu(k), g.son) - P,
      kazanc: iz.kazanc * k.kazanc,
      pan: izPani(iz),
      duyulur: duyulan.has(iz.id),
      zarf: zarf(P - k.baslangic, k.uzunluk, giris, cikis),
    });
  }
  return cikti.sort((a, b) => a.P - b.P || (a.klip.id < b.klip.id ? -1 : a.klip.id > b.klip.id ? 1 : 0));
}

export interface Tik {
  zaman: number; // timeline
  calma: number; // run time
  guclu: boolean;
  frekans: number;
  tepe: number;
}

export const TIK = { gucluFrekans: 1600, frekans: 1000, gucluTepe: 0.5, tepe: 0.32, yukselis: 0.002, sonum: 0.035, dur: 0.045, taban: 0.0001 };

export function metronomTikleri(p: Pick<Proje, 'bpm' | 'vurusSayisi'>, g: Gecis): Tik[] {
  const vurus = 60 / p.bpm;
  if (!sayiMi(vurus) || vurus <= 0) return [];
  const cikti: Tik[] = [];
  const ilk = Math.max(0, Math.ceil(Math.max(0, g.t0) / vurus - 1e-9));
  for (let i = ilk; i < ilk + EN_COK_VURUS; i++) {
    const zaman = i * vurus;
    if (zaman >= g.t1) break;
    const guclu = i % p.vurusSayisi === 0;
    cikti.push({ zaman, calma: zaman + g.kayma, guclu, frekans: guclu ? TIK.gucluFrekans : TIK.frekans, tepe: guclu ? TIK.gucluTepe : TIK.tepe });
  }
  return cikti;
}

export interface PencerePlani {
  tikler: Tik[];
  klipler: KlipCalisi[];
}

// One window [a, b) of run time of a run that started at timeline s.
export function pencereyiPlanla(p: Proje, s: number, d: Dongu | null | undefined, a: number, b: number, metronom: boolean): PencerePlani[] {
  return gecisler(s, d, a, b).map((g) => ({ tikler: metronom ? metronomTikleri(p, g) : [], klipler: gecisKlipleri(p, g) }));
}

export function bittiMi(p: Proje, konum: number, d: Dongu | null | undefined): boolean {
  const son = projeSonu(p);
  return !donguGecerliMi(d) && son > 0 && konum >= son;
}

// A change that moves sound in time needs the run restarted; gain and pan changes only glide.
export function zamanCizelgesiDegisti(eski: Proje, yeni: Proje): boolean {
  if (eski.bpm !== yeni.bpm || eski.vurusSayisi !== yeni.vurusSayisi || eski.klipler.length !== yeni.klipler.length) return true;
  const onceki = new Map(eski.klipler.map((k) => [k.id, k]));
  return yeni.klipler.some((k) => {
    const o = onceki.get(k.id);
    return (
      !o ||
      o.izId !== k.izId ||
      o.kaynakId !== k.kaynakId ||
      o.baslangic !== k.baslangic ||
      o.uzunluk !== k.uzunluk ||
      o.kaynakOfset !== k.kaynakOfset ||
      o.girisSure !== k.girisSure ||
      o.cikisSure !== k.cikisSure
    );
  });
}

// Level of a playing voice after a project change: 0 when its clip or track is gone or silent.
export function sesDuzeyi(p: Proje, klipId: string): { kazanc: number; pan: number } {
  const k = p.klipler.find((x) => x.id === klipId);
  const iz = k && p.izler.find((i) => i.id === k.izId);
  if (!k || !iz) return { kazanc: 0, pan: 0 };
  return { kazanc: duyulanIzler(p).has(iz.id) ? iz.kazanc * k.kazanc : 0, pan: izPani(iz) };
}

export interface ZirveTablosu {
  min: Float32Array;
  max: Float32Array;
  kutu: number;
  ornekHizi: number;
}

export function zirveTablosu(kanallar: ArrayLike<number>[], ornekHizi: number): ZirveTablosu {
  const n = kanallar.length ? Math.max(...kanallar.map((k) => k.length)) : 0;
  const kutular = Math.ceil(n / ZIRVE_KUTUSU);
  const min = new Float32Array(kutular);
  const max = new Float32Array(kutular);
  for (let b = 0; b < kutular; b++) {
    let lo = Infinity;
    let hi = -Infinity;
    for (const k of kanallar) {
      const son = Math.min(k.length, (b + 1) * ZIRVE_KUTUSU);
      for (let i = b * ZIRVE_KUTUSU; i < son; i++) {
        const x = k[i];
        if (!Number.isFinite(x)) continue;
        if (x < lo) lo = x;
        if (x > hi) hi = x;
      }
    }
    min[b] = lo === Infinity ? 0 : lo;
    max[b] = hi === -Infinity ? 0 : hi;
  }
  return { min, max, kutu: ZIRVE_KUTUSU, ornekHizi };
}

// Min and max per pixel for drawing [t0, t0 + d) over W pixels.
export function zirveAraligi(t: ZirveTablosu, t0: number, d: number, W: number): { min: number[]; max: number[] } {
  const kutuSuresi = t.kutu / t.ornekHizi;
  const k = t0 / kutuSuresi;
  const h = d / kutuSuresi / W;
  const min: number[] = [];
  const max: number[] = [];
  for (let x = 0; x < W; x++) {
    const a = Math.floor(k + x * h);
    const b = Math.max(a + 1, Math.ceil(k + (x + 1) * h));
    let lo = Infinity;
    let hi = -Infinity;
    for (let i = Math.max(0, a); i < Math.min(b, t.min.length); i++) {
      lo = Math.min(lo, t.min[i]);
      hi = Math.max(hi, t.max[i]);
    }
    min.push(lo === Infinity ? 0 : lo);
    max.push(hi === -Infinity ? 0 : hi);
  }
  return { min, max };
}
