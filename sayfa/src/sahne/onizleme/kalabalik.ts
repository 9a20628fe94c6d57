// The preview's generated crowd: performers on every standing place and at drums and piano,
// seats taken at random, and a standing audience denser toward the stage. Seeded, so every run
// shows the same people.
import { koltuklar, noktaYuksekligi, sahnedeMi, yurunebilirMi, type Koltuk, type Mekan } from '../../mekan';
import type { Yuz } from '../../mekan/tur';
import { gorunumTohumdan, type Gorunum } from '../../profil/karakter/gorunum';

export interface KalabalikKisisi {
  x: number;
  y: number;
  yon: Yuz;
  gorunum: Gorunum;
  koltuk: Koltuk | null;
}

export function tohumluUretec(tohum = 12345): () => number {
  let s = tohum;
  return () => {
    s = (1103515245 * s + 12345) % 2147483648;
    return s / 2147483647;
  };
}

export function kalabalikUret(m: Mekan): KalabalikKisisi[] {
  const r = tohumluUretec();
  const gorunum = () => gorunumTohumdan('kisi' + Math.floor(r() * 1e6));
  const out: KalabalikKisisi[] = [];
  const olasilik = m.kapasite > 300 ? 0.28 : 0.35;
  for (const k of koltuklar(m)) {
    const sanatci = k.ayakta || /Davula|Piyano/.test(k.etiket);
    if (!sanatci && !(r() < olasilik)) continue;
    out.push({ x: k.x, y: k.y, yon: k.yon, gorunum: gorunum(), koltuk: k });
  }
  const b = m.bolumler.find((s) => s.tur === 'konser');
  if (!b) return out;
  const sayi = Math.round(m.kapasite * (m.kapasite > 300 ? 0.7 : 0.4));
  let konan = 0;
  for (let deneme = 0; deneme < 40 * sayi && konan < sayi; deneme++) {
    const y = b.y + Math.pow(r(), 1.6) * b.h;
    const x = b.x + r() * b.w;
    const p = { x, y };
    if (!yurunebilirMi(m, p) || noktaYuksekligi(m, p) !== 0 || sahnedeMi(m, p)) continue;
    const yon: Yuz = r() < 0.8 ? 'arka' : r() < 0.5 ? 'sag' : 'sol';
    out.push({ x, y, yon, gorunum: gorunum(), koltuk: null });
    konan++;
  }
  return out;
}
