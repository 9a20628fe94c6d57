// The lesson call screens' shared pieces: button looks, the card, the error line, loading.
import type { ReactNode } from 'react';

export const birincil =
  'inline-flex h-11 items-center justify-center gap-2 rounded-xl bg-primary px-5 text-sm font-semibold text-primary-foreground shadow transition hover:brightness-110 disabled:pointer-events-none disabled:opacity-50';
export const ikincil =
  'inline-flex h-10 items-center justify-center gap-2 rounded-xl border border-white/10 bg-white/5 px-4 text-sm font-medium text-foreground transition hover:bg-white/10 disabled:opacity-50';

export function Kart({ baslik, metin, children, ust }: { baslik: string; metin?: ReactNode; children?: ReactNode; ust?: ReactNode }) {
  return (
    <div className="flex min-h-full w-full items-center justify-center p-6">
      <section
        className="flex w-full max-w-md flex-col gap-4 rounded-2xl border border-white/10 bg-card/80 p-7 text-foreground shadow-2xl backdrop-blur"
        data-gorusme-kart
      >
        {ust}
        <h1 className="text-xl font-semibold tracking-tight">{baslik}</h1>
        {metin && <p className="text-sm leading-relaxed text-muted-foreground">{metin}</p>}
        {children}
      </section>
    </div>
  );
}

export const Hata = ({ metin }: { metin: string | null }) =>
  metin ? (
    <p role="alert" className="rounded-lg border border-destructive/40 bg-destructive/10 px-3 py-2 text-sm text-destructive">
      {metin}
    </p>
  ) : null;

export function Yukleniyor({ metin }: { metin: string }) {
  return (
    <Kart baslik={metin}>
      <div className="h-1 w-full overflow-hidden rounded bg-white/10">
        <div className="h-full w-1/3 animate-pulse rounded bg-primary" />
      </div>
    </Kart>
  );
}
