// A gate in memory for the voice room's gate calls: answers from a table of routes,
// a clock the test moves, and the requests and log lines kept for the test.
import type { KapiOrtami } from '../oda/kapiOrtami';

export type KapiCevabi = { durum: number; govde?: unknown } | 'ag-hatasi';

export interface SahteKapi extends KapiOrtami {
  zaman: number;
  istekler: { adres: string; yontem: string; govde: unknown; basliklar: Record<string, string> }[];
  satirlar: string[];
}

export function sahteKapi(
  cevap: (yol: string, govde: unknown) => KapiCevabi,
  s: { jeton?: string | null; kapi?: string | null } = {},
): SahteKapi {
  const k: SahteKapi = {
    zaman: 1_000_000,
    istekler: [],
    satirlar: [],
    simdi: () => k.zaman,
    kapi: () => (s.kapi === undefined ? 'https://kapi.ornek' : s.kapi),
    api: () => 'https://api.ornek',
    jeton: async () => (s.jeton === undefined ? 'kimlik-jetonu' : s.jeton),
    istek: async (adres, secenek) => {
      const metin = typeof secenek.body === 'string' ? secenek.body : null;
      let govde: unknown = metin;
      try {
        govde = metin === null ? null : JSON.parse(metin);
      } catch {
        // plain text stays text
      }
      const basliklar = Object.fromEntries(new Headers(secenek.headers).entries());
      k.istekler.push({ adres, yontem: secenek.method ?? 'GET', govde, basliklar });
      const c = cevap(new URL(adres).pathname, govde);
      if (c === 'ag-hatasi') throw new TypeError('Failed to fetch');
      return new Response(c.govde === undefined ? null : JSON.stringify(c.govde), { status: c.durum });
    },
    gunluk: (...p) =>
      k.satirlar.push(p.map((x) => (typeof x === 'string' || x instanceof Error ? String(x) : JSON.stringify(x))).join(' ')),
  };
  return k;
}
