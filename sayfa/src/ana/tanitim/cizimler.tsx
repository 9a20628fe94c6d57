// Drawings built in the page: the VST3 plug-in with four tracks and the ear-training report.
import { dalgaBoyu } from './ziyaretci';

const IZLER = [
  { ad: 'Davul', renk: '#f59e0b', faz: 0.3, genlik: 34 },
  { ad: 'Bas', renk: '#22c55e', faz: 1.7, genlik: 26 },
  { ad: 'Gitar', renk: '#3b82f6', faz: 2.9, genlik: 30 },
  { ad: 'Vokal', renk: '#ec4899', faz: 4.1, genlik: 22 },
];

export function VstCizimi({ className }: { className?: string }) {
  return (
    <svg viewBox="0 0 960 620" className={className} role="img" aria-label="Quvana VST3 eklentisi">
      <rect width="960" height="620" rx="22" fill="#100e19" stroke="#2a2540" />
      <rect x="0" y="0" width="960" height="64" rx="22" fill="#17142a" />
      <text x="32" y="41" fill="#e8e6f3" fontSize="22" fontWeight="800">Quvana VST3</text>
      <circle cx="900" cy="32" r="9" fill="#22c55e" />
      {IZLER.map((iz, i) => {
        const y = 96 + i * 128;
        const cubuklar = [];
        for (let x = 0; x < 700; x += 7) {
          const b = dalgaBoyu(x, iz.faz, iz.genlik);
          cubuklar.push(<rect key={x} x={220 + x} y={y + 52 - b} width={4} height={2 * b} rx={2} fill={iz.renk} opacity={0.85} />);
        }
        return (
          <g key={iz.ad}>
            <rect x="24" y={y} width="912" height="104" rx="14" fill="#15121f" />
            <rect x="40" y={y + 34} width="12" height="36" rx="4" fill={iz.renk} />
            <text x="68" y={y + 60} fill="#d9d6e8" fontSize="22" fontWeight="700">{iz.ad}</text>
            {cubuklar}
          </g>
        );
      })}
    </svg>
  );
}

const NOTLAR = [62, 78, 55, 91, 84, 70, 96];

export function KulakCizimi({ className }: { className?: string }) {
  return (
    <svg viewBox="0 0 480 320" className={className} role="img" aria-label="Kulak çalışması raporu">
      <rect width="480" height="320" rx="18" fill="#100e19" stroke="#2a2540" />
      <text x="28" y="46" fill="#e8e6f3" fontSize="20" fontWeight="800">Bugünkü çalışma</text>
      <text x="28" y="72" fill="#9b96b3" fontSize="13">Aralıklar · 7 tur</text>
      {NOTLAR.map((n, i) => (
        <g key={i}>
          <rect x={40 + i * 60} y={280 - n * 1.8} width="34" height={n * 1.8} rx="6" fill={n >= 80 ? '#22c55e' : '#8b5cf6'} />
          <text x={57 + i * 60} y={270 - n * 1.8} fill="#d9d6e8" fontSize="12" textAnchor="middle">{n}</text>
        </g>
      ))}
    </svg>
  );
}
