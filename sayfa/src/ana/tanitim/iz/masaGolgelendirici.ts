// The desk scene's ray tracer (OpenGL ES 3.00): desk, wall with its rainy window, the notebook
// with the page texture, the phone, the pencil or eraser in hand and the dropped pencil, lit by
// the desk lamp and the moon. Its output goes through the flashlight film's post chain.
import { GURULTU, TAM_EKRAN_VS } from '../fener/golgelendirici';

export const MASA_FS = `#version 300 es
precision highp float;
precision highp int;
in vec2 vUv;
out vec4 renk;
uniform vec3 uKamPos, uIleri, uSag, uYukari;
uniform float uTanY, uEn, uZaman, uLamba, uAy, uSoguk, uToz, uAzalt;
uniform vec4 uTelefon;
uniform vec3 uAracUc, uAracYon;
uniform vec2 uArac;
uniform vec3 uDusenUc, uDusenSon;
uniform float uDusenVar;
uniform vec3 uSutun;
uniform vec4 uIslak;
uniform sampler2D uSayfa;

const vec3 LAMBA = vec3(-27.0, 34.0, -17.0);
const vec3 LAMBA_YON = vec3(0.5317, -0.8180, 0.3067);
const vec3 AY_YON = vec3(-0.2237, -0.5898, 0.7931);
const float DUVAR = -34.0;

${GURULTU}
// Ray against an axis-aligned box; answers the distance and the normal.
float kutu(vec3 ro, vec3 rd, vec3 a, vec3 b, out vec3 n) {
  vec3 ir = 1.0 / rd;
  vec3 t0 = (a - ro) * ir, t1 = (b - ro) * ir;
  vec3 tmin = min(t0, t1), tmax = max(t0, t1);
  float tn = max(max(tmin.x, tmin.y), tmin.z);
  float tf = min(min(tmax.x, tmax.y), tmax.z);
  if (tn > tf || tf < 0.0 || tn < 0.0) return 1e9;
  n = tn == tmin.x ? vec3(-sign(rd.x), 0, 0) : tn == tmin.y ? vec3(0, -sign(rd.y), 0) : vec3(0, 0, -sign(rd.z));
  return tn;
}

float kapsul(vec3 ro, vec3 rd, vec3 pa, vec3 pb, float r) {
  vec3 ba = pb - pa, oa = ro - pa;
  float baba = dot(ba, ba), bard = dot(ba, rd), baoa = dot(ba, oa), rdoa = dot(rd, oa), oaoa = dot(oa, oa);
  float a = baba - bard * bard, b = baba * rdoa - baoa * bard, c = baba * oaoa - baoa * baoa - r * r * baba;
  float h = b * b - a * c;
  if (h >= 0.0) {
    float t = (-b - sqrt(h)) / a;
    float y = baoa + t * bard;
    if (y > 0.0 && y < baba && t > 0.0) return t;
    vec3 oc = y <= 0.0 ? oa : ro - pb;
    b = dot(rd, oc);
    c = dot(oc, oc) - r * r;
    h = b * b - c;
    if (h > 0.0) { t = -b - sqrt(h); if (t > 0.0) return t; }
  }
  return 1e9;
}
vec3 kapsulNormali(vec3 p, vec3 a, vec3 b, float r) {
  vec3 ba = b - a;
  float h = clamp(dot(p - a, ba) / dot(ba, ba), 0.0, 1.0);
  return (p - a - ba * h) / r;
}

// The pencil's four capsules from its tip along d: answers the distance and how far along.
float kalem(vec3 ro, vec3 rd, vec3 uc, vec3 d, out float boy) {
  float t = 1e9;
  boy = 0.0;
  vec4 parca[4] = vec4[4](vec4(0.05, 0.6, 0.06, 0), vec4(0.6, 1.4, 0.16, 0), vec4(1.4, 2.1, 0.29, 0), vec4(2.1, 19.0, 0.36, 0));
  for (int i = 0; i < 4; i++) {
    float s = kapsul(ro, rd, uc + d * parca[i].x, uc + d * parca[i].y, parca[i].z);
    if (s < t) { t = s; boy = dot(ro + rd * s - uc, d); }
  }
  return t;
}

// Distance from p to segment ab, in the plane.
float parcaUzak(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  return length(pa - ba * clamp(dot(pa, ba) / max(dot(ba, ba), 1e-6), 0.0, 1.0));
}
// A point of height h seen from the lamp lands on the receiving height y here.
vec2 izdus(vec3 q, float y) {
  float k = (LAMBA.y - y) / max(LAMBA.y - q.y, 1e-3);
  return (LAMBA + (q - LAMBA) * k).xz;
}
float cubukGolge(vec3 p, vec3 a, vec3 b, float en, float guc) {
  if (a.y <= p.y && b.y <= p.y) return 1.0;
  float d = parcaUzak(p.xz, izdus(a, p.y), izdus(b, p.y));
  float yumus = 0.15 + 0.08 * max(a.y, b.y) - 0.08 * p.y;
  return 1.0 - guc * (1.0 - smoothstep(en * 0.5, en * 0.5 + yumus, d));
}
float kutuGolge(vec3 p, vec2 a, vec2 b, float ust, float guc) {
  if (p.y >= ust - 0.01) return 1.0;
  vec2 k = mix(p.xz, LAMBA.xz, (ust - p.y) / (LAMBA.y - p.y));
  vec2 d = max(a - k, k - b);
  float icerde = 1.0 - smoothstep(-0.3, 0.3, max(d.x, d.y));
  return 1.0 - guc * icerde;
}

float lambaGolgesi(vec3 p) {
  float g = 1.0;
  if (uArac.x > 0.001) {
    vec3 d = uAracYon;
    g *= cubukGolge(p, uAracUc + d * 11.0, uAracUc + d * 40.0, 3.4, 0.82);
    g *= cubukGolge(p, uAracUc + d * 0.5, uAracUc + d * (uArac.y > 0.5 ? 3.2 : 18.0), uArac.y > 0.5 ? 0.9 : 0.32, 0.7);
  }
  g *= kutuGolge(p, vec2(-22, -15), vec2(22, 15), 0.8, 0.9);
  if (uTelefon.z < 0.5) g *= kutuGolge(p, uTelefon.xy - vec2(3.6, 7.4), uTelefon.xy + vec2(3.6, 7.4), 0.85, 0.85);
  if (uDusenVar > 0.5) g *= cubukGolge(p, uDusenUc, uDusenSon, 0.72, 0.75);
  return g;
}

vec3 ayRengi() { return mix(vec3(0.42, 0.5, 0.72), vec3(0.62, 0.7, 0.86), uSoguk) * uAy * 0.9; }

// Rain on the glass: narrow streaks running down at their own speeds, and drops.
float yagmur(vec2 q) {
  float sutun = floor(q.x * 1.6);
  float hiz = 6.0 + 10.0 * hash12(vec2(sutun, 3.1));
  float iz = smoothstep(0.12, 0.0, abs(fract(q.x * 1.6) - 0.5) - 0.05) * smoothstep(0.55, 1.0, fract(q.y * 0.08 + uZaman * hiz * 0.02 + hash12(vec2(sutun, 7.7))));
  float damla = smoothstep(0.75, 0.95, gurultu(q * 1.3 + vec2(0, uZaman * 0.3)));
  return clamp(iz + 0.5 * damla, 0.0, 1.0);
}

float pencereIci(vec2 q) {
  vec2 d = max(vec2(6, 14) - q, q - vec2(54, 64));
  float ic = 1.0 - smoothstep(-1.5, 0.0, max(d.x, d.y));
  float cubuk = min(abs(q.x - 30.0), abs(q.y - 39.0));
  return ic * smoothstep(0.6, 1.2, cubuk);
}

vec3 aydinlat(vec3 p, vec3 n, vec3 v, vec3 alb, float parlak) {
  vec3 l = LAMBA - p;
  float d = length(l);
  l /= d;
  float spot = smoothstep(0.42, 0.86, dot(-l, LAMBA_YON));
  vec3 E = vec3(1.0, 0.66, 0.36) * 1.55 * uLamba * 1600.0 / (d * d + 120.0);
  float golge = uLamba > 0.0 ? lambaGolgesi(p) : 1.0;
  float nl = max(dot(n, l), 0.0);
  vec3 c = alb * E * nl * (0.06 + 0.94 * spot) * golge;
  vec3 h = normalize(l + v);
  c += E * parlak * spot * golge * pow(max(dot(n, h), 0.0), 40.0) * nl;
  // moonlight through the window
  if (uAy > 0.0) {
    vec3 q = p - AY_YON * ((p.z - DUVAR) / AY_YON.z);
    float ic = pencereIci(q.xy);
    if (ic > 0.0) c += alb * ayRengi() * ic * (1.0 - 0.45 * yagmur(q.xy)) * max(dot(n, -AY_YON), 0.0);
  }
  c += alb * (vec3(0.010, 0.012, 0.018) + uAy * 0.02 * ayRengi() + uLamba * vec3(0.05, 0.034, 0.02));
  if (uSutun.z > 0.0) {
    vec2 k = p.xz - uSutun.xy;
    c += alb * vec3(0.7, 0.8, 1.0) * uSutun.z * 2.2 * exp(-dot(k, k) / (3.2 * 3.2));
  }
  return c;
}

vec3 tozla(vec3 c, vec3 n) {
  float g = uToz * 0.35 * max(n.y, 0.0);
  return mix(c, vec3(dot(c, vec3(0.3, 0.55, 0.15))) * 1.15 + 0.002, g);
}

vec3 masa(vec3 p, vec3 v) {
  float lif = gurultu(vec2(p.x * 0.9, p.z * 14.0)) * 0.6 + gurultu(vec2(p.x * 0.15, p.z * 3.0)) * 0.4;
  vec3 alb = mix(vec3(0.09, 0.045, 0.022), vec3(0.2, 0.11, 0.055), lif);
  return tozla(aydinlat(p, vec3(0, 1, 0), v, alb, 0.25), vec3(0, 1, 0));
}

vec3 duvar(vec3 p, vec3 v) {
  float ic = pencereIci(p.xy);
  vec2 d = max(vec2(6, 14) - p.xy, p.xy - vec2(54, 64));
  if (max(d.x, d.y) < 1.2) {
    // the glass: night sky, the street light's glow, rain; the bars dark
    vec3 gok = vec3(0.006, 0.009, 0.02) * (1.0 + 4.0 * uAy);
    vec2 s = p.xy - vec2(40, 24);
    gok += vec3(0.5, 0.22, 0.05) * 0.05 * exp(-dot(s, s) / 90.0);
    gok += ayRengi() * 0.05 * yagmur(p.xy);
    return mix(vec3(0.004), gok, ic);
  }
  vec3 alb = vec3(0.16, 0.155, 0.15) * (0.85 + 0.3 * gurultu(p.xy * 0.2));
  return aydinlat(p, vec3(0, 0, 1), v, alb, 0.02);
}

vec3 sayfa(vec3 p, vec3 v) {
  vec2 uv = vec2((p.x + 22.0) / 44.0, (p.z + 15.0) / 30.0);
  vec3 alb = pow(texture(uSayfa, uv).rgb, vec3(2.2));
  float sirt = abs(uv.x - 0.5);
  alb *= mix(0.72, 1.0, smoothstep(0.0, 0.08, sirt));
  vec3 n = normalize(vec3(sign(uv.x - 0.5) * 0.06 * (1.0 - smoothstep(0.0, 0.2, sirt)), 1.0, 0.0));
  if (uIslak.w > 0.5) {
    float r = length(p.xz - uIslak.xy);
    alb *= mix(1.0, 0.62, smoothstep(uIslak.z, uIslak.z * 0.8, r));
    alb *= 1.0 - 0.3 * exp(-pow((r - uIslak.z) / 0.08, 2.0));
  }
  return tozla(aydinlat(p, n, v, alb, 0.05), n);
}

vec3 kalemRengi(vec3 p, vec3 n, vec3 v, vec3 uc, vec3 d, float boy, bool yatan) {
  vec3 alb;
  float parlak = 0.5;
  if (boy < 0.55) { alb = vec3(0.05); parlak = 0.6; }
  else if (boy < 1.9 + 0.12 * sin(atan(n.z, n.x) * 6.0)) { alb = vec3(0.55, 0.38, 0.22); parlak = 0.05; }
  else if (yatan && boy > 18.2) { alb = vec3(0.62, 0.33, 0.33); parlak = 0.02; }
  else if (yatan && boy > 17.2) { alb = vec3(0.55, 0.55, 0.52); parlak = 1.2; }
  else {
    // six flat facets: the normal snaps to the nearest, the edges catch a thin highlight
    vec3 yan = normalize(n - d * dot(n, d));
    vec3 e1 = normalize(cross(d, vec3(0, 1, 0)));
    vec3 e2 = cross(e1, d);
    float a = atan(dot(yan, e2), dot(yan, e1));
    float faset = floor(a / 1.0472 + 0.5);
    float kenar = abs(a / 1.0472 - faset);
    n = normalize(e1 * cos(faset * 1.0472) + e2 * sin(faset * 1.0472));
    alb = vec3(0.02, 0.09, 0.05);
    if (boy > 6.0 && boy < 10.5 && mod(faset, 6.0) == 0.0) alb = vec3(0.45, 0.33, 0.1);
    alb += vec3(0.15) * smoothstep(0.4, 0.5, kenar);
  }
  return aydinlat(p, n, v, alb, parlak);
}

void main() {
  vec2 s = vUv * 2.0 - 1.0;
  vec3 rd = normalize(uIleri + s.x * uEn * uTanY * uSag + s.y * uTanY * uYukari);
  vec3 ro = uKamPos;
  vec3 v = -rd;
  float t = 1e9;
  int tur = -1;
  vec3 n = vec3(0, 1, 0);
  float boy = 0.0;
  if (rd.y < 0.0) { float q = -ro.y / rd.y; vec3 p = ro + rd * q; if (abs(p.x) < 130.0 && p.z > DUVAR && p.z < 70.0) { t = q; tur = 0; } }
  if (rd.z < 0.0) { float q = (DUVAR - ro.z) / rd.z; vec3 p = ro + rd * q; if (q < t && p.y > 0.0) { t = q; tur = 1; } }
  vec3 kn;
  float q = kutu(ro, rd, vec3(-22, 0, -15), vec3(22, 0.8, 15), kn);
  if (q < t) { t = q; tur = kn.y > 0.5 ? 2 : 3; n = kn; }
  if (uTelefon.z < 50.0) {
    q = kutu(ro, rd, vec3(uTelefon.x - 3.6, uTelefon.z, uTelefon.y - 7.4), vec3(uTelefon.x + 3.6, uTelefon.z + 0.85, uTelefon.y + 7.4), kn);
    if (q < t) { t = q; tur = 4; n = kn; }
  }
  if (uArac.x > 0.001) {
    float b;
    q = uArac.y > 0.5 ? kapsul(ro, rd, uAracUc + uAracYon * 0.8, uAracUc + uAracYon * 3.2, 0.8) : kalem(ro, rd, uAracUc, uAracYon, b);
    if (q < t) { t = q; tur = uArac.y > 0.5 ? 5 : 6; boy = uArac.y > 0.5 ? 0.0 : b; }
  }
  vec3 dd = normalize(uDusenSon - uDusenUc);
  if (uDusenVar > 0.5) {
    float b;
    q = kalem(ro, rd, uDusenUc, dd, b);
    if (q < t) { t = q; tur = 7; boy = b; }
  }
  vec3 p = ro + rd * min(t, 400.0);
  vec3 c = vec3(0);
  if (tur == 0) c = masa(p, v);
  else if (tur == 1) c = duvar(p, v);
  else if (tur == 2) c = sayfa(p, v);
  else if (tur == 3) c = aydinlat(p, n, v, vec3(0.5, 0.47, 0.4) * (0.8 + 0.2 * step(0.5, fract(p.y * 12.0))), 0.02);
  else if (tur == 4) {
    vec2 k = abs(p.xz - uTelefon.xy) - vec2(3.1, 6.6);
    float ekran = n.y > 0.5 && max(k.x, k.y) < 0.0 ? uTelefon.w : 0.0;
    c = aydinlat(p, n, v, vec3(0.012), 0.8) + vec3(0.25, 0.35, 0.5) * ekran * 0.6;
  } else if (tur == 5) c = aydinlat(p, kapsulNormali(p, uAracUc + uAracYon * 0.8, uAracUc + uAracYon * 3.2, 0.8), v, vec3(0.75, 0.36, 0.4), 0.1);
  else if (tur == 6) c = kalemRengi(p, kapsulNormali(p, uAracUc, uAracUc + uAracYon * 19.0, 0.36), v, uAracUc, uAracYon, boy, false);
  else if (tur == 7) c = kalemRengi(p, kapsulNormali(p, uDusenUc, uDusenSon, 0.36), v, uDusenUc, dd, boy, true);
  // the lamp's light scattered along the ray, in closed form
  vec3 lo = LAMBA - ro;
  float s0 = dot(lo, rd);
  float h = max(length(lo - rd * s0), 0.5);
  float tt = min(t, 400.0);
  float integral = min((atan((tt - s0) / h) - atan(-s0 / h)) / h, 400.0);
  vec3 en = ro + rd * clamp(s0, 0.0, tt);
  float spot = smoothstep(0.42, 0.86, dot(normalize(en - LAMBA), LAMBA_YON));
  c += vec3(1.0, 0.66, 0.36) * 1.55 * uLamba * spot * integral * 0.03 * (uAzalt > 0.5 ? 0.6 : 2.4) * 0.1;
  // dust greys everything; a faint moon haze
  c = mix(c, vec3(dot(c, vec3(0.3, 0.55, 0.15))), uToz * 0.35);
  c += ayRengi() * 0.004 * (1.0 + uToz);
  if (uSutun.z > 0.0) {
    // the light shaft: a glowing column from above onto the page
    vec3 ust = vec3(uSutun.x - 6.0, 140.0, uSutun.y - 18.0);
    vec3 alt = vec3(uSutun.x, 0.8, uSutun.y);
    vec3 ax = normalize(alt - ust);
    vec3 w0 = ro - ust;
    float b = dot(rd, ax);
    float dn = 1.0 - b * b;
    float sr = dn > 1e-4 ? (b * dot(ax, w0) - dot(rd, w0)) / dn : 0.0;
    sr = clamp(sr, 0.0, tt);
    vec3 pr = ro + rd * sr;
    float a = clamp(dot(pr - ust, ax), 0.0, length(alt - ust));
    float uz = length(pr - (ust + ax * a));
    float tane = 0.7 + 0.3 * gurultu(vec2(a * 0.4 - uZaman * 2.0, uz * 3.0));
    c += vec3(0.7, 0.8, 1.0) * uSutun.z * 0.35 * exp(-uz * uz / (1.6 * 1.6)) * tane;
  }
  renk = vec4(max(c, 0.0), 1.0);
}
`;

export const MASA_PROGRAMI = [TAM_EKRAN_VS, MASA_FS] as const;
