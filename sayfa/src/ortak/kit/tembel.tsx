// Lazily loaded feature modules: render nothing until the module has arrived.
import { lazy, Suspense, type ComponentType } from 'react';

export function tembelBilesen<P extends object>(yukle: () => Promise<{ default: ComponentType<P> }>) {
  const Tembel = lazy(yukle);
  return function TembelSarmal(props: P) {
    return (
      <Suspense fallback={null}>
        <Tembel {...props} />
      </Suspense>
    );
  };
}

// Picks one named export of a loaded module as the default a lazy component needs.
export function adliDisa<M, K extends keyof M>(yukle: () => Promise<M>, ad: K) {
  return () => yukle().then((m) => ({ default: m[ad] as ComponentType<any> }));
}
