// Five stars: each is filled by the part of the value that falls on it. With onDegis the
// stars are buttons; clicking the star of the current value clears it.
import { useState } from 'react';
import { Star } from 'lucide-react';
import { cn } from '../../ortak/kit/cn';
import { YILDIZ_SAYISI } from '../etkinlik';

export interface YildizPuanOzellikleri {
  deger: number;
  onDegis?: (m: number) => void;
  boyut?: string;
}

export const yildizDolulugu = (deger: number, i: number) => Math.min(1, Math.max(0, (Number.isFinite(deger) ? deger : 0) - i));

function TekYildiz({ doluluk, boyut }: { doluluk: number; boyut: string }) {
  return (
    <span className={cn('relative inline-block', boyut)} data-doluluk={Math.round(doluluk * 100)}>
      <Star aria-hidden className={cn('absolute inset-0 text-white/25', boyut)} />
      <span className="absolute inset-y-0 left-0 overflow-hidden" style={{ width: `${doluluk * 100}%` }}>
        <Star aria-hidden className={cn('fill-amber-400 text-amber-400', boyut)} />
      </span>
    </span>
  );
}

export function YildizPuan({ deger, onDegis, boyut = 'h-6 w-6' }: YildizPuanOzellikleri) {
  const [uzerinde, setUzerinde] = useState<number | null>(null);
  const gorunen = uzerinde ?? deger;
  const sira = Array.from({ length: YILDIZ_SAYISI }, (_, i) => i);
  if (!onDegis)
    return (
      <span className="inline-flex gap-0.5" data-yildizlar="">
        {sira.map((i) => <TekYildiz key={i} doluluk={yildizDolulugu(deger, i)} boyut={boyut} />)}
      </span>
    );
  return (
    <span className="inline-flex gap-0.5" data-yildizlar="" onMouseLeave={() => setUzerinde(null)}>
      {sira.map((i) => (
        <button
          key={i}
          type="button"
          aria-label={`${i + 1} yıldız`}
          className="rounded transition-transform hover:scale-110"
          onMouseEnter={() => setUzerinde(i + 1)}
          onClick={() => onDegis(i + 1 === deger ? 0 : i + 1)}
        >
          <TekYildiz doluluk={yildizDolulugu(gorunen, i)} boyut={boyut} />
        </button>
      ))}
    </span>
  );
}
