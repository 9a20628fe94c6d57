// The flashing-lights warning: a small pill shown for a few seconds, once per key per page load.
import { useEffect, useState } from 'react';

export const ISIK_UYARISI_METNI = 'Bu konserde yanıp sönen ışıklar ve flaşlar olabilir.';
const SURE_MS = 6000;

// Kept for the page's lifetime so a remounted view does not warn twice.
const uyarilanlar = new Set<string>();

// True the first time a key is asked for, false ever after.
export function isikUyarisiAl(anahtar: string): boolean {
  if (uyarilanlar.has(anahtar)) return false;
  uyarilanlar.add(anahtar);
  return true;
}

export function IsikUyarisi({ goster, anahtar, konum = 104 }: { goster: boolean; anahtar: string; konum?: number }) {
  const [acik, setAcik] = useState(false);
  useEffect(() => {
    if (!goster || !isikUyarisiAl(anahtar)) return;
    setAcik(true);
    const z = setTimeout(() => setAcik(false), SURE_MS);
    return () => clearTimeout(z);
  }, [goster, anahtar]);
  if (!acik) return null;
  return (
    <div
      className="qv-isik-uyarisi"
      role="status"
      style={{
        position: 'fixed', left: '50%', bottom: konum, transform: 'translateX(-50%)', pointerEvents: 'none', zIndex: 20,
        background: 'rgba(10,8,12,0.78)', color: '#f1ece4', font: '12px/1.3 sans-serif', padding: '6px 12px', borderRadius: 999,
        whiteSpace: 'nowrap',
      }}
    >
      {ISIK_UYARISI_METNI}
    </div>
  );
}
