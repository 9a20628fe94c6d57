// Chapter 2 on a 2D canvas: the scrolling paper with its old stains and a faint stave, the ink
// of the ground line, the erased stain, the drops and the figure, then light and titles.
import { cizgiFigur, iskeletKur, tohumluRastgele, type Poz } from '../../../copadam';
import { YERLER, type Bolum2Karesi } from './bolum2';

const MUREKKEP = '#26262d';

interface Leke {
  x: number;
  y: number;
  r: number;
  halka: boolean;
}

function lekeler(): Leke[] {
  const r = tohumluRastgele(77);
  const l: Leke[] = [];
  for (let x = -600; x < 1100; x += 120 + r() * 160) l.push({ x, y: -260 + r() * 360, r: 80 + r() * 220, halka: r() < 0.28 });
  return l;
}

function notalar(): { x: number; c: number; sap: boolean }[] {
  const r = tohumluRastgele(5);
  const l = [];
  for (let x = -560; x < 430; x += 70 + r() * 30) l.push({ x, c: Math.floor(r() * 9), sap: r() < 0.8 });
  return l;
}

function kagitDokusu(): HTMLCanvasElement | null {
  if (typeof document === 'undefined') return null;
  const c = document.createElement('canvas');
  c.width = c.height = 512;
  const g = c.getContext('2d');
  if (!g) return null;
  g.fillStyle = '#e4dac4';
  g.fillRect(0, 0, 512, 512);
  const r = tohumluRastgele(5);
  for (let i = 0; i < 6000; i++) {
    const v = 110 + r() * 60;
    g.fillStyle = `rgba(${v},${v - 8},${v - 20},${22 / 255})`;
    g.fillRect(r() * 512, r() * 512, 2, 2);
  }
  const f = tohumluRastgele(13);
  g.strokeStyle = 'rgba(120,100,70,0.12)';
  g.lineWidth = 0.8;
  for (let i = 0; i < 260; i++) {
    const x = f() * 512;
    const y = f() * 512;
    const a = f() * Math.PI * 2;
    const u = 4 + f() * 14;
    g.beginPath();
    g.moveTo(x, y);
    g.quadraticCurveTo(x + Math.cos(a) * u * 0.5 + 2, y + Math.sin(a) * u * 0.5, x + Math.cos(a) * u, y + Math.sin(a) * u);
    g.stroke();
  }
  return c;
}

export class Bolum2Cizici {
  private doku = kagitDokusu();
  private lekeler = lekeler();
  private notalar = notalar();
  constructor(private tuval: HTMLCanvasElement, private azaltilmis: boolean) {}

  ciz(poz: Poz, k: Bolum2Karesi, titreme: number, basGorunur: number, saat: number, sonu: number): void {
    const c = this.tuval;
    const g = c.getContext('2d');
    if (!g) return;
    const W = c.width;
    const H = c.height;
    const l = Math.min(0.0019 * H, 0.0034 * W);
    const zemin = H * (W / H < 0.9 ? 0.6 : 0.66);
    const merkez = k.kamera - 70 + Math.min(70, (0.12 * W) / l);
    const sx = (x: number) => W / 2 + (x - merkez) * l;
    const sy = (y: number) => zemin - y * l;
    const kare = Math.floor(10 * saat);
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    g.globalCompositeOperation = 'source-over';

    // paper, scrolling with the world
    if (this.doku) {
      const desen = g.createPattern(this.doku, 'repeat')!;
      desen.setTransform(new DOMMatrix().translate(-merkez * l, 0));
      g.fillStyle = desen;
    } else g.fillStyle = '#e4dac4';
    g.fillRect(0, 0, W, H);
    for (const s of this.lekeler) {
      g.beginPath();
      if (s.halka) {
        g.strokeStyle = 'rgba(130,95,55,0.07)';
        g.lineWidth = 3 * l;
        for (let i = 0; i < 3; i++) g.ellipse(sx(s.x), sy(s.y), s.r * l * (1 - i * 0.06), s.r * l * 0.8, 0.2 * i, 0, Math.PI * 2);
        g.stroke();
      } else {
        const rg = g.createRadialGradient(sx(s.x), sy(s.y), 0, sx(s.x), sy(s.y), s.r * l);
        rg.addColorStop(0, 'rgba(160,125,70,0.13)');
        rg.addColorStop(1, 'rgba(160,125,70,0)');
        g.fillStyle = rg;
        g.arc(sx(s.x), sy(s.y), s.r * l, 0, Math.PI * 2);
        g.fill();
      }
    }
    // a faint stave far above the ground
    g.strokeStyle = 'rgba(92,98,112,0.30)';
    g.lineWidth = Math.max(1, 1.2 * l);
    for (let i = 0; i < 5; i++) {
      g.beginPath();
      g.moveTo(sx(-600), sy(300 + i * 14));
      g.lineTo(sx(YERLER.kenar - 30), sy(300 + i * 14));
      g.stroke();
    }
    g.fillStyle = g.strokeStyle = 'rgba(44,43,46,0.45)';
    for (const n of this.notalar) {
      const y = 300 + n.c * 7;
      g.beginPath();
      g.ellipse(sx(n.x), sy(y), 7.5 * l, 5.2 * l, -0.38, 0, Math.PI * 2);
      g.fill();
      if (n.sap) {
        g.beginPath();
        g.moveTo(sx(n.x + 6.5), sy(y));
        g.lineTo(sx(n.x + 6.5), sy(y + 30));
        g.stroke();
      }
    }
    // beyond the page edge
    const kenar = sx(YERLER.kenar);
    const kg = g.createLinearGradient(sx(YERLER.kenar - 60), 0, kenar, 0);
    kg.addColorStop(0, 'rgba(11,8,7,0)');
    kg.addColorStop(1, 'rgba(11,8,7,0.6)');
    g.fillStyle = kg;
    g.fillRect(sx(YERLER.kenar - 60), 0, kenar - sx(YERLER.kenar - 60), H);
    g.fillStyle = '#0b0807';
    g.fillRect(kenar, 0, W, H);
    if (sonu > 0) {
      const a = 0.22 * sonu * (0.6 + 0.4 * Math.sin(1.3 * saat));
      const pg = g.createRadialGradient(sx(YERLER.kenar + 40), sy(60), 0, sx(YERLER.kenar + 40), sy(60), 260 * l);
      pg.addColorStop(0, `rgba(255,170,90,${a})`);
      pg.addColorStop(1, 'rgba(255,170,90,0)');
      g.fillStyle = pg;
      g.fillRect(0, 0, W, H);
    }

    // ink, multiplied onto the paper
    g.globalCompositeOperation = 'multiply';
    g.strokeStyle = MUREKKEP;
    g.lineCap = 'round';
    for (const [a, w, x0, x1, bukum] of [[0.5, 2.6, -140, 623, 0], [0.35, 1.5, -120, 583, 3]] as const) {
      g.globalAlpha = a;
      g.lineWidth = w * l;
      g.beginPath();
      g.moveTo(sx(x0), sy(0));
      g.quadraticCurveTo(sx((x0 + x1) / 2), sy(bukum * 2), sx(x1), sy(0));
      g.stroke();
    }
    g.globalAlpha = 1;
    // the erased friend's grey smudge
    g.fillStyle = 'rgba(74,70,72,0.16)';
    g.beginPath();
    g.ellipse(sx(YERLER.leke), sy(55), 40 * l, 55 * l, 0.15, 0, Math.PI * 2);
    g.fill();
    g.strokeStyle = 'rgba(74,70,72,0.22)';
    g.lineWidth = 1.2 * l;
    const rr = tohumluRastgele(548);
    for (let i = 0; i < 14; i++) {
      const y = 10 + rr() * 90;
      g.beginPath();
      g.moveTo(sx(YERLER.leke - 30 + rr() * 10), sy(y));
      g.lineTo(sx(YERLER.leke + 20 + rr() * 10), sy(y + 6 - rr() * 12));
      g.stroke();
    }
    for (const d of k.damlalar) {
      if (!d.var || d.leke <= 0) continue;
      g.fillStyle = 'rgba(70,72,80,0.18)';
      g.strokeStyle = 'rgba(60,62,70,0.3)';
      g.beginPath();
      g.ellipse(sx(d.x), sy(0), (30 + 55 * d.leke) * l, (30 + 55 * d.leke) * l * 0.42, 0, 0, Math.PI * 2);
      g.fill();
      g.stroke();
    }
    this.figur(g, poz, sx(k.x), zemin, l, kare, titreme, basGorunur, k.ayakBulanik);
    g.globalCompositeOperation = 'source-over';

    // drops
    for (const d of k.damlalar) {
      if (!d.var) continue;
      if (d.dusus < 1) {
        const y = -40 + (zemin + 40) * d.dusus * d.dusus;
        const u = (10 + 26 * d.dusus) * l;
        g.fillStyle = 'rgba(200,215,235,0.85)';
        g.beginPath();
        g.ellipse(sx(d.x), y - u / 2, u * 0.22, u / 2, 0, 0, Math.PI * 2);
        g.fill();
      } else if (d.sicrama < 1) {
        g.strokeStyle = `rgba(200,215,235,${0.8 * (1 - d.sicrama)})`;
        g.lineWidth = 1.5 * l;
        g.beginPath();
        g.ellipse(sx(d.x), zemin, (8 + 70 * d.sicrama) * l, (8 + 70 * d.sicrama) * l * 0.35, 0, 0, Math.PI * 2);
        g.stroke();
        const r = tohumluRastgele(Math.round(d.x) + 1000);
        g.fillStyle = `rgba(200,215,235,${0.8 * (1 - d.sicrama)})`;
        for (let i = 0; i < 7; i++) {
          const a = Math.PI * (0.1 + 0.8 * r());
          const v = 40 + 50 * r();
          const px = sx(d.x) + Math.cos(a) * v * d.sicrama * l * (r() < 0.5 ? -1 : 1);
          const py = zemin - (Math.sin(a) * v * d.sicrama - 60 * d.sicrama * d.sicrama) * l;
          g.beginPath();
          g.arc(px, py, 2 * l, 0, Math.PI * 2);
          g.fill();
        }
      }
    }

    // light: a cold band, vignette and a cool cast
    if (!this.azaltilmis) {
      g.globalCompositeOperation = 'screen';
      const bx = sx(k.x + 40);
      const bg = g.createLinearGradient(bx - 300, 0, bx + 300, H);
      bg.addColorStop(0, 'rgba(40,50,70,0)');
      bg.addColorStop(0.5, 'rgba(40,50,70,0.25)');
      bg.addColorStop(1, 'rgba(40,50,70,0)');
      g.fillStyle = bg;
      g.fillRect(0, 0, W, H);
    }
    g.globalCompositeOperation = 'multiply';
    g.fillStyle = 'rgb(222,224,230)';
    g.fillRect(0, 0, W, H);
    g.globalCompositeOperation = 'source-over';
    const vg = g.createRadialGradient(W / 2, H / 2, Math.min(W, H) * 0.3, W / 2, H / 2, Math.max(W, H) * 0.75);
    vg.addColorStop(0, 'rgba(10,11,16,0)');
    vg.addColorStop(1, 'rgba(10,11,16,0.88)');
    g.fillStyle = vg;
    g.fillRect(0, 0, W, H);

    const r = Math.max(28, 0.06 * Math.min(W, H));
    const yazi = (ust: string, alt: string, renk: string, a: number) => {
      g.globalAlpha = a;
      g.fillStyle = renk;
      g.textAlign = 'center';
      g.font = `300 ${0.36 * r}px Onest, system-ui, sans-serif`;
      g.letterSpacing = '0.35em';
      g.fillText(ust.toLocaleUpperCase('tr'), W / 2, H * 0.3);
      g.font = `300 ${r}px Onest, system-ui, sans-serif`;
      g.letterSpacing = '0.04em';
      g.fillText(alt, W / 2, H * 0.3 + r * 1.25);
      g.globalAlpha = 1;
      g.letterSpacing = '0px';
    };
    if (k.baslik > 0) yazi('Bölüm 1', 'Kenar', 'rgba(44,42,46,0.85)', k.baslik);
    if (k.karartma > 0) {
      g.fillStyle = `rgba(4,4,6,${k.karartma})`;
      g.fillRect(0, 0, W, H);
    }
    if (k.sonBaslik > 0) yazi('Bölüm 2', 'Yarım Şarkı', 'rgba(220,214,200,0.9)', k.sonBaslik);
  }

  private figur(g: CanvasRenderingContext2D, poz: Poz, x: number, y: number, l: number, kare: number, titreme: number, basGorunur: number, bulanik: number): void {
    const r = tohumluRastgele(kare * 7 + 3);
    const yollar = cizgiFigur(iskeletKur(poz), kare);
    g.save();
    g.translate(x + (r() - 0.5) * 3 * titreme * l, y + (r() - 0.5) * 2 * titreme * l);
    g.rotate((r() - 0.5) * 0.02 * titreme);
    g.scale(l, l);
    g.translate(-60, -170);
    g.fillStyle = MUREKKEP;
    yollar.izler.forEach((d, i) => {
      const p = new Path2D(d);
      // the right shin is the one the second drop smudges
      const sag = i === 6;
      if (sag && bulanik > 0) {
        g.filter = this.azaltilmis ? 'none' : `blur(${2.6 * bulanik}px)`;
        g.globalAlpha = 1 - 0.55 * bulanik;
      }
      for (const [a, dx, dy] of [[0.8, 0, 0], [0.6, 0.4, -0.3], [0.35, -0.3, 0.4]] as const) {
        g.globalAlpha = a * (sag ? 1 - 0.55 * bulanik : 1);
        g.save();
        g.translate(dx, dy);
        g.fill(p);
        g.restore();
      }
      g.filter = 'none';
    });
    g.globalAlpha = 1;
    for (const n of yollar.noktalar) {
      g.beginPath();
      g.arc(n.cx, n.cy, n.r * 0.9, 0, Math.PI * 2);
      g.globalAlpha = 0.5;
      g.fill();
    }
    if (basGorunur > 0.05) {
      g.globalAlpha = Math.min(1, basGorunur);
      g.strokeStyle = MUREKKEP;
      g.lineWidth = 4.8 * Math.min(1, basGorunur);
      g.stroke(new Path2D(yollar.bas));
    }
    g.restore();
  }
}
