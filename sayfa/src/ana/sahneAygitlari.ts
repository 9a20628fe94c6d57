// Stage-mode settings the main screen keeps in local stores: the microphone and output with the
// browser's device lists, the desktop notification window and light mode.
import { useEffect, useState } from 'react';
import type { AyarDeposu } from '../ortak/depo';
import { cikisCihaziOku, cikisCihaziYaz, MIC_KEY, mikrofonOku, OUTPUT_KEY } from '../ses/monitor';
import { ACIK_AYNASI, TERCIH_ANAHTARI, tercihleriOku, tercihleriYaz } from '../bildirim/tercihler';
import { HAFIF_MOD_ANAHTARI, HAFIF_MOD_OLAYI, hafifModAcik, hafifModUygula, hafifSecimYaz } from '../ortak/kit/hafifMod';

export interface AygitSecenegi { id: string; ad: string }
export interface SahneAygitlari { mikrofonlar: AygitSecenegi[]; cikislar: AygitSecenegi[] }

// Options from the browser's list: empty or repeated ids skipped; the label trimmed and cut to 80,
// else "Varsayılan" for "default", else the prefix and the option's position.
export function aygitSecenekleri(l: readonly { deviceId: string; label: string }[], onek: 'Mikrofon' | 'Çıkış'): AygitSecenegi[] {
  const goruldu = new Set<string>();
  const sonuc: AygitSecenegi[] = [];
  for (const d of l) {
    if (!d.deviceId || goruldu.has(d.deviceId)) continue;
    goruldu.add(d.deviceId);
    const etiket = Array.from(d.label.trim()).slice(0, 80).join('');
    sonuc.push({ id: d.deviceId, ad: etiket || (d.deviceId === 'default' ? 'Varsayılan' : `${onek} ${sonuc.length + 1}`) });
  }
  return sonuc;
}

export const BOS_AYGITLAR: SahneAygitlari = { mikrofonlar: [], cikislar: [] };

// The lists now and on every device change.
export function useSahneAygitlari(): SahneAygitlari {
  const [a, setA] = useState(BOS_AYGITLAR);
  useEffect(() => {
    const md = navigator.mediaDevices;
    if (!md?.enumerateDevices) return;
    let canli = true;
    const oku = () =>
      md.enumerateDevices().then(
        (l) => canli && setA({ mikrofonlar: aygitSecenekleri(l.filter((d) => d.kind === 'audioinput'), 'Mikrofon'), cikislar: aygitSecenekleri(l.filter((d) => d.kind === 'audiooutput'), 'Çıkış') }),
        () => undefined,
      );
    void oku();
    md.addEventListener?.('devicechange', oku);
    return () => {
      canli = false;
      md.removeEventListener?.('devicechange', oku);
    };
  }, []);
  return a;
}

// Stores whose writes change this part of the snapshot.
export const AYGIT_ANAHTARLARI = [MIC_KEY, OUTPUT_KEY, TERCIH_ANAHTARI, ACIK_AYNASI, HAFIF_MOD_ANAHTARI];
export const HAFIF_OLAYI = HAFIF_MOD_OLAYI;

export function yerelAyarlar(depo: AyarDeposu, a: SahneAygitlari) {
  return {
    mikrofon: mikrofonOku(depo),
    cikis: cikisCihaziOku(depo),
    mikrofonlar: a.mikrofonlar,
    cikislar: a.cikislar,
    masaustuBildirim: tercihleriOku(depo).acik,
    hafifMod: hafifModAcik(),
  };
}

// A change of one of these (already checked against the snapshot); null for another key.
export function yerelAyarUygula(depo: AyarDeposu, anahtar: string, deger: unknown): boolean | null {
  switch (anahtar) {
    case 'mikrofon':
      depo.yaz(MIC_KEY, String(deger));
      return true;
    case 'cikis':
      cikisCihaziYaz(depo, String(deger));
      return true;
    case 'masaustuBildirim':
      tercihleriYaz(depo, { ...tercihleriOku(depo), acik: deger === true });
      return true;
    case 'hafifMod':
      hafifSecimYaz(deger === true ? 'acik' : 'kapali');
      hafifModUygula(deger === true);
      return true;
    default:
      return null;
  }
}
