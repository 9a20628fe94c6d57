// The room's music: listening to what is heard in the channel, tempo and key of it, and the
// record shared with the room so everybody sees the same tempo and key.
import type { EskizSonucu } from '../ses/eskiz';

export const ANALIZ_SN = 25;
export const BLOK = 4_096;
export const BPM_EN_AZ = 30;
export const BPM_EN_COK = 300;
export const TON_EN_UZUN = 20;
export const TEMPO_GUVENI = 0.35;
export const TON_GUVENI = 0.7;
// the analysis starts a moment after the status turned, so the screen shows it first
export const COZUM_BEKLEMESI_MS = 30;

export const odaMuzigiYolu = (oda: string) => `rooms/${oda}/muzik`;

export const ANALIZ_NOTLARI = {
  bos: 'Yeterli müzik duyulmadı. Ses açık mı, kanalda bir şey çalıyor mu?',
  tempo: 'Tempo net değil — ritim belirgin değilse yanılabilir.',
  ton: 'Ton tahmini zayıf; parça ton değiştiriyor olabilir.',
} as const;
export const ANALIZ_BASLIGI = '25 saniye boyunca kanaldaki sesi dinleyip tempo ve tonu bulur';

export interface OdaMuzigi {
  bpm: number;
  ton: string;
  olcen: string;
  at: number;
}

/** A read record counts only with a numeric tempo within 30..300 (rounded). */
export function odaMuzigiOku(v: unknown): OdaMuzigi | null {
  if (!v || typeof v !== 'object') return null;
  const r = v as Record<string, unknown>;
  if (typeof r.bpm !== 'number' || !Number.isFinite(r.bpm)) return null;
  const bpm = Math.round(r.bpm);
  if (bpm < BPM_EN_AZ || bpm > BPM_EN_COK) return null;
  return {
    bpm,
    ton: typeof r.ton === 'string' ? r.ton.slice(0, TON_EN_UZUN) : '',
    olcen: typeof r.olcen === 'string' ? r.olcen : '',
    at: typeof r.at === 'number' ? r.at : 0,
  };
}

/** The record written after an analysis; the tempo only when it is within 30..300. */
export function odaMuzigiKaydi(bpm: number | null, ton: string | null, olcen: string, simdi: number): Record<string, unknown> {
  const k: Record<string, unknown> = { ton: (ton ?? '').slice(0, TON_EN_UZUN), olcen, at: simdi };
  if (bpm !== null && Number.isFinite(bpm)) {
    const b = Math.round(bpm);
    if (b >= BPM_EN_AZ && b <= BPM_EN_COK) k.bpm = b;
  }
  return k;
}

/** What the tools row shows: the shared tempo and key when there are, else the own result. */
export function gosterilenMuzik(ortak: OdaMuzigi | null, kendi: { bpm: number | null; ton: string | null }): { bpm: string; ton: string } {
  const bpm = ortak?.bpm ?? kendi.bpm;
  const ton = ortak?.ton || kendi.ton;
  return { bpm: bpm === null ? '—' : String(Math.round(bpm)), ton: ton || '—' };
}

export type AnalizDurumu = 'idle' | 'listening' | 'analyzing' | 'done' | 'error';

export interface AnalizHali {
  durum: AnalizDurumu;
  ilerleme: number;
  bpm: number | null;
  ton: string | null;
  not: string;
}

export const BOS_ANALIZ: AnalizHali = { durum: 'idle', ilerleme: 0, bpm: null, ton: null, not: '' };

export function analizNotu(s: EskizSonucu): string {
  if (s.bpm === null && s.key === null) return ANALIZ_NOTLARI.bos;
  if (s.bpm !== null && s.bpmConfidence < TEMPO_GUVENI) return ANALIZ_NOTLARI.tempo;
  if (s.key !== null && s.keyConfidence < TON_GUVENI) return ANALIZ_NOTLARI.ton;
  return '';
}

export const dolumIlerlemesi = (dolu: number, boyut: number) => Math.min(99, Math.round((dolu / boyut) * 100));

export function analizDugmesi(h: AnalizHali): { metin: string; baslik: string } {
  const baslik = h.not || ANALIZ_BASLIGI;
  switch (h.durum) {
    case 'listening':
      return { metin: `Dinleniyor... %${h.ilerleme}`, baslik: 'Dinlemeyi durdur' };
    case 'analyzing':
      return { metin: 'Çözümleniyor...', baslik };
    case 'done':
      return { metin: 'Tekrar Analiz', baslik };
    case 'error':
      return { metin: 'Hata — Tekrar', baslik };
    default:
      return { metin: 'Analiz Et', baslik };
  }
}

// What is listened to: samples come in blocks until closed.
export interface AnalizKaynagi {
  ornekHizi: number;
  dinle(f: (blok: Float32Array) => void): void;
  kapat(): void;
}

export interface AnalizBaglantilari {
  kaynakAc(): Promise<AnalizKaynagi>;
  cozumle(ornekler: Float32Array, ornekHizi: number): EskizSonucu;
  bildir(h: AnalizHali): void;
  // a finished result, for sharing with the room
  bitti?(h: AnalizHali): void;
  bekle?(ms: number): Promise<void>;
}

/** One listening-and-analysis at a time; a cancel returns to the status before it. */
export class OdaAnalizi {
  hal: AnalizHali = BOS_ANALIZ;
  private iptalEt: (() => void) | null = null;

  constructor(private readonly b: AnalizBaglantilari) {}

  private ayarla(h: Partial<AnalizHali>): void {
    this.hal = { ...this.hal, ...h };
    this.b.bildir(this.hal);
  }

  get calisiyor(): boolean {
    return this.hal.durum === 'listening' || this.hal.durum === 'analyzing';
  }

  iptal(): void {
    this.iptalEt?.();
  }

  async baslat(saniye = ANALIZ_SN): Promise<void> {
    if (this.calisiyor) return;
    const donus: AnalizDurumu = this.hal.bpm !== null || this.hal.ton !== null ? 'done' : 'idle';
    this.ayarla({ durum: 'listening', ilerleme: 0, not: '' });
    let kaynak: AnalizKaynagi | null = null;
    try {
      let iptalEdildi = false;
      const dolu = await new Promise<Float32Array | null>((coz, red) => {
        this.iptalEt = () => {
          iptalEdildi = true;
          coz(null);
        };
        this.b.kaynakAc().then((k) => {
          kaynak = k;
          if (iptalEdildi) return;
          const tampon = new Float32Array(Math.round(saniye * k.ornekHizi));
          let n = 0;
          k.dinle((blok) => {
            if (n >= tampon.length) return;
            const al = Math.min(blok.length, tampon.length - n);
            tampon.set(blok.subarray(0, al), n);
            n += al;
            if (n >= tampon.length) coz(tampon);
            else if (dolumIlerlemesi(n, tampon.length) !== this.hal.ilerleme) this.ayarla({ ilerleme: dolumIlerlemesi(n, tampon.length) });
          });
        }, red);
      });
      this.iptalEt = null;
      const sr = (kaynak as AnalizKaynagi | null)?.ornekHizi ?? 0;
      (kaynak as AnalizKaynagi | null)?.kapat();
      kaynak = null;
      if (!dolu) {
        this.ayarla({ durum: donus, ilerleme: 0 });
        return;
      }
      this.ayarla({ durum: 'analyzing' });
      await (this.b.bekle ?? ((ms) => new Promise<void>((r) => setTimeout(r, ms))))(COZUM_BEKLEMESI_MS);
      const s = this.b.cozumle(dolu, sr);
      this.ayarla({ durum: 'done', ilerleme: 100, bpm: s.bpm, ton: s.key, not: analizNotu(s) });
      this.b.bitti?.(this.hal);
    } catch (e) {
      console.warn('>>> [analiz] cozumleme basarisiz:', e);
      this.ayarla({ durum: 'error' });
    } finally {
      this.iptalEt = null;
      (kaynak as AnalizKaynagi | null)?.kapat();
    }
  }
}
