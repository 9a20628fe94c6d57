// Page-wide screens and dialogs that belong to no feature.
export { useOnline, OfflineScreen, baglantiYokla } from './cevrimici';
export { HttpsBanner } from './HttpsBanner';
export * from './hafifMod';
export * from './gecikme';
export { confirmDialog, askText, DialogKuyrugu, type DialogIstegi } from './onay';
export { YonIstemi, type Yon } from './YonIstemi';
export { Toaster } from './Bildirimler';
export { Splash, InlineLoader } from './Yukleme';
export * from './ayarSekmesi';
