// Emoji reactions: the list, the counter that travels in the player record, the flights drawn
// over a player and the small pixel sprites they are drawn from.
export const TEPKILER = ['👏', '❤️', '🔥', '😂', '😮', '🎸', '🎉', '👍'] as const;

export interface TepkiSayaci {
  emoji: number;
  sayi: number;
}

export function tepkiOku(v: unknown): TepkiSayaci | null {
  const m = typeof v === 'string' ? /^(\d{1,2}):(\d{1,9})$/.exec(v) : null;
  if (!m) return null;
  const emoji = Number(m[1]);
  return emoji < TEPKILER.length ? { emoji, sayi: Number(m[2]) } : null;
}

export const tepkiYaz = (t: TepkiSayaci): string => `${t.emoji}:${t.sayi}`;

/** How many flights a counter change spawns. */
export const yeniUcuslar = (onceki: number | undefined, simdiki: number): number =>
  onceki === undefined ? 0 : Math.max(0, Math.min(6, simdiki - onceki));

export const UCUS_MS = 2600;
export const UCUS_ARALIGI_MS = 110;
export const UCUS_SINIRI = 80;

export interface Ucus {
  es: string;
  emoji: number;
  bas: number;
  tohum: number;
}

export interface UcusKaresi {
  dx: number;
  dy: number;
  opaklik: number;
  buyuk: boolean;
}

/** One flight's offset, opacity and size at elapsed ms; null once over. */
export function ucusKaresi(gecen: number, s: number): UcusKaresi | null {
  if (gecen < 0 || gecen >= UCUS_MS) return null;
  const t = gecen / UCUS_MS;
  const dy = -150 * (1 - (1 - t) ** 2);
  const dx = Math.sin(3 * Math.PI * t + 6.28 * s) * (6 + 5 * s) + (s - 0.5) * 18 * t;
  const opaklik = Math.min(1, 8 * t) * (t > 0.66 ? (1 - t) / 0.34 : 1);
  const olcek = 0.8 + 0.35 * Math.min(1, 6 * t);
  const iki = (v: number) => Math.round(v / 2) * 2;
  return { dx: iki(dx), dy: iki(dy), opaklik: Math.round(opaklik * 4) / 4, buyuk: olcek > 1.05 };
}

/** Adds n flights 110 ms apart, keeping the newest 80. */
export function ucusEkle(l: Ucus[], es: string, emoji: number, n: number, simdi: number, rastgele = Math.random): Ucus[] {
  const out = [...l];
  for (let i = 0; i < n; i++) out.push({ es, emoji, bas: simdi + i * UCUS_ARALIGI_MS, tohum: rastgele() });
  return out.slice(-UCUS_SINIRI);
}

const PALET: Record<string, string> = {
  k: '#1a1014', y: '#ffd24a', Y: '#e09a1c', w: '#ffffff', r: '#e8364a', R: '#a01830', o: '#ff8a2a', b: '#4fb8ff', p: '#ff6aa8',
  g: '#34d399', n: '#b5773a', N: '#5a3418', m: '#7a2a20',
};

const YUZ = (agiz: string[]): string[] => [
  '...kkkkkk...', '..kyyyyyyk..', '.kyyyyyyyyk.', 'kyykyyyykyyk', 'kyykyyyykyyk', 'kyyyyyyyyyyk',
  ...agiz, '.kyyyyyyyyk.', '..kyyyyyyk..', '...kkkkkk...',
];

const SPRITELAR: readonly string[][] = [
  ['..k.k..k....', '.kykyk.kk...', '.kyykyykyk..', '..kyyyykyk..', '.kkyyyyyyk..', 'kyyyyyyyyk..', 'kyyyyyyyYk..', '.kyyyyyYk...', '..kyyyYk....', '...kYYk.....', '....kk......', '............'],
  ['............', '.kkk...kkk..', 'krrrk.krrrk.', 'krwrrkrrrrk.', 'krrrrrrrrrk.', 'krrrrrrrrrk.', '.krrrrrrrk..', '..krrrrRk...', '...krrRk....', '....kRk.....', '.....k......', '............'],
  ['.....k......', '....kok.....', '...kook.k...', '..koookkok..', '.kooyookook.', '.koyyyoooook', 'koyyyyyooook', 'koyywyyyoook', 'koyywwyyyook', '.koyyyyyyok.', '..kooooook..', '...kkkkkk...'],
  YUZ(['kykkkkkkkkyk', 'kyykwwwwkyyk', '.kyykkkkyyk.']),
  YUZ(['kyyyykkyyyyk', 'kyyykmmkyyyk', '.kyyykkyyyk.']),
  ['.........kk.', '........knk.', '.......knk..', '......knk...', '..kk.knk....', '.krrkkk.....', 'krrrrk......', 'krwrrrk.....', '.krrrrrk....', 'krrrrrk.....', 'kRRRRk......', '.kkkk.......'],
  ['.b......p...', '..k..y.....g', 'p...kk..b...', '...kyyk.....', '..kyypyk..y.', '.kyybyyyk...', '.kypyyygk...', 'kyyyyyyyyk..', 'kygyypyyyk..', 'kYYYYYYYYk..', '.kkkkkkkkk..', '............'],
  ['....kk......', '...kyk......', '...kyk......', '..kyyk......', 'kkkyykkkkk..', 'kyykyyyyyyk.', 'kyykyyyyyk..', 'kyykyyyyyyk.', 'kyykyyyyyk..', 'kyykyyyyk...', 'kkkkkkkkk...', '............'],
];

const onbellek = new Map<number, HTMLCanvasElement>();

/** The reaction's 12 x 12 sprite, painted once. */
export function tepkiSprite(i: number): HTMLCanvasElement {
  let t = onbellek.get(i);
  if (t) return t;
  t = document.createElement('canvas');
  t.width = 12;
  t.height = 12;
  // without a 2D context the blank canvas is kept
  const c = t.getContext('2d');
  if (c) (SPRITELAR[i] ?? SPRITELAR[0]).forEach((satir, y) =>
    [...satir].forEach((h, x) => {
      if (h === '.' || !PALET[h]) return;
      c.fillStyle = PALET[h];
      c.fillRect(x, y, 1, 1);
    }),
  );
  onbellek.set(i, t);
  return t;
}
