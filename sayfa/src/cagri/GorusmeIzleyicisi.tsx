// The main screen's lesson-call overlay: opened for a call link that reaches the desktop
// app (start-up links, a second start, the pending-link file) and by the window event
// GORUSME_AC_OLAYI ({tur: "ogretmen"} or {kod}). The same call already open is not opened
// again; another lesson call, a direct call or a voice channel is closed first, when the user agrees.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useUygulama } from '../uygulama';
import { hostKind } from '../platform/ortam';
import { confirmDialog } from '../ortak/kit/onay';
import { aramaOdalari, useArama } from './aramaDeposu';
import { mevcutOturum } from '../oda/sesOturumu';
import { GorusmeKatmani } from '../oda/gorusme/GorusmeEkranlari';
import { GECIS_SORULARI, gecisAdimlari, type GorusmeIstegi } from '../oda/gorusme/gorusmeGecisi';

export const GORUSME_AC_OLAYI = 'quvana-gorusme-ac';

export function GorusmeIzleyicisi({ ad, ust = 0 }: { ad?: string; ust?: number }) {
  const { kopru } = useUygulama();
  const [istek, setIstek] = useState<GorusmeIstegi | null>(null);
  const { y } = useArama();
  const acik = useRef<GorusmeIstegi | null>(null);
  acik.current = istek;
  const aramaRef = useRef(y);
  aramaRef.current = y;
  const gec = useCallback(async (yeni: GorusmeIstegi) => {
    const arama = aramaRef.current?.durum.arama ?? null;
    const d = mevcutOturum()?.durum;
    const kanal = !!(d?.isConnected && d.connectedRoomId && !aramaOdalari.has(d.connectedRoomId));
    const adimlar = gecisAdimlari(acik.current, yeni, !!arama, kanal);
    if (!adimlar) return;
    for (const a of adimlar) if (!(await confirmDialog(GECIS_SORULARI[a]))) return;
    for (const a of adimlar) {
      if (a === 'aramayi-bitir' && arama) await aramaRef.current?.bitir(arama.roomId).catch((e: unknown) => console.log('>>> [gorusme] arama bitirilemedi:', e));
      if (a === 'kanaldan-cik') await mevcutOturum()?.disconnect().catch((e: unknown) => console.log('>>> [gorusme] kanaldan cikilamadi:', e));
    }
    setIstek(yeni);
  }, []);

  useEffect(() => {
    if (hostKind !== 'desktop' || !kopru) return;
    let bitti = false;
    let dur = () => {};
    import('../oda/gorusme/derinBaglanti')
      .then((m) => {
        if (!bitti) dur = m.derinBaglantilariDinle((kod) => void gec({ kod }), kopru);
      })
      .catch((e: unknown) => console.log('>>> [derin] yuklenemedi:', e instanceof Error ? e.message : String(e)));
    return () => {
      bitti = true;
      dur();
    };
  }, [kopru, gec]);

  useEffect(() => {
    const ac = (e: Event) => void gec(((e as CustomEvent).detail as GorusmeIstegi | undefined) ?? { tur: 'ogretmen' });
    window.addEventListener(GORUSME_AC_OLAYI, ac);
    return () => window.removeEventListener(GORUSME_AC_OLAYI, ac);
  }, [gec]);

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
