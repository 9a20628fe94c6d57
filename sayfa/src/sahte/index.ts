// Page-side doubles for tests and the screen rig.
export { sahteKopru, type SahteKopru, type KabukYaniti } from './kopru';
export { senaryoluMotor, type Senaryo, type SenaryoluMotor } from './motor';
export { bellekArkasi, bellekHesaplari, testUygulamasi, testUygulamasiKur, type TestUygulamasi } from './uygulama';
