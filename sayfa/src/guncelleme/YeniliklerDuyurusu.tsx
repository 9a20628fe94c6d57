// The main screen's seam for the release-notes window: the shell's version, the window
// and its history loaded only inside the shell's web view.
import { lazy, Suspense, useEffect, useState } from 'react';
import { readAppVersion } from '../platform/yardimcilar';

const YeniliklerPenceresi = lazy(() => import('./YeniliklerPenceresi'));

export function YeniliklerDuyurusu({ izin = true, eskiKullanici = false }: { izin?: boolean; eskiKullanici?: boolean }) {
  const [surum, setSurum] = useState<string | null>(null);
  useEffect(() => {
    let bitti = false;
    void readAppVersion('desktop').then((s) => {
      if (!bitti) setSurum(s);
    });
    return () => {
      bitti = true;
    };
  }, []);
  if (!surum) return null;
  return (
    <Suspense fallback={null}>
      <YeniliklerPenceresi surum={surum} izin={izin} eskiKullanici={eskiKullanici} />
    </Suspense>
  );
}
