// The WebGL2 renderer of the flashlight film: the ray-cast scene into a (half-float when it
// can) target, the dust points on top, a quarter-size bloom and the composite to the screen.
import { derlemeHatasi, MAX_KESIT, PROGRAMLAR } from './golgelendirici';
import { YERLESIM, type FenerKaresi, type V3 } from './fenerSim';

export interface Kesit {
  // centre x, centre y, half width, half height; z plane, angle, kind, shadow; uv rectangle; pivot and texels
  d: [number, number, number, number];
  z: [number, number, number, number];
  uv: [number, number, number, number];
  p: [number, number, number, number];
}

export interface Hedef {
  doku: WebGLTexture;
  cerceve: WebGLFramebuffer;
  en: number;
  boy: number;
}

export type Program = { p: WebGLProgram; yer: Map<string, WebGLUniformLocation | null> };

export function programKur(gl: WebGL2RenderingContext, vs: string, fs: string): Program {
  const golgelendirici = (tur: number, kaynak: string) => {
    const s = gl.createShader(tur)!;
    gl.shaderSource(s, kaynak);
    gl.compileShader(s);
    if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(derlemeHatasi(kaynak, gl.getShaderInfoLog(s) ?? ''));
    return s;
  };
  const p = gl.createProgram()!;
  gl.attachShader(p, golgelendirici(gl.VERTEX_SHADER, vs));
  gl.attachShader(p, golgelendirici(gl.FRAGMENT_SHADER, fs));
  gl.linkProgram(p);
  if (!gl.getProgramParameter(p, gl.LINK_STATUS)) throw new Error('GLSL baglanmadi: ' + (gl.getProgramInfoLog(p) ?? ''));
  return { p, yer: new Map() };
}

// A render target: a (half-float when it can) texture and its framebuffer.
export function hedefKur(gl: WebGL2RenderingContext, en: number, boy: number, yarimKayan: boolean): Hedef {
  const doku = gl.createTexture()!;
  gl.bindTexture(gl.TEXTURE_2D, doku);
  if (yarimKayan) gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA16F, en, boy, 0, gl.RGBA, gl.HALF_FLOAT, null);
  else gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, en, boy, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
  for (const [k, v] of [[gl.TEXTURE_MIN_FILTER, gl.LINEAR], [gl.TEXTURE_MAG_FILTER, gl.LINEAR], [gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE], [gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE]])
    gl.texParameteri(gl.TEXTURE_2D, k, v);
  const cerceve = gl.createFramebuffer()!;
  gl.bindFramebuffer(gl.FRAMEBUFFER, cerceve);
  gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, doku, 0);
  gl.bindFramebuffer(gl.FRAMEBUFFER, null);
  return { doku, cerceve, en, boy };
}

// Starts a full-screen ray program into the scene target with the camera's basis.
export function isinBaslat(
  gl: WebGL2RenderingContext,
  p: Program,
  hedef: Hedef,
  u: (ad: string) => WebGLUniformLocation | null,
  k: { konum: V3; ileri: V3; sag: V3; yukari: V3; tanY: number; en: number },
): void {
  gl.bindFramebuffer(gl.FRAMEBUFFER, hedef.cerceve);
  gl.viewport(0, 0, hedef.en, hedef.boy);
  gl.disable(gl.BLEND);
  gl.useProgram(p.p);
  gl.uniform3fv(u('uKamPos'), k.konum);
  gl.uniform3fv(u('uIleri'), k.ileri);
  gl.uniform3fv(u('uSag'), k.sag);
  gl.uniform3fv(u('uYukari'), k.yukari);
  gl.uniform1f(u('uTanY'), k.tanY);
  gl.uniform1f(u('uEn'), k.en);
}

// The scene target at the canvas size and the two quarter-size bloom targets, made anew
// only when the canvas size changed.
export function hedefleriBoyutla(
  gl: WebGL2RenderingContext,
  sahne: Hedef | null,
  parilti: [Hedef, Hedef] | null,
  en: number,
  boy: number,
  yarimKayan: boolean,
): { sahne: Hedef; parilti: [Hedef, Hedef] } {
  const tuval = gl.canvas as HTMLCanvasElement;
  if (sahne && parilti && tuval.width === en && tuval.height === boy) return { sahne, parilti };
  tuval.width = en;
  tuval.height = boy;
  for (const h of [sahne, ...(parilti ?? [])]) if (h) (gl.deleteTexture(h.doku), gl.deleteFramebuffer(h.cerceve));
  const q = (n: number) => Math.max(1, Math.round(n / 4));
  return { sahne: hedefKur(gl, en, boy, yarimKayan), parilti: [hedefKur(gl, q(en), q(boy), yarimKayan), hedefKur(gl, q(en), q(boy), yarimKayan)] };
}

const norm = (v: V3): V3 => {
  const l = Math.hypot(...v) || 1;
  return [v[0] / l, v[1] / l, v[2] / l];
};
const capraz = (a: V3, b: V3): V3 => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];

export class FenerCizici {
  readonly gl: WebGL2RenderingContext;
  private programlar: Record<keyof typeof PROGRAMLAR, Program>;
  private yarimKayan: boolean;
  private sahneHedefi: Hedef | null = null;
  private parilti: [Hedef, Hedef] | null = null;
  private atlas: WebGLTexture | null = null;
  private boya: WebGLTexture | null = null;
  private figur: WebGLTexture;
  private tozTampon: WebGLBuffer;
  private tozVao: WebGLVertexArrayObject;
  private kesitler: Kesit[] = [];
  private enkazUv: Kesit['uv'] = [0, 0, 0, 0];

  constructor(readonly tuval: HTMLCanvasElement, tozNoktalari: Float32Array) {
    const gl = tuval.getContext('webgl2', {
      antialias: false,
      alpha: false,
      depth: false,
      stencil: false,
      premultipliedAlpha: false,
      preserveDrawingBuffer: true,
      powerPreference: 'high-performance',
    });
    if (!gl) throw new Error('WebGL2 yok');
    this.gl = gl;
    this.yarimKayan = !!gl.getExtension('EXT_color_buffer_float');
    this.programlar = Object.fromEntries(Object.entries(PROGRAMLAR).map(([ad, [vs, fs]]) => [ad, programKur(gl, vs, fs)])) as typeof this.programlar;
    this.figur = gl.createTexture()!;
    this.tozTampon = gl.createBuffer()!;
    this.tozVao = gl.createVertexArray()!;
    gl.bindVertexArray(this.tozVao);
    gl.bindBuffer(gl.ARRAY_BUFFER, this.tozTampon);
    gl.bufferData(gl.ARRAY_BUFFER, tozNoktalari, gl.STATIC_DRAW);
    const yer = gl.getAttribLocation(this.programlar.toz.p, 'aNokta');
    gl.enableVertexAttribArray(yer);
    gl.vertexAttribPointer(yer, 4, gl.FLOAT, false, 0, 0);
    gl.bindVertexArray(null);
  }

  private dokuYukle(kaynak: TexImageSource, onCarpim: boolean, doku = this.gl.createTexture()!): WebGLTexture {
    const gl = this.gl;
    gl.bindTexture(gl.TEXTURE_2D, doku);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, onCarpim);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, gl.RGBA, gl.UNSIGNED_BYTE, kaynak);
    gl.generateMipmap(gl.TEXTURE_2D);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR_MIPMAP_LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    return doku;
  }

  kur(kesitler: Kesit[], atlas: TexImageSource, boya: TexImageSource, enkazUv: Kesit['uv']): void {
    this.kesitler = kesitler;
    this.enkazUv = enkazUv;
    this.atlas = this.dokuYukle(atlas, true);
    this.boya = this.dokuYukle(boya, false);
  }

  boyutla(en: number, boy: number): void {
    const h = hedefleriBoyutla(this.gl, this.sahneHedefi, this.parilti, en, boy, this.yarimKayan);
    [this.sahneHedefi, this.parilti] = [h.sahne, h.parilti];
  }

  private u(p: Program, ad: string): WebGLUniformLocation | null {
    if (!p.yer.has(ad)) p.yer.set(ad, this.gl.getUniformLocation(p.p, ad));
    return p.yer.get(ad)!;
  }

  ciz(k: FenerKaresi, figurTuvali: TexImageSource, figurKutusu: { x: number; y: number; yariEn: number; yariBoy: number; texel: number }, zaman: number): void {
    const gl = this.gl;
    if (!this.sahneHedefi || !this.parilti) return;
    const W = this.tuval.width;
    const H = this.tuval.height;
    const en = W / H;
    const ileri = norm([k.kamera.hedef[0] - k.kamera.konum[0], k.kamera.hedef[1] - k.kamera.konum[1], k.kamera.hedef[2] - k.kamera.konum[2]]);
    const sag = norm(capraz(ileri, [0, 1, 0]));
    const yukari = capraz(sag, ileri);
    const uzak = Math.hypot(k.kamera.hedef[0] - k.kamera.konum[0], k.kamera.hedef[1] - k.kamera.konum[1], k.kamera.hedef[2] - k.kamera.konum[2]);
    const tanY = Math.max(k.kamera.yariBoy / uzak, k.kamera.yariEn / (uzak * en));
    this.dokuYukle(figurTuvali, true, this.figur);

    // cards: props with the lamp's swing, the figure; culled, sorted front to back, capped
    const kesitler: Kesit[] = this.kesitler.map((c) => (c.z[2] === 2 ? { ...c, z: [c.z[0], k.lambaAcisi, 2, c.z[3]] } : c));
    kesitler.push({ d: [figurKutusu.x, figurKutusu.y, figurKutusu.yariEn, figurKutusu.yariBoy], z: [k.figurZ, 0, 1, 1], uv: [0, 0, 1, 1], p: [0, 0, figurKutusu.texel, 0] });
    // the falling debris, tumbling about their centres
    k.enkaz.slice(0, 3).forEach(([x, y, z], i) => {
      const s = [1, 0.6, 0.45][i];
      kesitler.push({ d: [x, y, 8 * s, 5.5 * s], z: [z, k.t * (7 + 3 * i), 0, 1], uv: this.enkazUv, p: [x, y, 128, 0] });
    });
    const gorunen = kesitler
      .filter((c) => c.z[2] === 1 || Math.abs(c.d[0] - k.kamera.konum[0]) - c.d[2] < k.kamera.konum[2] * tanY * en + 500)
      .sort((a, b) => b.z[0] - a.z[0])
      .slice(0, MAX_KESIT);
    const duz = (f: (c: Kesit) => number[]) => new Float32Array(gorunen.flatMap(f));

    // the beam's bounce point
    const fy = k.fener.yon;
    const fp = k.fener.konum;
    let sekmeT = 900;
    if (fy[1] < 0) sekmeT = Math.min(sekmeT, -fp[1] / fy[1]);
    if (fy[2] < 0) sekmeT = Math.min(sekmeT, -fp[2] / fy[2]);
    if (fy[1] > 0) sekmeT = Math.min(sekmeT, (YERLESIM.tavan - fp[1]) / fy[1]);
    const sekme: V3 = [fp[0] + fy[0] * sekmeT, fp[1] + fy[1] * sekmeT, fp[2] + fy[2] * sekmeT];
    const sr = k.fener.guc * 0.022 * (52900 / (sekmeT * sekmeT + 1225));
    const ayaklar = k.iskelet.ayak;
    const kalkma = Math.min(-ayaklar[0].y, -ayaklar[1].y);

    const s = this.programlar.sahne;
    isinBaslat(gl, s, this.sahneHedefi, (ad) => this.u(s, ad), { konum: k.kamera.konum, ileri, sag, yukari, tanY, en });
    gl.uniform2f(this.u(s, 'uBoyut'), W, H);
    gl.uniform1f(this.u(s, 'uZaman'), zaman);
    gl.uniform1f(this.u(s, 'uTavan'), YERLESIM.tavan);
    gl.uniform4f(this.u(s, 'uKepenk'), YERLESIM.kepenk.x, YERLESIM.kepenk.yariEn, YERLESIM.kepenk.boy, 0);
    gl.uniform4fv(this.u(s, 'uPencereX'), YERLESIM.pencereler);
    gl.uniform3f(this.u(s, 'uPencere'), YERLESIM.pencere.yariEn, YERLESIM.pencere.alt, YERLESIM.pencere.ust);
    gl.uniform3fv(this.u(s, 'uAyYon'), norm([0.2, -0.82, 0.54]));
    gl.uniform1f(this.u(s, 'uAyGuc'), 1);
    gl.uniform3fv(this.u(s, 'uFenerPos'), fp);
    gl.uniform3fv(this.u(s, 'uFenerYon'), fy);
    gl.uniform1f(this.u(s, 'uFenerGuc'), k.fener.guc);
    gl.uniform3fv(this.u(s, 'uSekme'), sekme);
    gl.uniform3f(this.u(s, 'uSekmeRenk'), 7 * sr, 5.6 * sr, 4.06 * sr);
    gl.uniform4f(this.u(s, 'uToz'), ...k.toz.konum, k.toz.yaricap);
    gl.uniform1f(this.u(s, 'uTozGuc'), k.toz.guc);
    gl.uniform4f(this.u(s, 'uAyak'), Math.min(ayaklar[0].x, ayaklar[1].x) - 5, Math.max(ayaklar[0].x, ayaklar[1].x) + 5, k.figurZ, 0.55 * Math.max(0, 1 - kalkma / 15));
    if (gorunen.length) {
      gl.uniform4fv(this.u(s, 'uKD'), duz((c) => c.d));
      gl.uniform4fv(this.u(s, 'uKZ'), duz((c) => c.z));
      gl.uniform4fv(this.u(s, 'uKUv'), duz((c) => c.uv));
      gl.uniform4fv(this.u(s, 'uKP'), duz((c) => c.p));
    }
    gl.uniform1i(this.u(s, 'uKesitSayi'), gorunen.length);
    for (const [i, ad, doku] of [[0, 'uAtlas', this.atlas], [1, 'uFigur', this.figur], [2, 'uBoya', this.boya]] as const) {
      gl.activeTexture(gl.TEXTURE0 + i);
      gl.bindTexture(gl.TEXTURE_2D, doku);
      gl.uniform1i(this.u(s, ad), i);
    }
    gl.drawArrays(gl.TRIANGLES, 0, 3);

    // dust, added on top
    const t = this.programlar.toz;
    gl.useProgram(t.p);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE);
    gl.uniformMatrix4fv(this.u(t, 'uGorus'), false, gorusMatrisi(k.kamera.konum, ileri, sag, yukari, tanY, en));
    gl.uniform3fv(this.u(t, 'uKamPos'), k.kamera.konum);
    gl.uniform3fv(this.u(t, 'uFenerPos'), fp);
    gl.uniform3fv(this.u(t, 'uFenerYon'), fy);
    gl.uniform1f(this.u(t, 'uZaman'), k.t);
    gl.uniform1f(this.u(t, 'uTavan'), YERLESIM.tavan);
    gl.uniform1f(this.u(t, 'uFenerGuc'), k.fener.guc);
    gl.uniform1f(this.u(t, 'uPikselOlcek'), (H / (2 * tanY)) * 0.55);
    gl.bindVertexArray(this.tozVao);
    gl.drawArrays(gl.POINTS, 0, 2200);
    gl.bindVertexArray(null);
    gl.disable(gl.BLEND);
    sonIslem(gl, this.programlar, this.sahneHedefi, this.parilti, (p, ad) => this.u(p, ad), { poz: 1, karartma: k.karartma, zaman: k.t, en });
  }
}

// Perspective view of the ray caster's camera, for the dust points (column-major).
function gorusMatrisi(o: V3, f: V3, r: V3, u: V3, tanY: number, en: number): Float32Array {
  const n = 10;
  const far = 5000;
  const sx = 1 / (tanY * en);
  const sy = 1 / tanY;
  const d = (a: V3) => -(a[0] * o[0] + a[1] * o[1] + a[2] * o[2]);
  const a = (far + n) / (far - n);
  const b = (-2 * far * n) / (far - n);
  // rows: x = r·sx, y = u·sy, z = f·a + b, w = f
  return new Float32Array([
    r[0] * sx, u[0] * sy, f[0] * a, f[0],
    r[1] * sx, u[1] * sy, f[1] * a, f[1],
    r[2] * sx, u[2] * sy, f[2] * a, f[2],
    d(r) * sx, d(u) * sy, d(f) * a + b, d(f),
  ]);
}

// The shared post chain: bright pass, blur both ways, composite to the screen.
export function sonIslem(
  gl: WebGL2RenderingContext,
  p: Record<'parlak' | 'bulanik' | 'birlestir', Program>,
  sahne: Hedef,
  [a, b]: [Hedef, Hedef],
  u: (p: Program, ad: string) => WebGLUniformLocation | null,
  o: { poz: number; karartma: number; zaman: number; en: number },
): void {
  const gec = (prog: Program, hedef: Hedef | null, kaynak: Hedef, ayar: (p: Program) => void) => {
    gl.bindFramebuffer(gl.FRAMEBUFFER, hedef?.cerceve ?? null);
    gl.viewport(0, 0, hedef?.en ?? gl.drawingBufferWidth, hedef?.boy ?? gl.drawingBufferHeight);
    gl.useProgram(prog.p);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, kaynak.doku);
    gl.uniform1i(u(prog, prog === p.birlestir ? 'uSahne' : 'uKaynak'), 0);
    ayar(prog);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
  };
  gec(p.parlak, a, sahne, () => undefined);
  gec(p.bulanik, b, a, (q) => gl.uniform2f(u(q, 'uYon'), 1, 0));
  gec(p.bulanik, a, b, (q) => gl.uniform2f(u(q, 'uYon'), 0, 1));
  gec(p.birlestir, null, sahne, (q) => {
    gl.activeTexture(gl.TEXTURE1);
    gl.bindTexture(gl.TEXTURE_2D, a.doku);
    gl.uniform1i(u(q, 'uParilti'), 1);
    gl.uniform1f(u(q, 'uPoz'), o.poz);
    gl.uniform1f(u(q, 'uKarartma'), o.karartma);
    gl.uniform1f(u(q, 'uZaman'), o.zaman);
    gl.uniform1f(u(q, 'uEn'), o.en);
  });
}

