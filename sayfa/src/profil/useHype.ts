// Live hype totals (one listener per uid, shared by every screen showing it) and the own wallet.
import { useEffect, useState } from 'react';
import type { Arka } from '../arka';
import { useUygulama } from '../uygulama';
import { BOS_CUZDAN, cuzdanOku, hypeToplamiOku, type Cuzdan } from './hype';

interface Dinleyici {
  deger: number;
  aboneler: Set<(t: number) => void>;
  birak: () => void;
}

const toplamlar = new Map<string, Dinleyici>();

/** Subscribe to a uid's total: the current value at once, then every change. */
export function hypeToplaminaAbone(arka: Arka, uid: string, geri: (t: number) => void): () => void {
  let d = toplamlar.get(uid);
  if (!d) {
    const yeni: Dinleyici = { deger: 0, aboneler: new Set(), birak: () => {} };
    toplamlar.set(uid, yeni);
    yeni.birak = arka.db.ref(`hype/${uid}`).on(
      'value',
      (s) => {
        yeni.deger = hypeToplamiOku(s.val());
        for (const a of yeni.aboneler) a(yeni.deger);
      },
      () => {}, // an error keeps the last value
    );
    d = yeni;
  }
  d.aboneler.add(geri);
  geri(d.deger);
  const bu = d;
  return () => {
    bu.aboneler.delete(geri);
    if (bu.aboneler.size === 0 && toplamlar.get(uid) === bu) {
      toplamlar.delete(uid);
      bu.birak();
    }
  };
}

export function useHypeToplami(uid: string | null | undefined): number {
  const { arka } = useUygulama();
  const [t, setT] = useState(0);
  useEffect(() => {
    if (!uid) {
      setT(0);
      return;
    }
    return hypeToplaminaAbone(arka, uid, setT);
  }, [arka, uid]);
  return uid ? t : 0;
}

export function useCuzdan(uid: string | null | undefined): Cuzdan | null {
  const { arka } = useUygulama();
  const [c, setC] = useState<Cuzdan | null>(null);
  useEffect(() => {
    setC(null);
    if (!uid) return;
    return arka.db.ref(`hype_cuzdan/${uid}`).on(
      'value',
      (s) => setC(cuzdanOku(s.val())),
      () => setC(BOS_CUZDAN),
    );
  }, [arka, uid]);
  return c;
}
