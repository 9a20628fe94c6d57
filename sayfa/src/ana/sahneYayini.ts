// The stage mode's bridge to the main screen: the main screen publishes three feeds and
// one action table; the stage mode subscribes to them.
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

export interface SahneEylemleri {
  odayaKatil(kanal: string, ad: string, topluluk: string, dinleyici: boolean): void;
  sohbetAc(id: string): void;
  toplulugaKatil(id: string): void;
  ekGonder(hedef: string, dosya: File, ilerleme: (p: number) => void): Promise<void>;
  mesajGonder(hedef: string, metin: string): Promise<void>;
  davetKabul(davet: Record<string, unknown>): void;
  ayarUygula(a: { anahtar: string; deger: unknown }): Promise<boolean>;
  normaldeAc(ne: string): void;
  odaKomutu(komut: string): void;
  ekranPaylas(): void;
  efektUygula(a: { anahtar: string; deger: unknown }): void;
}

interface Yayinlar {
  baglam: SahneBaglami | null;
  oda: SahneOdasi | null;
  videolar: SahneVideosu[];
  eylemler: SahneEylemleri | null;
}

let yayin: Yayinlar = { baglam: null, oda: null, videolar: [], eylemler: null };
const dinleyiciler = new Set<(y: Yayinlar) => void>();

export function sahneYayini(): Yayinlar {
  return yayin;
}

export function sahneYayinla(degisim: Partial<Yayinlar>): void {
  yayin = { ...yayin, ...degisim };
  dinleyiciler.forEach((d) => d(yayin));
}

export function sahneyiDinle(d: (y: Yayinlar) => void): () => void {
  dinleyiciler.add(d);
  return () => dinleyiciler.delete(d);
}

// The stage mode itself: the title bar's button asks it to open or close. A stage mode
// registers here when it exists; `null` means the app has none yet.
export type SahneDurumu = 'kapali' | 'acik' | 'donuyor';

let sahneModu: { ac(): void; kapat(): void } | null = null;
let durum: SahneDurumu = 'kapali';
const durumDinleyicileri = new Set<(d: SahneDurumu) => void>();

export function sahneModuKaydet(m: { ac(): void; kapat(): void } | null): void {
  sahneModu = m;
}

export function sahneModuVar(): boolean {
  return sahneModu !== null;
}

export function sahneDurumu(): SahneDurumu {
  return durum;
}

// Also called by the stage mode: "kapali" once it has closed, "donuyor" to ask for the normal view.
export function sahneDurumuBildir(d: SahneDurumu): void {
  durum = d;
  if (d === 'acik') sahneModu?.ac();
  if (d === 'donuyor') sahneModu?.kapat();
  durumDinleyicileri.forEach((f) => f(d));
}

export function sahneDurumunuDinle(f: (d: SahneDurumu) => void): () => void {
  durumDinleyicileri.add(f);
  return () => durumDinleyicileri.delete(f);
}
