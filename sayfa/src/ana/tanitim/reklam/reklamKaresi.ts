// What the advertisement stage shows at a scene and its time: where the shutter is, how far its
// slats have turned, the figure's joints, the marks and the closing card.
import type { Iskelet, Poz } from '../../../copadam';
import { egriler, kosuAyari, Oyuncu, pozBirlestir, pozKaristir, varsayilanPoz, yuruyusAyari, yuruyusPozu, adimBoyu, type IkIstegi } from '../oyuncu';
import { cubukAcikligi, kepenkAlti } from './reklamAkisi';

export const ZEMIN = 516;
export const ASILMA_SONU = 3.55;
const Y = egriler.yumusak;
const ilerleme = (t: number, a: number, b: number) => Math.min(1, Math.max(0, (t - a) / (b - a)));
const poz = (k: Parameters<typeof pozBirlestir>[1]) => pozBirlestir(varsayilanPoz(), k);

export const POZLAR = {
  uzanma: poz({ kok: { x: 0, y: -60 }, govdeEgim: 0.02, boyunEgim: 0.3, govdeBoy: 1.05, kolUst: [3.5, 2.7], kolAlt: [3.4, 2.85], kolUstBoy: [1.05, 1.05], bacakUst: [-0.32, 0.5], bacakAlt: [-0.6, 0.12] }),
  kayma: poz({ kok: { x: 6, y: -50 }, govdeEgim: 0.3, boyunEgim: -0.12, kolUst: [0.95, 1.45], kolAlt: [1.4, 1.75], bacakUst: [-0.15, 0.62], bacakAlt: [-0.75, 0.5] }),
  yukariBak: poz({ govdeEgim: 0.24, boyunEgim: 0.75, basDonus: -0.3, kolUst: [-0.5, 2.55], kolAlt: [-0.3, 3.45] }),
  tada: poz({ kok: { x: 0, y: -58 }, govdeEgim: 0, boyunEgim: 0, basDonus: 0.08, kolUst: [-2.25, 2.3], kolAlt: [-2.55, 2.6] }),
  belde: poz({ kolUst: [-0.95, 0.95], kolAlt: [0.75, -0.75] }),
};

export interface ReklamKaresi {
  kepenk: number; // shutter bottom, units
  acilma: number; // slat opening 0..1
  figur: Iskelet | null;
  kapanis: number;
  isaretler: { metin: string; x: number; y: number; a: number }[];
  sarsinti: { x: number; y: number }; // the overlay's shake, units
  // the guitar in the figure's hands: body centre and the neck's direction, units
  gitar: { x: number; y: number; dx: number; dy: number } | null;
}

// The run-in: 430 units/s from x 1030 until x 640, then a constant deceleration to a stop in 0.42 s.
export const KOSU = { bas: 1030, hiz: 430, fren: 640, durma: 0.42 } as const;
export function kosuX(t: number): number {
  const t0 = (KOSU.bas - KOSU.fren) / KOSU.hiz;
  if (t <= t0) return KOSU.bas - KOSU.hiz * t;
  const u = Math.min(t - t0, KOSU.durma);
  return KOSU.fren - KOSU.hiz * u + (0.5 * KOSU.hiz * u * u) / KOSU.durma;
}
export const frenBasi = (KOSU.bas - KOSU.fren) / KOSU.hiz;

// The guitar is played on the beat (104 per minute) from 3 to 5.35 s of "Anlatım".
export const GITAR = { bas: 3, son: 5.35, boy: 50 } as const;
export function gitarYeri(kalca: { x: number; y: number }, t: number) {
  const vur = Math.exp(-5 * (((t - GITAR.bas) * 104) / 60 % 1));
  const govde = { x: kalca.x + 7, y: kalca.y - 12 };
  return { govde, boyun: { x: govde.x + 0.8 * GITAR.boy, y: govde.y - 0.6 * GITAR.boy }, tel: { x: govde.x - 2, y: govde.y - 4 + 10 * vur } };
}

// Breathing: the chest swells, the arms drift apart with it, the head nods a little.
export function nefes(p: Poz, t: number, s = 1): Poz {
  const o = Math.sin(2.4 * t);
  return {
    ...p,
    govdeBoy: p.govdeBoy * (1 + 0.012 * o * s),
    kolUst: [p.kolUst[0] - 0.025 * o * s, p.kolUst[1] + 0.025 * o * s],
    boyunEgim: p.boyunEgim + 0.03 * s * Math.sin(1.3 * t),
  };
}

// The stamp on the shutter's edge at 4.6 s shakes the stage once and dies away; a function of
// the scene's time alone, so it happens once however the frames fall.
export const DAMGA = 4.6;
export function sarsinti(t: number): { x: number; y: number } {
  if (t < DAMGA) return { x: 0, y: 0 };
  const g = 9 * Math.exp(-9 * (t - DAMGA));
  return { x: g * Math.sin(83 * t), y: g * 0.7 * Math.cos(71 * t) };
}

// The greeting's hop, arms up: off the ground from 0.14 to 0.38 s.
export function selamZiplamasi(t: number): number {
  if (t <= 0.14 || t >= 0.38) return 0;
  const u = (t - 0.14) / 0.24;
  return 4 * 34 * u * (1 - u);
}

// The figure is posed from the scene and its time alone, so any scene can be jumped to.
// `asili` is the hanging ragdoll's skeleton while "Kepenk" swings from the handle.
export function reklamKaresi(no: number, t: number, o: Oyuncu, asili: Iskelet | null = null): ReklamKaresi {
  const bos: ReklamKaresi = { kepenk: 14, acilma: 0, figur: null, kapanis: 0, isaretler: [], sarsinti: { x: 0, y: 0 }, gitar: null };
  const koy = (x: number, y: number, p: Poz, saga: boolean, ik?: IkIstegi) => {
    o.sifirla({ x, y }, p, saga);
    o.pozAdimi({ hedef: p, serbest: 0, zemin: y === ZEMIN ? ZEMIN : undefined, ik }, 1 / 120);
    return o.iskelet;
  };
  if (no === 0) return bos;
  if (no === 1) {
    // runs in from the right, brakes into a skid, stands and looks up at the shutter
    const x = kosuX(t);
    const kos = yuruyusPozu((KOSU.bas - x) / adimBoyu(kosuAyari), kosuAyari);
    const p = t < 2 ? pozKaristir(kos, POZLAR.kayma, Y(ilerleme(t, frenBasi - 0.08, frenBasi + 0.25))) : pozKaristir(POZLAR.kayma, POZLAR.yukariBak, Y(ilerleme(t, 2, 2.6)));
    return { ...bos, figur: koy(x, ZEMIN, nefes(p, t), false) };
  }
  if (no === 2) {
    const alt = kepenkAlti(t);
    const acilma = cubukAcikligi(t);
    if (t < ASILMA_SONU && asili) return { ...bos, kepenk: alt, acilma, figur: asili };
    // stands under the shutter pushing it down with both hands until 4.25, stamps at 4.6, steps aside
    const itme = 1 - ilerleme(t, 4.13, 4.25);
    const ik: IkIstegi | undefined = itme > 0 ? { el: [{ x: 453, y: alt + 7 }, { x: 507, y: alt + 7 }], elAgirlik: itme } : undefined;
    const figur =
      t < 4.6
        ? koy(480, ZEMIN, POZLAR.uzanma, true, ik)
        : koy(480 + 120 * Y(ilerleme(t, 5.2, 6.2)), ZEMIN, pozKaristir(POZLAR.belde, POZLAR.yukariBak, Y(ilerleme(t, 5.5, 6.3))), true);
    return { ...bos, kepenk: alt, acilma, figur, sarsinti: sarsinti(t) };
  }
  const acik = { ...bos, kepenk: 516, acilma: 1 };
  if (no === 3) {
    const isaretler = [
      { metin: 'aynı anda!', x: 330, y: 250, a: Y(ilerleme(t, 2.25, 2.6)) * (1 - Y(ilerleme(t, 4.9, 5.25))) },
      { metin: '~20 ms', x: 560, y: 360, a: Y(ilerleme(t, 5.95, 6.3)) * (1 - Y(ilerleme(t, 7.6, 7.95))) },
    ];
    const x = 480 - 80 * Y(ilerleme(t, 0.6, 1.8));
    const p = nefes(pozKaristir(POZLAR.tada, varsayilanPoz(), Y(ilerleme(t, 0.2, 0.8))), t);
    if (t < GITAR.bas || t >= GITAR.son) return { ...acik, isaretler, figur: koy(x, ZEMIN, p, false) };
    // plays the guitar: the left hand on its neck, the right strumming on the beat
    const g = gitarYeri(koy(x, ZEMIN, p, true).kalca, t);
    const figur = koy(x, ZEMIN, p, true, { el: [{ x: g.govde.x + 0.6 * (g.boyun.x - g.govde.x), y: g.govde.y + 0.6 * (g.boyun.y - g.govde.y) }, g.tel] });
    return { ...acik, isaretler, figur, gitar: { ...g.govde, dx: 0.8, dy: -0.6 } };
  }
  if (no === 4) {
    // a hop with both arms up, then a wave of the right forearm
    const el = t > 0.75 && t < 1.95 ? 0.42 * Math.sin(2 * Math.PI * 2.6 * t) : 0;
    const dalga = pozBirlestir(varsayilanPoz(), { kolUst: [-0.5, 2.6], kolAlt: [-0.3, 3.0 + el] });
    const p = t < 0.75 ? pozKaristir(POZLAR.tada, dalga, Y(ilerleme(t, 0.4, 0.75))) : dalga;
    const h = selamZiplamasi(t);
    if (h > 0) {
      o.sifirla({ x: 330, y: ZEMIN - h }, p, true);
      return { ...acik, figur: o.iskelet };
    }
    return { ...acik, figur: koy(330, ZEMIN, nefes(p, t), true) };
  }
  const x = 330 + (376 - 330) * Y(ilerleme(t, 0.1, 1.35));
  const yur = t > 0.1 && t < 1.35 ? yuruyusPozu(((x - 330) / adimBoyu(yuruyusAyari)) % 1, yuruyusAyari) : varsayilanPoz();
  const p = t < 7.39 ? yur : pozKaristir(varsayilanPoz(), POZLAR.tada, Y(ilerleme(t, 7.39, 7.7)));
  const isaretler = [
    { metin: 'Ses odası', x: 484, y: 250, a: Y(ilerleme(t, 1.55, 1.9)) * (1 - Y(ilerleme(t, 3.35, 3.7))) },
    { metin: 'Herkesin sesi ayrı', x: 310, y: 150, a: Y(ilerleme(t, 4.3, 4.65)) * (1 - Y(ilerleme(t, 7.3, 7.65))) },
  ];
  return { ...acik, isaretler, kapanis: ilerleme(t, 7.5, 8.4), figur: koy(t < 6 ? x : x + (472 - x) * Y(ilerleme(t, 6, 7)), ZEMIN, nefes(p, t), true) };
}
