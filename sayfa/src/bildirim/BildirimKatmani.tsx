// Mounted once by the app: the in-page stack and, on the desktop host, the click hook
// through which the shell reports clicks on the notification window's cards.
import { useEffect } from 'react';
import { bildirimTiklandi, SayfaIciYigin, tiklamaKancasiKur } from './index';

export function BildirimKatmani() {
  useEffect(() => tiklamaKancasiKur(), []);
  return <SayfaIciYigin onTikla={bildirimTiklandi} />;
}
