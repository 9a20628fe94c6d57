// Watchdog of the realtime-database connection: logs drops and returns, nudges a reconnect.
import { arkaBagi } from './oturum';

let bagli = false;
let oncedenBaglandi = false;
let sonDegisim = 0;
let baslangic = 0;
let kapat: (() => void) | null = null;

// Set up once the app is installed; the grace period for nudges starts here.
export function rtdbBekcisiKur(simdi: () => number = Date.now): void {
  kapat?.();
  baslangic = sonDegisim = simdi();
  kapat =
    arkaBagi()?.baglantiDinle((yeni) => {
      const sn = Math.round((simdi() - sonDegisim) / 1000);
      if (yeni && !bagli && oncedenBaglandi) console.log(`>>> [rtdb] baglanti geri geldi (${sn} sn kopuk kaldi)`);
      if (!yeni && bagli) console.warn(`>>> [rtdb] baglanti koptu (${sn} sn bagli kalmisti)`);
      if (yeni !== bagli) sonDegisim = simdi();
      if (yeni) oncedenBaglandi = true;
      bagli = yeni;
    }) ?? null;
}

export const rtdbBagli = () => bagli;

export function rtdbDurt(eylem: string, simdi = Date.now()): void {
  if (bagli) return;
  if (!oncedenBaglandi && simdi - baslangic <= 10_000) return;
  const sn = Math.round((simdi - sonDegisim) / 1000);
  console.warn(`>>> [rtdb] ${eylem}: baglanti yok (${sn} sn), hemen yeniden baglaniyor`);
  const a = arkaBagi();
  a?.cevrimdisi();
  a?.cevrimici();
}

export async function yavasIslem<T>(ad: string, is: Promise<T>, esikMs = 1500, simdi: () => number = Date.now): Promise<T> {
  const bas = simdi();
  const baslarkenBagli = bagli;
  try {
    return await is;
  } finally {
    const ms = simdi() - bas;
    if (ms >= esikMs) {
      console.warn(`>>> [rtdb] ${ad} ${ms} ms surdu (baslarken ${baslarkenBagli ? 'bagliydi' : 'bagli DEGILDI'})`);
    }
  }
}

