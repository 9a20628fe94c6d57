// The user's own presence: `presence/{uid}` online while this page is connected (the server
// turns it offline when the connection drops), repaired when another device's drop wrote
// "offline" under us; and the idle flag `users/{uid}.bosta` from the shell's idle time or the
// page's own input timer.
import { useSyncExternalStore } from 'react';
import type { Agac } from '../arka';
import { bostaMi, type OtomatikUzakta } from '../ortak/model/durum';

export const ONARIM_ARASI_MS = 15_000;
export const BOSTA_TURU_MS = 10_000;
export const BOSTA_DUZELTME_ARASI_MS = 30_000;
export const HAREKET_OLAYLARI = ['pointermove', 'pointerdown', 'keydown', 'wheel', 'touchstart'] as const;

export interface VarlikOrtami {
  db: Pick<Agac, 'ref'>;
  uid: string;
  // merges into users/{uid}
  profilYaz: (alanlar: Record<string, unknown>) => Promise<unknown>;
  // a sign-out is under way: its "offline" is not to be repaired
  cikiyor: () => boolean;
  simdi?: () => number;
}

// Starts the presence writer; the returned function stops it and cancels the drop registration.
export function varlikBaslat(o: VarlikOrtami): () => void {
  const simdi = o.simdi ?? Date.now;
  const ref = o.db.ref(`presence/${o.uid}`);
  let bagli = false;
  let bitti = false;
  // a value read before our own first write is the last session's, not a drop to repair
  let yazildi = false;
  let sonOnarim = -Infinity;
  let hataYazildi = false;
  const hata = (e: unknown) => {
    if (hataYazildi) return;
    hataYazildi = true;
    console.warn('>>> [presence] yazilamadi/okunamadi (Firebase kurali? jeton?):', e);
  };

  const b1 = o.db.ref('.info/connected').on('value', (s) => {
    bagli = s.val() === true;
    if (!bagli || bitti) return;
    ref
      .onDisconnect()
      .set('offline')
      .catch(hata)
      .then(() => (bitti ? undefined : ref.set('online')))
      .then(() => void (yazildi = true))
      .catch(hata);
    o.profilYaz({ status: 'online' }).catch(() => undefined);
  });
  const b2 = ref.on(
    'value',
    (s) => {
      const v = s.val();
      if (v !== 'offline' || !bagli || !yazildi || bitti || o.cikiyor()) return;
      if (simdi() - sonOnarim < ONARIM_ARASI_MS) return;
      sonOnarim = simdi();
      console.info(`>>> [presence] dugum ${String(v)} oldu ama bu cihaz bagli; online geri yaziliyor`);
      ref.set('online').catch(hata);
    },
    hata,
  );
  return () => {
    bitti = true;
    b1();
    b2();
    ref.onDisconnect().cancel().catch(() => undefined);
  };
}

// Page unload: the desktop window only hides, a browser tab is gone.
export function sayfaKapaniyor(o: Pick<VarlikOrtami, 'db' | 'uid' | 'profilYaz'>, masaustu: boolean): void {
  if (masaustu) {
    console.info('>>> beforeunload event ignored on desktop (running in background/systray)');
    return;
  }
  o.db.ref(`presence/${o.uid}`).set('offline').catch(() => undefined);
  o.profilYaz({ status: 'offline' }).catch(() => undefined);
}

export interface BostaOrtami {
  // the shell's idle seconds (null where it cannot tell); absent outside the shell
  kabukBostaSn?: () => Promise<number | null>;
  ayar: () => OtomatikUzakta;
  // what the profile says now (another device may have left it set)
  profilBosta: () => boolean;
  yaz: (bosta: boolean) => Promise<unknown>;
  hedef?: Pick<EventTarget, 'addEventListener' | 'removeEventListener'>;
  simdi?: () => number;
}

// Starts the idle loop (one round at once, then every 10 s); the returned function stops it.
export function bostaDongusuBaslat(o: BostaOrtami): () => void {
  const simdi = o.simdi ?? Date.now;
  const hedef = o.hedef ?? globalThis;
  let sonHareket = simdi();
  let sonYazilan: boolean | null = null;
  let sonDuzeltme = -Infinity;
  let bitti = false;
  const hareket = () => void (sonHareket = simdi());
  for (const ad of HAREKET_OLAYLARI) hedef.addEventListener(ad, hareket, { passive: true });

  const tur = async () => {
    let sn: number | null = null;
    if (o.kabukBostaSn) sn = await o.kabukBostaSn().catch(() => null);
    if (bitti) return;
    if (typeof sn !== 'number' || !Number.isFinite(sn)) sn = (simdi() - sonHareket) / 1000;
    const bosta = bostaMi(sn, o.ayar());
    bostaDurumu.ayarla(bosta);
    if (bosta !== sonYazilan) {
      sonYazilan = bosta;
      o.yaz(bosta).catch(() => undefined);
    } else if (!bosta && o.profilBosta() && simdi() - sonDuzeltme >= BOSTA_DUZELTME_ARASI_MS) {
      sonDuzeltme = simdi();
      o.yaz(false).catch(() => undefined);
    }
  };
  void tur();
  const zamanlayici = setInterval(() => void tur(), BOSTA_TURU_MS);
  return () => {
    bitti = true;
    clearInterval(zamanlayici);
    for (const ad of HAREKET_OLAYLARI) hedef.removeEventListener(ad, hareket);
    bostaDurumu.ayarla(false);
  };
}

// This device's idle flag, for the user's own visible status.
export const bostaDurumu = (() => {
  let deger = false;
  const dinleyiciler = new Set<() => void>();
  return {
    oku: () => deger,
    ayarla(v: boolean) {
      if (v === deger) return;
      deger = v;
      dinleyiciler.forEach((f) => f());
    },
    abone(f: () => void) {
      dinleyiciler.add(f);
      return () => void dinleyiciler.delete(f);
    },
  };
})();

export const useBosta = (): boolean => useSyncExternalStore(bostaDurumu.abone, bostaDurumu.oku);
