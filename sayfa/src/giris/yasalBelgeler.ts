// The legal documents the user must accept, and the pure operations on the consent ledger.
export type BelgeTuru = 'aydinlatma' | 'kosul' | 'riza';

export interface Belge {
  id: string;
  ad: string;
  tur: BelgeTuru;
  surum: number;
  ozet: string;
}

export interface DefterKaydi {
  surum: number;
  zaman: number;
  onay: boolean;
}

export type Defter = Record<string, DefterKaydi>;

// Raising a version shows the document again to everybody.
export const BELGELER: readonly Belge[] = [
  {
    id: 'aydinlatma',
    ad: 'Aydınlatma Metni',
    tur: 'aydinlatma',
    surum: 9,
    ozet: 'Hangi verinizi neden işlediğimiz ve haklarınız.',
  },
  { id: 'kosullar', ad: 'Kullanım Koşulları', tur: 'kosul', surum: 3, ozet: 'Hizmeti kullanırken geçerli kurallar.' },
];

export const belgeBul = (id: string, liste: readonly Belge[] = BELGELER) => liste.find((b) => b.id === id) ?? null;

export const bekleyenBelgeler = (defter: Defter, liste: readonly Belge[] = BELGELER) =>
  liste.filter((b) => b.tur !== 'riza' && !(defter[b.id] && defter[b.id].surum >= b.surum));

export const kabulGerekli = (defter: Defter, liste: readonly Belge[] = BELGELER) =>
  bekleyenBelgeler(defter, liste).length > 0;

export interface RizaDurumu {
  belge: Belge;
  onay: boolean;
  guncel: boolean;
}

export function rizaDurumlari(defter: Defter, liste: readonly Belge[] = BELGELER): RizaDurumu[] {
  return liste
    .filter((b) => b.tur === 'riza')
    .map((belge) => {
      const k = defter[belge.id];
      const guncel = !!k && k.surum >= belge.surum;
      return { belge, guncel, onay: guncel ? k.onay : false };
    });
}

export function kaydet(defter: Defter, id: string, onay: boolean, zaman: number, liste: readonly Belge[] = BELGELER): Defter {
  const b = belgeBul(id, liste);
  if (!b || (b.tur !== 'riza' && !onay)) return defter;
  return { ...defter, [id]: { surum: b.surum, zaman, onay } };
}

export function hepsiniKabulEt(
  defter: Defter,
  secimler: Record<string, boolean>,
  zaman: number,
  liste: readonly Belge[] = BELGELER,
): Defter {
  return liste.reduce(
    (d, b) => kaydet(d, b.id, b.tur === 'riza' ? secimler[b.id] === true : true, zaman, liste),
    defter,
  );
}

export function geriCek(defter: Defter, id: string, zaman: number, liste: readonly Belge[] = BELGELER): Defter {
  const b = belgeBul(id, liste);
  if (!b || b.tur !== 'riza') return defter;
  return { ...defter, [id]: { surum: b.surum, zaman, onay: false } };
}

const sayi = (x: unknown): x is number => typeof x === 'number' && Number.isFinite(x);

export function defterOku(ham: unknown): Defter {
  if (typeof ham !== 'object' || ham === null || Array.isArray(ham)) return {};
  const r: Defter = {};
  for (const [id, k] of Object.entries(ham as Record<string, unknown>)) {
    if (typeof k !== 'object' || k === null || Array.isArray(k)) continue;
    const { surum, zaman, onay } = k as Record<string, unknown>;
    if (!sayi(surum) || surum < 0) continue;
    r[id] = { surum, zaman: sayi(zaman) ? zaman : 0, onay: onay === true };
  }
  return r;
}
