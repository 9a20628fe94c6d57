// Small preferences of the desktop audio paths and the companion mixer app, kept in the
// settings store: which path, its devices, the low-latency flag, the strip mix and the
// listening output.
import type { AyarDeposu } from '../ortak/depo';
import { sinirla } from './esKarisimi';
import type { SesArkasi } from '../motor/komutlar';
import { kayitliCihaz, kayitliCihazYaz } from './monitor';

export type SesYolu = 'tarayici' | 'wasapi' | 'asio' | 'connect';
export const SISTEM_YOLLARI: readonly SesYolu[] = ['tarayici', 'wasapi'];

export const DUSUK_GECIKME_ANAHTARI = 'quvana_dusuk_gecikme';
export const CONNECT_KARISIM_ANAHTARI = 'quvana_connect_karisim';
export const CONNECT_DINLEME_ANAHTARI = 'quvana_connect_dinleme';

export function yolSec(kip: string, surucu: string | null | undefined): SesYolu {
  if (kip !== 'engine') return 'tarayici';
  if (surucu === 'connect') return 'connect';
  if (surucu === 'asio') return 'asio';
  return 'wasapi';
}

export function yolMotorAyari(yol: SesYolu): { kip: 'engine' | 'standard'; surucu: string | null } {
  if (yol === 'asio') return { kip: 'engine', surucu: 'asio' };
  if (yol === 'wasapi') return { kip: 'engine', surucu: 'wasapi_shared' };
  if (yol === 'connect') return { kip: 'engine', surucu: 'connect' };
  return { kip: 'standard', surucu: null };
}

// Wired headphones get the engine's system path by default.
export function varsayilanYol(cihaz: { kulaklik?: boolean; bluetooth?: boolean }): SesYolu {
  return cihaz.kulaklik && !cihaz.bluetooth ? 'wasapi' : 'tarayici';
}

const yolArkasi = (yol: SesYolu): SesArkasi => (yol === 'asio' || yol === 'connect' ? yol : 'genel');

export function yolCihazi(depo: AyarDeposu, yol: SesYolu, yon: 'giris' | 'cikis'): string {
  try {
    return kayitliCihaz(depo, yolArkasi(yol), yon);
  } catch {
    return '';
  }
}

export function yolCihaziYaz(depo: AyarDeposu, yol: SesYolu, yon: 'giris' | 'cikis', id: string): void {
  kayitliCihazYaz(depo, yolArkasi(yol), yon, id);
}

export function dusukGecikmeOku(depo: AyarDeposu): boolean | null {
  try {
    const d = depo.oku(DUSUK_GECIKME_ANAHTARI);
    return d === null ? null : d === '1';
  } catch {
    return null;
  }
}

export function dusukGecikmeYaz(depo: AyarDeposu, acik: boolean): void {
  depo.yaz(DUSUK_GECIKME_ANAHTARI, acik ? '1' : '0');
}

export const dusukGecikmeYolu = (acik: boolean): SesYolu => (acik ? 'wasapi' : 'tarayici');

// ---------------------------------------------------------------- companion mixer strips

export interface SeritKarisimi {
  kazanc: number;
  denge: number;
}

const SERIT = /^s\d{1,2}$/;

export function seritKarisimiOku(depo: AyarDeposu): Record<string, SeritKarisimi> {
  let ham: unknown;
  try {
    ham = JSON.parse(depo.oku(CONNECT_KARISIM_ANAHTARI) ?? '');
  } catch {
    return {};
  }
  if (ham === null || typeof ham !== 'object' || Array.isArray(ham)) return {};
  const o: Record<string, SeritKarisimi> = {};
  for (const [k, v] of Object.entries(ham)) {
    if (!SERIT.test(k) || v === null || typeof v !== 'object' || Array.isArray(v)) continue;
    const x = v as Record<string, unknown>;
    o[k] = { kazanc: sinirla(x.kazanc, 0, 2, 1), denge: sinirla(x.denge, -1, 1, 0) };
  }
  return o;
}

export function seritKarisimiYaz(depo: AyarDeposu, karisim: Record<string, SeritKarisimi>): void {
  depo.yaz(CONNECT_KARISIM_ANAHTARI, JSON.stringify(karisim));
}

export const seritKarisimi = (k: Record<string, SeritKarisimi>, serit: string): SeritKarisimi =>
  k[serit] ?? { kazanc: 1, denge: 0 };

export const seritleriMotoraCevir = (k: Record<string, SeritKarisimi>) =>
  Object.entries(k).map(([kimlik, s]) => ({ kimlik, gain: s.kazanc, pan: s.denge }));

// ---------------------------------------------------------------- companion status

export interface ConnectSeridi {
  kimlik: string;
  ad?: string;
  quvana?: boolean; // routed to this app
  dinle?: boolean; // listen-to-self, protocol version 2
  a1?: boolean;
  a2?: boolean;
  fx?: Record<string, unknown>;
  giris_kipi?: string;
  seviye_db?: number;
  denge?: number;
  kanal?: number; // 1 = mono
  sessiz?: boolean; // muted in the companion app
}

// The engine's status of the companion app (the `durum` of its `connect_durum` reply).
export interface ConnectDurumu {
  asama: string;
  sunucu?: string;
  yetenekler?: string[];
  seritler?: ConnectSeridi[];
  hata?: string;
  kurulu?: boolean;
  dinleme_cikis?: string;
  tepe?: number;
  son_aktarim?: { aktarilan?: number; eslenemeyen?: string[] } | null;
}

export function connectDurumMetni(d: ConnectDurumu | null | undefined): { metin: string; iyi: boolean } {
  if (!d) return { metin: 'Ses motoruna ulaşılamadı.', iyi: false };
  switch (d.asama) {
    case 'bagli': {
      const n = (d.seritler ?? []).filter((s) => s.quvana).length;
      const ek = n > 0 ? `${n} kanal Quvana'ya gidiyor` : 'henüz hiçbir kanal Quvana’ya gönderilmiyor';
      return { metin: `${d.sunucu || 'Quvana Connect'} bağlı · ${ek}`, iyi: true };
    }
    case 'baglaniyor':
      return { metin: 'Quvana Connect’e bağlanılıyor…', iyi: false };
    case 'uyumsuz':
      return { metin: d.hata || 'Quvana Connect ile sürümler uyuşmuyor; ikisini de güncelle.', iyi: false };
    case 'mesgul':
      return { metin: d.hata || 'Quvana Connect’e başka bir Quvana penceresi bağlı.', iyi: false };
    default:
      return {
        metin: d.kurulu
          ? 'Quvana Connect bekleniyor: Connect’i açınca kendiliğinden bağlanır. Ayarların silinmez.'
          : 'Quvana Connect bu bilgisayarda bulunamadı. Kurup açınca kendiliğinden bağlanır.',
        iyi: false,
      };
  }
}

// ---------------------------------------------------------------- listening output

export type DinlemeCikisi = 'A1' | 'A2' | 'ikisi';

export function dinlemeOku(depo: AyarDeposu): DinlemeCikisi {
  const d = depo.oku(CONNECT_DINLEME_ANAHTARI);
  return d === 'A2' || d === 'ikisi' ? d : 'A1';
}

export function dinlemeYaz(depo: AyarDeposu, c: DinlemeCikisi): void {
  depo.yaz(CONNECT_DINLEME_ANAHTARI, c);
}

export const dinlemeBayraklari = (c: DinlemeCikisi) => ({ a1: c !== 'A2', a2: c !== 'A1' });

// The changes to the strips routed to this app that listening on (or off) needs.
export function dinlemeDegisiklikleri(
  seritler: ConnectSeridi[],
  c: DinlemeCikisi,
  acik: boolean,
): { serit: string; alanlar: Partial<Record<'a1' | 'a2', boolean>> }[] {
  const istenen = acik ? dinlemeBayraklari(c) : { a1: false, a2: false };
  const d: { serit: string; alanlar: Partial<Record<'a1' | 'a2', boolean>> }[] = [];
  for (const s of seritler) {
    if (!s.quvana) continue;
    const alanlar: Partial<Record<'a1' | 'a2', boolean>> = {};
    if (Boolean(s.a1) !== istenen.a1) alanlar.a1 = istenen.a1;
    if (Boolean(s.a2) !== istenen.a2) alanlar.a2 = istenen.a2;
    if (Object.keys(alanlar).length > 0) d.push({ serit: s.kimlik, alanlar });
  }
  return d;
}

export const connectCihaziMi = (ad: string | null | undefined) => (ad ?? '').toLowerCase().includes('quvana connect');
