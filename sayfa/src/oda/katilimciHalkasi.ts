// The level ring around a participant's round tile: how far it swells, how it wobbles,
// how bright it is and how often it is redrawn.
export const HALKA_NOKTA = 120;
export const HALKA_YARICAP = 48;
export const YUKSELME_HIZI = 18;
export const DUSME_HIZI = 4;
export const DURGUN_ESIK = 0.04;
export const KIRPMA_RENGI: [number, number, number] = [255, 59, 48];
export const VARSAYILAN_VURGU: [number, number, number] = [255, 90, 46];
export const VARSAYILAN_ANA: [number, number, number] = [245, 165, 36];

/** Level 0..100 to the ring's target 0..1; quiet voices still show. */
export function halkaHedefi(seviye: unknown): number {
  if (typeof seviye !== 'number' || !(seviye > 0)) return 0;
  return Math.min(1, Math.sqrt(Math.min(seviye, 100) / 100) * 1.35);
}

/** The drawn level follows the target: fast when rising, slow when falling. */
export function seviyeIzle(seviye: number, hedef: number, dtSn: number): number {
  const hiz = hedef > seviye ? YUKSELME_HIZI : DUSME_HIZI;
  return seviye + (hedef - seviye) * (1 - Math.exp(-hiz * Math.min(dtSn, 0.1)));
}

/** Radius of ring point at angle `aci` at time `t` (s) for the drawn level. */
export function halkaYaricapi(aci: number, t: number, seviye: number): number {
  const dalga = Math.sin(13 * aci + 6 * t) * 0.6 + Math.sin(3 * aci - 3 * t) * 0.4;
  const zarf = 0.55 + 0.45 * (Math.sin(2 * aci + 0.9 * t) * 0.6 + Math.sin(5 * aci - 1.7 * t) * 0.4);
  return HALKA_YARICAP + dalga * (0.6 + seviye * 10.4) * zarf;
}

export function halkaOpakligi(seviye: number, o: { kirpiyor: boolean; baglaniyor: boolean; t: number }): number {
  if (o.kirpiyor) return 1;
  const a = 0.3 + 0.7 * Math.min(1, seviye * 2.2);
  return o.baglaniyor ? a * (0.55 + 0.45 * Math.sin(4 * o.t)) : a;
}

/** Stroke passes as [width px, alpha]: a glow only when loud enough and not in light mode. */
export function halkaGecisleri(seviye: number, hafif: boolean): [number, number][] {
  const ince: [number, number][] = [[3.5, 0.2], [1.6, 0.95]];
  return hafif || seviye < DURGUN_ESIK ? ince : [[9, 0.07], ...ince];
}

/** Milliseconds to wait before the next frame; 0 = the next animation frame. */
export function kareAraligi(seviye: number, hedef: number, baglaniyor: boolean, hafif: boolean): number {
  const durgun = seviye < DURGUN_ESIK && hedef < DURGUN_ESIK && !baglaniyor;
  if (durgun) return 66;
  return hafif ? 32 : 0;
}

/** The primary colour lightened towards white by `oran`. */
export function acik(r: [number, number, number], oran: number): [number, number, number] {
  return r.map((c) => Math.round(c + (255 - c) * oran)) as [number, number, number];
}

/** The tile's red badge, in priority order; null when none. */
export function kutuRozeti(o: { sagir: boolean; sessiz: boolean; bendeSessiz: boolean }): string | null {
  if (o.sagir) return 'Kulaklığı kapalı';
  if (o.sessiz) return 'Mikrofonu kapalı';
  if (o.bendeSessiz) return 'Sende susturuldu';
  return null;
}
