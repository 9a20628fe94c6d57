// The small "Beta" label beside the product's name.
export function BetaRozeti({ boyut = 'sm', title }: { boyut?: 'sm' | 'md'; title?: string }) {
  return (
    <span
      title={title ?? 'Quvana beta sürümünde — eksikler ve hatalar olabilir.'}
      style={{ fontSize: boyut === 'sm' ? 10 : 12 }}
      className="rounded-full border border-primary/40 bg-primary/10 px-1.5 py-px font-semibold uppercase tracking-wider text-primary"
    >
      Beta
    </span>
  );
}
