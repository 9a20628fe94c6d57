// One frame of the splash's wave: the line that writes the logo, bends into a ring and opens
// a portal. All samples go into three preallocated arrays reused every frame.
import { c01, ease, smoothstep, YAZI_N, type Logo } from './egriler';

export interface DalgaDurumu {
  px: Float64Array;
  py: Float64Array;
  pm: Float64Array;
  toz: { a: number; r: number; s: number }[];
}

export function dalgaDurumu(rastgele: () => number = Math.random): DalgaDurumu {
  const n = YAZI_N + 1;
  return {
    px: new Float64Array(n), py: new Float64Array(n), pm: new Float64Array(n),
    toz: Array.from({ length: 90 }, () => ({ a: rastgele() * 7, r: rastgele(), s: 0.3 + rastgele() * 1.4 })),
  };
}

export interface Evre {
  bend: number;
  settle: number;
  zoom: number;
  magnify: number;
  opaklik: number;
}

// The timeline's values at exit time e (-1 before the exit).
export function evre(e: number, gw: number, gh: number): Evre {
  const cikis = e >= 0;
  const Rhedef = 0.24 * Math.min(gw, gh);
  const bend = cikis ? ease((e - 0.8) / 1.05) : 0;
  const settle = cikis ? ease((e - 1.85) / 0.45) : 0;
  const zoom = cikis ? c01((e - 2.3) / 1.65) : 0;
  const yakin = (Math.hypot(gw, gh) / (0.62 * Rhedef)) * 1.08;
  const magnify = yakin ** (zoom * zoom * (3 - 2 * zoom));
  const opaklik = zoom > 0 ? 1 - smoothstep((zoom - 0.3) / 0.7) : 1;
  return { bend, settle, zoom, magnify, opaklik };
}

export function dalgaYazi(x: CanvasRenderingContext2D, g: Logo, d: DalgaDurumu, t: number, e: number, gw: number, gh: number): Evre {
  const cikis = e >= 0;
  const { H, L, cx: Cx, cy: Cy } = g;
  const Rline = L / (2 * Math.PI);
  const Rhedef = 0.24 * Math.min(gw, gh);
  const growth = cikis ? 1 : smoothstep(t / 0.9);
  const waveIn = cikis ? 1 : smoothstep((t - 0.9) / 1.2);
  const morph = cikis ? 1 : c01((t - 2.1) / 1.9);
  const ev = evre(e, gw, gh);
  const { bend, settle, zoom, magnify } = ev;
  const open = ease((bend - 0.55) / 0.45);
  const ringScale = 1 + (Rhedef / Rline - 1) * settle;
  const settled = cikis ? 1 : smoothstep((t - 3.4) / 1.2);
  const f1 = (2 * Math.PI) / (0.42 * H);
  const f2 = (2 * Math.PI) / (1.3 * H);
  const olcek = Math.min(1.5, Math.max(0.7, H / 130));

  x.save();
  x.translate(Cx, Cy);
  x.scale(magnify, magnify);
  x.translate(-Cx, -Cy);
  x.globalCompositeOperation = 'lighter';
  const a = cikis ? 0.14 : 0.1 * settled;
  const hale = x.createRadialGradient(Cx, Cy, 0.2 * H, Cx, Cy, Math.max(0.7 * L, 1.8 * Rhedef));
  hale.addColorStop(0, `rgba(245,165,36,${a})`);
  hale.addColorStop(1, 'rgba(245,165,36,0)');
  x.fillStyle = hale;
  x.fillRect(Cx - 2 * L, Cy - 2 * L, 4 * L, 4 * L);

  const k = (bend * 2 * Math.PI) / L;
  const { px, py, pm } = d;
  for (let i = 0; i <= YAZI_N; i++) {
    const u = i / YAZI_N;
    const m = cikis ? ease((1 - e / 0.85) * 1.7 - 0.7 * u) : ease(morph * 1.7 - 0.7 * u);
    const sv = (u - 0.5) * L * growth;
    let bx: number;
    let by: number;
    let bnx = 0;
    let bny = 1;
    if (k < 1e-7) {
      bx = sv;
      by = 0;
    } else {
      bx = Math.sin(k * sv) / k;
      by = (1 - Math.cos(k * sv)) / k;
      bnx = -Math.sin(k * sv);
      bny = Math.cos(k * sv);
    }
    by -= Rline * bend;
    const zarf = Math.sin(Math.PI * u) * (1 - open) + open;
    const genlik = 0.5 * H * waveIn * zarf * (1 - 0.62 * bend);
    const cizgi = (0.6 * Math.sin(8 * Math.PI * u + 6 * t) + 0.4 * Math.sin(2 * Math.PI * u - 3 * t)) * genlik * (1 - m);
    const harf = (0.6 * Math.sin(g.s[i] * f1 + 5.2 * t) + 0.4 * Math.sin(g.s[i] * f2 - 2.6 * t)) * 0.034 * H * m * g.kose[i];
    let nx = bnx * (1 - m) + g.nx[i] * m;
    let ny = bny * (1 - m) + g.ny[i] * m;
    const nl = Math.hypot(nx, ny) || 1;
    nx /= nl;
    ny /= nl;
    const dd = cizgi + harf;
    px[i] = Cx + ringScale * (bx + (g.x[i] - Cx - bx) * m + nx * dd);
    py[i] = Cy + ringScale * (by + (g.y[i] - Cy - by) * m + ny * dd);
    pm[i] = m;
  }

  const yari = Math.max(L, 2 * Rhedef) / 2;
  const grad = x.createLinearGradient(Cx - yari, 0, Cx + yari, 0);
  grad.addColorStop(0, '#ff5a2e');
  grad.addColorStop(0.5, '#ffd27a');
  grad.addColorStop(1, '#f5a524');
  x.strokeStyle = grad;
  x.lineCap = 'round';
  x.lineJoin = 'round';
  const giris = c01(t / 0.3);
  const gecisler: [number, number][] = [[10, 0.06], [4, 0.18], [1.7, 0.92]];
  for (const [gen, op] of gecisler) {
    if (gen === 10 && magnify > 2.2) continue;
    x.lineWidth = gen * olcek;
    let i = 0;
    while (i < YAZI_N) {
      const kb = g.kopru[i];
      let j = i;
      while (j < YAZI_N && g.kopru[j + 1] === kb) j++;
      const son = Math.min(YAZI_N, j + 1);
      let o = op * giris;
      if (kb) o *= (1 - pm[(i + son) >> 1]) ** 1.6;
      if (o >= 0.003) {
        x.globalAlpha = o;
        x.beginPath();
        x.moveTo(px[i], py[i]);
        for (let q = i + 1; q <= son; q++) x.lineTo(px[q], py[q]);
        x.stroke();
      }
      i = son;
    }
  }
  x.globalAlpha = 1;
  x.restore();

  if (zoom > 0) {
    const delik = 0.66 * Rhedef * magnify * smoothstep(Math.min(zoom / 0.16, 1));
    const R = 1.1 * delik + 2;
    x.save();
    x.globalCompositeOperation = 'destination-out';
    const rg = x.createRadialGradient(Cx, Cy, 0, Cx, Cy, R);
    // Fully erased inside 0.78 of the hole, half-erased on the way out, untouched at the edge.
    const ic = Math.min(0.98, (0.78 * delik) / R);
    rg.addColorStop(0, 'rgba(0,0,0,1)');
    rg.addColorStop(ic, 'rgba(0,0,0,1)');
    rg.addColorStop((ic + 1) / 2, 'rgba(0,0,0,0.55)');
    rg.addColorStop(1, 'rgba(0,0,0,0)');
    x.fillStyle = rg;
    x.beginPath();
    x.arc(Cx, Cy, R, 0, 2 * Math.PI);
    x.fill();
    x.restore();
  }

  const tozA = 0.45 * c01((t - 3.4) / 1.5);
  const uzak = 0.7 * Math.max(gw, gh);
  x.save();
  x.globalCompositeOperation = 'lighter';
  for (const p of d.toz) {
    p.r += 0.0009 * p.s * (1 + 14 * zoom);
    if (p.r > 1) p.r = 0;
    if (tozA <= 0) continue;
    x.fillStyle = `rgba(255,220,170,${(1 - p.r) * tozA})`;
    x.beginPath();
    x.arc(Cx + Math.cos(p.a) * uzak * p.r, Cy + Math.sin(p.a) * uzak * p.r, p.s * (1 + 2 * zoom), 0, 2 * Math.PI);
    x.fill();
  }
  x.restore();
  return ev;
}
