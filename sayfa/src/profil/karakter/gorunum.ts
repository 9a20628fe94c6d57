// The appearance record: eight catalogue indices, its "p1:" text form (also read from the
// older six-number form), looks derived from a seed, and the user's own stored look.

export interface Gorunum {
  ten: number;
  yuz: number;
  sac: number;
  sacRengi: number;
  ust: number;
  alt: number;
  ayakkabi: number;
  aksesuar: number;
}

export const alanSirasi = ['ten', 'yuz', 'sac', 'sacRengi', 'ust', 'alt', 'ayakkabi', 'aksesuar'] as const satisfies readonly (keyof Gorunum)[];
export const alanSayilari: Readonly<Gorunum> = { ten: 6, yuz: 4, sac: 9, sacRengi: 10, ust: 8, alt: 4, ayakkabi: 4, aksesuar: 7 };
export const varsayilanGorunum: Readonly<Gorunum> = { ten: 1, yuz: 0, sac: 1, sacRengi: 1, ust: 0, alt: 0, ayakkabi: 1, aksesuar: 0 };

export const GORUNUM_ANAHTARI = 'quvana_mekan_karakter';
const ONEK = 'p1:';

export function gorunumYazi(g: Gorunum): string {
  return ONEK + alanSirasi.map((a) => g[a]).join('.');
}

// A whole index within 0..n-1, else 0.
function aralikta(v: number, n: number): number {
  return Number.isFinite(v) && v >= 0 && v < n ? v : 0;
}

const ESKI_SAC = [1, 6, 4, 7, 1, 0];
const ESKI_AKSESUAR = [0, 1, 3, 5, 2];

// Never fails: anything unreadable gives the defaults, a field out of range gives 0.
export function gorunumCoz(yazi: unknown): Gorunum {
  if (typeof yazi !== 'string') return { ...varsayilanGorunum };
  if (yazi.startsWith(ONEK)) {
    const parcalar = yazi.slice(ONEK.length).split('.');
    if (parcalar.length !== alanSirasi.length) return { ...varsayilanGorunum };
    const g = { ...varsayilanGorunum };
    alanSirasi.forEach((a, i) => (g[a] = aralikta(Math.floor(Number(parcalar[i])), alanSayilari[a])));
    return g;
  }
  const parcalar = yazi.split('.');
  if (parcalar.length !== 6) return { ...varsayilanGorunum };
  const [t, a, r, e, u, o] = parcalar.map((p) => {
    const n = Math.floor(Number(p));
    return Number.isFinite(n) ? n : 0;
  });
  return {
    ten: aralikta(t, alanSayilari.ten),
    yuz: 0,
    sac: a >= 0 && a <= 5 ? ESKI_SAC[a] : 1,
    sacRengi: aralikta(r, alanSayilari.sacRengi),
    ust: aralikta(e % 8, alanSayilari.ust),
    alt: aralikta(u % 4, alanSayilari.alt),
    ayakkabi: aralikta((e + u) % 4, alanSayilari.ayakkabi),
    aksesuar: o >= 0 && o <= 4 ? ESKI_AKSESUAR[o] : 0,
  };
}

// 32-bit FNV-1a over UTF-16 code units.
export function fnv1a(yazi: string): number {
  let h = 2166136261;
  for (let i = 0; i < yazi.length; i++) {
    h ^= yazi.charCodeAt(i);
    h = Math.imul(h, 16777619) >>> 0;
  }
  return h >>> 0;
}

// Never bald, only the five natural hair colours; "Yok", glasses and the beanie come up more often.
export function gorunumTohumdan(tohum: string): Gorunum {
  const H = fnv1a(String(tohum));
  const f = (k: number, m: number) => (H >>> k) % m;
  return {
    ten: f(0, 6),
    yuz: f(3, 4),
    sac: 1 + f(6, 8),
    sacRengi: f(10, 5),
    ust: f(14, 8),
    alt: f(18, 4),
    ayakkabi: f(21, 4),
    aksesuar: f(24, 10) % 7,
  };
}

export function rastgeleGorunum(rastgele: () => number = Math.random): Gorunum {
  const g = { ...varsayilanGorunum };
  for (const a of alanSirasi) g[a] = Math.min(alanSayilari[a] - 1, Math.floor(rastgele() * alanSayilari[a]));
  return g;
}

export function kayitliGorunum(tohum: string): Gorunum {
  try {
    const v = localStorage.getItem(GORUNUM_ANAHTARI);
    if (typeof v === 'string') return gorunumCoz(v);
  } catch {
    // falls back to the seed
  }
  return gorunumTohumdan(tohum);
}

// True when storage cannot be read, so callers do not force a first choice.
export function gorunumKayitliMi(): boolean {
  try {
    return localStorage.getItem(GORUNUM_ANAHTARI) !== null;
  } catch {
    return true;
  }
}

export function gorunumKaydet(g: Gorunum): void {
  try {
    localStorage.setItem(GORUNUM_ANAHTARI, gorunumYazi(g));
  } catch {
    // dropped
  }
}
