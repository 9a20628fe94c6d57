// Small red count on buttons and avatars; nothing for zero.
import { sayiRozeti } from '../model/kucuk';

export function SayiRozeti({ sayi, etiket, className }: { sayi: number; etiket?: string; className?: string }) {
  const r = sayiRozeti(sayi, etiket);
  if (!r) return null;
  return (
    <span className={['sayi-rozeti', className].filter(Boolean).join(' ')} role="img" aria-label={r.etiket}>
      {r.metin}
    </span>
  );
}
