// Floor textures: the colour of one world pixel, from its coordinates alone.
import type { Zemin } from '../model';
import { karis, kareHash, mod, sec } from './hash';

const AHSAP = ['#553620', '#5c3a22', '#4f321d', '#593823', '#61402a', '#4a2f1b'];
function ahsap(x: number, y: number): string {
  const l = Math.floor(y / 8);
  const sy = mod(y, 8);
  const kx = x + mod(37 * l, 96);
  const tahta = Math.floor(kx / 96);
  const sx = mod(kx, 96);
  if (sy === 7 || sx === 0) return '#2c1b0f';
  if ((sx === 3 || sx === 92) && (sy === 2 || sy === 4)) return '#2a1a10';
  let c = sec(AHSAP, kareHash(tahta, l));
  if (kareHash(tahta + 11, 3 * l) < 0.3) {
    const kc = 10 + Math.floor(kareHash(tahta, l + 7) * 76);
    const d = Math.abs(sx - kc);
    if (d <= 2 && sy >= 2 && sy <= 5) return karis(c, '#1e120a', d === 0 ? 0.6 : 0.35);
  }
  const lif = Math.sin(sx * 0.15 + l * 1.7) + Math.sin(sx * 0.043 + sy * 1.3 + tahta);
  if (lif > 1.3) c = karis(c, '#a87850', 0.12);
  else if (lif < -1.3) c = karis(c, '#1e120a', 0.15);
  if (sy === 0) return karis(c, '#a87850', 0.25);
  if (sy === 6) return karis(c, '#000000', 0.2);
  return c;
}

const KARO = ['#2b2b32', '#2e2e35', '#29292f', '#313138', '#2c2c33'];
function karo(x: number, y: number): string {
  const tx = mod(x, 16);
  const ty = mod(y, 12);
  if (tx === 15 || ty === 11) return '#18181d';
  const h = kareHash(x, y);
  if (h < 0.01) return '#1e1e24';
  if (h > 0.992) return '#4a4a54';
  const c = sec(KARO, kareHash(Math.floor(x / 16), Math.floor(y / 12)));
  return tx === 0 || ty === 0 ? karis(c, '#ffffff', 0.08) : c;
}

function beton(x: number, y: number): string {
  if (mod(y, 48) === 0 || mod(x, 96) === 0) return '#26231f';
  const h = kareHash(x, y);
  if (h < 0.008) return '#2a2825';
  if (h > 0.995) return '#4e4a45';
  const f = Math.sin(x * 0.05 + y * 0.03) + 1.3 * Math.sin(x * 0.013 - y * 0.021) + 0.5 * Math.sin((x + y) * 0.11);
  return f > 0.6 ? '#423f3b' : f < -0.6 ? '#33302d' : '#3a3734';
}

function siyah(x: number, y: number): string {
  if (kareHash(x, y) > 0.997) return '#3a3a46';
  const f = Math.sin((x + y) * 0.07) + 0.5 * Math.sin((x - y) * 0.031);
  return f > 0.5 ? '#24242c' : f < -0.5 ? '#16161b' : '#1d1d24';
}

const MERMER = ['#d8cfc0', '#d2c8b8', '#ddd5c6', '#cfc4b2'];
function mermer(x: number, y: number): string {
  const tx = mod(x, 48);
  const ty = mod(y, 36);
  if (tx === 0 || ty === 0) return '#9a9080';
  const h = kareHash(Math.floor(x / 48), Math.floor(y / 36));
  const w = Math.sin(x * 0.09 + Math.sin(y * 0.07) * 2.2 + y * 0.05 + h * 10);
  if (Math.abs(w) < 0.04) return '#6a6458';
  if (Math.abs(w) < 0.1) return '#8a8478';
  const c = sec(MERMER, h);
  return ty === 1 ? karis(c, '#ffffff', 0.3) : c;
}

function cim(x: number, y: number): string {
  const hx = Math.floor(x / 7);
  const hy = Math.floor(y / 5);
  const lx = mod(x, 7);
  const ly = mod(y, 5);
  if (kareHash(hx + 101, hy + 57) < 0.015) {
    if (lx === 3 && ly === 2) return '#ff9a2a';
    if ((Math.abs(lx - 3) === 1 && ly === 2) || (lx === 3 && Math.abs(ly - 2) === 1)) return kareHash(hx, hy + 9) < 0.5 ? '#ffe04a' : '#f4f4ee';
  } else if (kareHash(hx, hy) < 0.5) {
    if (ly === 1 && (lx === 2 || lx === 4)) return '#5a7e48';
    if ((ly === 2 || ly === 3) && lx === 3) return ly === 2 ? '#5a7e48' : '#2a4522';
  }
  const f = Math.sin(x * 0.3 + y * 0.17) + Math.sin(x * 0.07 - y * 0.23);
  return f > 0.6 ? '#46663a' : f < -0.6 ? '#33502b' : '#3c5a31';
}

const TAS = ['#57534d', '#5c5852', '#534f4a', '#605c55'];
function kaldirim(x: number, y: number): string {
  const r = Math.floor(y / 12);
  const kx = x + mod(r, 2) * 12;
  const tx = mod(kx, 24);
  const ty = mod(y, 12);
  if (tx === 23 || ty === 11) return '#2e2c29';
  const bx = Math.floor(kx / 24);
  const h = kareHash(bx, r);
  if (kareHash(bx, r + 3) < 0.15 && Math.abs(tx - (4 + ty * 1.3 + h * 8)) < 0.6) return '#3e3b37';
  const c = sec(TAS, h);
  return ty === 0 ? karis(c, '#8a857c', 0.35) : c;
}

function kum(x: number, y: number): string {
  const h = kareHash(x, y);
  if (h > 0.996) return '#f2ece0';
  if (kareHash(x + 7, 3 * y) < 0.004) return '#7a6a55';
  const dalga = Math.sin(y * 0.6 + Math.sin(x * 0.05) * 3 + x * 0.02);
  if (dalga > 0.94) return '#d8c08e';
  if (dalga < -0.97) return '#6e5a3a';
  const f = Math.sin(x * 0.11 + y * 0.05) + Math.sin(x * 0.031 - y * 0.09);
  return f > 0.6 ? '#b89a6a' : f < -0.6 ? '#a0835a' : '#ac8f62';
}

function hali(x: number, y: number): string {
  const d = Math.abs(mod(x, 16) - 7.5) / 8 + Math.abs(mod(y, 12) - 5.5) / 6;
  let c = d < 0.35 ? '#c9933c' : d < 0.6 ? '#8a2a2e' : Math.abs(d - 1) < 0.08 ? '#c9933c' : d > 1.6 ? '#3a0e14' : '#5a1820';
  if (kareHash(x, y) < 0.05) c = karis(c, '#000000', 0.35);
  return c;
}

const DOKULAR: Record<Zemin, (x: number, y: number) => string> = { ahsap, karo, beton, siyah, mermer, cim, kaldirim, kum, hali };
export const zeminTurleri = Object.keys(DOKULAR) as Zemin[];

// Unknown kinds read as concrete.
export const zeminRengi = (zemin: Zemin | string, x: number, y: number): string => (DOKULAR[zemin as Zemin] ?? beton)(Math.floor(x), Math.floor(y));
