// Tempo and key of a short recording (an idea, a sketch), worked out in the page from one
// channel of decoded samples, and the notes of a key's scale.

export interface EskizSonucu {
  bpm: number | null;
  bpmConfidence: number;
  key: string | null;
  keyConfidence: number;
}

export const NOTA_ADLARI = ['C', 'C#', 'D', 'D#', 'E', 'F', 'F#', 'G', 'G#', 'A', 'A#', 'B'] as const;

// In-place radix-2 transform (length a power of two).
function fft(re: Float64Array, im: Float64Array): void {
  const n = re.length;
  for (let i = 1, j = 0; i < n; i++) {
    let bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      [re[i], re[j]] = [re[j], re[i]];
      [im[i], im[j]] = [im[j], im[i]];
    }
  }
  for (let boy = 2; boy <= n; boy <<= 1) {
    const aci = (-2 * Math.PI) / boy;
    const wr = Math.cos(aci), wi = Math.sin(aci);
    for (let i = 0; i < n; i += boy) {
      let cr = 1, ci = 0;
      for (let k = 0; k < boy / 2; k++) {
        const a = i + k, b = a + boy / 2;
        const tr = re[b] * cr - im[b] * ci, ti = re[b] * ci + im[b] * cr;
        re[b] = re[a] - tr;
        im[b] = im[a] - ti;
        re[a] += tr;
        im[a] += ti;
        [cr, ci] = [cr * wr - ci * wi, cr * wi + ci * wr];
      }
    }
  }
}

// Magnitude spectra (first n/2 bins) of the complete Hann-windowed frames.
export function spektrumlar(x: ArrayLike<number>, n: number, hop: number): Float64Array[] {
  const pencere = new Float64Array(n);
  for (let i = 0; i < n; i++) pencere[i] = 0.5 * (1 - Math.cos((2 * Math.PI * i) / (n - 1)));
  const l: Float64Array[] = [];
  const re = new Float64Array(n), im = new Float64Array(n);
  for (let bas = 0; bas + n <= x.length; bas += hop) {
    for (let i = 0; i < n; i++) {
      re[i] = x[bas + i] * pencere[i];
      im[i] = 0;
    }
    fft(re, im);
    const m = new Float64Array(n / 2);
    for (let i = 0; i < n / 2; i++) m[i] = Math.hypot(re[i], im[i]);
    l.push(m);
  }
  return l;
}

// Vertex offset of a parabola through three points, clamped.
function parabol(sol: number, orta: number, sag: number, sinir: number): number {
  const d = sol - 2 * orta + sag;
  if (d === 0) return 0;
  return Math.max(-sinir, Math.min(sinir, (sol - sag) / (2 * d)));
}

export function tempoBul(x: ArrayLike<number>, ornekleme: number): { bpm: number | null; guven: number } {
  const hop = 512;
  const sp = spektrumlar(x, 2048, hop);
  const dt = hop / ornekleme;
  const f: number[] = [];
  for (let t = 1; t < sp.length; t++) {
    let s = 0;
    for (let k = 0; k < sp[t].length; k++) s += Math.max(0, sp[t][k] - sp[t - 1][k]);
    f.push(s);
  }
  const yok = { bpm: null, guven: 0 };
  if (f.length < 100) return yok;
  const ort = f.reduce((a, b) => a + b, 0) / f.length;
  for (let i = 0; i < f.length; i++) f[i] = Math.max(0, f[i] - ort);
  const n = f.length;
  const enAz = Math.max(2, Math.floor(60 / (200 * dt))), enCok = Math.min(n - 2, Math.ceil(60 / (60 * dt)));
  if (enAz > enCok) return yok;
  const oz = new Map<number, number>();
  const ozilinti = (lag: number) => {
    if (!oz.has(lag)) {
      let s = 0;
      for (let i = 0; i + lag < n; i++) s += f[i] * f[i + lag];
      oz.set(lag, s / (n - lag));
    }
    return oz.get(lag)!;
  };
  let enIyi = -1, enIyiPuan = -Infinity, toplam = 0;
  for (let lag = enAz; lag <= enCok; lag++) {
    const a = ozilinti(lag);
    toplam += a;
    const bpm = 60 / (lag * dt);
    const puan = a * Math.exp(-0.5 * (Math.log2(bpm / 120) / 0.7) ** 2);
    if (puan > enIyiPuan) {
      enIyiPuan = puan;
      enIyi = lag;
    }
  }
  const tepe = ozilinti(enIyi);
  if (!(tepe > 0)) return yok;
  const kay = enIyi > 0 && enIyi + 1 < n ? parabol(ozilinti(enIyi - 1), tepe, ozilinti(enIyi + 1), 1) : 0;
  const bpm = 60 / ((enIyi + kay) * dt);
  if (!(bpm >= 55 && bpm <= 210)) return yok;
  const ortalama = toplam / (enCok - enAz + 1);
  const guven = ortalama > 0 ? Math.max(0, Math.min(1, (tepe / ortalama - 1) / 2)) : 0;
  return { bpm: Math.round(bpm), guven };
}

const MAJOR = [6.35, 2.23, 3.48, 2.33, 4.38, 4.09, 2.52, 5.19, 2.39, 3.66, 2.29, 2.88];
const MINOR = [6.33, 2.68, 3.52, 5.38, 2.6, 3.53, 2.54, 4.75, 3.98, 2.69, 3.34, 3.17];

function pearson(a: readonly number[], b: readonly number[]): number {
  const ma = a.reduce((s, v) => s + v, 0) / a.length, mb = b.reduce((s, v) => s + v, 0) / b.length;
  let ust = 0, da = 0, db = 0;
  for (let i = 0; i < a.length; i++) {
    ust += (a[i] - ma) * (b[i] - mb);
    da += (a[i] - ma) ** 2;
    db += (b[i] - mb) ** 2;
  }
  return da && db ? ust / Math.sqrt(da * db) : 0;
}

// The pitch-class profile of the recording's spectral peaks.
export function kroma(x: ArrayLike<number>, ornekleme: number): number[] {
  const n = 8192;
  const sp = spektrumlar(x, n, 4096);
  const genislik = ornekleme / n;
  const c = new Array<number>(12).fill(0);
  for (const m of sp) {
    const alt = Math.max(2, Math.floor(65 / genislik)), ust = Math.min(m.length - 2, Math.ceil(2000 / genislik));
    let en = 0;
    for (let k = alt; k <= ust; k++) en = Math.max(en, m[k]);
    if (en <= 0) continue;
    for (let k = alt; k <= ust; k++) {
      if (m[k] < 0.06 * en || !(m[k] > m[k - 1]) || m[k] < m[k + 1]) continue;
      const fr = (k + parabol(m[k - 1], m[k], m[k + 1], 0.5)) * genislik;
      if (fr <= 0) continue;
      const sinif = (((Math.round(69 + 12 * Math.log2(fr / 440)) % 12) + 12) % 12);
      c[sinif] += m[k];
    }
  }
  return c;
}

export function tonBul(c: readonly number[]): { key: string | null; guven: number } {
  if (c.every((v) => v === 0)) return { key: null, guven: 0 };
  let en = -Infinity, ad = '';
  for (let r = 0; r < 12; r++) {
    const donuk = c.map((_, d) => c[(d + r) % 12]);
    for (const [profil, ek] of [[MAJOR, ' Majör'], [MINOR, ' Minör']] as const) {
      const p = pearson(donuk, profil);
      if (p > en) {
        en = p;
        ad = NOTA_ADLARI[r] + ek;
      }
    }
  }
  return en < 0.5 ? { key: null, guven: Math.max(0, en) } : { key: ad, guven: en };
}

export function eskizCozumle(ornekler: ArrayLike<number>, ornekleme: number): EskizSonucu {
  const t = tempoBul(ornekler, ornekleme);
  const k = tonBul(kroma(ornekler, ornekleme));
  return { bpm: t.bpm, bpmConfidence: t.guven, key: k.key, keyConfidence: k.guven };
}

export function gamNotalari(ton: string | null | undefined): string[] {
  const [nota, tur] = (ton ?? '').trim().split(/\s+/);
  const i = NOTA_ADLARI.indexOf(nota as (typeof NOTA_ADLARI)[number]);
  if (i < 0) return [];
  const adimlar = tur && /^min/i.test(tur) ? [0, 2, 3, 5, 7, 8, 10] : [0, 2, 4, 5, 7, 9, 11];
  return adimlar.map((a) => NOTA_ADLARI[(i + a) % 12]);
}

export const ZAYIF = 0.35;

// The tag an idea carries: the key and tempo that came out clearly.
export function fikirEtiketi(s: EskizSonucu | null): string {
  if (!s) return '';
  return [s.key && s.keyConfidence >= ZAYIF ? s.key : '', s.bpm !== null && s.bpmConfidence >= ZAYIF ? `${s.bpm} BPM` : ''].filter(Boolean).join(' · ');
}

export function sureMetni(saniye: number): string {
  if (!Number.isFinite(saniye) || saniye < 0) return '0:00';
  const s = Math.floor(saniye);
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
}
