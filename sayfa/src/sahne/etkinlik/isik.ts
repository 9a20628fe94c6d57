// The light technician's desk state and its dotted text form; the venue's light show draws it.
export { isikOku, isikYaz, varsayilanIsik, type IsikDurumu } from '../../mekan/isik/durum';
export { ISIK_ONAYARLARI, onayarRengi, type RGB } from '../../mekan/isikOnayarlari';
