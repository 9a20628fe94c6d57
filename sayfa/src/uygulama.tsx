// The app context: the engine client, the backend facade, the shell bridge and the
// settings store. Screens take them with useUygulama(), other modules with uygulama()
// or as parameters. Nothing here runs on import: main.tsx makes the real set with
// uygulamaOlustur() and installs it; tests install doubles the same way.
import { createContext, useContext, type ReactNode } from 'react';
import { varsayilanArka, type Arka, type Kalicilik } from './arka';
import { connectCaptureEngine, MotorIstemcisi, type BaglanmaOrtami } from './motor/istemci';
import { yerelDepo, type AyarDeposu } from './ortak/depo';
import { kopru as kabukKoprusu, kopruAyarla, type KabukKoprusu } from './platform/kopru';
import { arkaKur } from './ortak/uzak/oturum';

export interface Uygulama {
  motor: MotorIstemcisi;
  arka: Arka;
  // null in a plain browser, where there is no shell.
  kopru: KabukKoprusu | null;
  depo: AyarDeposu;
}

let kurulu: Uygulama | null = null;

// Installs the app's set; the shell bridge goes with it, so `invoke` and `listen` use it too.
export function uygulamaKur(u: Uygulama | null): void {
  kurulu = u;
  kopruAyarla(u?.kopru ?? null);
  arkaKur(u?.arka ?? null);
}

export function uygulama(): Uygulama {
  if (!kurulu) throw new Error('Uygulama kurulmadi');
  return kurulu;
}

// For the few operations that have nothing to do before set-up (sign-out, probes).
export const kuruluUygulama = (): Uygulama | null => kurulu;

export function depoKaliciligi(depo: AyarDeposu): NonNullable<Kalicilik> {
  return {
    getItem: (a) => depo.oku(a),
    setItem: (a, d) => depo.yaz(a, d),
    removeItem: (a) => depo.yaz(a, null),
  };
}

// The real set: the worker-backed engine client, the backend at its build-time address,
// the shell's own bridge and local storage. Parts may be replaced.
export function uygulamaOlustur(parca: Partial<Uygulama> = {}): Uygulama {
  const depo = parca.depo ?? yerelDepo;
  return {
    depo,
    kopru: parca.kopru !== undefined ? parca.kopru : kabukKoprusu(),
    motor: parca.motor ?? new MotorIstemcisi(undefined, depo),
    arka: parca.arka ?? varsayilanArka(depoKaliciligi(depo)),
  };
}

// The context's engine client with its shell bridge, for the connect and reconnect paths.
export function motorBaglantisi(u: Uygulama = uygulama()): BaglanmaOrtami {
  const kopru = u.kopru;
  return {
    istemci: u.motor,
    kabuk: (k) => (kopru ? kopru.invoke(k) : Promise.reject('Kabuk koprusu yok')),
    bekle: (ms) => new Promise<void>((ok) => setTimeout(ok, ms)),
  };
}

// Connects the context's engine client through its shell bridge.
export function motoraBaglan(u: Uygulama = uygulama()): Promise<void> {
  return connectCaptureEngine(motorBaglantisi(u));
}

const Baglam = createContext<Uygulama | null>(null);

export function UygulamaSaglayici({ deger, children }: { deger: Uygulama; children: ReactNode }) {
  return <Baglam.Provider value={deger}>{children}</Baglam.Provider>;
}

// The provider's set, else the installed one.
export function useUygulama(): Uygulama {
  const u = useContext(Baglam) ?? kurulu;
  if (!u) throw new Error('Uygulama kurulmadi');
  return u;
}
