// The media-server client library as the room code sees it: the few calls the screen
// and audio clients make. A real library is adapted to this shape by the loader handed
// to the clients; tests use a fake room. No library ships in this build, so the default
// loader answers null and every client falls back to the peer-to-peer path.

export type IzKaynagi = 'screen_share' | 'screen_share_audio' | 'microphone' | 'camera';

export interface YayinSecenekleri {
  kaynak: IzKaynagi;
  ad: string;
  simulcast?: boolean;
  enCokBit?: number;
  kareHizi?: number;
  bozulma?: 'maintain-resolution';
  dtx?: boolean;
  yedekli?: boolean;
  stereo?: boolean;
}

export interface UzakYayin {
  readonly izSid: string;
  readonly ad: string;
  readonly kaynak: IzKaynagi;
  readonly abone: boolean;
  aboneOl(evet: boolean): void;
}

export interface UzakKatilimci {
  readonly kimlik: string;
  yayinlar(): UzakYayin[];
}

export interface YerelYayin {
  readonly iz: MediaStreamTrack;
  readonly ad: string;
  sustur(evet: boolean): Promise<void>;
}

export interface YerelKatilimci {
  yayinla(iz: MediaStreamTrack, s: YayinSecenekleri): Promise<YerelYayin>;
  yayiniKaldir(iz: MediaStreamTrack): Promise<void>;
  yayinlar(): YerelYayin[];
}

export type OdaOlayi =
  | { tur: 'abone'; katilimci: UzakKatilimci; yayin: UzakYayin; iz: MediaStreamTrack }
  | { tur: 'aboneBitti'; katilimci: UzakKatilimci; yayin: UzakYayin }
  | { tur: 'yayinGeldi'; katilimci: UzakKatilimci; yayin: UzakYayin }
  | { tur: 'yayinGitti'; katilimci: UzakKatilimci; yayin: UzakYayin }
  | { tur: 'katilimciGeldi'; katilimci: UzakKatilimci }
  | { tur: 'koptu' };

export interface SfuOdasi {
  baglan(adres: string, bilet: string, s: { otomatikAbone: false }): Promise<void>;
  ayril(): Promise<void>;
  readonly yerel: YerelKatilimci;
  uzaklar(): UzakKatilimci[];
  dinle(geri: (o: OdaOlayi) => void): () => void;
}

export interface OdaAyarlari {
  uyarlanirAkis: false;
  dinamikYayin: false;
  yayinKalkincaDurdur: false;
}

export type OdaKurucu = (a: OdaAyarlari) => SfuOdasi;
// Loads the library on first use; null when this build has none.
export type KutuphaneYukleyici = () => Promise<OdaKurucu | null>;

export const kutuphaneYok: KutuphaneYukleyici = async () => null;
