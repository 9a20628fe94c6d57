import { useEffect, useState } from 'react';
import { geriSayim, kelimeDolulugu, konumBul, type Satir } from './sozModeli';

export interface SozGosterimiProps {
  satirlar: Satir[];
  /** The song's current time in seconds, or nothing while it is not known. */
  zaman: () => number | null | undefined;
  /** Read the time source every 50 ms. */
  canli?: boolean;
  /** Big type (stage screens). */
  buyuk?: boolean;
  sarkiAdi?: string;
}

const VURGU = 'var(--color-primary, #f5b941)';

/** A word painted left to right in the accent colour over white, up to `dolu` (0..1). */
function Kelime({ metin, dolu }: { metin: string; dolu: number }) {
  const yuzde = `${Math.round(dolu * 1000) / 10}%`;
  return (
    <span
      data-dolu={dolu}
      style={{
        backgroundImage: `linear-gradient(to right, ${VURGU} ${yuzde}, rgba(255,255,255,0.92) ${yuzde})`,
        WebkitBackgroundClip: 'text',
        backgroundClip: 'text',
        color: 'transparent',
      }}
    >
      {metin}
    </span>
  );
}

/** The current line with the sung word coloured letter-true, the next line dimmed, and a countdown before long gaps. */
export function SozGosterimi({ satirlar, zaman, canli, buyuk, sarkiAdi }: SozGosterimiProps) {
  const [t, setT] = useState<number | null>(() => zaman() ?? null);
  useEffect(() => {
    setT(zaman() ?? null);
    if (!canli) return;
    const z = setInterval(() => setT(zaman() ?? null), 50);
    return () => clearInterval(z);
  }, [zaman, canli]);

  const konum = t === null ? null : konumBul(satirlar, t);
  const sayim = t === null ? null : geriSayim(satirlar, konum, t);
  const simdiki = konum ? satirlar[konum.satir] : undefined;
  const sonraki = konum ? satirlar[konum.satir + 1] : t === null ? satirlar[0] : undefined;
  const buyukYazi = buyuk ? 44 : 26;
  const kucukYazi = buyuk ? 30 : 17;

  return (
    <div className="flex flex-col items-center gap-2 text-center select-none" data-soz-gosterimi>
      {sayim && (
        <div className="flex items-center gap-3" data-geri-sayim>
          <div className="h-1.5 w-48 overflow-hidden rounded-full bg-white/15">
            <div className="h-full rounded-full" style={{ width: `${sayim.oran * 100}%`, background: VURGU }} />
          </div>
          <span className="text-sm font-medium tabular-nums text-white/60">{sayim.kalanSn}</span>
        </div>
      )}
      <div className="font-semibold leading-tight" style={{ fontSize: buyukYazi }} data-simdiki>
        {simdiki ? (
          simdiki.kelimeler.map((k, i) => (
            <span key={i}>
              {i > 0 && ' '}
              <Kelime metin={k.metin} dolu={kelimeDolulugu(konum, konum!.satir, i)} />
            </span>
          ))
        ) : (
          <span className="text-white/40">{satirlar.length === 0 && !buyuk && sarkiAdi ? `♪ ${sarkiAdi}` : '♪'}</span>
        )}
      </div>
      {sonraki && simdiki !== sonraki && (
        <div className="font-medium leading-tight text-white/45" style={{ fontSize: kucukYazi }} data-sonraki>
          {sonraki.kelimeler.map((k) => k.metin).join(' ')}
        </div>
      )}
    </div>
  );
}
