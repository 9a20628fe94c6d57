// What the voice room's gate calls need from the outside world, in one record, so that
// the tickets, relay list, ICE configuration and summary upload run against a real
// quvana-sunucu in the app and against scripted answers in tests.
import { adresler, gateBase } from '../arka/adresler';
import { aktifKullanici } from '../ortak/uzak/oturum';

export interface KapiOrtami {
  simdi(): number;
  // "https://host" of the gateway (http on this machine's loopback), or null.
  kapi(): string | null;
  // The API worker's base, for GET /turn.
  api(): string;
  // The signed-in user's ID token, or null.
  jeton(): Promise<string | null>;
  istek(adres: string, secenek: RequestInit): Promise<Response>;
  gunluk(...parcalar: unknown[]): void;
}

export const varsayilanKapiOrtami: KapiOrtami = {
  simdi: () => Date.now(),
  kapi: () => gateBase(),
  api: () => adresler.api,
  jeton: async () => {
    try {
      return (await aktifKullanici()?.idJetonu()) ?? null;
    } catch {
      return null;
    }
  },
  istek: (adres, secenek) => fetch(adres, secenek),
  gunluk: (...p) => console.log(...p),
};

// fetch with a time limit; throws on time-out like any network failure.
export async function sureliIstek(o: KapiOrtami, adres: string, secenek: RequestInit, ms: number): Promise<Response> {
  const iptal = new AbortController();
  const z = setTimeout(() => iptal.abort(), ms);
  try {
    return await o.istek(adres, { ...secenek, signal: iptal.signal });
  } finally {
    clearTimeout(z);
  }
}

export async function jsonOku(y: Response): Promise<unknown> {
  try {
    return await y.json();
  } catch {
    return null;
  }
}

export const nesne = (x: unknown): Record<string, unknown> =>
  x && typeof x === 'object' && !Array.isArray(x) ? (x as Record<string, unknown>) : {};
