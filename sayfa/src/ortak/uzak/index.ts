// Remote operations: every call that leaves the page (backend through the app context,
// gate routes, files, cards, sign-out, the online probe, the connection watchdog).
export * from '../../arka/adresler';
export * from './oturum';
export * from './baglanti';
export * from './dosya';
export * from './kapi';
export * from './destekci';
export * from './kart';
export * from './cikis';
export * from './bekci';
