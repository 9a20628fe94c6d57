// A searchable chip list over a catalogue (music genres): folded Turkish search, one choice.
import { useState } from 'react';
import { Search } from 'lucide-react';
import { cn } from './cn';
import { turkceIcerir } from '../model/katalog';

export function TarzSecici({
  secenekler,
  deger,
  onSecim,
  yerTutucu = 'Ara…',
  yukseklikSinifi = 'max-h-40',
}: {
  secenekler: readonly string[];
  deger: string;
  onSecim(t: string): void;
  yerTutucu?: string;
  yukseklikSinifi?: string;
}) {
  const [arama, setArama] = useState('');
  const gorunen = secenekler.filter((t) => turkceIcerir(t, arama));
  return (
    <div>
      <div className="relative mb-2">
        <Search size={14} className="pointer-events-none absolute left-2.5 top-1/2 -translate-y-1/2 text-muted-foreground" />
        <input value={arama} onChange={(e) => setArama(e.target.value)} placeholder={yerTutucu} aria-label={yerTutucu}
          className="h-9 w-full rounded-md border border-border bg-background/60 pl-8 pr-3 text-sm outline-none focus:border-primary" />
      </div>
      <div className={cn('flex flex-wrap gap-1.5 overflow-y-auto', yukseklikSinifi)}>
        {gorunen.map((t) => (
          <button key={t} type="button" aria-pressed={deger === t} onClick={() => onSecim(t)}
            className={cn('rounded-full border px-3 py-1 text-xs', deger === t ? 'border-primary bg-primary/15 text-primary' : 'border-border text-muted-foreground hover:text-foreground')}>
            {t}
          </button>
        ))}
        {gorunen.length === 0 && <p className="text-xs text-muted-foreground">Eşleşen bir tarz yok.</p>}
      </div>
    </div>
  );
}
