// The ear-training coach's measurement of one take: pitch per frame with the tuner's
// detector, the singer's own A4, notes on that reference, and their offsets, steadiness,
// drift and attack; the key from the notes' durations. Runs in the worker `kulakIsci`.
import { NOTA_ADLARI, perdeVeNetlik } from '../../ortak/model/perde';

export interface NotaOlcumu {
  ad: string;
  bas: number;
  sure: number;
  sent: number;
  kararlilik: number;
  kayma: number;
  atak: number;
  sev: number;
}

export interface Olcum {
  surum: 1;
  sureSn: number;
  sesliOran: number;
  notaSayisi: number;
  akort: { a4: number; sentFarki: number };
  aralik: { enPes: string; enTiz: string } | null;
  ton: string | null;
  perde: {
    ortalamaMutlakSent: number;
    egilimSent: number;
    cokIyiOran: number;
    belirginOlmayanOran: number;
    kararlilikMedyan: number;
    sonundaPesleme: number;
    alttanGiris: number;
  } | null;
  vibrato: null;
  zamanlama: null;
  ses: null;
  notalar: NotaOlcumu[];
  uyarilar: string[];
}

// Analysis rate and frames: the take is averaged down to at most 16 kHz first, so that the
// autocorrelation over 65..1,200 Hz stays affordable for a minute-long take.
const EN_COK_HIZ = 16_000;
const PENCERE = 1024;
const ADIM = 256;
const SESSIZ_RMS = 0.002;
const EN_AZ_NETLIK = 0.5;
const EN_AZ_HZ = 65;
const EN_COK_HZ = 1200;

const yuvarla = (x: number, adim: number) => Math.round(x / adim) * adim;
const ortalama = (v: number[]) => (v.length ? v.reduce((a, b) => a + b, 0) / v.length : 0);
const medyan = (v: number[]) => {
  if (!v.length) return 0;
  const s = [...v].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
const sapma = (v: number[]) => {
  const o = ortalama(v);
  return Math.sqrt(ortalama(v.map((x) => (x - o) ** 2)));
};

export function notaAdi(midi: number): string {
  return `${NOTA_ADLARI[((midi % 12) + 12) % 12]}${Math.floor(midi / 12) - 1}`;
}

interface Kare {
  t: number;
  midi: number | null;
  netlik: number;
  rms: number;
}

function kareler(ornekler: Float32Array, hiz: number): { kareler: Kare[]; adimSn: number } {
  const k = Math.max(1, Math.floor(hiz / EN_COK_HIZ));
  const sr = hiz / k;
  const n = Math.floor(ornekler.length / k);
  const x = new Float32Array(n);
  for (let i = 0; i < n; i++) {
    let t = 0;
    for (let j = 0; j < k; j++) t += ornekler[i * k + j];
    x[i] = t / k;
  }
  const sonuc: Kare[] = [];
  for (let bas = 0; bas + PENCERE <= n; bas += ADIM) {
    const c = x.subarray(bas, bas + PENCERE);
    let e = 0;
    for (let i = 0; i < c.length; i++) e += c[i] * c[i];
    const rms = Math.sqrt(e / c.length);
    let midi: number | null = null;
    let netlik = 0;
    if (rms >= SESSIZ_RMS) {
      const p = perdeVeNetlik(c, sr, EN_AZ_HZ, EN_COK_HZ);
      if (p && p.netlik >= EN_AZ_NETLIK && p.hz >= EN_AZ_HZ && p.hz <= EN_COK_HZ) {
        midi = 69 + 12 * Math.log2(p.hz / 440);
        netlik = p.netlik;
      }
    }
    sonuc.push({ t: (bas + PENCERE / 2) / sr, midi, netlik, rms });
  }
  return { kareler: sonuc, adimSn: ADIM / sr };
}

interface Parca {
  nota: number;
  kareler: Kare[];
}

// Notes on the reference (offset in cents from 440 Hz).
function parcala(k: Kare[], farkSent: number, adimSn: number): Parca[] {
  const m = k.map((x) => (x.midi === null ? null : x.midi - farkSent / 100));
  // median over 5 frames of the voiced neighbours
  const suz = m.map((v, i) => {
    if (v === null) return null;
    const c = m.slice(Math.max(0, i - 2), i + 3).filter((x): x is number => x !== null);
    return medyan(c);
  });
  let parcalar: Parca[] = [];
  let cari: Parca | null = null;
  suz.forEach((v, i) => {
    if (v === null) {
      cari = null;
      return;
    }
    const kare = { ...k[i], midi: m[i] };
    if (cari && Math.abs(v - cari.nota) <= 0.85) cari.kareler.push(kare);
    else parcalar.push((cari = { nota: Math.round(v), kareler: [kare] }));
  });
  for (const p of parcalar) p.nota = Math.round(medyan(p.kareler.map((x) => x.midi as number)));
  parcalar = parcalar.filter((p) => p.kareler.length >= 2 && p.kareler.length * adimSn >= 0.08);
  const birlesik: Parca[] = [];
  for (const p of parcalar) {
    const o = birlesik[birlesik.length - 1];
    if (o && o.nota === p.nota && p.kareler[0].t - o.kareler[o.kareler.length - 1].t < 0.12) o.kareler.push(...p.kareler);
    else birlesik.push(p);
  }
  return birlesik;
}

// Krumhansl–Kessler key profiles.
const MAJOR = [6.35, 2.23, 3.48, 2.33, 4.38, 4.09, 2.52, 5.19, 2.39, 3.66, 2.29, 2.88];
const MINOR = [6.33, 2.68, 3.52, 5.38, 2.6, 3.53, 2.54, 4.75, 3.98, 2.69, 3.34, 3.17];

function pearson(a: number[], b: number[]): number {
  const oa = ortalama(a);
  const ob = ortalama(b);
  let u = 0;
  let da = 0;
  let db = 0;
  for (let i = 0; i < a.length; i++) {
    u += (a[i] - oa) * (b[i] - ob);
    da += (a[i] - oa) ** 2;
    db += (b[i] - ob) ** 2;
  }
  return da && db ? u / Math.sqrt(da * db) : 0;
}

export function tonBul(sureler: number[]): string | null {
  let enIyi = { r: -Infinity, ad: '' };
  for (let k = 0; k < 12; k++)
    for (const [profil, tur] of [[MAJOR, 'Majör'], [MINOR, 'Minör']] as const) {
      const donmus = sureler.map((_, i) => profil[(i - k + 12) % 12]);
      const r = pearson(sureler, donmus);
      if (r > enIyi.r) enIyi = { r, ad: `${NOTA_ADLARI[k]} ${tur}` };
    }
  return enIyi.r >= 0.5 ? enIyi.ad : null;
}

export function olc(ornekler: Float32Array, hiz: number): Olcum {
  const { kareler: k, adimSn } = kareler(ornekler, hiz);
  const sureSn = ornekler.length / hiz;
  const sesli = k.filter((x) => x.midi !== null);

  // The singer's A4: the mean angle of the notes' fractional parts, weighted by clarity.
  let sx = 0;
  let sy = 0;
  for (const p of parcala(k, 0, adimSn)) {
    const kesir = medyan(p.kareler.map((x) => x.midi as number)) - p.nota;
    const agirlik = p.kareler.reduce((a, x) => a + x.netlik, 0);
    sx += agirlik * Math.cos(2 * Math.PI * kesir);
    sy += agirlik * Math.sin(2 * Math.PI * kesir);
  }
  const farkSent = sx === 0 && sy === 0 ? 0 : Math.max(-50, Math.min(50, (Math.atan2(sy, sx) / (2 * Math.PI)) * 100));
  const a4 = 440 * 2 ** (farkSent / 1200);

  const parcalar = parcala(k, farkSent, adimSn);
  const notalar: (NotaOlcumu & { netlik: number; sentler: number[] })[] = [];
  for (const p of parcalar) {
    const bas = p.kareler[0].t;
    let icerik = p.kareler.filter((x) => x.t - bas >= 0.06);
    if (icerik.length < 3) icerik = p.kareler;
    let nota = p.nota;
    const yakin = icerik.filter((x) => Math.abs((x.midi as number) - nota) <= 1.5);
    if (yakin.length >= 3 && yakin.length * 2 >= icerik.length) icerik = yakin;
    const ort = ortalama(icerik.map((x) => x.midi as number));
    if (Math.abs(ort - nota) > 0.5) nota = Math.round(ort);
    const sentler = icerik.map((x) => ((x.midi as number) - nota) * 100);
    const ceyrek = Math.max(1, Math.floor(sentler.length / 4));
    notalar.push({
      ad: notaAdi(nota),
      bas: yuvarla(bas, 0.01),
      sure: yuvarla(p.kareler.length * adimSn, 0.01),
      sent: Math.round(ortalama(sentler)),
      kararlilik: Math.round(sapma(sentler)),
      kayma: Math.round(ortalama(sentler.slice(-ceyrek)) - ortalama(sentler.slice(0, ceyrek))),
      atak: Math.round(((p.kareler[0].midi as number) - nota) * 100),
      sev: ortalama(icerik.map((x) => x.rms)),
      netlik: ortalama(icerik.map((x) => x.netlik)),
      sentler,
    });
  }

  const toplam = notalar.reduce((a, n) => a + n.sure, 0);
  const agirlikli = (f: (n: (typeof notalar)[number]) => number) =>
    toplam ? notalar.reduce((a, n) => a + f(n) * n.sure, 0) / toplam : 0;
  const tumSentler = notalar.flatMap((n) => n.sentler);
  const oran = (f: (s: number) => boolean) => (tumSentler.length ? tumSentler.filter(f).length / tumSentler.length : 0);
  const uzun = notalar.filter((n) => n.sure >= 0.4);
  const seviyeMedyan = medyan(notalar.map((n) => n.sev)) || 1;

  const midiler = notalar.map((n) => NOTA_ADLARI.indexOf(n.ad.replace(/-?\d+$/, '') as never) + 12 * (Number(/-?\d+$/.exec(n.ad)![0]) + 1));
  const sinif = new Array(12).fill(0);
  notalar.forEach((n, i) => (sinif[midiler[i] % 12] += n.sure));

  const uyarilar: string[] = [];
  if (sureSn < 3) uyarilar.push('kayit_kisa');
  if (notalar.length < 3) uyarilar.push('az_nota');
  if (notalar.length && medyan(notalar.map((n) => n.netlik)) < 0.6) uyarilar.push('perde_guveni_dusuk');
  let kept = notalar;
  if (notalar.length > 48) {
    uyarilar.push('notalar_kirpildi');
    const uzunlar = new Set([...notalar].sort((a, b) => b.sure - a.sure).slice(0, 48));
    kept = notalar.filter((n) => uzunlar.has(n));
  }

  return {
    surum: 1,
    sureSn: yuvarla(sureSn, 0.1),
    sesliOran: k.length ? yuvarla(sesli.length / k.length, 0.01) : 0,
    notaSayisi: notalar.length,
    akort: { a4: yuvarla(a4, 0.1), sentFarki: Math.round(farkSent) },
    aralik: notalar.length
      ? { enPes: notaAdi(Math.min(...midiler)), enTiz: notaAdi(Math.max(...midiler)) }
      : null,
    ton: notalar.length >= 6 ? tonBul(sinif) : null,
    perde: notalar.length
      ? {
          ortalamaMutlakSent: Math.round(agirlikli((n) => Math.abs(n.sent))),
          egilimSent: Math.round(agirlikli((n) => n.sent)),
          cokIyiOran: yuvarla(oran((s) => Math.abs(s) <= 10), 0.01),
          belirginOlmayanOran: yuvarla(oran((s) => Math.abs(s) <= 25), 0.01),
          kararlilikMedyan: Math.round(medyan(notalar.map((n) => n.kararlilik))),
          sonundaPesleme: uzun.length ? yuvarla(uzun.filter((n) => n.kayma < -15).length / uzun.length, 0.01) : 0,
          alttanGiris: yuvarla(notalar.filter((n) => n.atak < -50).length / notalar.length, 0.01),
        }
      : null,
    vibrato: null,
    zamanlama: null,
    ses: null,
    notalar: kept.map(({ netlik: _n, sentler: _s, sev, ...n }) => ({ ...n, sev: yuvarla(20 * Math.log10(sev / seviyeMedyan), 0.1) })),
    uyarilar,
  };
}
