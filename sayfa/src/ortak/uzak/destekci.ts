// Supporter badge: the record under "destekciler/<uid>", one shared listener per user.
import { useEffect, useState } from 'react';
import { gateBase } from '../../arka/adresler';
import { kapiyaGonder } from './kapi';
import { aktifKullanici, arkaBagi } from './oturum';

export interface Destekci {
  seviye: number;
  abone: boolean;
  sebep?: string;
}

export const SEVIYE_ADLARI: Record<number, string> = { 1: 'Dinleyici', 2: 'Müzisyen', 3: 'Sahne Arkası', 4: 'Yapımcı' };

export function destekciOku(v: unknown): Destekci {
  const o = v && typeof v === 'object' ? (v as Record<string, unknown>) : null;
  if (!o || typeof o.seviye !== 'number' || !Number.isInteger(o.seviye) || o.seviye < 1) return { seviye: 0, abone: false };
  return { seviye: Math.min(4, o.seviye), abone: o.abone === true };
}

export function destekciRozeti(d: Destekci): string {
  return d.seviye === 0 ? '' : `Quvana Destekçisi · ${SEVIYE_ADLARI[d.seviye]}`;
}

interface Abonelik {
  deger: Destekci;
  dinleyiciler: Set<(d: Destekci) => void>;
  kapat: () => void;
}
const abonelikler = new Map<string, Abonelik>();

export function destekciyeAboneOl(uid: string, geri: (d: Destekci) => void): () => void {
  let a = abonelikler.get(uid);
  if (!a) {
    const yeni: Abonelik = { deger: { seviye: 0, abone: false }, dinleyiciler: new Set(), kapat: () => undefined };
    abonelikler.set(uid, yeni);
    yeni.kapat =
      arkaBagi()?.agacDinle(`destekciler/${uid}`, (v) => {
        yeni.deger = destekciOku(v);
        yeni.dinleyiciler.forEach((d) => d(yeni.deger));
      }) ?? (() => undefined);
    a = yeni;
  }
  a.dinleyiciler.add(geri);
  geri(a.deger);
  return () => {
    const s = abonelikler.get(uid);
    if (!s) return;
    s.dinleyiciler.delete(geri);
    if (s.dinleyiciler.size === 0) {
      s.kapat();
      abonelikler.delete(uid);
    }
  };
}

export function useDestekci(uid: string | null | undefined): Destekci {
  const [d, setD] = useState<Destekci>({ seviye: 0, abone: false });
  useEffect(() => (uid ? destekciyeAboneOl(uid, setD) : undefined), [uid]);
  return d;
}

let ucYok = false;

export async function refreshSupporterStatus(yenile = false): Promise<Destekci | null> {
  const k = aktifKullanici();
  if (!gateBase() || !k || ucYok) return null;
  let jeton: string;
  try {
    jeton = await k.idJetonu();
  } catch {
    return null;
  }
  const y = await kapiyaGonder('/destek/durum', yenile ? { jeton, yenile: true } : { jeton }, 10_000);
  if (!y) return null;
  if (y.status === 404) {
    ucYok = true;
    return null;
  }
  if (y.status < 200 || y.status > 299) return null;
  const d = destekciOku(y.json);
  const sebep = (y.json as Record<string, unknown> | null)?.sebep;
  return typeof sebep === 'string' ? { ...d, sebep } : d;
}
