// The user's microphone and headphone state, shared by the sidebar footer, the voice room,
// the tray and the shortcut keys. Deafening also mutes; undeafening opens the microphone
// again only when it was open before.
import { useSyncExternalStore } from 'react';
import { yerelDepo, type AyarDeposu } from '../ortak/depo';

export const SESSIZ_ANAHTARI = 'quvana_is_muted';
export const SAGIR_ANAHTARI = 'quvana_is_deafened';

export interface SesBayraklari {
  sessiz: boolean;
  sagir: boolean;
}

export class SesDurumu {
  private d: SesBayraklari;
  private mikAcikti = false; // the microphone was open when deafening began
  private readonly dinleyiciler = new Set<() => void>();

  constructor(private readonly depo: Pick<AyarDeposu, 'oku' | 'yaz'>) {
    this.d = { sessiz: depo.oku(SESSIZ_ANAHTARI) === 'true', sagir: depo.oku(SAGIR_ANAHTARI) === 'true' };
  }

  get durum(): SesBayraklari {
    return this.d;
  }

  abone = (f: () => void): (() => void) => {
    this.dinleyiciler.add(f);
    return () => void this.dinleyiciler.delete(f);
  };

  private koy(yeni: SesBayraklari): void {
    if (yeni.sessiz === this.d.sessiz && yeni.sagir === this.d.sagir) return;
    this.d = yeni;
    this.depo.yaz(SESSIZ_ANAHTARI, String(yeni.sessiz));
    this.depo.yaz(SAGIR_ANAHTARI, String(yeni.sagir));
    this.dinleyiciler.forEach((f) => f());
  }

  sessizAyarla(sessiz: boolean): void {
    this.koy({ ...this.d, sessiz });
  }

  // Both flags as stored elsewhere (the account's copy): no deafen-implies-mute step.
  yukle(d: Partial<SesBayraklari>): void {
    this.mikAcikti = false;
    this.koy({ sessiz: d.sessiz ?? this.d.sessiz, sagir: d.sagir ?? this.d.sagir });
  }

  sagirAyarla(sagir: boolean): void {
    if (sagir === this.d.sagir) return;
    if (sagir) {
      this.mikAcikti = !this.d.sessiz;
      this.koy({ sessiz: true, sagir: true });
    } else {
      const sessiz = this.mikAcikti ? false : this.d.sessiz;
      this.mikAcikti = false;
      this.koy({ sessiz, sagir: false });
    }
  }
}

export const sesDurumu = new SesDurumu(yerelDepo);

export function useSesDurumu(): SesBayraklari {
  return useSyncExternalStore(sesDurumu.abone, () => sesDurumu.durum);
}

// What the tray menu shows for the state.
export const tepsiArgumanlari = (bagli: boolean, d: SesBayraklari) => ({ isConnected: bagli, isMuted: d.sessiz, isDeafened: d.sagir });

// The shortcut keys as the shell registers them; mouse buttons have their own bindings.
export function kisayolTusu(ham: string | null, varsayilan: string): string {
  const v = ham ?? varsayilan;
  return /^mouse[345]$/i.test(v) ? '' : v;
}
