// The page's side of the shell bridge: named commands answered by JSON or an
// error text, and named events from the shell. The shell injects its bridge
// object before any page script runs; everything else in the page goes
// through `invoke` and `listen` here, never through the global directly.

export interface KabukOlayi<T = unknown> {
  event: string;
  id: number;
  payload: T;
}
export type OlayIsleyici = (olay: KabukOlayi) => void;

// Raw-body commands take the bytes themselves and their headers.
export type Argumanlar = Record<string, unknown> | ArrayBuffer | ArrayBufferView | Blob;
export interface CagriSecenekleri {
  headers?: Record<string, string>;
}

export interface KabukKoprusu {
  invoke(komut: string, argumanlar?: Argumanlar, secenek?: CagriSecenekleri): Promise<unknown>;
  listen(olay: string, isleyici: OlayIsleyici): Promise<() => void>;
}

// Global names the shell's web-view layer defines in the app's own top-level pages.
export const IC_KOPRU = '__QUVANA_KOPRU__';
export const GENEL_API = '__QUVANA__';
// Older IPC object name some pages still look for.
export const ESKI_IPC = '__QUVANA_IPC__';

type Kuresel = Record<string, unknown>;

function kuresel(): Kuresel {
  return globalThis as unknown as Kuresel;
}

let ayarlanan: KabukKoprusu | null = null;

// Tests (and hosts that bring their own transport) put a bridge in place here.
export function kopruAyarla(kopru: KabukKoprusu | null): void {
  ayarlanan = kopru;
}

type Fonksiyon = (...a: unknown[]) => Promise<unknown>;

function kopruNesnesi(cagir: unknown, dinle: unknown): KabukKoprusu | null {
  if (typeof cagir !== 'function') return null;
  return {
    invoke: (komut, argumanlar, secenek) => (cagir as Fonksiyon)(komut, argumanlar ?? {}, secenek ?? {}),
    listen: (olay, isleyici) =>
      typeof dinle === 'function'
        ? ((dinle as Fonksiyon)(olay, isleyici) as Promise<() => void>)
        : Promise.reject(new Error('Kabuk olaylari desteklenmiyor')),
  };
}

export function kopru(): KabukKoprusu | null {
  if (ayarlanan) return ayarlanan;
  const g = kuresel();
  const ic = g[IC_KOPRU] as { invoke?: unknown; listen?: unknown } | undefined;
  if (ic) return kopruNesnesi(ic.invoke, ic.listen);
  const genel = g[GENEL_API] as { core?: { invoke?: unknown }; event?: { listen?: unknown } } | undefined;
  return genel ? kopruNesnesi(genel.core?.invoke, genel.event?.listen) : null;
}

function hataMetni(e: unknown): string {
  if (typeof e === 'string') return e;
  if (e instanceof Error) return e.message;
  try {
    return JSON.stringify(e);
  } catch {
    return String(e);
  }
}

// Rejects with the shell's error text (a plain string), like every command.
export async function invoke<T = unknown>(
  komut: string,
  argumanlar: Argumanlar = {},
  secenek?: CagriSecenekleri,
): Promise<T> {
  const k = kopru();
  if (!k) throw 'Kabuk koprusu yok';
  try {
    return (await k.invoke(komut, argumanlar, secenek)) as T;
  } catch (e) {
    throw hataMetni(e);
  }
}

export async function listen(olay: string, isleyici: OlayIsleyici): Promise<() => void> {
  const k = kopru();
  if (!k) throw 'Kabuk koprusu yok';
  return k.listen(olay, isleyici);
}
