// The stage data record: the host builds it (sahneVerisi.ts), the stage document shows it.
import type { Desen, RenkCifti } from './metin';

export interface Kisi { ad: string; enstruman: string; avatar: string }
export interface Kanal { id: string; ad: string; tur: 'text' | 'voice'; kisiler: Kisi[]; dinleyici: number }
export interface Oda {
  id: string; ad: string; topluluk: string; toplulukId: string; renk: RenkCifti; desen: Desen; foto: string;
  kisiler: Kisi[]; dinleyiciler: Kisi[]; baslangic: number | null; bpm: number | null; ton: string | null; bagli: boolean;
}
export interface Topluluk {
  id: string; ad: string; uye: number; amac: string; tur: string; renk: RenkCifti; desen: Desen; foto: string;
  obekler: { baslik: string | null; kanallar: Kanal[] }[]; canli: number; sahip: boolean;
}
export interface Parca { id: string; ad: string; sure: string; tarih: string; begeni: number; ses: string; renk: RenkCifti; desen: Desen }
export interface Arkadas { id: string; ad: string; avatar: string; durum: string; durumYazi: string; enstruman: string; etkinlik: string; renk: RenkCifti }
export interface Kesif { id: string; ad: string; uye: number; amac: string; tur: string; renk: RenkCifti; desen: Desen; foto: string }
export interface Veri { odalar: Oda[]; topluluklar: Topluluk[]; parcalar: Parca[]; arkadaslar: Arkadas[]; kesfet: Kesif[] }

