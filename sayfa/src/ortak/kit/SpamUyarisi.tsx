// The spam warning over the whole window: a red stick figure walks in, wags a finger beside
// "cızz, ı ııı! 🤫" and walks off. While `isVisible` it stays; when that goes off it plays its
// exit and calls `onComplete` once the figure has walked out (the caller then lifts the lock).
import { useSpamFazi } from './SpamEfekti';

// The exit's length in spamUyarisi.css: by its end the figure is 350 px right of its place.
export const SPAM_UYARISI_CIKIS_MS = 500;
const KIRMIZI = '#ef4444';
const CIZGI = { stroke: KIRMIZI, strokeWidth: 3.5, strokeLinecap: 'round' as const };

export function SpamUyarisi({ isVisible, onComplete }: { isVisible: boolean; onComplete(): void }) {
  const faz = useSpamFazi(isVisible, SPAM_UYARISI_CIKIS_MS, onComplete);

  if (faz === 'kapali') return null;
  return (
    <div data-spam-uyarisi={faz} className={`spam-uyari ${faz === 'cikis' ? 'spam-uyari-cikiyor' : ''}`}>
      <div className="spam-uyari-renk" />
      <div className="spam-uyari-balon" role="alert">
        cızz, ı ııı! 🤫
      </div>
      <svg className="spam-uyari-figur" viewBox="0 0 120 200" width={192} height={320} aria-hidden="true">
        <defs>
          <filter id="spam-uyari-isilti" x="-30%" y="-30%" width="160%" height="160%">
            <feGaussianBlur stdDeviation="3" result="bulanik" />
            <feMerge>
              <feMergeNode in="bulanik" />
              <feMergeNode in="SourceGraphic" />
            </feMerge>
          </filter>
        </defs>
        <g filter="url(#spam-uyari-isilti)">
          <g className="spam-uyari-bas">
            <circle cx={60} cy={40} r={20} stroke={KIRMIZI} strokeWidth={3} fill="#0c0a09" />
            <circle cx={53} cy={38} r={2.5} fill={KIRMIZI} />
            <circle cx={67} cy={38} r={2.5} fill={KIRMIZI} />
          </g>
          <line x1={60} y1={60} x2={60} y2={115} {...CIZGI} />
          <line x1={60} y1={115} x2={42} y2={162} {...CIZGI} />
          <line x1={60} y1={115} x2={78} y2={162} {...CIZGI} />
          <line className="spam-uyari-kol" x1={60} y1={68} x2={24} y2={85} {...CIZGI} />
          <g className="spam-uyari-parmak">
            <polyline points="60,68 90,50 95,25" fill="none" {...CIZGI} strokeLinejoin="round" />
            <circle cx={95} cy={25} r={2} fill={KIRMIZI} />
          </g>
        </g>
      </svg>
    </div>
  );
}
