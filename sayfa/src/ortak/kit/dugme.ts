// Class sets of the small buttons.
export const kucukDugme =
  'inline-flex items-center gap-1.5 rounded-md border border-white/10 bg-white/5 px-2.5 py-1 text-xs font-medium transition-colors hover:bg-white/10 disabled:opacity-50 disabled:pointer-events-none';
export const kucukDugmeBirincil = 'border-primary/40 bg-primary/15 text-primary hover:bg-primary/25';
export const kucukDugmeTehlike = 'border-destructive/40 bg-destructive/15 text-destructive hover:bg-destructive/25';
export const kucukEtiket = 'text-[11px] font-semibold uppercase tracking-wide text-muted-foreground';
// A select box of the settings and the room's device pickers.
export const secimSinifi =
  'w-full rounded-md border border-white/10 bg-background/60 px-2.5 py-1.5 text-sm text-foreground focus:border-primary/60 focus:outline-none disabled:opacity-50';
