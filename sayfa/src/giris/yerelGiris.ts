// The app side of the desktop pairing: the shell's loopback listener and the poll that
// waits for the browser page to deliver the tokens.
export const BEKLEME_SINIRI_MS = 600_000;
export const YOKLAMA_ARASI_MS = 1_000;

export interface Jetonlar {
  idToken: string | null;
  accessToken: string | null;
}

export interface IptalJetonu {
  iptal: boolean;
}

export interface YoklamaOrtami {
  fetch: typeof fetch;
  bekle: (ms: number) => Promise<void>;
  simdi: () => number;
}

const varsayilanOrtam = (): YoklamaOrtami => ({
  fetch: (...a) => fetch(...a),
  bekle: (ms) => new Promise((ok) => setTimeout(ok, ms)),
  simdi: () => Date.now(),
});

export const dinleyiciAdresi = (port: number, yol: string) => `http://127.0.0.1:${port}${yol}`;

// Polls "/sonuc" until the tokens come, the wait is cancelled or its limit passes (null).
// A 403 ends it at once: the listener does not know this pairing value.
export async function jetonlariBekle(
  port: number,
  durum: string,
  iptal: IptalJetonu,
  o: YoklamaOrtami = varsayilanOrtam(),
): Promise<Jetonlar | null> {
  const son = o.simdi() + BEKLEME_SINIRI_MS;
  while (!iptal.iptal && o.simdi() < son) {
    try {
      const c = await o.fetch(dinleyiciAdresi(port, '/sonuc'), {
        headers: { 'X-Quvana-Durum': durum },
        cache: 'no-store',
      });
      if (c.status === 200) {
        const j = (await c.json()) as Partial<Jetonlar>;
        return { idToken: j.idToken ?? null, accessToken: j.accessToken ?? null };
      }
      if (c.status === 403) throw new Error('eslesme reddedildi');
    } catch (e) {
      if (e instanceof Error && e.message === 'eslesme reddedildi') throw e;
    }
    if (iptal.iptal) break;
    await o.bekle(YOKLAMA_ARASI_MS);
  }
  return null;
}
