// Checks for a project value read back from storage, and clean-up of clips whose sound is gone.
import { notaKlibiMi, sayiMi, type Proje } from './model';

const nesneMi = (x: unknown): x is Record<string, unknown> => typeof x === 'object' && x !== null && !Array.isArray(x);

export function gecerliProjeMi(x: unknown): x is Proje {
  if (!nesneMi(x)) return false;
  if (typeof x.ad !== 'string' || !sayiMi(x.bpm) || x.bpm <= 0 || !sayiMi(x.vurusSayisi)) return false;
  if (!Array.isArray(x.izler) || !x.izler.every((i) => nesneMi(i) && typeof i.id === 'string')) return false;
  return (
    Array.isArray(x.klipler) &&
    x.klipler.every(
      (k) =>
        nesneMi(k) &&
        typeof k.id === 'string' &&
        typeof k.izId === 'string' &&
        typeof k.kaynakId === 'string' &&
        sayiMi(k.baslangic) &&
        sayiMi(k.uzunluk) &&
        sayiMi(k.kaynakOfset) &&
        k.uzunluk > 0,
    )
  );
}

export function bulunmayanKaynaklariAt(p: Proje, yuklu: ReadonlySet<string>): { proje: Proje; atilan: number } {
  const kalan = p.klipler.filter((k) => notaKlibiMi(k) || yuklu.has(k.kaynakId));
  const atilan = p.klipler.length - kalan.length;
  return { proje: atilan ? { ...p, klipler: kalan } : p, atilan };
}
