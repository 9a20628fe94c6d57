// Setting the room's audio up again: on the engine path the monitor is restarted with growing
// pauses between tries, and when it will not start the room falls back to the browser's audio
// (for good, or only in this channel); requests made while one runs become one more run.
// Also the microphone gate's closing: outside a room the engine lets the sound card go.
import type { Uygulama } from '../uygulama';

export interface YenilemeSecenekleri {
  attempts?: number;
  // the fallback holds for this channel only; the stored mode stays
  gecici?: boolean;
  silent?: boolean;
  // false once the room the refresh is for was left: the tries stop without a fallback
  surmeli?: () => boolean;
}

export interface YenilemeOrtami {
  motorKipi(): boolean;
  izlemeyiBaslat(): Promise<void>;
  grafiYenile(): Promise<void>;
  // the room's transport onto the engine, where it is not yet
  yukselt(): Promise<boolean>;
  izlemeyiDurdur(): Promise<void>;
  standardaGec(): Promise<void>;
  standardKaydet(): void;
  hata(metin: string): void;
  bekle(ms: number): Promise<void>;
  log(...a: unknown[]): void;
}

const neden = (e: unknown) => (e instanceof Error ? e.message : String(e));

export const yenilemeBeklemesi = (deneme: number) => 400 * 2 ** deneme;

// True when the audio runs again as asked.
export async function refreshAudio(o: YenilemeOrtami, s: YenilemeSecenekleri = {}): Promise<boolean> {
  if (!o.motorKipi()) {
    try {
      await o.grafiYenile();
      return true;
    } catch (e) {
      o.log('>>> [ses] yenileme basarisiz:', e);
      if (!s.silent) o.hata(`Mikrofon açılamadı: ${neden(e)}`);
      return false;
    }
  }
  const n = Math.max(1, Math.floor(s.attempts ?? 1));
  let son: unknown = null;
  for (let i = 0; i < n; i++) {
    if (s.surmeli && !s.surmeli()) return false;
    try {
      await o.izlemeyiBaslat();
      await o.grafiYenile();
      o.log(`>>> Ses yenilendi (deneme ${i + 1}):`, 'motor');
      await o.yukselt().catch((e) => o.log('>>> [motor-udp] yukseltme basarisiz:', e));
      return true;
    } catch (e) {
      son = e;
      if (i < n - 1) await o.bekle(yenilemeBeklemesi(i));
    }
  }
  if (s.surmeli && !s.surmeli()) return false;
  o.log('>>> Ses yenilenemedi:', son);
  if (!s.gecici) o.standardKaydet();
  await o.izlemeyiDurdur().catch((e) => o.log('>>> [ses] motor izlemesi durdurulamadi:', e));
  await o.standardaGec().catch((e) => o.log('>>> [ses] standart moda gecilemedi:', e));
  if (!s.silent)
    o.hata(s.gecici ? `Ses Motoru açılamadı, bu kanalda standart ses kullanılıyor. ${neden(son)}` : `Ses Motoru açılamadı, standart moda dönüldü. ${neden(son)}`);
  return false;
}

// One run at a time: what is asked meanwhile waits for it and runs once, with the last options.
export function yenileyici(calistir: (s: YenilemeSecenekleri) => Promise<boolean>): (s?: YenilemeSecenekleri) => Promise<boolean> {
  let suren: Promise<boolean> | null = null;
  let sonraki: { s: YenilemeSecenekleri; sonuc: Promise<boolean> } | null = null;
  const baslat = (s: YenilemeSecenekleri): Promise<boolean> => {
    const p = calistir(s).finally(() => {
      if (suren === p) suren = null;
    });
    suren = p;
    return p;
  };
  return (s = {}) => {
    if (!suren) return baslat(s);
    if (sonraki) {
      sonraki.s = s;
      return sonraki.sonuc;
    }
    const bekleyen: { s: YenilemeSecenekleri; sonuc: Promise<boolean> } = { s, sonuc: null as unknown as Promise<boolean> };
    bekleyen.sonuc = suren
      .catch(() => false)
      .then(() => {
        sonraki = null;
        return baslat(bekleyen.s);
      });
    sonraki = bekleyen;
    return bekleyen.sonuc;
  };
}

// The microphone gate closed (no room, no call): the engine's monitor stops so the sound card
// is free for other programs. `halaKapali`: false once the gate opened again meanwhile (a move
// to another room), whose monitor must be left alone.
export async function mikrofonuKapat(u: Pick<Uygulama, 'motor'>, halaKapali: () => boolean = () => true): Promise<void> {
  if (u.motor.connected) {
    try {
      const s = (await u.motor.monitorStats()).stats as { running?: unknown } | undefined;
      if (s?.running === true && halaKapali()) await u.motor.stopMonitor();
    } catch (e) {
      console.warn('>>> [ses] motor izlemesi durdurulamadi:', e);
    }
  }
  console.log('>>> [ses] mikrofon kapatildi (kanal/arama yok).');
}
