// Venues: the decor catalogue and sprites, the venue model, the built-in venues, their surfaces,
// walls and areas, signatures, gifts and stage cards, and the mixer panel drawing.
export * from './katalog';
export * from './model';
export * from './geometri';
export * from './koltuklar';
export * from './denetim';
export * from './kurucular';
export * from './mekanlar';
export { dekorSprite, type DekorSprite } from './dekorSprite';
export { metinGenisligi, metinPikselleri } from './yazi';
export { tohumluRastgele } from './rastgele';
export { donukElips } from './boya/ortak';
export * from './isikOnayarlari';
export * from './hediye/ad';
export * from './hediye/imza';
export * from './hediye/tasarim';
export * from './hediye/kart';
export * from './mikser/mikser';
export { kareHash, karis } from './yuzey/hash';
export { zeminRengi, zeminTurleri } from './yuzey/zemin';
export { haliRengi, HALI_TAKIMLARI, type HaliTakimi } from './yuzey/hali';
export { duvarCiz, duvarPikselleri, DUVAR_BOYU } from './yuzey/duvar';
export { NEON_RENKLERI, neonHarfleri, type NeonRengi } from './yuzey/neon';
export { duvarOgesiCiz, duvarOgesiCizilirMi, type NeonKaydi, type Parlak } from './yuzey/duvarOgeleri';
export { alanSatiriCiz, alanIsiklari, korkulukCiz, dansPistiIsiklari, sahneHalisi, onYuzu } from './yuzey/alanlar';
export { iskeleCiz } from './yuzey/iskele';
export { sahneDonanimi, type SahneDonanimi } from './yuzey/sahneDonanimi';
