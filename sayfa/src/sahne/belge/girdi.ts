// Keys, game-controller polling and the button glyphs of the stage document.
import type { Komut } from './komut';

export const TUSLAR: Record<string, Komut> = {
  ArrowLeft: 'sol', ArrowRight: 'sag', ArrowUp: 'yukari', ArrowDown: 'asagi', Enter: 'A', ' ': 'A',
  Escape: 'B', Backspace: 'B', x: 'X', X: 'X', y: 'Y', Y: 'Y', q: 'LB', Q: 'LB', e: 'RB', E: 'RB', m: 'S', M: 'S', g: 'G', G: 'G',
};

export const tusKomutu = (key: string): Komut | null => TUSLAR[key] ?? null;

// Auto-repeated key events count only for the arrows.
export const tekrarGecer = (key: string) => key.startsWith('Arrow');

export type KumandaTuru = 'klavye' | 'xbox' | 'ps';

export function kumandaTuru(id: string): 'xbox' | 'ps' {
  // Sony's pads name themselves "Wireless Controller"; Microsoft's "Xbox Wireless Controller".
  if (/xbox|045e/i.test(id)) return 'xbox';
  return /054c|playstation|dualsense|dualshock|wireless controller/i.test(id) ? 'ps' : 'xbox';
}

export const KUMANDA_ADI: Record<KumandaTuru, string> = { xbox: 'Xbox kumandası', ps: 'PlayStation kumandası', klavye: 'Klavye' };

export const GLIFLER: Record<string, Record<KumandaTuru, string>> = {
  A: { xbox: 'A', ps: '✕', klavye: '↵' },
  B: { xbox: 'B', ps: '○', klavye: 'ESC' },
  X: { xbox: 'X', ps: '□', klavye: 'X' },
  Y: { xbox: 'Y', ps: '△', klavye: 'Y' },
  LB: { xbox: 'LB', ps: 'L1', klavye: 'Q' },
  RB: { xbox: 'RB', ps: 'R1', klavye: 'E' },
  S: { xbox: 'MENU', ps: 'OPTIONS', klavye: 'M' },
  G: { xbox: 'VIEW', ps: 'CREATE', klavye: 'G' },
};

const DUGMELER: [number, Komut][] = [
  [0, 'A'], [1, 'B'], [2, 'X'], [3, 'Y'], [4, 'LB'], [5, 'RB'], [8, 'G'], [9, 'S'], [12, 'yukari'], [13, 'asagi'], [14, 'sol'], [15, 'sag'],
];
const ESIK = 0.55;

export interface KumandaBenzeri {
  id: string;
  connected?: boolean;
  buttons: readonly { pressed: boolean }[];
  axes: readonly number[];
}

// The pressed commands of one controller in the standard layout, left stick included.
export function basililar(g: KumandaBenzeri): Set<Komut> {
  const s = new Set<Komut>();
  for (const [i, k] of DUGMELER) if (g.buttons[i]?.pressed) s.add(k);
  const [x = 0, y = 0] = g.axes;
  if (x < -ESIK) s.add('sol');
  if (x > ESIK) s.add('sag');
  if (y < -ESIK) s.add('yukari');
  if (y > ESIK) s.add('asagi');
  return s;
}

export const ILK_TEKRAR_MS = 380;
export const TEKRAR_MS = 110;
const YONLER: Komut[] = ['yukari', 'asagi', 'sol', 'sag'];

// The polling state: next repeat time per command and the pressed set of the previous poll.
export interface Yoklama {
  tutulan: Map<Komut, number>;
  oncekiTus: Set<Komut>;
}

export const yeniYoklama = (): Yoklama => ({ tutulan: new Map(), oncekiTus: new Set() });

export type YoklamaSonucu = { tur: 'yok' } | { tur: 'acilisBitir' } | { tur: 'komutlar'; komutlar: Komut[] };

// One poll at frame time `simdi`: newly pressed commands, and held directions when their
// repeat time has come.
export function yokla(y: Yoklama, basili: Set<Komut>, simdi: number, acilisBitti: boolean): YoklamaSonucu {
  const once = y.oncekiTus;
  y.oncekiTus = basili;
  if (!acilisBitti) return basili.size > 0 && once.size === 0 ? { tur: 'acilisBitir' } : { tur: 'yok' };
  const komutlar: Komut[] = [];
  for (const k of basili) {
    if (!once.has(k)) {
      komutlar.push(k);
      y.tutulan.set(k, simdi + ILK_TEKRAR_MS);
    } else if (YONLER.includes(k) && simdi >= (y.tutulan.get(k) ?? Infinity)) {
      komutlar.push(k);
      y.tutulan.set(k, simdi + TEKRAR_MS);
    }
  }
  return komutlar.length ? { tur: 'komutlar', komutlar } : { tur: 'yok' };
}

export function ilkKumanda(liste: ArrayLike<KumandaBenzeri | null> | null | undefined): KumandaBenzeri | null {
  if (!liste) return null;
  for (let i = 0; i < liste.length; i++) {
    const g = liste[i];
    if (g && g.connected !== false) return g;
  }
  return null;
}

export type KumandaOlayi = { tur: 'baglandi'; kumanda: KumandaTuru; ad: string } | { tur: 'ayrildi' } | null;

// One animation frame of controller input: what `navigator.getGamepads()` gives now, the frame
// time and whether the splash is over. Reports a controller appearing or going away, and the
// commands to dispatch.
export class KumandaYoklayici {
  tur: KumandaTuru = 'klavye';
  private yoklama = yeniYoklama();
  private vardi = false;

  kare(liste: ArrayLike<KumandaBenzeri | null> | null | undefined, simdi: number, acilisBitti: boolean): { olay: KumandaOlayi; sonuc: YoklamaSonucu } {
    const g = ilkKumanda(liste);
    let olay: KumandaOlayi = null;
    if (!g) {
      this.yoklama = yeniYoklama();
      if (this.vardi) {
        this.vardi = false;
        this.tur = 'klavye';
        olay = { tur: 'ayrildi' };
      }
      return { olay, sonuc: { tur: 'yok' } };
    }
    if (!this.vardi || this.tur === 'klavye') {
      this.vardi = true;
      this.tur = kumandaTuru(g.id);
      olay = { tur: 'baglandi', kumanda: this.tur, ad: KUMANDA_ADI[this.tur] };
    }
    return { olay, sonuc: yokla(this.yoklama, basililar(g), simdi, acilisBitti) };
  }

  // A key pressed while controller glyphs show but no controller is there.
  klavyeyeDon(bagli: boolean): boolean {
    if (this.tur === 'klavye' || bagli) return false;
    this.tur = 'klavye';
    this.vardi = false;
    return true;
  }
}
