// The notification window's page: the shell hands each card to window.__qvBildirimEkle
// as a JSON value; the page sizes the window to its stack through bildirim_kutusu.
import { useCallback, useEffect, useRef } from 'react';
import { invoke } from '../platform/kopru';
import { BildirimYigini, type BildirimYuvasi } from './BildirimYigini';
import { yiginYuksekligi, type BildirimKarti } from './yigin';

type Komut = (komut: string, argumanlar?: Record<string, unknown>) => Promise<unknown>;
type KancaliPencere = Window & { __qvBildirimEkle?: (kart: BildirimKarti) => void };

export function BildirimSayfasi({ komut = (k, a) => invoke(k, a) }: { komut?: Komut }) {
  const yuva: BildirimYuvasi = useRef(null);
  const sayi = useRef(0);
  const bildirilen = useRef(-1);

  useEffect(() => {
    const w = window as KancaliPencere;
    const ekle = (kart: BildirimKarti) => {
      if (!kart || typeof kart !== 'object') return;
      if (typeof kart.tema === 'string' && kart.tema) document.documentElement.setAttribute('data-theme', kart.tema);
      komut('bildirim_kutusu', { yukseklik: yiginYuksekligi(sayi.current + 1), gorunur: true })
        .catch((e) => console.log('>>> [bildirim] pencere yerlestirilemedi:', e))
        .finally(() => yuva.current?.(kart));
    };
    w.__qvBildirimEkle = ekle;
    const kaldir = () => {
      if (w.__qvBildirimEkle === ekle) delete w.__qvBildirimEkle;
    };
    window.addEventListener('pagehide', kaldir);
    komut('bildirim_hazir').catch((e) => console.log('>>> [bildirim] hazir bildirilemedi:', e));
    return () => {
      window.removeEventListener('pagehide', kaldir);
      kaldir();
    };
  }, [komut]);

  const sayiDegisti = useCallback(
    (n: number) => {
      sayi.current = n;
      if (n === bildirilen.current) return;
      const ilk = bildirilen.current < 0;
      bildirilen.current = n;
      // The window starts hidden: nothing to hide before the first card.
      if (ilk && n === 0) return;
      komut('bildirim_kutusu', { yukseklik: yiginYuksekligi(n), gorunur: n > 0 }).catch((e) =>
        console.log('>>> [bildirim] pencere yerlestirilemedi:', e),
      );
    },
    [komut],
  );

  const tikla = useCallback((id: string) => void komut('bildirimden_ac', { id }).catch(() => {}), [komut]);

  return (
    <div className="fixed inset-0 flex flex-col justify-end">
      <BildirimYigini yuva={yuva} onTikla={tikla} onSayi={sayiDegisti} />
    </div>
  );
}
