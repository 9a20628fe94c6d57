// The desk scene's WebGL2 renderer: the ray tracer into a render target, then the flashlight
// film's bloom and composite. The page texture is uploaded only when the page changed.
import { hedefleriBoyutla, isinBaslat, programKur, sonIslem, type Hedef, type Program } from '../fener/fenerCizici';
import { PROGRAMLAR } from '../fener/golgelendirici';
import { ilerlemeler, sayfaAnahtari, type Bolum1Karesi, type V3 } from './bolum1';
import { SayfaDokusu } from './bolum1Sayfa';
import { MASA_PROGRAMI } from './masaGolgelendirici';

const norm = (v: V3): V3 => {
  const l = Math.hypot(...v) || 1;
  return [v[0] / l, v[1] / l, v[2] / l];
};
const capraz = (a: V3, b: V3): V3 => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];

// The camera basis; looking (nearly) straight down the up vector turns to −z, so the image never flips.
export function kameraTabani(konum: V3, hedef: V3): { ileri: V3; sag: V3; yukari: V3 } {
  const ileri = norm([hedef[0] - konum[0], hedef[1] - konum[1], hedef[2] - konum[2]]);
  const ust: V3 = Math.abs(ileri[1]) > 0.97 ? [0, 0, -1] : [0, 1, 0];
  const sag = norm(capraz(ileri, ust));
  return { ileri, sag, yukari: capraz(sag, ileri) };
}

export class Bolum1Cizici {
  readonly gl: WebGL2RenderingContext;
  private masa: Program;
  private post: Record<'parlak' | 'bulanik' | 'birlestir', Program>;
  private yarimKayan: boolean;
  private sahne: Hedef | null = null;
  private parilti: [Hedef, Hedef] | null = null;
  private sayfa = new SayfaDokusu();
  private doku: WebGLTexture;

  constructor(
    readonly tuval: HTMLCanvasElement,
    private azaltilmis: boolean,
  ) {
    const gl = tuval.getContext('webgl2', { antialias: false, alpha: false, depth: false, stencil: false, preserveDrawingBuffer: true });
    if (!gl) throw new Error('WebGL2 yok');
    this.gl = gl;
    this.yarimKayan = !!gl.getExtension('EXT_color_buffer_float');
    this.masa = programKur(gl, ...MASA_PROGRAMI);
    const p = (ad: 'parlak' | 'bulanik' | 'birlestir') => programKur(gl, PROGRAMLAR[ad][0], PROGRAMLAR[ad][1]);
    this.post = { parlak: p('parlak'), bulanik: p('bulanik'), birlestir: p('birlestir') };
    this.doku = gl.createTexture()!;
  }

  private u(p: Program, ad: string): WebGLUniformLocation | null {
    if (!p.yer.has(ad)) p.yer.set(ad, this.gl.getUniformLocation(p.p, ad));
    return p.yer.get(ad)!;
  }

  private sayfaYukle(t: number): void {
    const i = ilerlemeler(t);
    if (!this.sayfa.ciz(i, sayfaAnahtari(i))) return;
    const gl = this.gl;
    gl.bindTexture(gl.TEXTURE_2D, this.doku);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, gl.RGBA, gl.UNSIGNED_BYTE, this.sayfa.tuval);
    gl.generateMipmap(gl.TEXTURE_2D);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR_MIPMAP_LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    const ani = gl.getExtension('EXT_texture_filter_anisotropic');
    if (ani) gl.texParameterf(gl.TEXTURE_2D, ani.TEXTURE_MAX_ANISOTROPY_EXT, 8);
  }

  ciz(k: Bolum1Karesi, en: number, boy: number, saat: number): void {
    const h = hedefleriBoyutla(this.gl, this.sahne, this.parilti, en, boy, this.yarimKayan);
    [this.sahne, this.parilti] = [h.sahne, h.parilti];
    this.sayfaYukle(k.t);
    const gl = this.gl;
    const m = this.masa;
    const { ileri, sag, yukari } = kameraTabani(k.kamera.konum, k.kamera.hedef);
    const oran = en / boy;
    const tanY = k.kamera.tan * Math.max(1, boy / en) ** 0.55;
    isinBaslat(gl, m, this.sahne, (ad) => this.u(m, ad), { konum: k.kamera.konum, ileri, sag, yukari, tanY, en: oran });
    gl.uniform1f(this.u(m, 'uZaman'), saat);
    gl.uniform1f(this.u(m, 'uLamba'), k.lamba);
    gl.uniform1f(this.u(m, 'uAy'), k.ay);
    gl.uniform1f(this.u(m, 'uSoguk'), k.soguk);
    gl.uniform1f(this.u(m, 'uToz'), k.toz);
    gl.uniform1f(this.u(m, 'uAzalt'), this.azaltilmis ? 1 : 0);
    gl.uniform4f(this.u(m, 'uTelefon'), k.telefon.x, k.telefon.z, k.telefon.kalk, k.telefon.ekran);
    gl.uniform3fv(this.u(m, 'uAracUc'), k.arac.uc);
    gl.uniform3fv(this.u(m, 'uAracYon'), k.arac.yon);
    gl.uniform2f(this.u(m, 'uArac'), k.arac.gorunur, k.arac.silgi ? 1 : 0);
    gl.uniform3fv(this.u(m, 'uDusenUc'), k.dusen.uc);
    gl.uniform3fv(this.u(m, 'uDusenSon'), k.dusen.son);
    gl.uniform1f(this.u(m, 'uDusenVar'), k.dusen.gorunur ? 1 : 0);
    gl.uniform3f(this.u(m, 'uSutun'), k.sutun.x, k.sutun.z, k.sutun.guc);
    gl.uniform4f(this.u(m, 'uIslak'), k.islak.x, k.islak.z, k.islak.yaricap, k.islak.var ? 1 : 0);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, this.doku);
    gl.uniform1i(this.u(m, 'uSayfa'), 0);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
    sonIslem(gl, this.post, this.sahne, this.parilti, (p, ad) => this.u(p, ad), { poz: 0.95, karartma: k.karartma, zaman: saat, en: oran });
  }
}
