// Building blocks of the settings tabs: a card, a switch row, a select row, a slider row, and
// the signed-in user.
import { useEffect, useState, type ReactNode } from 'react';
import type { Kullanici } from '../arka';
import { cn } from '../ortak/kit/cn';
import { useUygulama } from '../uygulama';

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

export { secimSinifi } from '../ortak/kit/dugme';

export function Alan({ etiket, children }: { etiket: string; children: ReactNode }) {
  return (
    <label className="flex flex-col gap-1">
      <span className="text-xs font-medium text-muted-foreground">{etiket}</span>
      {children}
    </label>
  );
}

// A native range input with its label on the left and the value text on the right; the
// stylesheet's `qv-kaydirici` fills the track up to `--dolu`.
export function Kaydirici({ etiket, deger, min, max, adim, metin, degis, birak, pasif, ad }: {
  etiket: ReactNode; deger: number; min: number; max: number; adim: number; metin: ReactNode;
  degis(v: number): void; birak?(v: number): void; pasif?: boolean; ad?: string;
}) {
  const dolu = Math.min(100, Math.max(0, ((deger - min) / (max - min)) * 100));
  return (
    <div className={cn('flex items-center gap-3', pasif && 'opacity-50')}>
      <span className="w-36 shrink-0 text-xs text-muted-foreground">{etiket}</span>
      <input type="range" className="qv-kaydirici min-w-0 flex-1" min={min} max={max} step={adim} value={deger} disabled={pasif}
        aria-label={ad ?? (typeof etiket === 'string' ? etiket : undefined)}
        style={{ ['--dolu' as string]: `${dolu}%` }}
        onChange={(e) => degis(Number(e.target.value))}
        onPointerUp={(e) => birak?.(Number((e.target as HTMLInputElement).value))}
        onKeyUp={(e) => birak?.(Number((e.target as HTMLInputElement).value))} />
      <span className="w-14 shrink-0 text-right text-xs tabular-nums text-foreground">{metin}</span>
    </div>
  );
}

// Buttons of which one is chosen.
export function Secenekler<T extends string | number>({ ad, secenekler, secili, sec, pasif }: {
  ad: string; secenekler: readonly { deger: T; etiket: ReactNode; ipucu?: string }[]; secili: T | null; sec(v: T): void; pasif?: boolean;
}) {
  return (
    <div role="radiogroup" aria-label={ad} className="flex flex-wrap gap-1.5">
      {secenekler.map((s) => (
        <button key={String(s.deger)} type="button" role="radio" aria-checked={s.deger === secili} title={s.ipucu} disabled={pasif}
          onClick={() => sec(s.deger)}
          className={cn('rounded-md border px-2.5 py-1 text-xs font-medium transition-colors disabled:opacity-50',
            s.deger === secili ? 'border-primary/60 bg-primary/20 text-primary' : 'border-white/10 bg-white/5 text-muted-foreground hover:bg-white/10 hover:text-foreground')}>
          {s.etiket}
        </button>
      ))}
    </div>
  );
}

// The signed-in user, followed.
export function useOturum(): Kullanici | null {
  const { arka } = useUygulama();
  const [k, setK] = useState<Kullanici | null>(() => arka.auth.currentUser);
  useEffect(() => arka.auth.onAuthStateChanged(setK), [arka]);
  return k;
}
