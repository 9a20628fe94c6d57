// Venue records, in tiles of 32 x 24 pixels and height units of 24 pixels.
import type { Yuz } from './tur';

export type Nokta = { x: number; y: number };
export type Dikdortgen = { x: number; y: number; w: number; h: number };
export type Yon4 = 'kuzey' | 'guney' | 'dogu' | 'bati';

export type BolumTuru = 'konser' | 'giris' | 'sahneArkasi' | 'koridor' | 'karsilama';
export type Zemin = 'ahsap' | 'beton' | 'siyah' | 'karo' | 'mermer' | 'hali' | 'kaldirim' | 'kum' | 'cim';
export type DuvarTuru = 'tugla' | 'akustik' | 'lambri' | 'beton' | 'ufuk';
export type AlanTuru =
  | 'sahne' | 'barTezgahi' | 'teknikMasa' | 'biletNoktasi' | 'tribun' | 'koltukSirasi' | 'balkon' | 'merdiven' | 'dansPisti'
  | 'platform' | 'deniz' | 'yol';
export type KoltukRengi = 'kirmizi' | 'mavi' | 'siyah' | 'yesil';

export interface Alan extends Dikdortgen {
  tur: AlanTuru;
  yukseklik: number;
  engel: boolean;
  kaplama?: string;
  korkuluk?: true | readonly Yon4[];
  taban?: number;
  yukari?: Yon4;
  yon?: Yuz;
  renk?: KoltukRengi;
  basamakKenari?: 'dogu' | 'bati';
}

export interface DekorYeri {
  tur: string;
  x: number;
  y: number;
  ayna?: boolean;
  yon?: 0 | 1 | 2 | 3;
  oge?: string;
}

export interface Hali extends Dikdortgen {
  desen: 'iran' | 'yuvarlak' | 'toprak' | 'paspas';
  takim?: 'kirmizi' | 'lacivert' | 'yesil';
}

export interface DuvarOgesi {
  tur: string;
  x: number;
  w?: number;
  satirlar?: readonly string[];
  renk?: string;
  v?: number;
  boy?: number;
  icerik?: 'canli' | 'gorsel';
  y?: number;
  yazi?: string;
  oge?: string;
}

export interface Bolum extends Dikdortgen {
  id: string;
  tur: BolumTuru;
  ad: string;
  zemin: Zemin;
  duvarTuru?: DuvarTuru;
  acikHava?: boolean;
  sokak?: boolean;
  alanlar: readonly Alan[];
  dekor: readonly DekorYeri[];
  halilar?: readonly Hali[];
  duvar?: readonly DuvarOgesi[];
}

export interface Kapi {
  a: string;
  b: string;
  eksen: 'x' | 'y';
  cizgi: number;
  bas: number;
  son: number;
  denetim: 'serbest' | 'bilet' | 'ekip';
}

export interface SovGrubu {
  x: number;
  y: number;
  w: number;
  boy: number;
  adet: number;
  erim: number;
  genis: number;
  hiz: number;
  renkler: readonly string[];
}

export interface Mekan {
  id: string;
  ad: string;
  kapasite: number;
  bolumler: readonly Bolum[];
  kapilar: readonly Kapi[];
  dogus: Nokta;
  sov?: readonly SovGrubu[];
}

export interface Koltuk {
  id: string;
  x: number;
  y: number;
  z: number;
  yuk: number;
  yon: Yuz;
  derinlik: number;
  ayakta: boolean;
  etiket: string;
}

export type KapiSuzgeci = (k: Kapi) => boolean;
