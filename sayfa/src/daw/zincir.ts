// Plug-in chains of tracks: effects in order, and the instrument of an instrument track.
import { EN_UZUN_ZINCIR, esle, izleriDegistir, type Iz, type Proje, type ZincirEklentisi } from './model';

export const CALGI_TURU = 'calgi';
export const calgiIziMi = (iz: Pick<Iz, 'tur'>) => iz.tur === CALGI_TURU;

function zinciriDegistir(p: Proje, izId: string, f: (zincir: ZincirEklentisi[]) => ZincirEklentisi[]): Proje {
  return izleriDegistir(
    p,
    esle(p.izler, (iz) => {
      if (iz.id !== izId) return iz;
      const eski = iz.eklentiler ?? [];
      const yeni = f(eski);
      return yeni === eski ? iz : { ...iz, eklentiler: yeni };
    }),
  );
}

export function eklentiEkle(p: Proje, izId: string, ek: ZincirEklentisi): Proje {
  return zinciriDegistir(p, izId, (z) => (z.length < EN_UZUN_ZINCIR ? [...z, ek] : z));
}

export function eklentiSil(p: Proje, izId: string, ekId: string): Proje {
  return zinciriDegistir(p, izId, (z) => (z.some((e) => e.id === ekId) ? z.filter((e) => e.id !== ekId) : z));
}

export function eklentiTasi(p: Proje, izId: string, ekId: string, yon: 1 | -1): Proje {
  return zinciriDegistir(p, izId, (z) => {
    const i = z.findIndex((e) => e.id === ekId);
    const j = i + yon;
    if (i < 0 || j < 0 || j >= z.length) return z;
    const yeni = z.slice();
    [yeni[i], yeni[j]] = [yeni[j], yeni[i]];
    return yeni;
  });
}

export function eklentiAtla(p: Proje, izId: string, ekId: string, atlandi: boolean): Proje {
  return zinciriDegistir(p, izId, (z) => esle(z, (e) => (e.id === ekId && (e.atlandi === true) !== atlandi ? { ...e, atlandi } : e)));
}

export function etkinZincir(iz: Iz): ZincirEklentisi[] {
  const efektler = iz.eklentiler ?? [];
  return calgiIziMi(iz) && iz.calgi ? [iz.calgi, ...efektler] : efektler;
}

export const etkinEklentiler = (iz: Iz) => etkinZincir(iz).filter((e) => e.atlandi !== true);
// the effects that run, without the instrument
export const etkinEfektler = (iz: Iz) => (iz.eklentiler ?? []).filter((e) => e.atlandi !== true);

export interface EksikEklenti {
  uid: string;
  ad: string;
  izSayisi: number;
}

export function eksikEklentiler(p: Proje, kurulu: ReadonlySet<string>): EksikEklenti[] {
  const eksik = new Map<string, EksikEklenti>();
  for (const iz of p.izler) {
    const buIzde = new Set<string>();
    for (const e of etkinZincir(iz)) {
      if (kurulu.has(e.uid) || buIzde.has(e.uid)) continue;
      buIzde.add(e.uid);
      const kayit = eksik.get(e.uid);
      if (kayit) kayit.izSayisi += 1;
      else eksik.set(e.uid, { uid: e.uid, ad: e.ad, izSayisi: 1 });
    }
  }
  return [...eksik.values()];
}

export function canliDurumlariUygula(p: Proje, durumu: (ekId: string) => string | undefined): Proje {
  const guncel = (e: ZincirEklentisi) => {
    const d = durumu(e.id);
    return d !== undefined && d !== e.durum ? { ...e, durum: d } : e;
  };
  return izleriDegistir(
    p,
    esle(p.izler, (iz) => {
      const calgi = iz.calgi ? guncel(iz.calgi) : undefined;
      const eklentiler = iz.eklentiler ? esle(iz.eklentiler, guncel) : undefined;
      if (calgi === iz.calgi && eklentiler === iz.eklentiler) return iz;
      return { ...iz, ...(calgi ? { calgi } : {}), ...(eklentiler ? { eklentiler } : {}) };
    }),
  );
}

export const kuruluIsaretle = (iz: Iz, kurulu: ReadonlySet<string>) =>
  (iz.eklentiler ?? []).map((e) => ({ ...e, kurulu: kurulu.has(e.uid) }));
