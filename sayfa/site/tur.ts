// The records the site is made of: collections, topics and their content blocks.

export type Blok =
  | { tur: 'p'; metin: string }
  | { tur: 'not' | 'ipucu' | 'uyari'; metin: string }
  | { tur: 'liste'; maddeler: string[] }
  | { tur: 'adimlar'; maddeler: string[] }
  | { tur: 'karsilastir'; kartlar: { baslik: string; metin: string }[] }
  | { tur: 'soru'; soru: string; cevap: string }
  // An error card: the app's own message ("<sayı>"-style placeholders), where it shows, what it means, what to do.
  | { tur: 'hata'; mesaj: string; nerede: string; anlam: string; adimlar: string[] };

export interface Bolum {
  id: string;
  baslik: string;
  bloklar: Blok[];
}

export type Ikon = 'yildiz' | 'oynat' | 'kisiler' | 'pusula' | 'klasor' | 'sapka' | 'dalga' | 'simsek' | 'kablo' | 'nota' | 'indir' | 'yardim' | 'ayar' | 'mikrofon' | 'uyari' | 'kilit' | 'sohbet' | 'kayit' | 'ag';

export interface Konu {
  yol: string; // "/rehber/asio-nedir/"
  grup: string;
  renk: string;
  baslik: string; // navigation title
  tamBaslik: string; // the page's full title
  soru: string; // the question line, shown in quotation marks
  giris: string;
  ozet: string; // one sentence for the index card
  aciklama: string; // meta description
  ikon: Ikon;
  bolumler: Bolum[];
  ilgili: string[]; // three related topic paths
  vst?: boolean; // mentions plug-ins: the VST trademark line
}

export interface Koleksiyon {
  yol: '/rehber/' | '/belgeler/';
  ad: 'Rehber' | 'Belgeler';
  uzunAd: 'Quvana Rehberi' | 'Quvana Belgeleri';
  baslik: string;
  giris: string;
  aramaEtiketi: string;
  aramaIpucu: string;
  konular: Konu[];
}
