// Decor catalogue entries: sizes in pixels, seats, action label, light points and spots.

export type Yuz = 'on' | 'arka' | 'sag' | 'sol';

export interface Oturma {
  x: number;
  dy: number;
  yuk: number;
  yon: Yuz;
  once?: boolean;
  ayakta?: boolean;
}

export interface IsikNoktasi {
  x: number;
  y: number;
  r: number;
  renk: string;
  guc: number;
}

export interface PikselDikdortgen {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface DekorTuru {
  en: number;
  derin: number;
  yuk: number;
  engel: boolean;
  oturma?: readonly Oturma[];
  kullan?: string;
  isik?: readonly IsikNoktasi[];
  ekran?: PikselDikdortgen & { icerik: 'canli' | 'gorsel' };
  taban?: PikselDikdortgen;
  alev?: { x: number; y: number; boy: number };
  pano?: PikselDikdortgen;
}
