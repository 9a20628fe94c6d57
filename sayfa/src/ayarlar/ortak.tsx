// Building blocks of the settings tabs: a card, a switch row, a select row.
import type { ReactNode } from 'react';
import { cn } from '../ortak/kit/cn';

export function Kart({ baslik, aciklama, sag, children, id }: { baslik: string; aciklama?: ReactNode; sag?: ReactNode; children?: ReactNode; id?: string }) {
  return (
    <section data-ayar-karti={baslik} id={id} className="rounded-xl border border-white/10 bg-card/60 p-5">
      <header className="mb-3 flex items-start justify-between gap-3">
        <div>
          <h3 className="text-sm font-semibold text-foreground">{baslik}</h3>
          {aciklama && <p className="mt-0.5 text-xs text-muted-foreground">{aciklama}</p>}
        </div>
        {sag}
      </header>
      <div className="flex flex-col gap-3 text-sm">{children}</div>
    </section>
  );
}

export function Anahtar({ acik, degis, etiket, aciklama, pasif }: { acik: boolean; degis(v: boolean): void; etiket: string; aciklama?: ReactNode; pasif?: boolean }) {
  return (
    <label className={cn('flex items-start justify-between gap-4', pasif && 'opacity-50')}>
      <span>
        <span className="text-sm text-foreground">{etiket}</span>
        {aciklama && <span className="mt-0.5 block text-xs text-muted-foreground">{aciklama}</span>}
      </span>
      <button
        type="button"
        role="switch"
        aria-checked={acik}
        aria-label={etiket}
        disabled={pasif}
        onClick={() => degis(!acik)}
        className={cn('relative mt-0.5 h-5 w-9 shrink-0 rounded-full transition-colors', acik ? 'bg-primary' : 'bg-white/15')}>
        <span className={cn('absolute top-0.5 h-4 w-4 rounded-full bg-white transition-all', acik ? 'left-[18px]' : 'left-0.5')} />
      </button>
    </label>
  );
}

export const secimSinifi =
  'w-full rounded-md border border-white/10 bg-background/60 px-2.5 py-1.5 text-sm text-foreground focus:border-primary/60 focus:outline-none disabled:opacity-50';

export function Alan({ etiket, children }: { etiket: string; children: ReactNode }) {
  return (
    <label className="flex flex-col gap-1">
      <span className="text-xs font-medium text-muted-foreground">{etiket}</span>
      {children}
    </label>
  );
}
