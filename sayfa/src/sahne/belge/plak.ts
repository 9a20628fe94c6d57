// The hero's canvas: a record spinning under a tone arm, ringed by a beat meter, lit by two
// swaying beams in the selection's colours; the colours ease towards their targets per frame.
export type Rgb = [number, number, number];
export const rgb = (h: string): Rgb => [1, 3, 5].map((i) => parseInt(h.slice(i, i + 2), 16)) as Rgb;
const css = (c: Rgb, a = 1) => `rgba(${c.map(Math.round).join(',')},${a})`;
const karis = (a: Rgb, b: Rgb, t: number): Rgb => [0, 1, 2].map((i) => a[i] + (b[i] - a[i]) * t) as Rgb;

export interface PlakOrtami {
  tuval: HTMLCanvasElement;
  azHareket(): boolean;
  nokta(): HTMLElement | null; // the first beat dot of the document
  isaretci(): { x: number; y: number };
}

interface Toz { x: number; y: number; r: number; hiz: number; faz: number }

export class Plak {
  A: Rgb = rgb('#f5a524');
  B: Rgb = rgb('#7a2e12');
  hedefA: Rgb = this.A;
  hedefB: Rgb = this.B;
  bpm = 90;
  aci = 0;
  hizEk = 0;
  etiket = 'QUVANA';
  etiketFoto: HTMLImageElement | null = null;
  sahneCiziliyor = false;
  private son = 0;
  private bas = performance.now();
  private nabiz = -1;
  private kare = 0;
  private toz: Toz[] = Array.from({ length: 34 }, () => ({
    x: Math.random(), y: Math.random(), r: 0.3 + Math.random() * 1.6, hiz: 0.005 + Math.random() * 0.02, faz: Math.random() * 6,
  }));

  constructor(private o: PlakOrtami) {
    const boyut = () => {
      const dpr = Math.min(2, devicePixelRatio || 1);
      const r = o.tuval.getBoundingClientRect();
      o.tuval.width = Math.round(r.width * dpr);
      o.tuval.height = Math.round(r.height * dpr);
      if (o.azHareket()) this.cizTek();
    };
    addEventListener('resize', boyut);
    new ResizeObserver(boyut).observe(o.tuval);
    boyut();
  }

  baslat(): void {
    this.sahneCiziliyor = true;
    if (this.o.azHareket()) this.cizTek();
    else if (!this.kare) this.kare = requestAnimationFrame((t) => this.ciz(t));
  }

  durdur(): void {
    this.sahneCiziliyor = false;
  }

  // A new selection's colours; with reduced motion they jump there and one frame is drawn.
  hedef(a: string, b: string, bpm: number): void {
    this.hedefA = rgb(a);
    this.hedefB = rgb(b);
    this.bpm = bpm;
    this.hizEk = 1.4;
    if (this.o.azHareket()) {
      this.A = this.hedefA;
      this.B = this.hedefB;
      this.cizTek();
    }
  }

  private cizTek(): void {
    if (this.sahneCiziliyor) this.kareCiz(performance.now(), 0);
  }

  private ciz(zaman: number): void {
    this.kare = 0;
    const dt = this.son ? Math.min(0.05, (zaman - this.son) / 1000) : 0;
    this.son = zaman;
    if (this.o.azHareket()) return;
    this.kare = requestAnimationFrame((t) => this.ciz(t));
    if (this.sahneCiziliyor) this.kareCiz(zaman, dt);
  }

  private kareCiz(zaman: number, dt: number): void {
    this.A = karis(this.A, this.hedefA, 0.06);
    this.B = karis(this.B, this.hedefB, 0.06);
    const t = (zaman - this.bas) / 1000;
    const f = (t * this.bpm) / 60;
    const p = (1 - (f - Math.floor(f))) ** 3;
    const p40 = Math.round(p * 40) / 40;
    if (p40 !== this.nabiz) {
      this.nabiz = p40;
      this.o.nokta()?.style.setProperty('--p', String(p40));
    }
    const c = this.o.tuval;
    const x = c.getContext('2d');
    if (!x || !c.width) return;
    const r = c.getBoundingClientRect();
    const w = r.width || c.width;
    const h = r.height || c.height;
    x.setTransform(c.width / w, 0, 0, c.height / h, 0, 0);
    x.clearRect(0, 0, w, h);
    const dar = w < 860;
    const pt = this.o.isaretci();
    const cx = dar ? 0.5 * w : 0.7 * w + 14 * pt.x;
    const cy = dar ? 0.34 * h : 0.52 * h + 10 * pt.y;
    const R = Math.min(dar ? 0.3 * w : 0.2 * w, dar ? 0.26 * h : 0.38 * h);
    x.globalCompositeOperation = 'lighter';
    [this.A, this.B].forEach((renk, i) => {
      const ux = w * (0.4 + 0.32 * i);
      const aci = 0.35 * Math.sin(0.35 * t + 2.1 * i) + 0.25 * (i - 1);
      const boy = 1.4 * h;
      const yari = 0.34 * h;
      const ax = ux + Math.sin(aci) * boy;
      const g = x.createLinearGradient(ux, 0, ax, boy);
      g.addColorStop(0, css(renk, 0.22 + 0.08 * p));
      g.addColorStop(1, css(renk, 0));
      x.fillStyle = g;
      x.beginPath();
      x.moveTo(ux - 6, -10);
      x.lineTo(ux + 6, -10);
      x.lineTo(ax + yari, boy);
      x.lineTo(ax - yari, boy);
      x.fill();
    });
    for (const m of this.toz) {
      m.y -= m.hiz * dt * 6;
      m.x += 0.0004 * Math.sin(0.4 * t + m.faz);
      if (m.y < -0.05) {
        m.y = 1.05;
        m.x = Math.random();
      }
      x.fillStyle = `rgba(255,236,205,${0.18 + 0.25 * Math.abs(Math.sin(t + m.faz))})`;
      x.beginPath();
      x.arc(m.x * w, m.y * h, m.r, 0, 7);
      x.fill();
    }
    const hale = x.createRadialGradient(cx, cy, 0.6 * R, cx, cy, 2.1 * R);
    hale.addColorStop(0, css(this.A, 0.28 + 0.22 * p));
    hale.addColorStop(1, css(this.A, 0));
    x.fillStyle = hale;
    x.fillRect(cx - 2.1 * R, cy - 2.1 * R, 4.2 * R, 4.2 * R);
    x.lineCap = 'round';
    x.lineWidth = Math.max(1.5, 0.022 * R);
    for (let i = 0; i < 120; i++) {
      const band = 0.5 * Math.abs(Math.sin(0.9 * i)) + 0.5;
      const vurus = i < 120 * 0.18 || i >= 120 * 0.82 ? 1.2 * p : 0;
      const v = (0.5 * Math.sin(3.1 * t + 0.37 * i) + 0.5) * (0.5 * Math.sin(1.7 * t + 0.11 * i) + 0.5) * 0.55 * band + 0.6 * vurus + 0.18 * p;
      const a = -Math.PI / 2 + (i / 120) * 2 * Math.PI;
      const r0 = 1.12 * R;
      const r1 = r0 + 0.08 * R + 0.46 * R * v;
      x.strokeStyle = css(karis(this.A, [255, 250, 240], Math.min(1, 0.6 * v)), 0.55 + 0.45 * Math.min(1, v));
      x.beginPath();
      x.moveTo(cx + Math.cos(a) * r0, cy + Math.sin(a) * r0);
      x.lineTo(cx + Math.cos(a) * r1, cy + Math.sin(a) * r1);
      x.stroke();
    }
    x.globalCompositeOperation = 'source-over';
    this.hizEk *= 0.94;
    this.aci += dt * 2 * Math.PI * (33.3 / 60) * (1 + this.hizEk);
    this.plakCiz(x, cx, cy, R);
    if (!dar) this.kolCiz(x, cx, cy, R);
  }

  private plakCiz(x: CanvasRenderingContext2D, cx: number, cy: number, R: number): void {
    x.save();
    x.shadowColor = 'rgba(0,0,0,0.6)';
    x.shadowBlur = 40;
    x.shadowOffsetY = 18;
    x.fillStyle = '#0c0b0a';
    x.beginPath();
    x.arc(cx, cy, R, 0, 7);
    x.fill();
    x.restore();
    x.lineWidth = 0.6;
    for (let r = 0.4 * R; r < 0.98 * R; r += 2.4) {
      x.strokeStyle = r % 7 < 3.5 ? 'rgba(255,255,255,0.05)' : 'rgba(0,0,0,0.5)';
      x.beginPath();
      x.arc(cx, cy, r, 0, 7);
      x.stroke();
    }
    for (const [a0, a1, g] of [[-2.4, -1.7, 0.16], [0.7, 1.4, 0.11]]) {
      x.fillStyle = `rgba(255,255,255,${g})`;
      x.beginPath();
      x.moveTo(cx, cy);
      x.arc(cx, cy, 0.98 * R, a0, a1);
      x.fill();
    }
    const L = 0.34 * R;
    x.save();
    x.translate(cx, cy);
    x.rotate(this.aci);
    const g = x.createLinearGradient(-L, -L, L, L);
    g.addColorStop(0, css(this.A));
    g.addColorStop(1, css(this.B));
    x.fillStyle = g;
    x.beginPath();
    x.arc(0, 0, L, 0, 7);
    x.fill();
    const foto = this.etiketFoto;
    if (foto?.complete && foto.naturalWidth) {
      const r = 0.94 * L;
      x.save();
      x.beginPath();
      x.arc(0, 0, r, 0, 7);
      x.clip();
      const s = (2 * r) / Math.min(foto.naturalWidth, foto.naturalHeight);
      x.drawImage(foto, (-foto.naturalWidth * s) / 2, (-foto.naturalHeight * s) / 2, foto.naturalWidth * s, foto.naturalHeight * s);
      const sheen = x.createLinearGradient(-r, -r, r, r);
      sheen.addColorStop(0, 'rgba(255,255,255,0.18)');
      sheen.addColorStop(0.5, 'rgba(255,255,255,0)');
      x.fillStyle = sheen;
      x.fillRect(-r, -r, 2 * r, 2 * r);
      x.restore();
      x.strokeStyle = 'rgba(0,0,0,0.12)';
      for (let k = 0.3; k < 0.94; k += 0.09) {
        x.beginPath();
        x.arc(0, 0, k * L, 0, 7);
        x.stroke();
      }
      x.fillStyle = css(this.A);
      x.beginPath();
      x.arc(0, 0, 0.075 * R, 0, 7);
      x.fill();
    } else {
      x.fillStyle = 'rgba(12,11,10,0.85)';
      x.textAlign = 'center';
      x.font = `800 ${Math.max(10, 0.075 * R)}px 'Big Shoulders Display', sans-serif`;
      x.fillText('QUVANA', 0, -0.09 * R);
      x.font = `${Math.max(8, 0.045 * R)}px 'JetBrains Mono', monospace`;
      x.fillText(this.etiket, 0, 0.14 * R);
    }
    x.restore();
    x.fillStyle = '#d8cfc0';
    x.beginPath();
    x.arc(cx, cy, 0.03 * R, 0, 7);
    x.fill();
  }

  private kolCiz(x: CanvasRenderingContext2D, cx: number, cy: number, R: number): void {
    x.save();
    x.translate(cx + 1.05 * R, cy - 1.02 * R);
    x.rotate(0.52);
    x.fillStyle = '#2a241c';
    x.beginPath();
    x.arc(0, 0, 0.12 * R, 0, 7);
    x.fill();
    x.fillStyle = css(this.A);
    x.beginPath();
    x.arc(0, 0, 0.04 * R, 0, 7);
    x.fill();
    x.strokeStyle = '#e8dcc4';
    x.lineWidth = 0.028 * R;
    x.lineCap = 'round';
    x.beginPath();
    x.moveTo(0, 0);
    x.lineTo(0, 1.02 * R);
    x.lineTo(-0.16 * R, 1.18 * R);
    x.stroke();
    x.fillStyle = '#e8dcc4';
    x.fillRect(-0.16 * R - 0.05 * R, 1.18 * R - 0.03 * R, 0.1 * R, 0.07 * R);
    x.restore();
  }
}

// Pictures by address, loaded without referrer; all dropped once more than 40 are held.
const fotolar = new Map<string, HTMLImageElement>();
export function fotoAl(adres: string): HTMLImageElement | null {
  if (!/^(https:\/\/|data:image\/)/.test(adres)) return null;
  const var_ = fotolar.get(adres);
  if (var_) return var_;
  if (fotolar.size > 40) fotolar.clear();
  const r = new Image();
  r.referrerPolicy = 'no-referrer';
  r.decoding = 'async';
  r.src = adres;
  fotolar.set(adres, r);
  return r;
}
