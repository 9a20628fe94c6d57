// The voice business card and the profile's tracks: records, limits and checks, the recorder.
import { kayitBicimi } from './sohbet/mesaj';

export const KARTVIZIT_SANIYE = 15;
export const KARTVIZIT_MB = 5;
export const PARCA_MB = 10;
export const PARCA_SINIRI = 10;
const MB = 1024 * 1024;

export interface Kartvizit {
  url: string;
  sure?: string;
  at: number;
}

export interface Parca {
  id: string;
  title: string;
  duration: string;
  date: string;
  likes: number;
  url: string;
}

/** "m:ss" from whole seconds rounded down. */
export const sureMetni = (sn: number) => {
  const s = Math.floor(sn);
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
};
export const kartvizitSureMetni = (sn: number) => (Number.isFinite(sn) && sn > 0 ? sureMetni(sn) : '0:00');
export const parcaSureMetni = (sn: number) => (Number.isFinite(sn) && sn > 0 ? sureMetni(sn) : '—');

export function kartvizitOku(v: unknown): Kartvizit | null {
  if (!v || typeof v !== 'object') return null;
  const o = v as Record<string, unknown>;
  if (typeof o.url !== 'string' || !o.url) return null;
  return { url: o.url, ...(typeof o.sure === 'string' ? { sure: o.sure } : {}), at: typeof o.at === 'number' ? o.at : 0 };
}

export const kartvizitKaydi = (url: string, sure: number, simdi: number): Kartvizit => ({
  url,
  ...(sure > 0 ? { sure: sureMetni(sure) } : {}),
  at: simdi,
});

/** Why a file cannot be a voice card (size first, then the measured length), or null. */
export function kartvizitDosyaHatasi(boyut: number, sure: number | null): string | null {
  if (boyut > KARTVIZIT_MB * MB) return 'Dosya 5 MB sınırını aşıyor.';
  if (sure !== null && sure > KARTVIZIT_SANIYE + 1)
    return `Kartvizit en fazla 15 saniye olabilir. Bu dosya ${Math.round(sure)} saniye.`;
  return null;
}

/** Why a track cannot be added, as a message and its description, or null. */
export function parcaHatasi(mevcut: number, f: { type: string; name: string; size: number }): [string, string] | null {
  if (mevcut >= PARCA_SINIRI) return ['En fazla 10 parça ekleyebilirsin.', 'Yeni bir parça eklemek için önce birini kaldır.'];
  const tur = f.type.toLowerCase();
  if (tur !== 'audio/mpeg' && tur !== 'audio/mp3' && !f.name.toLowerCase().endsWith('.mp3'))
    return ['Yalnızca MP3 dosyası eklenebilir.', 'Bitmiş bir parçayı MP3 olarak dışa aktarıp yeniden dene.'];
  if (f.size > PARCA_MB * MB) return ['Dosya 10 MB sınırını aşıyor.', `Seçtiğin dosya ${(f.size / MB).toFixed(1)} MB.`];
  return null;
}

export function parcaKaydi(ad: string, sure: number, url: string, simdi: number, rastgele = Math.random()): Parca {
  return {
    id: `draft-${simdi}-${rastgele.toString(36).slice(2, 7).padEnd(5, '0')}`,
    title: ad.replace(/\.mp3$/i, ''),
    duration: parcaSureMetni(sure),
    date: new Date(simdi).toLocaleDateString('tr-TR'),
    likes: 0,
    url,
  };
}

export function parcalariOku(v: unknown): Parca[] {
  if (!Array.isArray(v)) return [];
  return v.filter((p): p is Parca => !!p && typeof p === 'object' && typeof p.id === 'string' && typeof p.url === 'string');
}

/** The stored list with the track appended, replacing one of the same id. */
export const parcaEkle = (liste: unknown, p: Parca): unknown[] => [
  ...(Array.isArray(liste) ? liste : []).filter((x) => !(x && typeof x === 'object' && (x as Parca).id === p.id)),
  p,
];
export const parcaCikar = (liste: unknown, id: string): unknown[] =>
  (Array.isArray(liste) ? liste : []).filter((x) => !(x && typeof x === 'object' && (x as Parca).id === id));

/** The file's length in seconds from its metadata; 0 when it does not load. */
export function sesSuresi(f: Blob): Promise<number> {
  return new Promise((coz) => {
    const adres = URL.createObjectURL(f);
    const a = new Audio();
    const bitti = (s: number) => {
      URL.revokeObjectURL(adres);
      a.removeAttribute('src');
      coz(Number.isFinite(s) ? s : 0);
    };
    a.preload = 'metadata';
    a.onloadedmetadata = () => bitti(a.duration);
    a.onerror = () => bitti(0);
    a.src = adres;
  });
}

export interface SesKaydi {
  bitir(): Promise<File>;
  iptal(): void;
}

/** Records the microphone in the first container format the platform supports. */
export async function sesKaydiBaslat(onek: string): Promise<SesKaydi> {
  const akis = await navigator.mediaDevices.getUserMedia({ audio: true });
  const tur = kayitBicimi((t) => typeof MediaRecorder !== 'undefined' && MediaRecorder.isTypeSupported(t));
  let r: MediaRecorder;
  try {
    r = tur ? new MediaRecorder(akis, { mimeType: tur }) : new MediaRecorder(akis);
  } catch (e) {
    akis.getTracks().forEach((t) => t.stop());
    throw e;
  }
  const parcalar: Blob[] = [];
  r.ondataavailable = (e) => e.data.size && parcalar.push(e.data);
  const durdur = () => new Promise<void>((coz) => {
    if (r.state === 'inactive') return coz();
    r.addEventListener('stop', () => coz(), { once: true });
    r.stop();
  }).finally(() => akis.getTracks().forEach((t) => t.stop()));
  r.start(250);
  return {
    async bitir() {
      await durdur();
      if (!parcalar.length) throw new Error('Kayıt boş çıktı.');
      const gercek = (r.mimeType || tur || 'audio/webm').split(';')[0];
      const uzanti = gercek.includes('mp4') ? 'm4a' : gercek.includes('ogg') ? 'ogg' : 'webm';
      return new File(parcalar, `${onek}_${Date.now()}.${uzanti}`, { type: gercek });
    },
    iptal() {
      void durdur();
      parcalar.length = 0;
    },
  };
}
