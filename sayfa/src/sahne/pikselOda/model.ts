// The pixel room's own small world: room size, stage, looks and their text code, and the
// hearing rule (full volume near, silent far, stage heard everywhere).
export const ODA_EN = 960;
export const ODA_BOY = 600;
export const SAHNE = { x0: 320, x1: 640, y0: 32, y1: 160 } as const;

export const sahnedeMi = (x: number, y: number): boolean => x >= SAHNE.x0 && x <= SAHNE.x1 && y >= 62 && y <= SAHNE.y1;

export const konumSinirla = (x: number, y: number): { x: number; y: number } => ({
  x: Math.min(948, Math.max(12, x)),
  y: Math.min(592, Math.max(36, y)),
});

export const TENLER = ['#f5d5b8', '#e8b78d', '#cf9a63', '#a86f3e', '#7a4a25', '#4f2f18'];
export const SACLAR = ['Kısa', 'Uzun', 'At kuyruğu', 'Kabarık', 'Dikenli', 'Kel'];
export const SAC_RENKLERI = ['#2a2118', '#4a3524', '#7a4a1f', '#b06a2c', '#d9a441', '#e8e0d0', '#8c8c96', '#5b3f7a', '#a63d5c', '#2f6b8f'];
export const USTLER = ['#e0574a', '#f0873a', '#f2c14e', '#5bb96a', '#3aa0b8', '#4a76d6', '#8a5ad6', '#d65aa8', '#e5e7eb', '#2f3140'];
export const ALTLAR = ['#2c3350', '#3b4252', '#5a4632', '#232326', '#6b6f7a', '#4a3a5c'];
export const AKSESUARLAR = ['Yok', 'Gözlük', 'Kulaklık', 'Şapka', 'Bere'];

export interface OdaGorunumu {
  skin: number;
  hair: number;
  hairColor: number;
  shirt: number;
  pants: number;
  accessory: number;
}

export const ALANLAR = ['skin', 'hair', 'hairColor', 'shirt', 'pants', 'accessory'] as const;
export const SAYILAR: Readonly<OdaGorunumu> = { skin: 6, hair: 6, hairColor: 10, shirt: 10, pants: 6, accessory: 5 };
export const varsayilanOdaGorunumu: Readonly<OdaGorunumu> = { skin: 0, hair: 0, hairColor: 0, shirt: 5, pants: 0, accessory: 0 };
export const GORUNUM_ANAHTARI = 'quvana_game_look';

export const gorunumKodu = (g: OdaGorunumu): string => ALANLAR.map((a) => g[a]).join('.');

export function gorunumKoduCoz(kod: unknown): OdaGorunumu {
  if (typeof kod !== 'string') return { ...varsayilanOdaGorunumu };
  const p = kod.split('.');
  if (p.length !== 6) return { ...varsayilanOdaGorunumu };
  const g = { ...varsayilanOdaGorunumu };
  ALANLAR.forEach((a, i) => {
    const v = /^\d+$/.test(p[i]) ? Number(p[i]) : -1;
    g[a] = v >= 0 && v < SAYILAR[a] ? v : 0;
  });
  return g;
}

export function fnv1a16(metin: string): number {
  let h = 2166136261;
  for (let i = 0; i < metin.length; i++) h = Math.imul(h ^ metin.charCodeAt(i), 16777619) >>> 0;
  return h >>> 0;
}

export function tohumGorunumu(id: string): OdaGorunumu {
  const h = fnv1a16(id);
  return {
    skin: (h >>> 0) % 6, hair: (h >>> 4) % 6, hairColor: (h >>> 8) % 10, shirt: (h >>> 13) % 10, pants: (h >>> 18) % 6,
    accessory: ((h >>> 23) % 7) % 5,
  };
}

const taraf = (lx: number, px: number) => Math.min(1, Math.max(-1, (px - lx) / 110)) * 0.85;

// Gain and pan of person P for listener L.
export function mekansalSes(L: { x: number; y: number }, P: { x: number; y: number; onStage: boolean }): { kazanc: number; denge: number } {
  if (P.onStage) return { kazanc: 1, denge: 0.35 * taraf(L.x, P.x) };
  const d = Math.hypot(P.x - L.x, P.y - L.y);
  const kazanc = d <= 110 ? 1 : d >= 460 ? 0 : (Math.cos((Math.PI * (d - 110)) / 350) + 1) / 2;
  return { kazanc, denge: taraf(L.x, P.x) };
}

export function karoOzeti(x: number, y: number): number {
  const v = Math.sin(127.1 * x + 311.7 * y) * 43758.5453;
  return v - Math.floor(v);
}

export const isimKisalt = (ad: string): string => ([...ad].length > 14 ? [...ad].slice(0, 13).join('') + '…' : ad);
export const sozKisalt = (s: string): string => ([...s].length > 40 ? [...s].slice(0, 39).join('') + '…' : s);
