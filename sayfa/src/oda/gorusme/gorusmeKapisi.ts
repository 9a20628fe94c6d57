// One POST to the call gateway (the same host as the realtime gateway), 8 s at most.
import { sureliIstek, type KapiOrtami } from '../kapiOrtami';

export type { KapiOrtami };
export const KAPI_SURESI_MS = 8000;

export async function kapiCagir(
  o: KapiOrtami,
  yol: string,
  govde: Record<string, unknown>,
): Promise<{ durum: number; govde: unknown } | 'ag'> {
  const kapi = o.kapi();
  if (!kapi) return 'ag';
  try {
    const y = await sureliIstek(
      o,
      kapi + yol,
      { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(govde) },
      KAPI_SURESI_MS,
    );
    const metin = await y.text();
    let g: unknown = null;
    if (metin) {
      try {
        g = JSON.parse(metin);
      } catch {
        g = metin;
      }
    }
    return { durum: y.status, govde: g };
  } catch {
    return 'ag';
  }
}
