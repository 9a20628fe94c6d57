// Loads a worklet module kept in the page as source text into an audio context, once per
// context. The promise is remembered weakly (a closed context is forgotten); a failed load
// is forgotten too, so the next call tries again.

export type WorkletYukleyici = (ctx: BaseAudioContext) => Promise<void>;

export function workletYukleyici(kaynak: string): WorkletYukleyici {
  const yuklenen = new WeakMap<BaseAudioContext, Promise<void>>();
  return (ctx) => {
    const var_ = yuklenen.get(ctx);
    if (var_) return var_;
    const adres = URL.createObjectURL(new Blob([kaynak], { type: 'application/javascript' }));
    const s = ctx.audioWorklet.addModule(adres).finally(() => URL.revokeObjectURL(adres));
    yuklenen.set(ctx, s);
    s.catch(() => {
      if (yuklenen.get(ctx) === s) yuklenen.delete(ctx);
    });
    return s;
  };
}
