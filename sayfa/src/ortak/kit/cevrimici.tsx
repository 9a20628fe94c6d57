// Online state: a probe of the site and backend, and the full-screen offline notice. The
// browser's own flag only prompts a probe: it says offline on a loopback-only machine whose
// services all run locally.
import { useCallback, useEffect, useState } from 'react';
import { baglantiYokla } from '../uzak/baglanti';

export const YOKLAMA_ARALIGI_MS = 5000;

export function useOnline(yokla: () => Promise<boolean> = baglantiYokla): boolean {
  const [cevrimici, setCevrimici] = useState(true);

  useEffect(() => {
    let canli = true;
    const dene = async () => {
      const sonuc = await yokla();
      if (canli) setCevrimici(sonuc);
    };
    void dene();
    const degisti = () => void dene();
    window.addEventListener('online', degisti);
    window.addEventListener('offline', degisti);
    return () => {
      canli = false;
      window.removeEventListener('online', degisti);
      window.removeEventListener('offline', degisti);
    };
  }, [yokla]);

  // While offline, try again every 5 s.
  useEffect(() => {
    if (cevrimici) return;
    let canli = true;
    const zaman = setInterval(async () => {
      if ((await yokla()) && canli) setCevrimici(true);
    }, YOKLAMA_ARALIGI_MS);
    return () => {
      canli = false;
      clearInterval(zaman);
    };
  }, [cevrimici, yokla]);

  return cevrimici;
}

export function OfflineScreen({ yokla = baglantiYokla }: { yokla?: () => Promise<boolean> }) {
  const [deniyor, setDeniyor] = useState(false);
  const dene = useCallback(async () => {
    setDeniyor(true);
    try {
      await yokla();
    } finally {
      setTimeout(() => setDeniyor(false), 900);
    }
  }, [yokla]);
  return (
    <div role="alert" className="fixed inset-0 z-[10000] flex flex-col items-center justify-center gap-4 bg-background p-6 text-center">
      <h1 className="text-xl font-semibold">İnternete bağlı değilsiniz</h1>
      <p className="max-w-md text-sm text-muted-foreground">
        Quvana çalışmak için internet bağlantısına ihtiyaç duyuyor. Bağlantın geri geldiğinde bu ekran kendiliğinden
        kapanacak.
      </p>
      <button type="button" className="rounded-md bg-primary px-4 py-2 text-primary-foreground" disabled={deniyor} onClick={dene}>
        {deniyor ? 'Deneniyor…' : 'Tekrar dene'}
      </button>
    </div>
  );
}
