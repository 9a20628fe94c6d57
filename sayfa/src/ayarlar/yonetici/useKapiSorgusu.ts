// Polls one statistics route with the signed-in user's id token while its tab is shown.
import { useEffect, useState } from 'react';
import { gateBase } from '../../arka/adresler';
import { useUygulama } from '../../uygulama';
import { SEKME_YOLLARI, yanitMesaji, type Sekme } from './yonetimModeli';

export interface KapiDurumu<T> {
  veri: T | null;
  mesaj: string;
}

export function useKapiSorgusu<T>(sekme: Sekme, acik: boolean): KapiDurumu<T> {
  const { arka } = useUygulama();
  const [d, setD] = useState<KapiDurumu<T>>({ veri: null, mesaj: '' });
  useEffect(() => {
    if (!acik) return;
    const { yol, aralik, gunluk } = SEKME_YOLLARI[sekme];
    let bitti = false;
    const sor = async () => {
      const kapi = gateBase();
      const k = arka.auth.currentUser;
      if (!k) return;
      if (!kapi) {
        setD((o) => ({ ...o, mesaj: 'Veritabanı adresi okunamadı.' }));
        return;
      }
      let durum: number | null = null;
      let govde: unknown = null;
      try {
        const r = await fetch(`${kapi}${yol}`, {
          method: 'POST',
          headers: { 'content-type': 'text/plain' },
          body: JSON.stringify({ jeton: await k.getIdToken() }),
        });
        durum = r.status;
        if (r.ok) govde = await r.json();
      } catch (e) {
        console.error(gunluk, e);
      }
      if (bitti) return;
      const mesaj = yanitMesaji(sekme, durum);
      setD((o) => (mesaj ? { ...o, mesaj } : { veri: govde as T, mesaj: '' }));
    };
    void sor();
    const z = setInterval(() => void sor(), aralik);
    return () => {
      bitti = true;
      clearInterval(z);
    };
  }, [arka, sekme, acik]);
  return d;
}
