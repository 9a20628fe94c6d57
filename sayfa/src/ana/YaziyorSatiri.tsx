// The "X yazıyor" strip under a chat; it keeps its last text while fading out.
import { useRef } from 'react';
import { typingText, type YaziParcasi } from '../ortak/model/yaziyor';

export interface YaziyorSatiriProps {
  names: readonly string[];
  overlay?: boolean;
}

export function YaziyorSatiri({ names, overlay = false }: YaziyorSatiriProps) {
  const parcalar = typingText(names);
  const son = useRef<YaziParcasi[]>([]);
  const gorunur = parcalar.length > 0;
  if (gorunur) son.current = parcalar;
  const gosterilen = gorunur ? parcalar : son.current;

  const sinif = ['yaziyor-satiri', overlay && 'yaziyor-satiri-ust', gorunur && 'yaziyor-satiri-acik']
    .filter(Boolean)
    .join(' ');
  return (
    <div
      className={sinif}
      role="status"
      aria-live="polite"
      style={{
        height: 24,
        display: 'flex',
        alignItems: 'center',
        gap: 6,
        opacity: gorunur ? 1 : 0,
        transition: 'opacity 160ms ease',
        ...(overlay ? { position: 'absolute', left: 0, right: 0, bottom: 0, textShadow: '0 1px 3px rgba(0,0,0,0.8)' } : {}),
      }}
    >
      {gorunur && (
        <span className="yaziyor-noktalar" aria-hidden="true">
          <span className="yaziyor-nokta" />
          <span className="yaziyor-nokta" />
          <span className="yaziyor-nokta" />
        </span>
      )}
      {gosterilen.length > 0 && (
        <span className="yaziyor-metin" aria-hidden={gorunur ? undefined : true}>
          {gosterilen.map((p, i) => (p.vurgu ? <strong key={i}>{p.metin}</strong> : <span key={i}>{p.metin}</span>))}
        </span>
      )}
    </div>
  );
}
