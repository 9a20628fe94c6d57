// The main screen's lesson-call overlay: opened for a call link that reaches the desktop
// app (start-up links, a second start, the pending-link file) and by the window event
// GORUSME_AC_OLAYI ({tur: "ogretmen"} or {kod}). A code already open is not opened again.
import { useEffect, useState } from 'react';
import { useUygulama } from '../../uygulama';
import { hostKind } from '../../platform/ortam';
import { GorusmeKatmani, type GorusmeIstegi } from './GorusmeEkranlari';

export const GORUSME_AC_OLAYI = 'quvana-gorusme-ac';

export function GorusmeIzleyicisi({ ad, ust = 0 }: { ad?: string; ust?: number }) {
  const { kopru } = useUygulama();
  const [istek, setIstek] = useState<GorusmeIstegi | null>(null);

  useEffect(() => {
    if (hostKind !== 'desktop' || !kopru) return;
    let bitti = false;
    let dur = () => {};
    import('./derinBaglanti')
      .then((m) => {
        if (!bitti) dur = m.derinBaglantilariDinle((kod) => setIstek((o) => (o && 'kod' in o && o.kod === kod ? o : { kod })), kopru);
      })
      .catch((e: unknown) => console.log('>>> [derin] yuklenemedi:', e instanceof Error ? e.message : String(e)));
    return () => {
      bitti = true;
      dur();
    };
  }, [kopru]);

  useEffect(() => {
    const ac = (e: Event) => setIstek(((e as CustomEvent).detail as GorusmeIstegi | undefined) ?? { tur: 'ogretmen' });
    window.addEventListener(GORUSME_AC_OLAYI, ac);
    return () => window.removeEventListener(GORUSME_AC_OLAYI, ac);
  }, []);

  if (!istek) return null;
  return (
    <GorusmeKatmani
      key={'kod' in istek ? istek.kod : 'ogretmen'}
      istek={istek}
      ad={'kod' in istek ? undefined : ad}
      ust={ust}
      kapat={() => setIstek(null)}
    />
  );
}
