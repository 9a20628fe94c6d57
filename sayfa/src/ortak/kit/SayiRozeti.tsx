// Small red count on buttons and avatars; nothing for zero. One character is a circle,
// more a pill; kenar draws a ring in the colour of what it sits on.
import { sayiRozeti } from '../model/kucuk';

export function SayiRozeti({ sayi, etiket, className, kenar }: { sayi: number | string; etiket?: string; className?: string; kenar?: string }) {
  const r = sayiRozeti(sayi, etiket);
  if (!r) return null;
  return (
    <span className={['sayi-rozeti', r.metin.length > 1 && 'sayi-rozeti-hap', className].filter(Boolean).join(' ')} role="img" aria-label={r.etiket}
      style={kenar ? { boxShadow: `0 0 0 2px ${kenar}` } : undefined}>
      {r.metin}
    </span>
  );
}
