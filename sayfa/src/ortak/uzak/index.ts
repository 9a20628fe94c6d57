// Remote services besides the backend client: addresses, files, gate actions, cards, sign-out.
export * from '../../arka/adresler';
export * from './oturum';
export * from './dosya';
export * from './kapi';
export * from './destekci';
export * from './kart';
export * from './cikis';
export * from './bekci';
