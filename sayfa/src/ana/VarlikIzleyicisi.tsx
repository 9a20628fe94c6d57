// Runs the user's presence writer and the idle loop while the main screen is up; renders nothing.
import { useEffect, useRef } from 'react';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from './baglam';
import { hostKind } from '../platform/ortam';
import { invoke } from '../platform/kopru';
import { cikiyor } from '../ortak/uzak/cikis';
import { otomatikUzaktaOku } from '../ortak/model/durum';
import { bostaDongusuBaslat, sayfaKapaniyor, varlikBaslat } from './varlik';

export function VarlikIzleyicisi({ profilBosta }: { profilBosta: boolean }) {
  const u = useUygulama();
  const { uid } = useAnaEkran();
  const bosta = useRef(profilBosta);
  bosta.current = profilBosta;

  useEffect(() => {
    const db = u.arka.db;
    const profilYaz = (alanlar: Record<string, unknown>) => u.arka.belgeler.doc(`users/${uid}`).set(alanlar, { merge: true });
    const masaustu = hostKind === 'desktop';
    const durdur = varlikBaslat({ db, uid, profilYaz, cikiyor: () => cikiyor() });
    const dongu = bostaDongusuBaslat({
      kabukBostaSn: masaustu ? () => invoke<number | null>('sistem_bosta_sn') : undefined,
      ayar: () => otomatikUzaktaOku(),
      profilBosta: () => bosta.current,
      yaz: (b) => profilYaz({ bosta: b }),
    });
    const kapanis = () => sayfaKapaniyor({ db, uid, profilYaz }, masaustu);
    window.addEventListener('beforeunload', kapanis);
    return () => {
      window.removeEventListener('beforeunload', kapanis);
      dongu();
      durdur();
    };
  }, [u.arka, uid]);
  return null;
}
