// The voice-room view record: the host builds it from the main screen's raw room state
// (odaDurumu.ts), the stage document draws it (belge/oda.ts).
export type Baglanti = 'bagli' | 'baglaniyor' | 'koptu';
export interface OdaDinleyicisi { id: string; ad: string; avatar: string; ben: boolean }
export interface SahnedeKisi extends OdaDinleyicisi { enstruman: string; sessiz: boolean; sagir: boolean; baglanti: Baglanti }
// Either kind, as the room screen's faces take them.
export type OdaKisisi = OdaDinleyicisi & Partial<SahnedeKisi>;
export interface OdaKaydi {
  odaId: string | null;
  odaAdi: string;
  bagli: boolean;
  asama: string;
  ilerleme: number;
  dinleyiciyim: boolean;
  sessizim: boolean;
  sagirim: boolean;
  kameram: boolean;
  ekranim: boolean;
  yayinVar: boolean;
  kisiler: SahnedeKisi[];
  dinleyiciler: OdaDinleyicisi[];
}
