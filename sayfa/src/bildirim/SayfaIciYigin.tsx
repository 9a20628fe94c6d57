// The in-page stack at the lower right corner of the main page: cards of other hosts,
// and of the desktop host when the notification window cannot take them.
import { useEffect, useRef } from 'react';
import { BildirimYigini, type BildirimYuvasi } from './BildirimYigini';
import { SAYFA_OLAYI } from './gonderici';
import { KART_GENISLIGI, yiginYuksekligi, type BildirimKarti } from './yigin';

export function SayfaIciYigin({ onTikla }: { onTikla: (id: string) => void }) {
  const yuva: BildirimYuvasi = useRef(null);
  useEffect(() => {
    const al = (e: Event) => {
      const kart = (e as CustomEvent<BildirimKarti>).detail;
      if (kart && typeof kart === 'object') yuva.current?.(kart);
    };
    window.addEventListener(SAYFA_OLAYI, al);
    return () => window.removeEventListener(SAYFA_OLAYI, al);
  }, []);
  return (
    <div
      data-bildirim-yigini="sayfa"
      className="pointer-events-none fixed bottom-0 right-0 flex flex-col justify-end"
      style={{ width: KART_GENISLIGI, height: yiginYuksekligi(4), zIndex: 1200 }}
    >
      <BildirimYigini yuva={yuva} onTikla={onTikla} />
    </div>
  );
}
