// Clip operations. New ids come from the caller so every operation stays pure.
import {
  EN_BUYUK_KLIP_KAZANCI,
  EN_KISA_KLIP,
  esle,
  klipleriDegistir,
  klipSonu,
  sayiMi,
  sinirla,
  type Proje,
  type ProjeKlibi,
} from './model';

function klibiDegistir(p: Proje, id: string, f: (k: ProjeKlibi) => ProjeKlibi): Proje {
  return klipleriDegistir(p, esle(p.klipler, (k) => (k.id === id ? f(k) : k)));
}

function kumeyiDegistir(p: Proje, idler: Iterable<string>, f: (k: ProjeKlibi) => ProjeKlibi): Proje {
  const kume = new Set(idler);
  return klipleriDegistir(p, esle(p.klipler, (k) => (kume.has(k.id) ? f(k) : k)));
}

export function klipEkle(p: Proje, klip: ProjeKlibi): Proje {
  // an offset at the very end would leave the shortest clip playing past the source
  const kaynakOfset = sinirla(klip.kaynakOfset, 0, Math.max(0, klip.kaynakSuresi - EN_KISA_KLIP));
  const yeni: ProjeKlibi = {
    ...klip,
    baslangic: Math.max(0, klip.baslangic),
    kaynakOfset,
    uzunluk: Math.max(EN_KISA_KLIP, Math.min(klip.uzunluk, klip.kaynakSuresi - kaynakOfset)),
  };
  return { ...p, klipler: [...p.klipler, yeni] };
}

export function klipleriSil(p: Proje, idler: Iterable<string>): Proje {
  const kume = new Set(idler);
  const kalan = p.klipler.filter((k) => !kume.has(k.id));
  return kalan.length === p.klipler.length ? p : { ...p, klipler: kalan };
}

export function klipTasi(p: Proje, id: string, t: number, izId?: string): Proje {
  return klibiDegistir(p, id, (k) => ({ ...k, baslangic: Math.max(0, t), ...(izId !== undefined ? { izId } : {}) }));
}

export function klipBol(p: Proje, id: string, t: number, yeniId: string): Proje {
  const i = p.klipler.findIndex((k) => k.id === id);
  if (i < 0) return p;
  const k = p.klipler[i];
  const son = klipSonu(k);
  if (!(t > k.baslangic + EN_KISA_KLIP && t < son - EN_KISA_KLIP)) return p;
  const sol: ProjeKlibi = { ...k, uzunluk: t - k.baslangic };
  const sag: ProjeKlibi = { ...k, id: yeniId, baslangic: t, uzunluk: son - t, kaynakOfset: k.kaynakOfset + (t - k.baslangic) };
  const klipler = p.klipler.slice();
  klipler.splice(i, 1, sol, sag);
  return { ...p, klipler };
}

export function basiKirp(p: Proje, id: string, t: number): Proje {
  return klibiDegistir(p, id, (k) => {
    const son = klipSonu(k);
    const sifir = k.baslangic - k.kaynakOfset;
    const bas = Math.min(Math.max(t, Math.max(0, sifir)), son - EN_KISA_KLIP);
    return { ...k, baslangic: bas, kaynakOfset: k.kaynakOfset + (bas - k.baslangic), uzunluk: Math.max(EN_KISA_KLIP, son - bas) };
  });
}

export function sonuKirp(p: Proje, id: string, t: number): Proje {
  return klibiDegistir(p, id, (k) => ({
    ...k,
    uzunluk: sinirla(t - k.baslangic, EN_KISA_KLIP, Math.max(EN_KISA_KLIP, k.kaynakSuresi - k.kaynakOfset)),
  }));
}

export function klipCogalt(p: Proje, id: string, yeniId: string): Proje {
  const k = p.klipler.find((x) => x.id === id);
  if (!k) return p;
  return { ...p, klipler: [...p.klipler, { ...k, id: yeniId, baslangic: klipSonu(k) }] };
}

export function klipGuncelle(p: Proje, id: string, alanlar: Partial<ProjeKlibi>): Proje {
  return klibiDegistir(p, id, (k) => ({ ...k, ...alanlar, id: k.id }));
}

export function kazancAyarla(p: Proje, idler: Iterable<string>, deger: number): Proje {
  const kazanc = sayiMi(deger) ? sinirla(deger, 0, EN_BUYUK_KLIP_KAZANCI) : 1;
  return kumeyiDegistir(p, idler, (k) => ({ ...k, kazanc }));
}

export function gecisleriAyarla(p: Proje, idler: Iterable<string>, gecis: { giris?: number; cikis?: number }): Proje {
  const kes = (v: number, n: number) => (sayiMi(v) ? sinirla(v, 0, Math.max(0, n)) : 0);
  return kumeyiDegistir(p, idler, (k) => ({
    ...k,
    ...(gecis.giris !== undefined ? { girisSure: kes(gecis.giris, k.uzunluk) } : {}),
    ...(gecis.cikis !== undefined ? { cikisSure: kes(gecis.cikis, k.uzunluk) } : {}),
  }));
}

// Fades as playback, mixdown and drawing use them: together never longer than the clip.
export function etkinGecisler(k: Pick<ProjeKlibi, 'uzunluk' | 'girisSure' | 'cikisSure'>): { giris: number; cikis: number } {
  const a = sayiMi(k.girisSure) ? Math.max(0, k.girisSure) : 0;
  const b = sayiMi(k.cikisSure) ? Math.max(0, k.cikisSure) : 0;
  if (a + b > k.uzunluk && a + b > 0) {
    const olcek = Math.max(0, k.uzunluk) / (a + b);
    return { giris: a * olcek, cikis: b * olcek };
  }
  return { giris: a, cikis: b };
}

export interface Pano {
  klipler: ProjeKlibi[];
  izSirasi: string[];
}

export function kopyala(p: Proje, idler: Iterable<string>): Pano | null {
  const kume = new Set(idler);
  const klipler = p.klipler.filter((k) => kume.has(k.id)).map((k) => ({ ...k }));
  return klipler.length ? { klipler, izSirasi: p.izler.map((i) => i.id) } : null;
}

export function yapistir(
  p: Proje,
  pano: Pano,
  zaman: number,
  izId: string | undefined,
  yeniId: () => string,
): { proje: Proje; idler: string[] } {
  if (!p.izler.length || !pano.klipler.length) return { proje: p, idler: [] };
  const hedef = Math.max(0, p.izler.findIndex((i) => i.id === izId));
  const enErken = Math.min(...pano.klipler.map((k) => k.baslangic));
  const kayma = Math.max(0, zaman) - enErken;
  const sira = (k: ProjeKlibi) => Math.max(0, pano.izSirasi.indexOf(k.izId));
  const enKucuk = Math.min(...pano.klipler.map(sira));
  const son = p.izler.length - 1;
  const yeni = pano.klipler.map((k) => ({
    ...k,
    id: yeniId(),
    izId: p.izler[Math.min(son, hedef + sira(k) - enKucuk)].id,
    baslangic: Math.max(0, k.baslangic + kayma),
  }));
  return { proje: { ...p, klipler: [...p.klipler, ...yeni] }, idler: yeni.map((k) => k.id) };
}

// Empties [a, b) on one track: what lies across the edges is cut, what lies inside goes.
export function araligiTemizle(p: Proje, izId: string, a: number, b: number, yeniId: () => string): Proje {
  if (!(a < b)) return p;
  let degisti = false;
  const klipler: ProjeKlibi[] = [];
  const parca = (k: ProjeKlibi, bas: number, son: number, id: string) => {
    if (son - bas >= EN_KISA_KLIP) klipler.push({ ...k, id, baslangic: bas, uzunluk: son - bas, kaynakOfset: k.kaynakOfset + (bas - k.baslangic) });
  };
  for (const k of p.klipler) {
    const son = klipSonu(k);
    if (k.izId !== izId || son <= a || k.baslangic >= b) {
      klipler.push(k);
      continue;
    }
    degisti = true;
    if (k.baslangic < a) parca(k, k.baslangic, a, k.id);
    if (son > b) parca(k, b, son, k.baslangic < a ? yeniId() : k.id);
  }
  return degisti ? { ...p, klipler } : p;
}

export function projeSonu(p: Pick<Proje, 'klipler'>): number {
  return p.klipler.reduce((en, k) => Math.max(en, klipSonu(k)), 0);
}
