// Venues: the decor catalogue and sprites, the venue model and the built-in venues.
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
