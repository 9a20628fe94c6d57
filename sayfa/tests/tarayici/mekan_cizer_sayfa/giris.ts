// Bench page: frames of the arena with its crowd, haze and lasers, timed inside Chromium.
import { arkaPlaniPisir, cizimParcalari, ekranKonumu, isikOku, kareCiz, mekanBul, sabitKatmanlar, type CizimParcasi } from '../../../src/mekan';
import { kalabalikUret } from '../../../src/sahne/onizleme/kalabalik';
import { ayakX, ayakY, karakterSprite } from '../../../src/profil/karakter/onbellek';

const W = 1280;
const H = 720;
// Full level, show beams, moving heads, haze 70, a fan of lasers.
const DURUM = isikOku('1.6.100.1.0.1.60.3.1.2.50.2.120.90.70.0.50.255.0.1.4.0.0');

function olc(olcek: number, kareler: number): { p50: number; p95: number; statikMB: number; kurulumMs: number } {
  const m = mekanBul('arena')!;
  const t0 = performance.now();
  const sabit = sabitKatmanlar(m);
  const parcalar = cizimParcalari(m);
  const pisik = olcek < 0.75 ? arkaPlaniPisir(sabit, parcalar) : null;
  const kurulumMs = performance.now() - t0;
  const kalabalik = kalabalikUret(m);
  const c = document.createElement('canvas');
  c.width = W;
  c.height = H;
  document.body.appendChild(c);
  const ctx = c.getContext('2d')!;
  const sahne = m.bolumler.find((b) => b.tur === 'konser')!;
  const merkez = ekranKonumu(sahne.x + sahne.w / 2, sahne.y + 8);
  const sureler: number[] = [];
  for (let i = 0; i < kareler + 10; i++) {
    const t = 1000 + i * 16.7;
    const dinamik: CizimParcasi[] = kalabalik.map((k) => {
      const p = ekranKonumu(k.x, k.y, k.koltuk?.z ?? 0);
      const s = karakterSprite({ gorunum: k.gorunum, yon: k.yon, durum: k.koltuk && !k.koltuk.ayakta ? 'otur' : 'bekle', kare: Math.floor(t / 650 + k.x) % 2 });
      return { derinlik: k.koltuk?.derinlik ?? k.y, kutu: [p.x - 16, p.y - 48, p.x + 16, p.y + 2], ciz: (x) => x.drawImage(s, p.x - ayakX, p.y - ayakY) };
    });
    const bas = performance.now();
    kareCiz(ctx, W, H, m, sabit, parcalar, dinamik, merkez, t, DURUM, olcek, pisik);
    ctx.getImageData(0, 0, 1, 1); // waits for the drawing to finish
    if (i >= 10) sureler.push(performance.now() - bas);
  }
  c.remove();
  sureler.sort((a, b) => a - b);
  const katman = (x: HTMLCanvasElement | null) => (x ? x.width * x.height * 4 : 0);
  const statikMB = (katman(sabit.tuval) + katman(sabit.isik) + katman(sabit.parlak) + katman(pisik)) / 2 ** 20;
  return { p50: sureler[Math.floor(sureler.length / 2)], p95: sureler[Math.floor(sureler.length * 0.95)], statikMB, kurulumMs };
}

(window as unknown as { mekan: unknown }).mekan = { olc };
