// Recording the mute and deafen bindings: a key press or an extra mouse button as the stored text,
// and the split into the shell's keyboard and mouse registrations.
import { kisayolTusu } from '../../ana/sesDurumu';

export type KisayolSatiri = 'mute' | 'deafen';

export const VARSAYILAN_KISAYOL: Record<KisayolSatiri, string> = { mute: 'F8', deafen: 'F9' };

export const kisayolAnahtari = (satir: KisayolSatiri) => `quvana_shortcut_${satir}`;

const DEGISTIRICILER = new Set(['Control', 'Shift', 'Alt', 'Meta']);

type TusOlayi = Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'shiftKey' | 'altKey'>;

// "Ctrl", "Shift", "Alt" in that order, then the key's name in upper case; a modifier alone is no
// combination. Meta never takes part. The blank key has no visible name, so it is written out.
export function tusKombinasyonu(e: TusOlayi): string | null {
  if (!e.key || DEGISTIRICILER.has(e.key)) return null;
  const parcalar: string[] = [];
  if (e.ctrlKey) parcalar.push('Ctrl');
  if (e.shiftKey) parcalar.push('Shift');
  if (e.altKey) parcalar.push('Alt');
  parcalar.push(e.key === ' ' ? 'SPACE' : e.key.toUpperCase());
  return parcalar.join('+');
}

// MouseEvent.button: 1 middle, 3 first extra, 4 second extra; the others are not bindable.
export function fareDugmesi(dugme: number): string | null {
  return ({ 1: 'Mouse3', 3: 'Mouse4', 4: 'Mouse5' } as Record<number, string>)[dugme] ?? null;
}

export const fareBaglamasiMi = (v: string) => /^mouse[345]$/i.test(v);

// The two shell calls' arguments: each binding goes to exactly one of them, the other gets "".
export function kabukBaglamalari(mute: string | null, deafen: string | null) {
  const m = mute ?? VARSAYILAN_KISAYOL.mute;
  const d = deafen ?? VARSAYILAN_KISAYOL.deafen;
  const fare = (v: string) => (fareBaglamasiMi(v) ? v : '');
  return {
    klavye: { mute: kisayolTusu(m, ''), deafen: kisayolTusu(d, '') },
    fare: { mute: fare(m), deafen: fare(d) },
  };
}

type Cagiran = { invoke(komut: string, argumanlar?: Record<string, unknown>): Promise<unknown> };

// Hands both stored bindings to the shell: keys to the global grab, mouse buttons to the mouse
// bindings. Failures are only logged; the key grab's refusal is also returned for the tab to show.
export async function kabugaBildir(kopru: Cagiran, mute: string | null, deafen: string | null): Promise<string | null> {
  const { klavye, fare } = kabukBaglamalari(mute, deafen);
  let red: string | null = null;
  await kopru.invoke('update_global_shortcuts', klavye).catch((e: unknown) => {
    console.error('Failed to update global shortcuts:', e);
    red = String(e);
  });
  await kopru.invoke('update_mouse_bindings', fare).catch((e: unknown) => console.error('Failed to update mouse bindings:', e));
  return red;
}
