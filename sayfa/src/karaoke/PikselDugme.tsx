import { useEffect, useRef, useState } from 'react';
import { CERCEVE, dugmeCiz, dugmeDurumu, ikonYuzeyi, type PikselIkon } from './piksel';

export interface PikselDugmeProps {
  /** Also its accessible name and default title. */
  etiket: string;
  ikon?: PikselIkon;
  secili?: boolean;
  tikla?: () => void;
  baslik?: string;
  /** Icon at 55 %. */
  pasif?: boolean;
}

/** The stage room's button: a pixel frame drawn at twice its size, the label below. */
export function PikselDugme({ etiket, ikon, secili, tikla, baslik, pasif }: PikselDugmeProps) {
  const tuval = useRef<HTMLCanvasElement>(null);
  const [ustunde, setUstunde] = useState(false);
  const [basili, setBasili] = useState(false);
  const durum = dugmeDurumu({ secili, basili, ustunde });

  useEffect(() => {
    const c = tuval.current?.getContext('2d');
    if (c) dugmeCiz(c, durum, ikon ? ikonYuzeyi(ikon) : null, pasif);
  }, [durum, ikon, pasif]);

  return (
    <button
      type="button"
      className="qv-piksel-dugme"
      aria-label={etiket}
      aria-pressed={Boolean(secili)}
      title={baslik ?? etiket}
      onClick={tikla}
      onPointerEnter={() => setUstunde(true)}
      onPointerLeave={() => {
        setUstunde(false);
        setBasili(false);
      }}
      onPointerDown={() => setBasili(true)}
      onPointerUp={() => setBasili(false)}
    >
      <canvas ref={tuval} width={CERCEVE} height={CERCEVE} style={{ width: CERCEVE * 2, height: CERCEVE * 2, imageRendering: 'pixelated' }} />
      <span className={`qv-oyun-etiketi${secili ? ' secili' : ''}${pasif ? ' pasif' : ''}`}>{etiket}</span>
    </button>
  );
}
