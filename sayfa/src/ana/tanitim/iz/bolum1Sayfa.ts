// The notebook page of the desk scene, drawn on a 2D canvas from the drawing progress alone:
// the same progress always gives the same page, so scrolling back un-draws it exactly.
import { tuval } from '../fener/fenerDokulari';
import { cizgiFigur, cizgiKalinliklari, iskeletKur, titrekElips } from '../../../copadam';
import {
  ARKADAS_POZU,
  cizimSirasi,
  FIGUR_OLCEK,
  KENDI_POZU,
  mulberry32,
  notalarKur,
  OK,
  okNoktasi,
  parcaIlerlemesi,
  PORTEL,
  portelUstu,
  SAYFA_BOY,
  SAYFA_EN,
  SILGI_DAMGA,
  SILGI_VURUS,
  silgiNoktasi,
  YERLER,
  type Ilerlemeler,
  type Parca,
  type Sira,
} from './bolum1';

const MUREKKEP = '#26262d';
type G = CanvasRenderingContext2D;

function kagit(): HTMLCanvasElement {
  const W = SAYFA_EN;
  const H = SAYFA_BOY;
  const [c, g] = tuval(W, H);
  g.fillStyle = '#e8dfca';
  g.fillRect(0, 0, W, H);
  const [n, ng] = tuval(256, 256);
  const r = mulberry32(7);
  const veri = ng.createImageData(256, 256);
  for (let i = 0; i < 256 * 256; i++) {
    const d = (r() * 2 - 1) * 11;
    veri.data.set([128 + d, 124 + d, 116 + d, 34], i * 4);
  }
  ng.putImageData(veri, 0, 0);
  g.globalCompositeOperation = 'overlay';
  g.fillStyle = g.createPattern(n, 'repeat')!;
  g.fillRect(0, 0, W, H);
  g.globalCompositeOperation = 'source-over';
  const lr = mulberry32(17);
  for (let i = 0; i < 9; i++) {
    const x = lr() * W;
    const y = lr() * H;
    const rad = 90 + lr() * 260;
    const gr = g.createRadialGradient(x, y, 0, x, y, rad);
    gr.addColorStop(0, 'rgba(170,140,90,0.10)');
    gr.addColorStop(1, 'rgba(170,140,90,0)');
    g.fillStyle = gr;
    g.fillRect(x - rad, y - rad, 2 * rad, 2 * rad);
  }
  const oluk = g.createLinearGradient(0.44 * W, 0, 0.56 * W, 0);
  oluk.addColorStop(0, 'rgba(60,45,25,0)');
  oluk.addColorStop(0.5, 'rgba(60,45,25,0.42)');
  oluk.addColorStop(1, 'rgba(60,45,25,0)');
  g.fillStyle = oluk;
  g.fillRect(0.44 * W, 0, 0.12 * W, H);
  g.strokeStyle = 'rgba(92,98,112,0.42)';
  g.lineWidth = 1.3;
  for (const [a, b] of [PORTEL.sol, PORTEL.sag])
    for (let k = 0; k < 6; k++)
      for (let i = 0; i < 5; i++) {
        const y = (portelUstu(k) + i * PORTEL.aralik) * H;
        g.beginPath();
        g.moveTo(a * W, y);
        g.lineTo(b * W, y);
        g.stroke();
      }
  const kenar = g.createRadialGradient(W / 2, H / 2, 0.35 * W, W / 2, H / 2, 0.75 * W);
  kenar.addColorStop(0, 'rgba(80,60,30,0)');
  kenar.addColorStop(1, 'rgba(80,60,30,0.28)');
  g.fillStyle = kenar;
  g.fillRect(0, 0, W, H);
  return c;
}

// Graphite grain: mostly opaque, with random scratches cut out.
function grenDeseni(): HTMLCanvasElement {
  const [c, g] = tuval(256, 256);
  const r = mulberry32(11);
  g.fillStyle = '#000';
  g.fillRect(0, 0, 256, 256);
  g.globalCompositeOperation = 'destination-out';
  for (let i = 0; i < 900; i++) {
    g.strokeStyle = `rgba(0,0,0,${0.25 + 0.6 * r()})`;
    g.lineWidth = 0.6 + r() * 1.1;
    const x = r() * 256;
    const y = r() * 256;
    const a = -0.4 + r() * 0.8;
    const l = 2 + r() * 9;
    g.beginPath();
    g.moveTo(x, y);
    g.lineTo(x + Math.cos(a) * l, y + Math.sin(a) * l);
    g.stroke();
  }
  return c;
}

const YEREL = {
  kendi: { s: iskeletKur(KENDI_POZU), yer: YERLER.kendi },
  arkadas: { s: iskeletKur(ARKADAS_POZU), yer: YERLER.arkadas },
};

// A part in progress is clipped: a strip along a line, a pie growing clockwise on an ellipse.
function parcaKirp(g: G, p: Parca, f: number): void {
  g.beginPath();
  if (p.tur === 'cizgi') {
    const a = Math.atan2(p.b.y - p.a.y, p.b.x - p.a.x);
    g.save();
    g.translate(p.a.x, p.a.y);
    g.rotate(a);
    g.rect(-8, -14, 8 + p.boy * f + 1, 28);
    g.restore();
  } else {
    const R = Math.max(p.rx, p.ry) * 3;
    g.moveTo(p.m.x, p.m.y);
    g.arc(p.m.x, p.m.y, R, -Math.PI / 2, -Math.PI / 2 + f * 2 * Math.PI);
    g.closePath();
  }
  g.clip();
}

function parcaCiz(g: G, s: Sira, f: number, r: () => number): void {
  const { s: isk, yer } = YEREL[s.kimin];
  const p = s.parca;
  g.save();
  if (f < 1) parcaKirp(g, p, f);
  // a light overshooting construction line
  g.strokeStyle = MUREKKEP;
  g.globalAlpha = 0.3 + 0.2 * r();
  g.lineWidth = 0.9;
  g.beginPath();
  if (p.tur === 'cizgi') {
    const dx = (p.b.x - p.a.x) / p.boy;
    const dy = (p.b.y - p.a.y) / p.boy;
    g.moveTo(p.a.x - dx * 5, p.a.y - dy * 5);
    g.lineTo(p.b.x + dx * 6, p.b.y + dy * 6);
  } else g.ellipse(p.m.x + 1.5, p.m.y - 1, p.rx * 1.1, p.ry * 1.06, p.aci, 0, 2 * Math.PI);
  g.stroke();
  const bas = p.tur === 'elips' && s.bas === cizimSirasiBaslari[s.kimin];
  if (!bas && (p.tur === 'elips' || p.kemik < 0)) {
    // the small guitar: its body and the neck to the left hand, in page pixels
    g.globalAlpha = 0.8;
    g.lineWidth = 2.2;
    if (p.tur === 'elips') g.stroke(new Path2D(titrekElips(p.m, p.rx, p.ry, p.aci, 41, 3)));
    else {
      g.beginPath();
      g.moveTo(p.a.x, p.a.y);
      g.lineTo(p.b.x, p.b.y);
      g.stroke();
    }
    g.restore();
    return;
  }
  g.translate(yer[0] * SAYFA_EN, yer[1] * SAYFA_BOY);
  g.scale(FIGUR_OLCEK, FIGUR_OLCEK);
  g.translate(-60, -170);
  const y = cizgiFigur(isk, 3);
  if (p.tur === 'cizgi') {
    const yol = new Path2D(y.izler[p.kemik]);
    g.fillStyle = MUREKKEP;
    for (const a of [0.8, 0.6, 0.35]) {
      g.save();
      g.translate((r() - 0.5) * 1.2, (r() - 0.5) * 1.2);
      g.globalAlpha = a;
      g.fill(yol);
      g.restore();
    }
    g.globalAlpha = 0.35;
    g.lineWidth = 0.7 / FIGUR_OLCEK;
    g.stroke(yol);
  } else {
    const K = cizgiKalinliklari.bas;
    g.globalAlpha = 0.3;
    g.lineWidth = 0.6;
    for (let i = 0; i < 2; i++) {
      g.beginPath();
      g.ellipse(isk.bas.x + (r() - 0.5) * 3, isk.bas.y + (r() - 0.5) * 3, isk.basEn * (1.05 + 0.1 * r()), isk.basBoy * (0.95 + 0.1 * r()), r() - 0.5, 0, 2 * Math.PI);
      g.stroke();
    }
    const kafa = new Path2D(y.bas);
    for (const [w, a] of [[0.8, 0.7], [0.55, 0.5]]) {
      g.globalAlpha = a;
      g.lineWidth = K * w;
      g.stroke(kafa);
    }
  }
  g.restore();
}

const SIRA = cizimSirasi();
const cizimSirasiBaslari = {
  kendi: SIRA.sira.find((s) => s.kimin === 'kendi')!.bas,
  arkadas: SIRA.sira.find((s) => s.kimin === 'arkadas')!.bas,
};
const NOTALAR = notalarKur();

function notalariCiz(g: G, n: number): void {
  const W = SAYFA_EN;
  const H = SAYFA_BOY;
  const adet = Math.ceil(n * 76);
  g.fillStyle = g.strokeStyle = MUREKKEP;
  for (let s = 0; s < adet; s++) {
    const p = Math.min(1, n * 76 - s);
    const not = NOTALAR[s];
    const x = not.u * W;
    const y = not.v * H;
    const bas = Math.min(1, p / 0.45);
    g.globalAlpha = 0.6 + 0.4 * bas;
    g.beginPath();
    if (bas < 1) {
      g.moveTo(x, y);
      g.ellipse(x, y, 7.5, 5.2, not.egim, -Math.PI / 2, -Math.PI / 2 + bas * 2 * Math.PI);
      g.closePath();
    } else g.ellipse(x, y, 7.5, 5.2, not.egim, 0, 2 * Math.PI);
    g.fill();
    const sap = Math.min(1, Math.max(0, (p - 0.5) / 0.25));
    if (not.sap && sap > 0) {
      g.lineWidth = 1.7;
      g.beginPath();
      g.moveTo(x + 6.5, y - 1);
      g.lineTo(x + 6.5, y - 1 - 30 * sap);
      g.stroke();
    }
  }
  // every finished stave gets its two bar lines
  g.globalAlpha = 0.8;
  g.lineWidth = 1.6;
  const biten = Math.min(8, Math.floor((n * 76 + 1e-9) / 9));
  for (let k = 0; k < biten; k++) {
    const sag = k >= 6;
    const [a, b] = sag ? PORTEL.sag : PORTEL.sol;
    const ust = portelUstu(sag ? k - 6 : k) * H;
    for (const u of [(a + b) / 2 + 0.008, b - 0.004]) {
      g.beginPath();
      g.moveTo(u * W, ust);
      g.lineTo(u * W, ust + 4 * PORTEL.aralik * H);
      g.stroke();
    }
  }
  g.globalAlpha = 1;
}

function okCiz(g: G, o: number): void {
  if (o <= 0) return;
  const cizgi = Math.min(1, o / OK.ciziliPay);
  g.strokeStyle = g.fillStyle = MUREKKEP;
  g.globalAlpha = 0.85;
  g.lineWidth = 2.4;
  g.lineCap = 'round';
  g.beginPath();
  for (let i = 0; i <= 40; i++) {
    const p = okNoktasi((i / 40) * cizgi);
    if (i === 0) g.moveTo(p.x, p.y);
    else g.lineTo(p.x, p.y);
  }
  g.stroke();
  const son = okNoktasi(1);
  if (cizgi >= 1) {
    g.beginPath();
    g.moveTo(son.x - 14, son.y - 9);
    g.lineTo(son.x, son.y);
    g.lineTo(son.x - 15, son.y + 7);
    g.stroke();
  }
  if (o > OK.harfBas) {
    const f = (o - OK.harfBas) / (1 - OK.harfBas);
    g.save();
    g.beginPath();
    g.rect(son.x + 14, son.y - 40, f * 0.034 * SAYFA_EN, 60);
    g.clip();
    g.font = 'italic 30px Georgia, serif';
    g.textBaseline = 'middle';
    g.fillText('A.', son.x + 14, son.y - 4);
    g.restore();
  }
  g.globalAlpha = 1;
}

export class SayfaDokusu {
  readonly tuval: HTMLCanvasElement;
  private g: G;
  private kagit = kagit();
  private gren: CanvasPattern;
  private yazi: [HTMLCanvasElement, G];
  private arkadas: [HTMLCanvasElement, G];
  anahtar = '';

  constructor() {
    [this.tuval, this.g] = tuval(SAYFA_EN, SAYFA_BOY);
    this.gren = this.g.createPattern(grenDeseni(), 'repeat')!;
    this.yazi = tuval(SAYFA_EN, SAYFA_BOY);
    this.arkadas = tuval(SAYFA_EN, SAYFA_BOY);
  }

  // Draws the page for this progress; answers whether it changed.
  ciz(i: Ilerlemeler, anahtar: string): boolean {
    if (anahtar === this.anahtar) return false;
    this.anahtar = anahtar;
    const W = SAYFA_EN;
    const H = SAYFA_BOY;
    const g = this.g;
    g.globalCompositeOperation = 'source-over';
    g.drawImage(this.kagit, 0, 0);

    const [yc, y] = this.yazi;
    y.clearRect(0, 0, W, H);
    notalariCiz(y, i.notalar);
    const r = mulberry32(23);
    const zemin = Math.min(1, i.figurler / 0.08);
    if (zemin > 0) {
      y.strokeStyle = MUREKKEP;
      y.globalAlpha = 0.5;
      y.lineWidth = 2;
      y.beginPath();
      y.moveTo(0.6 * W, YERLER.kendi[1] * H + 1);
      y.lineTo((0.6 + 0.24 * zemin) * W, YERLER.kendi[1] * H + 2);
      y.stroke();
      y.globalAlpha = 1;
    }
    const [ac, a] = this.arkadas;
    a.clearRect(0, 0, W, H);
    for (const s of SIRA.sira) {
      const f = parcaIlerlemesi(s, i.figurler, SIRA.toplam);
      if (f > 0) parcaCiz(s.kimin === 'kendi' ? y : a, s, f, r);
    }
    okCiz(y, i.ok);

    // the eraser's dabs cut the friend out and smudge the paper a little
    const damgalar = Math.floor(i.silme * SILGI_VURUS * SILGI_DAMGA);
    a.globalCompositeOperation = 'destination-out';
    for (let j = 0; j < damgalar; j++) {
      const e = silgiNoktasi(j / (SILGI_VURUS * SILGI_DAMGA));
      const sal = Math.sin(j * 0.37) * 0.15;
      a.fillStyle = `rgba(0,0,0,${0.16 * e.baski})`;
      a.beginPath();
      a.ellipse(e.x, e.y, 13, 6.5, 0.2 + sal, 0, 2 * Math.PI);
      a.fill();
      if (j % 3 === 0) {
        g.fillStyle = `rgba(74,70,72,${0.012 * e.baski})`;
        g.beginPath();
        g.ellipse(e.x, e.y, 15, 7.5, 0.2 + sal, 0, 2 * Math.PI);
        g.fill();
      }
    }
    a.globalCompositeOperation = 'source-over';

    for (const [c, k] of [[yc, y], [ac, a]] as const) {
      k.globalCompositeOperation = 'destination-in';
      k.fillStyle = this.gren;
      k.fillRect(0, 0, W, H);
      k.globalCompositeOperation = 'source-over';
      g.globalCompositeOperation = 'multiply';
      g.drawImage(c, 0, 0);
    }
    g.globalCompositeOperation = 'source-over';
    if (i.silme > 0) kirintilar(g, i.silme);
    return true;
  }
}

// Eraser crumbs, each released as the erasing passes it and pushed along by later strokes.
function kirintilar(g: G, p: number): void {
  const r = mulberry32(61);
  for (let k = 0; k < 70; k++) {
    const birak = (k + 0.5) / 70;
    const a = r() * 2 * Math.PI;
    const atis = 18 + 55 * r();
    const itis = 6 + 10 * r();
    const boy = 2.2 + 4.5 * r();
    const tur = r();
    if (p < birak) continue;
    const e = silgiNoktasi(birak);
    const yas = (p - birak) * 3;
    const vurus = (p - birak) * SILGI_VURUS;
    const d = atis * (1 - Math.exp(-3.2 * yas)) + itis * Math.min(2, Math.floor(vurus / 2));
    const x = e.x + Math.cos(a) * d;
    const y = e.y + Math.sin(a) * d * 0.6;
    g.fillStyle = 'rgba(40,30,20,0.25)';
    g.beginPath();
    g.ellipse(x + 1, y + 1.2, boy * 0.55, boy * 0.4, a, 0, 2 * Math.PI);
    g.fill();
    g.fillStyle = tur < 0.3 ? 'rgba(160,126,120,0.9)' : tur < 0.7 ? 'rgba(120,108,106,0.9)' : 'rgba(84,80,82,0.88)';
    g.beginPath();
    g.ellipse(x, y, boy * 0.5, boy * 0.36, a, 0, 2 * Math.PI);
    g.fill();
    g.strokeStyle = 'rgba(50,40,40,0.5)';
    g.lineWidth = 0.6;
    g.beginPath();
    g.moveTo(x - boy * 0.2, y);
    g.lineTo(x + boy * 0.2, y + boy * 0.1);
    g.stroke();
    g.fillStyle = 'rgba(255,245,240,0.35)';
    g.fillRect(x - boy * 0.2, y - boy * 0.2, 1, 1);
  }
}
