// Draws the pixel room's tile sheet "public/game/tiny-town.png": 16-pixel tiles, 12 a row,
// 11 rows, at the indices the room reads (grass 0-2, trees 3/4/15/16/27/28, decorations
// 5/17/29, the path's nine-slice 12-14/24-26/36-38, the stage's 96-98/108-110/120-122, the
// lamp post 106 and the crate beside it 130). Our own drawing, fixed seeds, so every run
// writes the same pixels. Run: node araclar/karo-atlasi.mjs (needs ImageMagick's convert).
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const K = 16;
const SUTUN = 12;
const SATIR = 11;
const G = K * SUTUN;
const Y = K * SATIR;
const px = new Uint8Array(G * Y * 4);

const rgb = (h) => [parseInt(h.slice(1, 3), 16), parseInt(h.slice(3, 5), 16), parseInt(h.slice(5, 7), 16)];
function nokta(t, x, y, renk, a = 255) {
  if (x < 0 || y < 0 || x >= K || y >= K) return;
  const tx = (t % SUTUN) * K + x;
  const ty = Math.floor(t / SUTUN) * K + y;
  const i = (ty * G + tx) * 4;
  const [r, g, b] = rgb(renk);
  px.set([r, g, b, a], i);
}
const kare = (t, x0, y0, w, h, renk) => {
  for (let y = y0; y < y0 + h; y++) for (let x = x0; x < x0 + w; x++) nokta(t, x, y, renk);
};
const daire = (t, cx, cy, r, renk) => {
  for (let y = 0; y < K; y++) for (let x = 0; x < K; x++) if ((x - cx) ** 2 + (y - cy) ** 2 <= r * r) nokta(t, x, y, renk);
};
// A fixed hash per tile and pixel for speckles.
const karma = (t, x, y) => {
  let h = (t * 374761393 + x * 668265263 + y * 2246822519) >>> 0;
  h = Math.imul(h ^ (h >>> 13), 1274126177) >>> 0;
  return ((h ^ (h >>> 16)) >>> 0) / 4294967296;
};

function cimen(t, yogunluk = 0.12) {
  kare(t, 0, 0, K, K, '#4f9a45');
  for (let y = 0; y < K; y++)
    for (let x = 0; x < K; x++) {
      const h = karma(t, x, y);
      if (h < yogunluk) nokta(t, x, y, '#3f8239');
      else if (h > 1 - yogunluk / 2) nokta(t, x, y, '#66b257');
    }
}

// Grass: plain, with tufts, with small flowers.
cimen(0);
cimen(1, 0.2);
[[3, 4], [10, 9], [6, 12]].forEach(([x, y]) => { nokta(1, x, y, '#2f6b2b'); nokta(1, x + 1, y - 1, '#2f6b2b'); nokta(1, x + 2, y, '#2f6b2b'); });
cimen(2);
[[4, 4, '#f2d14b'], [11, 6, '#e86a8a'], [7, 11, '#f4f2ee']].forEach(([x, y, r]) => { nokta(2, x, y, r); nokta(2, x - 1, y, r); nokta(2, x + 1, y, r); nokta(2, x, y - 1, r); nokta(2, x, y + 1, '#c79a1e'); });

// Trees: round crowns in three greens, and two firs.
function agac(t, tac, koyu) {
  cimen(t);
  daire(t, 8, 14, 3, '#3a6e33');
  kare(t, 7, 10, 3, 5, '#6b4326');
  daire(t, 8, 7, 6, koyu);
  daire(t, 7, 6, 5, tac);
  nokta(t, 5, 4, '#9bd36f');
  nokta(t, 6, 3, '#9bd36f');
}
function koknar(t, tac, koyu) {
  cimen(t);
  kare(t, 7, 12, 2, 4, '#6b4326');
  for (let y = 1; y < 13; y++) {
    const w = Math.min(7, Math.floor(y / 1.7) + 1);
    kare(t, 8 - w, y, w * 2, 1, y % 4 === 0 ? koyu : tac);
  }
}
agac(3, '#2f8a3c', '#1f5f2a');
agac(4, '#3d9b3a', '#286b27');
agac(15, '#4c8f2f', '#2f6020');
agac(16, '#6aa336', '#41712a');
koknar(27, '#2a6e46', '#1b4a30');
koknar(28, '#347a3f', '#1f5328');

// Decorations: a rock, a bush with berries, a mushroom.
cimen(5);
daire(5, 8, 10, 4, '#8c8c96');
daire(5, 7, 9, 3, '#a9a9b3');
cimen(17);
daire(17, 8, 9, 5, '#2f7a34');
[[6, 7], [10, 9], [8, 11]].forEach(([x, y]) => nokta(17, x, y, '#d6394f'));
cimen(29);
kare(29, 7, 9, 2, 5, '#efe6d2');
daire(29, 8, 8, 4, '#c8413a');
[[6, 7], [10, 8]].forEach(([x, y]) => nokta(29, x, y, '#f4f2ee'));

// Nine-slice: (0,0) top-left … (2,2) bottom-right; the outer sides get an edge.
function dokuzlu(ilk, zemin, koyu, kenar, desen) {
  for (let sy = 0; sy < 3; sy++)
    for (let sx = 0; sx < 3; sx++) {
      const t = ilk + sy * SUTUN + sx;
      kare(t, 0, 0, K, K, zemin);
      for (let y = 0; y < K; y++) for (let x = 0; x < K; x++) if (desen(t, x, y)) nokta(t, x, y, koyu);
      if (sy === 0) kare(t, 0, 0, K, 2, kenar);
      if (sy === 2) kare(t, 0, K - 2, K, 2, kenar);
      if (sx === 0) kare(t, 0, 0, 2, K, kenar);
      if (sx === 2) kare(t, K - 2, 0, 2, K, kenar);
    }
}
dokuzlu(12, '#c9a66b', '#b28f55', '#5f9a47', (t, x, y) => karma(t, x, y) < 0.1);
dokuzlu(96, '#8a5a32', '#6d4424', '#3b2413', (_t, x, y) => y % 4 === 3 || (x === (y < 4 ? 5 : y < 8 ? 11 : y < 12 ? 3 : 9) && y % 4 !== 3));

// Lamp post and the crate beside it.
cimen(106);
kare(106, 7, 4, 2, 11, '#2f3140');
kare(106, 5, 14, 6, 2, '#2f3140');
kare(106, 5, 1, 6, 4, '#f2c14e');
kare(106, 6, 2, 4, 2, '#fff1b8');
cimen(130);
kare(130, 3, 5, 10, 10, '#9a6a3a');
kare(130, 3, 5, 10, 1, '#6d4424');
kare(130, 3, 14, 10, 1, '#6d4424');
for (let i = 0; i < 10; i++) nokta(130, 3 + i, 5 + i, '#6d4424');

const hedef = fileURLToPath(new URL('../public/game/tiny-town.png', import.meta.url));
const r = spawnSync('convert', ['-size', `${G}x${Y}`, '-depth', '8', 'rgba:-', '-strip', `png32:${hedef}`], { input: px });
if (r.status !== 0) throw new Error(`convert: ${r.stderr}`);
