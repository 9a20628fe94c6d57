// Track operations, the audible-track rule, the mono rule and the stereo width of a track.
import {
  esle,
  izleriDegistir,
  sayiMi,
  sinirla,
  VARSAYILAN_IZ_RENGI,
  type Iz,
  type Proje,
} from './model';

export function izEkle(p: Proje, alanlar: Partial<Iz> & { id: string }): Proje {
  const iz: Iz = {
    ad: `İz ${p.izler.length + 1}`,
    kazanc: 1,
    sessiz: false,
    yalniz: false,
    renk: VARSAYILAN_IZ_RENGI,
    pan: 0,
    ...alanlar,
  };
  return { ...p, izler: [...p.izler, iz] };
}

export function izSil(p: Proje, izId: string): Proje {
  if (!p.izler.some((i) => i.id === izId)) return p;
  return {
    ...p,
    izler: p.izler.filter((i) => i.id !== izId),
    klipler: p.klipler.filter((k) => k.izId !== izId),
  };
}

export function izGuncelle(p: Proje, izId: string, alanlar: Partial<Iz>): Proje {
  return izleriDegistir(p, esle(p.izler, (i) => (i.id === izId ? { ...i, ...alanlar, id: i.id } : i)));
}

export function izTasi(p: Proje, izId: string, yon: 1 | -1): Proje {
  const i = p.izler.findIndex((x) => x.id === izId);
  const j = i + yon;
  if (i < 0 || j < 0 || j >= p.izler.length) return p;
  const izler = p.izler.slice();
  [izler[i], izler[j]] = [izler[j], izler[i]];
  return { ...p, izler };
}

// With any soloed track only soloed, unmuted tracks sound; otherwise every unmuted track.
export function duyulanIzler(p: Proje): Set<string> {
  const yalnizVar = p.izler.some((i) => i.yalniz);
  return new Set(p.izler.filter((i) => !i.sessiz && (!yalnizVar || i.yalniz)).map((i) => i.id));
}

// A track is mono when it has clips and every clip's source is single-channel.
export function izMonoMu(p: Proje, izId: string, kaynakMono: (kaynakId: string) => boolean): boolean {
  const klipler = p.klipler.filter((k) => k.izId === izId);
  return klipler.length > 0 && klipler.every((k) => kaynakMono(k.kaynakId));
}

export const izPani = (iz: Pick<Iz, 'pan'>) => (sayiMi(iz.pan) ? sinirla(iz.pan, -1, 1) : 0);
export const izGenisligi = (iz: Pick<Iz, 'genislik'>) => (sayiMi(iz.genislik) ? sinirla(iz.genislik, 0, 2) : 1);

export interface GenislikMatrisi {
  LL: number;
  LR: number;
  RL: number;
  RR: number;
  haas: number;
}

export function genislikMatrisi(iz: Pick<Iz, 'genislik' | 'kenarlar'>, mono: boolean): GenislikMatrisi {
  const w = izGenisligi(iz);
  const kenarlar = iz.kenarlar === true;
  const r = kenarlar ? 0 : 1;
  const matris = { LL: (r + w) / 2, LR: (r - w) / 2, RL: (r - w) / 2, RR: (r + w) / 2 };
  if (!mono) return { ...matris, haas: 0 };
  if (kenarlar) return { ...matris, haas: 1 };
  return { LL: 1, LR: 0, RL: 0, RR: 1, haas: sinirla(w - 1, 0, 1) };
}

export function genislikEtiketi(iz: Pick<Iz, 'genislik' | 'kenarlar'>): string {
  const n = Math.round(izGenisligi(iz) * 100);
  if (iz.kenarlar === true) return n === 100 ? 'Yalnız Kenarlar' : `Yalnız Kenarlar %${n}`;
  return n === 0 ? 'Mono' : `%${n}`;
}
