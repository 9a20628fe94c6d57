// The venue renderer: projection, static layers, drawables, frames with their lighting pass,
// screens, the thumbnail and the zoom ladder.
export * from './projeksiyon';
export { sabitKatmanlar, type SabitKatmanlar } from './sabit';
export { cizimParcalari, duvarEkraniDikdortgeni, type CizimParcasi } from './parcalar';
export { dekorTuvali, dekorEkranDikdortgeni, type DekorTuvali } from './dekorTuvali';
export { kareCiz, arkaPlaniPisir, mekanKucukResmi, sirala, type Delik } from './kare';
export { yuruyenleriBildir, canliEkranZorla, canliEkranGoruntusu } from './saat';
export { dolgu, kucukYaziOrtala, yaziOrtala } from './yazi';
