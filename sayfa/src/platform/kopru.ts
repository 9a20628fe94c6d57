// The page's side of the shell bridge: named commands answered by JSON or an
// error text, and named events from the shell. The shell injects its bridge
// object before any page script runs; everything else in the page goes
// through `invoke` and `listen` here, never through the global directly.

export type OlayIsleyici = (veri: unknown) => void;

export interface KabukKoprusu {
  invoke(komut: string, argumanlar?: Record<string, unknown>): Promise<unknown>;
  listen(olay: string, isleyici: OlayIsleyici): Promise<() => void>;
}

// Global names the shell's web-view layer defines in every app page.
export const IC_KOPRU = '__QUVANA_IC__';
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

function kopruNesnesi(nesne: unknown): KabukKoprusu | null {
  if (!nesne || typeof nesne !== 'object') return null;
  const n = nesne as Partial<KabukKoprusu>;
  if (typeof n.invoke !== 'function') return null;
  return {
    invoke: (komut, argumanlar) => n.invoke!.call(nesne, komut, argumanlar ?? {}),
    listen: (olay, isleyici) =>
      typeof n.listen === 'function'
        ? n.listen.call(nesne, olay, isleyici)
        : Promise.reject(new Error('Kabuk olaylari desteklenmiyor')),
  };
}

export function kopru(): KabukKoprusu | null {
  if (ayarlanan) return ayarlanan;
  const g = kuresel();
  return kopruNesnesi(g[IC_KOPRU]) ?? kopruNesnesi(g[GENEL_API]);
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
export async function invoke<T = unknown>(komut: string, argumanlar: Record<string, unknown> = {}): Promise<T> {
  const k = kopru();
  if (!k) throw 'Kabuk koprusu yok';
  try {
    return (await k.invoke(komut, argumanlar)) as T;
  } catch (e) {
    throw hataMetni(e);
  }
}

export async function listen(olay: string, isleyici: OlayIsleyici): Promise<() => void> {
  const k = kopru();
  if (!k) throw 'Kabuk koprusu yok';
  return k.listen(olay, isleyici);
}
