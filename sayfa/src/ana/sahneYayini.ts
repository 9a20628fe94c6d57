// The stage mode's bridge to the main screen: five small stores. The main screen fills the
// source record, the voice-room state, the video tiles and the action object; the title bar
// says whether stage mode is open. Stage mode reads them and acts only through the actions.
export interface SahneBaglami {
  benimId: string;
  bagliOdaId: string | null;
  topluluklar: unknown[];
  arkadaslar: unknown[];
  kesfet: unknown[];
  ayarlar: {
    ses: {
      mikrofonlar: unknown[];
      mikrofon: string | null;
      cikislar: unknown[];
      cikis: string | null;
      mikKazanc: number;
      anaSes: number;
      eko: boolean;
      gurultu: boolean;
      modlar: string[];
      mod: 'standard' | 'engine';
    };
    durum: { rahatsizEtme: boolean; provaGizli: boolean; ad: string; kullaniciAdi: string; avatar: string; enstruman: string };
    gorunum: { masaustuBildirim: boolean; bildirimVar: boolean; tema: string; temalar: { id: string; ad: string; renk: string }[]; hafifMod: boolean };
  };
}

export type SahneOdasi = Record<string, unknown>;
export type SahneVideosu = { id: string; ad: string; tur: 'kamera' | 'ekran'; akis: MediaStream; ben: boolean };

// An invitation of a chat message: a voice room, or a personal invitation to a community.
export type SohbetDaveti = { tur: 'ses'; odaId: string; kanalAdi: string; toplulukId: string | null } | { tur: 'topluluk'; davetId: string; toplulukId: string };

export interface SahneEylemleri {
  odayaKatil(kanal: string, ad: string, topluluk: string, dinleyici: boolean): void;
  sohbetAc(id: string): void;
  toplulugaKatil(id: string): void;
  ekGonder(hedef: string, dosya: File, ilerleme: (p: number) => void): Promise<void>;
  // `yol`: the chat's database path; true once the message is stored.
  mesajGonder(yol: string, metin: string): Promise<boolean>;
  davetKabul(davet: SohbetDaveti): void;
  ayarUygula(a: { anahtar: string; deger: unknown }): Promise<boolean>;
  normaldeAc(ne: string): void;
  odaKomutu(komut: string): void;
  // On opens the app's share picker; off stops sharing.
  ekranPaylas(ac: boolean): void;
  efektUygula(a: { anahtar: string; deger: unknown }): void;
}

export interface Depo<T> {
  al(): T;
  ayarla(v: T): void;
  dinle(f: () => void): () => void;
}

// `bildirsin(eski, yeni)` decides whether a set notifies the subscribers.
function depo<T>(ilk: T, bildirsin: (eski: T, yeni: T) => boolean): Depo<T> {
  let deger = ilk;
  const dinleyiciler = new Set<() => void>();
  return {
    al: () => deger,
    ayarla(v) {
      const eski = deger;
      deger = v;
      if (bildirsin(eski, v)) [...dinleyiciler].forEach((f) => f());
    },
    dinle(f) {
      dinleyiciler.add(f);
      return () => void dinleyiciler.delete(f);
    },
  };
}

export const sahneKaynagi = depo<SahneBaglami | null>(null, () => true);
export const sahneEylemleri = depo<SahneEylemleri | null>(null, () => false);
export const sahneAcik = depo<boolean>(false, (a, b) => a !== b);
export const sahneYayinlari = depo<SahneVideosu[]>([], (a, b) => a.length > 0 || b.length > 0);
export const sesOdasiDurumu = depo<SahneOdasi | null>(null, (a, b) => a !== b);
// The friends list while stage mode is open (the main screen reads it only then).
export const sahneArkadaslari = depo<unknown[]>([], (a, b) => a !== b);

// The title bar's stage-mode switch. "donuyor": the stage view plays its return, then closes.
export type SahneDurumu = 'kapali' | 'acik' | 'donuyor';

let durum: SahneDurumu = 'kapali';
const durumDinleyicileri = new Set<(d: SahneDurumu) => void>();

export function sahneDurumu(): SahneDurumu {
  return durum;
}

export function sahneDurumuBildir(d: SahneDurumu): void {
  durum = d;
  sahneAcik.ayarla(d !== 'kapali');
  [...durumDinleyicileri].forEach((f) => f(d));
}

export function sahneDurumunuDinle(f: (d: SahneDurumu) => void): () => void {
  durumDinleyicileri.add(f);
  return () => void durumDinleyicileri.delete(f);
}
