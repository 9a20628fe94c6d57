// The UI kit every screen builds on: pieces with no feature knowledge, and the
// page-wide screens and dialogs (connectivity, loading, confirmations, toasts).
export { cn } from './cn';
export * from './sarmalayicilar';
export { AnchoredPopover, type AnchoredPopoverProps } from './AnchoredPopover';
export { popoverKonumu, KENAR_PAYI } from './konum';
export { Modal, type ModalProps } from './Modal';
export { DEFAULT_AVATAR, Logo, ProductMark, LOGO_ORANI } from './marka';
export { useFillHeight, useChatScroll, doldurmaYuksekligi, useDisaridaKapat, useSonra } from './kancalar';
export { tembelBilesen, adliDisa } from './tembel';
export * from './gorunum';
export { SmoothScroll } from './SmoothScroll';
export * from './olcu';
export * from './dugme';
export { MenuBaslik } from './MenuBaslik';
export { AvatarResmi, AvatarYedegi, BUYUT_OLAYI } from './AvatarResmi';
export { SayiRozeti } from './SayiRozeti';
export { EtiketGirisi } from './EtiketGirisi';
export { useOnline, OfflineScreen } from './cevrimici';
export { HttpsBanner } from './HttpsBanner';
export { confirmDialog, askText, DialogKuyrugu, type DialogIstegi } from './onay';
export { YonIstemi, type Yon } from './YonIstemi';
export { Toaster } from './Bildirimler';
export { Splash, InlineLoader } from './Yukleme';
