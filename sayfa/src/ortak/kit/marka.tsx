// The product mark, the word mark and the default avatar picture.

// The mark spans 21.4..417.7 on both axes: a ring with a tail and a wave across it.
export const MARKA_YOLU =
  'M219.5 21.4C110.1 21.4 21.4 110.1 21.4 219.5s88.7 198.1 198.1 198.1c41.9 0 80.8-13 112.8-35.2l46.6 35.2 ' +
  '38.8-38.9-40.9-39.6c24.2-33 38.5-73.7 38.5-117.6C415.3 110.1 328.9 21.4 219.5 21.4zm0 72c69.6 0 126 56.4 ' +
  '126 126 0 26.4-8.1 50.9-22 71.1l-42.6-41.3-38.8 38.9 40.8 30.8c-18.6 10.6-40.1 16.6-63.4 16.6-69.6 0-126-56.4-' +
  '126-126s56.4-126.1 126-126.1zM120 219.5c20-30 40-30 60 0s40 30 60 0 40-30 60 0';

const MARKA_KOK = 21.4;
const MARKA_BOY = 417.7 - 21.4;

function defaultAvatarSvg(): string {
  const olcek = 36 / MARKA_BOY;
  const kaydir = (64 - 36) / 2 - MARKA_KOK * olcek;
  return (
    '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">' +
    '<rect width="64" height="64" fill="#232a36"/>' +
    `<g transform="translate(${kaydir} ${kaydir}) scale(${olcek})">` +
    `<path d="${MARKA_YOLU}" fill="#7b8598" stroke="#7b8598" stroke-width="9" stroke-linejoin="round"/>` +
    '</g></svg>'
  );
}

export const DEFAULT_AVATAR = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(defaultAvatarSvg());

export function ProductMark({ className, label = 'Quvana Logo' }: { className?: string; label?: string }) {
  return (
    <svg
      className={className}
      viewBox={`${MARKA_KOK} ${MARKA_KOK} ${MARKA_BOY} ${MARKA_BOY}`}
      role="img"
      aria-label={label}
    >
      <path d={MARKA_YOLU} fill="currentColor" stroke="currentColor" strokeWidth={9} strokeLinejoin="round" />
    </svg>
  );
}

export const LOGO_ORANI = 2.7354;

// The word mark: the product mark followed by the name, at a fixed aspect ratio.
export function Logo({ className, label = 'Quvana', height = 32 }: { className?: string; label?: string; height?: number }) {
  const g = 100 * LOGO_ORANI;
  return (
    <svg
      className={className}
      height={height}
      width={height * LOGO_ORANI}
      viewBox={`0 0 ${g} 100`}
      role="img"
      aria-label={label}
    >
      <g transform={`translate(4 14) scale(${72 / MARKA_BOY}) translate(${-MARKA_KOK} ${-MARKA_KOK})`}>
        <path d={MARKA_YOLU} fill="currentColor" stroke="currentColor" strokeWidth={9} strokeLinejoin="round" />
      </g>
      <text x={88} y={68} fontSize={52} fontWeight={700} fill="currentColor" fontFamily="Onest, sans-serif">
        Quvana
      </text>
    </svg>
  );
}
