// The mood and instrument one animator hands to the next when the companion moves between the
// panels and its corner (the next one picks up where the last left off).
import type { Ruh } from './ruh';

export interface Devir {
  ruh: Ruh;
  calgi: string | null;
}
let devir: Devir | null = null;
export const devirAl = (): Devir | null => devir;
export const devirBirak = (d: Devir): void => void (devir = d);
