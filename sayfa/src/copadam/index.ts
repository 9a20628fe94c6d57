// The companion figure's public face: the animator, the body and its ragdoll for the page's
// other animated scenes, and the shared timing helpers.
export { karakterCanlandir, type Canlandirici, type CanlandiriciSecenekleri } from './canlandirici';
export {
  figurKutusu,
  zeminCizgisi,
  uzuvBoylari,
  cizgiKalinliklari,
  notrPoz,
  pozuAynala,
  pozKaristir,
  iskeletKur,
  figurSinirlari,
  type Poz,
  type Iskelet,
} from './figur';
export { figurYollari, uzuvYolu, titrekElips, titrekCokgen, gitarGovdesi } from './murekkep';
export { ekYollar, calgiKatalogu, kiyafetKatalogu, type Parca, type Kiyafet } from './ekler';
export { esyaYollari, esyaKatalogu } from './esyalar';
export {
  ragdollKur,
  ragdollAdimi,
  ragdollIskeleti,
  ragdollAyagi,
  ragdollTut,
  ragdollSurukle,
  ragdollBirak,
  ragdollHizVer,
  ragdollItki,
  ragdollParcaNo,
  type Ragdoll,
} from './ragdoll';
export { ruhAdi, ruhEtkileri } from './ruh';
export type { RitimGirdisi } from './ritim';
export { hafizaOku, hafizaYaz, gunuIlerlet, tanismaGunuHesapla, alismaHesapla, hafizaSay, type Hafiza } from './hafiza';
export { hafifModKapali, kareSiniri, tohumluRastgele } from './zamanlama';

// The names the promotional scenes know the same pieces by.
export { uzuvBoylari as kemikBoylari, zeminCizgisi as zeminCizgisiY, notrPoz as kucukVarsayilanPoz, pozKaristir as pozAra, figurSinirlari as iskeletKutusu } from './figur';
export { figurYollari as cizgiFigur } from './murekkep';
export { ragdollAyagi as ragdollKoku } from './ragdoll';
