// The product mark and name as the sign-in screens show them.
import { ProductMark } from '../ortak/kit/marka';

export function Marka({ boyut = 20 }: { boyut?: number }) {
  return (
    <span className="inline-flex items-center gap-2 text-foreground">
      <span className="inline-flex" style={{ width: boyut, height: boyut }}>
        <ProductMark className="h-full w-full text-primary" label="" />
      </span>
      <span className="font-bold tracking-tight" style={{ fontSize: boyut * 0.8 }}>
        Quvana
      </span>
    </span>
  );
}
