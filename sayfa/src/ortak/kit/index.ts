// The UI kit every screen builds on.
export { cn } from './cn';
export * from './sarmalayicilar';
export { AnchoredPopover, type AnchoredPopoverProps } from './AnchoredPopover';
export { popoverKonumu, KENAR_PAYI } from './konum';
export { Modal, type ModalProps } from './Modal';
export { DEFAULT_AVATAR, Logo, ProductMark, LOGO_ORANI } from './marka';
export { useFillHeight, useChatScroll, doldurmaYuksekligi } from './kancalar';
export { tembelBilesen, adliDisa } from './tembel';
export * from './gorunum';
export { SmoothScroll } from './SmoothScroll';
export * from './olcu';
export * from './biquad';
export * from './dugme';
export { MenuBaslik } from './MenuBaslik';
export { AvatarResmi, AvatarYedegi, BUYUT_OLAYI } from './AvatarResmi';
export { ToplulukRayi, okunmamisRozeti, type SabitSohbet, type ToplulukRayiProps } from './ToplulukRayi';
