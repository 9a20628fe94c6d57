// A small project made in code, with its sounds synthesised as 16-bit WAV: the DAW pieces can be
// tried and shown before the editor exists.
import type { Proje } from './model';
import { wav16Baytlari } from './wav';

const HIZ = 48000;

function ton(sure: number, frekanslar: number[], kanal: 1 | 2, sonum: number): Uint8Array {
  const n = Math.round(sure * HIZ);
  const ses = Float32Array.from({ length: n }, (_, i) => {
    const t = i / HIZ;
    const zarf = Math.exp(-t * sonum);
    return (0.3 * zarf * frekanslar.reduce((s, f) => s + Math.sin(2 * Math.PI * f * t), 0)) / frekanslar.length;
  });
  const sag = kanal === 2 ? ses.map((x, i) => x * (0.6 + 0.4 * Math.cos(i / 4800))) : null;
  return wav16Baytlari(sag ? [ses, sag] : [ses], HIZ);
}

export function ornekKaynaklar(): Record<string, Uint8Array> {
  return {
    'ses-bas': ton(1, [55, 110], 1, 3),
    'ses-akor': ton(2, [261.63, 329.63, 392], 2, 1),
    'ses-zil': ton(0.25, [880, 1320], 1, 18),
  };
}

const iz = (id: string, ad: string, renk: string, alanlar = {}) => ({ id, ad, kazanc: 1, sessiz: false, yalniz: false, renk, pan: 0, ...alanlar });
const klip = (id: string, izId: string, baslangic: number, uzunluk: number, kaynakId: string, kaynakSuresi: number, ad: string, alanlar = {}) => ({
  id,
  izId,
  baslangic,
  uzunluk,
  kaynakOfset: 0,
  kaynakId,
  kaynakSuresi,
  ad,
  kazanc: 1,
  ...alanlar,
});

export const ORNEK_PROJE: Proje = {
  ad: 'Örnek şarkı',
  bpm: 120,
  vurusSayisi: 4,
  izler: [
    iz('iz-bas', 'Bas gitar', '#f5a524', { pan: -0.2 }),
    iz('iz-akor', 'Akor – piyano', '#3b82f6', { genislik: 1.4 }),
    iz('iz-zil', 'Zil', '#22c55e', { pan: 0.5, kazanc: 0.7 }),
  ],
  klipler: [
    klip('k-bas-1', 'iz-bas', 0, 1, 'ses-bas', 1, 'Bas 1'),
    klip('k-bas-2', 'iz-bas', 2, 1, 'ses-bas', 1, 'Bas 2'),
    klip('k-akor', 'iz-akor', 0, 2, 'ses-akor', 2, 'Akor', { girisSure: 0.2, cikisSure: 0.5 }),
    klip('k-akor-2', 'iz-akor', 2, 2, 'ses-akor', 2, 'Akor tekrar', { kazanc: 0.8 }),
    ...[0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5].map((t, i) => klip(`k-zil-${i}`, 'iz-zil', t, 0.25, 'ses-zil', 0.25, 'Zil')),
  ],
};
