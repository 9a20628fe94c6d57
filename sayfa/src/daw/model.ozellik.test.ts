// Random edit sequences: no operation may change its input, and every result stays a valid project.
import { describe, expect, test } from 'vitest';
import { EN_KISA_KLIP, yeniProje, type Proje, type ProjeKlibi } from './model';
import { izEkle, izGuncelle, izSil, izTasi } from './izler';
import * as K from './klipler';
import * as N from './notalar';
import * as Z from './zincir';
import { gecerliProjeMi } from './gecerlilik';

function dondur<T>(x: T): T {
  if (x && typeof x === 'object' && !Object.isFrozen(x)) {
    Object.freeze(x);
    for (const v of Object.values(x)) dondur(v);
  }
  return x;
}

// A small seeded generator keeps failures reproducible.
function uret(tohum: number) {
  let s = tohum >>> 0;
  const r = () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const sayi = (a: number, b: number) => a + r() * (b - a);
  const sec = <T,>(l: readonly T[]): T | undefined => l[Math.floor(r() * l.length)];
  return { r, sayi, sec };
}

type Islem = (p: Proje) => Proje;

function islemler(g: ReturnType<typeof uret>, id: () => string): Islem[] {
  const klipId = (p: Proje) => g.sec(p.klipler)?.id ?? 'yok';
  const izId = (p: Proje) => g.sec(p.izler)?.id ?? 'yok';
  const ek = () => ({ id: id(), uid: g.sec(['a', 'b', 'c'])!, ad: 'E', yol: '/e' });
  return [
    (p) => izEkle(p, { id: id() }),
    (p) => izSil(p, izId(p)),
    (p) => izGuncelle(p, izId(p), { kazanc: g.sayi(0, 2), sessiz: g.r() < 0.3 }),
    (p) => izTasi(p, izId(p), g.r() < 0.5 ? 1 : -1),
    (p) =>
      p.izler.length
        ? K.klipEkle(p, {
            id: id(),
            izId: izId(p),
            baslangic: g.sayi(-1, 20),
            uzunluk: g.sayi(0, 8),
            kaynakOfset: g.sayi(-1, 5),
            kaynakId: g.sec(['s1', 's2'])!,
            kaynakSuresi: g.sayi(1, 10),
            ad: 'k',
            kazanc: 1,
          })
        : p,
    (p) => (p.izler.length ? K.klipEkle(p, N.bosNotaKlibi(p, izId(p), g.sayi(0, 10), id())) : p),
    (p) => K.klipleriSil(p, [klipId(p)]),
    (p) => K.klipTasi(p, klipId(p), g.sayi(-2, 20), g.r() < 0.5 ? izId(p) : undefined),
    (p) => K.klipBol(p, klipId(p), g.sayi(0, 20), id()),
    (p) => K.basiKirp(p, klipId(p), g.sayi(-2, 20)),
    (p) => K.sonuKirp(p, klipId(p), g.sayi(-2, 20)),
    (p) => K.klipCogalt(p, klipId(p), id()),
    (p) => K.kazancAyarla(p, [klipId(p)], g.sayi(-1, 3)),
    (p) => K.gecisleriAyarla(p, [klipId(p)], { giris: g.sayi(-1, 5), cikis: g.sayi(-1, 5) }),
    (p) => {
      const pano = K.kopyala(p, [klipId(p), klipId(p)]);
      return pano ? K.yapistir(p, pano, g.sayi(-1, 20), izId(p), id).proje : p;
    },
    (p) => {
      const a = g.sayi(0, 20);
      return K.araligiTemizle(p, izId(p), a, a + g.sayi(-1, 6), id);
    },
    (p) => {
      const k = g.sec(p.klipler.filter((x) => x.notalar));
      if (!k) return p;
      let notalar = N.notaEkle(k.notalar!, { bas: g.sayi(0, 2), perde: g.sayi(0, 127) }).notalar;
      const secim = [0, 1, 2];
      notalar = N.notalariTasi(notalar, secim, g.sayi(-1, 1), g.sayi(-20, 20));
      notalar = N.notalariBoyutla(notalar, secim, g.sayi(-1, 1));
      notalar = N.notalariNicemle(notalar, [], 0.25);
      notalar = N.hizAyarla(notalar, secim, g.sayi(0, 200));
      notalar = N.notalariSil(notalar, [1]);
      return K.klipGuncelle(p, k.id, { notalar });
    },
    (p) => Z.eklentiEkle(p, izId(p), ek()),
    (p) => {
      const iz = g.sec(p.izler);
      const e = iz && g.sec(iz.eklentiler ?? []);
      if (!iz || !e) return p;
      const q = Z.eklentiAtla(Z.eklentiTasi(p, iz.id, e.id, 1), iz.id, e.id, g.r() < 0.5);
      return g.r() < 0.3 ? Z.eklentiSil(q, iz.id, e.id) : q;
    },
    (p) => Z.canliDurumlariUygula(p, () => g.sec(['QQ==', 'Qg==', undefined])),
  ];
}

// A clip plays a stretch of its source: it starts at or after the source's start and ends at
// or before its end (a source shorter than the shortest clip is let out by that much), give or
// take the rounding of a few sums.
const kaynaktaMi = (k: ProjeKlibi) =>
  k.kaynakOfset >= -1e-9 && k.kaynakOfset + k.uzunluk <= Math.max(k.kaynakSuresi, EN_KISA_KLIP) + 1e-9;

describe('edit operations never change their input', () => {
  test.each(Array.from({ length: 40 }, (_, i) => i + 1))('sequence %d', (tohum) => {
    const g = uret(tohum);
    let n = 0;
    const id = () => `id${++n}`;
    const liste = islemler(g, id);
    let p = dondur(yeniProje(4));
    for (let adim = 0; adim < 150; adim++) {
      const once = JSON.stringify(p);
      const sonraki = g.sec(liste)!(p);
      expect(JSON.stringify(p)).toBe(once);
      expect(gecerliProjeMi(sonraki)).toBe(true);
      for (const k of sonraki.klipler) expect(kaynaktaMi(k), JSON.stringify(k)).toBe(true);
      p = dondur(sonraki);
    }
  });
});
