// The flashlight scene's GLSL (OpenGL ES 3.00): one ray-casting scene program, the dust
// points, and the post chain (bright pass, blur, composite) the trace story's desk shares.

export const MAX_KESIT = 14;

const BAS = `#version 300 es
precision highp float;
precision highp int;
`;

// Three vertices, no buffers: a triangle that covers the screen.
export const TAM_EKRAN_VS = `${BAS}
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
`;

// Hash and value noise, shared with the trace story's desk.
export const GURULTU = `
float hash12(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float gurultu(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash12(i), hash12(i + vec2(1, 0)), u.x), mix(hash12(i + vec2(0, 1)), hash12(i + vec2(1, 1)), u.x), u.y);
}
float fbm(vec2 p) {
  float s = 0.0, a = 0.5;
  for (int i = 0; i < 5; i++) { s += a * gurultu(p); p = p * 2.03 + vec2(17.1, 9.2); a *= 0.5; }
  return s;
}
float gurultu2(vec2 p) { return 0.65 * gurultu(p) + 0.35 * gurultu(2.1 * p + 5.3); }
`;

export const SAHNE_FS = `${BAS}
#define MAX_KESIT ${MAX_KESIT}
in vec2 vUv;
out vec4 renk;
uniform vec3 uKamPos, uIleri, uSag, uYukari;
uniform float uTanY, uEn, uZaman, uTavan, uAyGuc, uFenerGuc, uTozGuc;
uniform vec2 uBoyut;
uniform vec4 uKepenk, uPencereX, uToz, uAyak;
uniform vec3 uPencere, uAyYon, uFenerPos, uFenerYon, uSekme, uSekmeRenk;
uniform vec4 uKD[MAX_KESIT], uKZ[MAX_KESIT], uKUv[MAX_KESIT], uKP[MAX_KESIT];
uniform int uKesitSayi;
uniform sampler2D uAtlas, uFigur, uBoya;
${GURULTU}
const vec3 FENER_RENK = vec3(1.0, 0.8, 0.58) * 7.0;
const vec3 AY_RENK = vec3(0.36, 0.5, 0.86) * 0.55;

float koni(vec3 w) {
  float c = dot(w, uFenerYon);
  if (c < 0.25) return 0.0;
  float a = acos(clamp(c, -1.0, 1.0));
  vec3 yan = w - uFenerYon * c;
  float mercek = 1.0 + 0.09 * (gurultu(16.0 * yan.xy / c) - 0.5) + 0.05 * sin(85.0 * a);
  float sicak = exp(-pow(a / 0.13, 2.0)) * 1.35;
  float govde = smoothstep(0.46, 0.46 * 0.78, a) * 0.52 + smoothstep(0.46 * 0.8, 0.0, a) * 0.18;
  float hk = (a - 0.33) / 0.03;
  float halka = exp(-hk * hk) * 0.2;
  return (sicak + govde + halka) * mercek + smoothstep(1.3, 0.3, a) * 0.016;
}
float dusus(float d) { return 230.0 * 230.0 / (d * d + 35.0 * 35.0); }

// Texture of a card at a point on its plane; alpha 0 outside.
vec4 kesitRengi(int i, vec3 p, float lod) {
  vec4 d = uKD[i], z = uKZ[i], uv = uKUv[i], pv = uKP[i];
  vec2 q = p.xy - pv.xy;
  float s = sin(-z.y), c = cos(-z.y);
  q = vec2(c * q.x - s * q.y, s * q.x + c * q.y) + pv.xy - d.xy;
  vec2 k = q / d.zw * 0.5 + 0.5;
  if (any(lessThan(k, vec2(0))) || any(greaterThan(k, vec2(1)))) return vec4(0);
  vec2 t = vec2(mix(uv.x, uv.z, k.x), mix(uv.w, uv.y, k.y));
  return z.z == 1.0 ? textureLod(uFigur, t, lod) : textureLod(uAtlas, t, lod);
}

float golge(vec3 p, vec3 isik, float boy, bool figurHaric) {
  float g = 1.0;
  for (int i = 0; i < MAX_KESIT; i++) {
    if (i >= uKesitSayi) break;
    if (uKZ[i].w < 0.5 || (figurHaric && uKZ[i].z == 1.0)) continue;
    float zp = uKZ[i].x;
    float a = p.z - zp, b = isik.z - zp;
    if (abs(a) < 0.5 || a * b >= 0.0) continue;
    vec3 x = mix(p, isik, a / (a - b));
    float tex = 2.0 * uKD[i].z / max(uKP[i].z, 1.0);
    float lod = log2(max(1.0, boy * distance(x, p) / max(distance(x, isik), 1.0) / tex));
    g *= 1.0 - kesitRengi(i, x, lod).a;
    if (g < 0.01) return 0.0;
  }
  return g;
}

float camGecirgenligi(vec3 p) {
  for (int w = 0; w < 4; w++) {
    float cx = uPencereX[w];
    vec2 q = vec2((p.x - cx) / (2.0 * uPencere.x) + 0.5, (p.y - uPencere.y) / (uPencere.z - uPencere.y));
    if (any(lessThan(q, vec2(0))) || any(greaterThan(q, vec2(1)))) continue;
    vec2 cam = q * vec2(3, 2);
    vec2 f = fract(cam);
    float cerceve = smoothstep(0.05, 0.09, f.x) * smoothstep(0.95, 0.91, f.x) * smoothstep(0.06, 0.1, f.y) * smoothstep(0.94, 0.9, f.y);
    bool kirik = hash12(floor(cam) + 7.0 * float(w) + 0.5) >= 0.72;
    return cerceve * (kirik ? 1.15 : 0.3 + 0.55 * gurultu(q * 40.0));
  }
  return 0.0;
}

vec3 aydinlat(vec3 p, vec3 n, vec3 v, vec3 alb, vec3 dolayli, float parlak, float sertlik, bool ciftYuz, bool figur) {
  vec3 c = dolayli * vec3(0.0011, 0.0016, 0.003);
  vec3 l = uFenerPos - p;
  float d = length(l);
  l /= d;
  float k = uFenerGuc > 0.001 ? koni(-l) : 0.0;
  if (k > 0.0005) {
    float nl = ciftYuz ? abs(dot(n, l)) * 0.75 : max(dot(n, l), 0.0);
    vec3 E = FENER_RENK * uFenerGuc * k * dusus(d) * golge(p, uFenerPos, 2.5, true);
    vec3 h = normalize(l + v);
    c += alb * E * nl + E * parlak * pow(max(dot(n, h), 0.0), sertlik) * nl * (sertlik + 8.0) / 30.0;
  }
  if (p.z >= 0.5) {
    vec3 giris = p - uAyYon * (p.z / uAyYon.z);
    float tr = camGecirgenligi(giris);
    if (tr > 0.0) {
      float nl = ciftYuz ? abs(dot(n, -uAyYon)) * 0.8 : max(dot(n, -uAyYon), 0.0);
      c += tr * AY_RENK * uAyGuc * alb * nl * golge(p, giris, 0.05 * p.z / uAyYon.z, false);
    }
  }
  vec3 s = uSekme - p;
  float sd = length(s);
  c += dolayli * uSekmeRenk * exp(-sd * sd / (2.0 * 160.0 * 160.0)) * (ciftYuz ? 0.7 : 0.5 + 0.5 * dot(n, s / max(sd, 1e-3)));
  if (figur) c += alb * FENER_RENK * uFenerGuc * 0.05 * 484.0 / (d * d + 484.0);
  return c;
}

// Back wall: bricks with old green paint, the shutter with its spray paint, the windows.
vec3 duvar(vec3 p, vec3 v) {
  float kx = abs(p.x - uKepenk.x);
  if (kx < uKepenk.y + 12.0 && p.y < uKepenk.z) {
    float dilim = fract(p.y / 9.0);
    vec3 n = normalize(vec3(0.0, -cos(dilim * 6.2832) * 0.35, 1.0));
    vec3 metal = vec3(0.2, 0.21, 0.22) * (0.7 + 0.3 * fbm(p.xy * vec2(0.02, 0.2)));
    vec2 uv = vec2((p.x - uKepenk.x + uKepenk.y) / (2.0 * uKepenk.y), 1.0 - p.y / uKepenk.z);
    vec4 boya = texture(uBoya, uv);
    float asinma = 0.6 + 0.4 * gurultu(p.xy * 0.3);
    vec3 alb = mix(metal, vec3(0.74, 0.71, 0.66), 0.96 * boya.r * asinma);
    alb = mix(alb, vec3(0.86, 0.4, 0.025), 0.96 * boya.g * asinma);
    float boyali = max(boya.r, boya.g);
    return aydinlat(p, n, v, alb, metal, mix(0.3, 0.12, boyali), mix(30.0, 24.0, boyali), false, false);
  }
  float tr = camGecirgenligi(vec3(p.x, p.y, 0));
  for (int w = 0; w < 4; w++)
    if (abs(p.x - uPencereX[w]) < uPencere.x + 6.0 && p.y > uPencere.y - 6.0 && p.y < uPencere.z + 6.0)
      return vec3(0.012, 0.02, 0.045) * (0.6 + 0.8 * tr) + AY_RENK * 0.025 * tr;
  vec2 b = vec2(p.x + (mod(floor(p.y / 20.0), 2.0) * 20.0), p.y);
  vec2 f = fract(b / vec2(40.0, 20.0)) * vec2(40.0, 20.0);
  float derz = min(min(f.x, 40.0 - f.x), min(f.y, 20.0 - f.y));
  float kenar = smoothstep(0.4, 1.6, derz);
  vec3 n = normalize(vec3((gurultu(p.xy * 0.8) - 0.5) * 0.3, (gurultu(p.yx * 0.8) - 0.5) * 0.3, 1.0));
  vec3 alb = vec3(0.3, 0.29, 0.27) * (0.75 + 0.35 * fbm(p.xy * 0.01)) * (0.85 + 0.3 * hash12(floor(b / vec2(40.0, 20.0)))) * mix(0.45, 1.0, kenar);
  float boyaCizgi = 146.0 + 5.0 * sin(p.x * 0.03);
  if (p.y < boyaCizgi && gurultu2(p.xy * 0.05) < 0.46) alb = vec3(0.13, 0.2, 0.17) * (0.8 + 0.4 * gurultu(p.xy * 0.2));
  alb *= mix(0.55, 1.0, smoothstep(0.0, 45.0, p.y)) * mix(0.6, 1.0, smoothstep(0.0, 75.0, p.y));
  return aydinlat(p, n, v, alb, alb, 0.04, 12.0, false, false);
}

vec3 zemin(vec3 p, vec3 v) {
  vec2 f = fract(p.xz / 300.0) * 300.0;
  float derz = smoothstep(0.0, 2.0, min(min(f.x, 300.0 - f.x), min(f.y, 300.0 - f.y)));
  float islak = smoothstep(0.6, 0.66, fbm(p.xz * 0.004));
  vec2 g = (p.xz - vec2(uKepenk.x - 10.0, 330.0)) / vec2(150.0, 70.0);
  islak = max(islak, smoothstep(1.0, 0.8, length(g)));
  vec3 alb = vec3(0.2, 0.19, 0.17) * (0.7 + 0.5 * fbm(p.xz * 0.02)) * mix(0.5, 1.0, derz) * mix(1.0, 0.45, islak);
  alb *= mix(0.35, 1.0, smoothstep(0.0, 70.0, p.z));
  vec2 ayak = vec2(clamp(p.x, uAyak.x, uAyak.y), uAyak.z) - p.xz;
  alb *= 1.0 - uAyak.w * exp(-dot(ayak, ayak) / (2.0 * 13.0 * 13.0));
  // contact shadows under the props standing on the floor
  for (int i = 0; i < MAX_KESIT; i++) {
    if (i >= uKesitSayi) break;
    if (uKZ[i].z != 0.0 || uKD[i].y - uKD[i].w > 1.0) continue;
    vec2 k = vec2(max(abs(p.x - uKD[i].x) - uKD[i].z, 0.0), p.z - uKZ[i].x);
    alb *= 1.0 - 0.55 * exp(-dot(k, k) / (2.0 * 16.0 * 16.0));
  }
  vec3 c = aydinlat(p, vec3(0, 1, 0), v, alb, alb, mix(0.05, 1.2, islak), mix(20.0, 900.0, islak), false, false);
  if (islak > 0.01) {
    // wet floor mirrors the wall and the shutter, rippled by moving noise
    vec3 r = reflect(-v, vec3(0, 1, 0));
    r.xz += (vec2(gurultu(p.xz * 0.05 + uZaman * 0.3), gurultu(p.zx * 0.05 - uZaman * 0.27)) - 0.5) * 0.012;
    r = normalize(r);
    if (r.z < 0.0) {
      vec3 q = p + r * (-p.z / r.z);
      float F = 0.02 + 0.98 * pow(1.0 - max(v.y, 0.0), 5.0);
      if (q.y <= uTavan) c += islak * F * duvar(q, -r);
    }
  }
  return c;
}

vec3 tavan(vec3 p, vec3 v) {
  float kiris = smoothstep(0.0, 8.0, abs(mod(p.x, 220.0) - 110.0) - 90.0);
  return aydinlat(p, vec3(0, -1, 0), v, vec3(0.16) * mix(1.0, 0.6, kiris), vec3(0.16), 0.02, 8.0, false, false);
}

float hg(float c) { float g = 0.35; return (1.0 - g * g) / (12.566 * pow(1.0 + g * g - 2.0 * g * c, 1.5)); }

void main() {
  vec2 p = vUv * 2.0 - 1.0;
  vec3 rd = normalize(uIleri + p.x * uEn * uTanY * uSag + p.y * uTanY * uYukari);
  vec3 ro = uKamPos;
  float t = 1e9;
  int tur = -1;
  if (rd.y < 0.0) { float s = -ro.y / rd.y; vec3 q = ro + rd * s; if (q.z >= 0.0) { t = s; tur = 0; } }
  if (rd.z < 0.0) { float s = -ro.z / rd.z; vec3 q = ro + rd * s; if (s < t && q.y >= 0.0 && q.y <= uTavan) { t = s; tur = 1; } }
  if (rd.y > 0.0) { float s = (uTavan - ro.y) / rd.y; vec3 q = ro + rd * s; if (s < t && q.z >= 0.0) { t = s; tur = 2; } }
  vec3 v = -rd;
  vec3 c = vec3(0);
  float T = 1.0;
  float sis = min(t, 2600.0);
  float pikselCm = 2.0 * uTanY / uBoyut.y;
  for (int i = 0; i < MAX_KESIT; i++) {
    if (i >= uKesitSayi || T < 0.01) break;
    float s = (uKZ[i].x - ro.z) / rd.z;
    if (s <= 0.0 || s > t) continue;
    vec3 q = ro + rd * s;
    float tex = 2.0 * uKD[i].z / max(uKP[i].z, 1.0);
    vec4 o = kesitRengi(i, q, log2(max(1.0, pikselCm * s / tex)));
    if (o.a < 0.003) continue;
    vec3 alb = o.rgb / o.a;
    bool figur = uKZ[i].z == 1.0;
    c += T * o.a * aydinlat(q, vec3(0, 0, 1), v, alb, alb, figur ? 0.0 : 0.05, 14.0, true, figur);
    if (o.a > 0.5) sis = min(sis, s);
    T *= 1.0 - o.a;
  }
  if (T > 0.01 && tur >= 0) {
    vec3 q = ro + rd * t;
    c += T * (tur == 0 ? zemin(q, v) : tur == 1 ? duvar(q, v) : tavan(q, v));
  }
  // fog: 56 steps with one random offset per pixel and frame
  float adim = (sis - 30.0) / 56.0;
  float r = hash12(gl_FragCoord.xy + fract(uZaman * 7.13) * 113.0);
  vec3 sacilan = vec3(0);
  float Ts = 1.0;
  for (int i = 0; i < 56; i++) {
    vec3 q = ro + rd * (30.0 + (float(i) + r) * adim);
    if (q.z < 0.0 || q.y < 0.0 || q.y > uTavan) continue;
    float yog = 0.00075 * (0.35 + 1.25 * gurultu(q.xz * 0.004 + uZaman * 0.05));
    vec3 dt = q - uToz.xyz;
    yog += uTozGuc * 0.014 * exp(-dot(dt, dt) / (uToz.w * uToz.w + 1.0));
    vec3 l = uFenerPos - q;
    float d = length(l);
    float k = uFenerGuc > 0.001 ? koni(-l / d) : 0.0;
    vec3 ic = vec3(0);
    if (k > 0.0) ic += FENER_RENK * uFenerGuc * k * dusus(d) * hg(dot(rd, -l / d)) * 0.3;
    vec3 giris = q - uAyYon * (q.z / uAyYon.z);
    float tr = camGecirgenligi(giris);
    if (tr > 0.0) ic += tr * AY_RENK * uAyGuc * hg(dot(rd, uAyYon)) * 0.32 * (0.25 + 1.5 * gurultu(q.xy * 0.01 + uZaman * 0.03));
    sacilan += Ts * ic * yog * adim;
    Ts *= exp(-yog * adim);
  }
  c = c * Ts + sacilan;
  // flare when the lamp faces the camera
  vec3 lk = normalize(uKamPos - uFenerPos);
  float yuz = max(dot(uFenerYon, lk), 0.0);
  float a = acos(clamp(dot(rd, -lk), -1.0, 1.0));
  vec3 yan = rd + lk * dot(rd, lk);
  float parlama = (exp(-pow(a / 0.004, 2.0)) * 30.0 + exp(-a / 0.025) * 1.4) * uFenerGuc * (pow(yuz, 5.0) + 0.0025);
  parlama += exp(-abs(yan.y) / 0.0022) * exp(-abs(yan.x) / 0.3) * 0.9 * pow(yuz, 4.0) * uFenerGuc;
  c += FENER_RENK / 7.0 * parlama * Ts;
  renk = vec4(max(c, 0.0), 1.0);
}
`;

export const TOZ_VS = `${BAS}
in vec4 aNokta;
uniform mat4 uGorus;
uniform vec3 uKamPos, uFenerPos, uFenerYon;
uniform float uZaman, uTavan, uPikselOlcek, uFenerGuc;
out float vParlak;
float koniBasit(vec3 w) {
  float c = dot(w, uFenerYon);
  return c < 0.25 ? 0.0 : exp(-pow(acos(c) / 0.3, 2.0));
}
void main() {
  float s = aNokta.w, t = uZaman;
  vec3 p = vec3(aNokta.x + sin(0.21 * t + 6.0 * s) * 9.0 + 2.5 * t, aNokta.y + sin(0.17 * t + 11.0 * s) * 7.0 - 0.8 * t, aNokta.z + cos(0.13 * t + 4.0 * s) * 9.0);
  p.x = uKamPos.x + mod(p.x - uKamPos.x + 800.0, 1600.0) - 800.0;
  p.y = mod(p.y, uTavan);
  vec3 l = uFenerPos - p;
  float d = length(l);
  float ileri = max(dot(normalize(p - uKamPos), -l / d), 0.0);
  float isik = koniBasit(-l / d) * uFenerGuc * 7.0 * 230.0 * 230.0 / (d * d + 90.0 * 90.0) * (0.4 + 1.6 * ileri);
  gl_Position = uGorus * vec4(p, 1.0);
  gl_PointSize = clamp(uPikselOlcek * (0.55 + 0.9 * fract(37.0 * s)) / max(gl_Position.w, 1e-3), 1.0, 6.0);
  vParlak = min(isik * 0.06 * (0.4 + fract(91.0 * s)), 0.9);
}
`;

export const TOZ_FS = `${BAS}
in float vParlak;
out vec4 renk;
void main() {
  float r = length(gl_PointCoord - 0.5);
  renk = vec4(vec3(1.0, 0.92, 0.8) * smoothstep(0.5, 0.1, r) * vParlak, 1.0);
}
`;

export const PARLAK_FS = `${BAS}
in vec2 vUv;
out vec4 renk;
uniform sampler2D uKaynak;
void main() {
  vec2 px = 1.0 / vec2(textureSize(uKaynak, 0));
  vec3 s = vec3(0);
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 4; x++) s += texture(uKaynak, vUv + (vec2(x, y) - 1.5) * px).rgb;
  s /= 16.0;
  float l = 0.3 * s.r + 0.55 * s.g + 0.15 * s.b;
  renk = vec4(s * smoothstep(0.35, 1.6, l), 1.0);
}
`;

export const BULANIK_FS = `${BAS}
in vec2 vUv;
out vec4 renk;
uniform sampler2D uKaynak;
uniform vec2 uYon;
void main() {
  vec2 px = uYon / vec2(textureSize(uKaynak, 0));
  vec3 s = vec3(0);
  float w = 0.0;
  for (int i = -12; i <= 12; i++) {
    float k = exp(-float(i * i) / 50.0);
    s += texture(uKaynak, vUv + float(i) * px).rgb * k;
    w += k;
  }
  renk = vec4(s / w, 1.0);
}
`;

export const BIRLESTIR_FS = `${BAS}
in vec2 vUv;
out vec4 renk;
uniform sampler2D uSahne, uParilti;
uniform float uPoz, uKarartma, uZaman, uEn;
float hash12(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
void main() {
  vec2 d = (vUv - 0.5) * vec2(uEn, 1.0);
  float r2 = dot(d, d);
  vec2 kay = (vUv - 0.5) * 0.0018 * smoothstep(0.02, 0.25, r2);
  vec3 c = vec3(texture(uSahne, vUv - kay).r, texture(uSahne, vUv).g, texture(uSahne, vUv + kay).b);
  c += texture(uParilti, vUv).rgb * 0.55;
  c *= uPoz;
  c = clamp(c * (2.51 * c + 0.03) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
  c *= mix(1.0, 0.35, smoothstep(0.08, 0.6, r2));
  c = pow(c, vec3(1.0 / 2.2));
  c += (hash12(gl_FragCoord.xy + uZaman * 61.7) - 0.5) * 0.045 * (1.0 - 0.7 * c);
  renk = vec4(max(c, 0.0) * (1.0 - uKarartma), 1.0);
}
`;

// Every program as [name, vertex source, fragment source].
export const PROGRAMLAR = {
  sahne: [TAM_EKRAN_VS, SAHNE_FS],
  toz: [TOZ_VS, TOZ_FS],
  parlak: [TAM_EKRAN_VS, PARLAK_FS],
  bulanik: [TAM_EKRAN_VS, BULANIK_FS],
  birlestir: [TAM_EKRAN_VS, BIRLESTIR_FS],
} as const;

// A compile failure's message: the log and the source lines around the line it names.
export function derlemeHatasi(kaynak: string, gunluk: string): string {
  const m = /0:(\d+)/.exec(gunluk);
  let ek = '';
  if (m) {
    const n = Number(m[1]);
    const satirlar = kaynak.split('\n');
    const bas = Math.max(1, n - 3);
    const son = Math.min(satirlar.length, n + 2);
    ek = satirlar
      .slice(bas - 1, son)
      .map((s, i) => `${bas + i}: ${s}`)
      .join('\n');
  }
  return `GLSL derlenmedi: ${gunluk}\n${ek}`;
}
