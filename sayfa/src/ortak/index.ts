// The common module: what the feature modules use of the page platform.
export * from './metin';
export * from './etiket';
export * from './yaziyor';
export * from './durum';
export * from './gorunurluk';
export * from './sohbet';
export * from './kucuk';
export { EtiketGirisi } from './EtiketGirisi';
export { YaziyorSatiri } from './YaziyorSatiri';
export { DurumMenusu } from './DurumMenusu';
export { SayiRozeti } from './SayiRozeti';
export * from './kit';
export * from './ekran';
export * from './uzak';
export {
  installDiagnostics,
  setReportContext,
  setUsageState,
  startUsagePings,
  raporlarAcik,
  raporlariAyarla,
  pinglerAcik,
  pingleriAyarla,
} from './gunluk';
