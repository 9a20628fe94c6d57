// Stored file addresses, uploads and reading files through the file host.
import { adresler, uclar } from '../../arka/adresler';
import { aktifKullanici } from './oturum';
import { yuzdeCoz } from '../model/kucuk';

// The file-host form of a stored address, or null when it needs no rewrite.
export function dosyaYeniden(adres: string): string | null {
  const dosya = adresler.dosya;
  if (adres.startsWith(dosya + '/')) return null;
  for (const eski of adresler.eskiApiler) {
    if (eski !== dosya && adres.startsWith(eski + '/')) return dosya + adres.slice(eski.length);
  }
  try {
    const yol = new URL(adres).pathname.replace(/^\//, '');
    if (yol.startsWith('uploads/')) return uclar.dosyaVekili(yol);
  } catch {
    // not an address
  }
  return null;
}

export function fileUrl(adres: string | null | undefined): string {
  if (!adres) return '';
  return dosyaYeniden(adres) ?? adres;
}

const iyi = (r: Response) => r.status >= 200 && r.status < 300;

export async function fetchWithProxy(adres: string, secenek?: RequestInit, getir: typeof fetch = fetch): Promise<Response> {
  const vekil = dosyaYeniden(adres);
  let ilk: Response;
  try {
    ilk = await getir(adres, secenek);
  } catch (e) {
    if (!vekil) throw e;
    let ikinci: Response | null = null;
    try {
      ikinci = await getir(vekil, secenek);
    } catch {
      ikinci = null;
    }
    if (ikinci && iyi(ikinci)) return ikinci;
    throw new Error(
      `Dosya okunamadi (dogrudan: ${e instanceof Error ? e.message : String(e)}, vekil: ${ikinci ? ikinci.status : 'yok'})`,
    );
  }
  if (iyi(ilk) || !vekil) return ilk;
  try {
    const ikinci = await getir(vekil, secenek);
    if (iyi(ikinci)) return ikinci;
  } catch {
    // no answer from the proxy: the first answer stands
  }
  return ilk;
}

export const YUKLEME_ZAMAN_ASIMI_MS = 180_000;

export async function uploadFile(dosya: Blob, ilerleme?: (yuzde: number) => void): Promise<{ url: string }> {
  const k = aktifKullanici();
  if (!k) throw new Error('Dosya göndermek için oturum açman gerekiyor');
  const jeton = await k.idJetonu();
  const tur = dosya.type || 'application/octet-stream';
  const metin = await new Promise<string>((coz, reddet) => {
    const x = new XMLHttpRequest();
    x.open('POST', uclar.upload());
    x.timeout = YUKLEME_ZAMAN_ASIMI_MS;
    x.setRequestHeader('Content-Type', tur);
    x.setRequestHeader('X-File-Type', tur);
    x.setRequestHeader('Authorization', `Bearer ${jeton}`);
    x.upload.onprogress = (e) => {
      if (e.lengthComputable) ilerleme?.(Math.floor((e.loaded / e.total) * 100));
    };
    x.onerror = () => reddet(new Error('Ağ hatası — sunucuya ulaşılamadı'));
    x.ontimeout = () => reddet(new Error('Yükleme zaman aşımına uğradı'));
    x.onload = () => {
      if (x.status < 200 || x.status > 299) {
        let hata: string | null = null;
        try {
          const j = JSON.parse(x.responseText);
          if (j && typeof j.error === 'string') hata = j.error;
        } catch {
          // not JSON
        }
        reddet(new Error(hata ?? `Yükleme reddedildi (${x.status})`));
      } else coz(x.responseText);
    };
    x.send(dosya);
  });
  let yanit: { url?: unknown; error?: unknown };
  try {
    yanit = JSON.parse(metin);
  } catch {
    throw new Error('Sunucu yanıtı okunamadı');
  }
  if (typeof yanit?.url !== 'string') {
    throw new Error(typeof yanit?.error === 'string' ? yanit.error : 'Sunucu bağlantı döndürmedi');
  }
  ilerleme?.(100);
  return { url: fileUrl(yanit.url) };
}

const RESIM_TURLERI: Record<string, string> = {
  'image/jpeg': 'jpg',
  'image/png': 'png',
  'image/webp': 'webp',
  'image/gif': 'gif',
};

// A picture data address as a file, or null when it is not a picture we upload.
export function veriAdresiDosyasi(veri: string, ad = 'gorsel'): File | null {
  const virgul = veri.indexOf(',');
  if (virgul < 0) return null;
  const baslik = veri.slice(5, virgul);
  const [tur, ...parcalar] = baslik.split(';');
  const uzanti = RESIM_TURLERI[tur.toLowerCase()];
  if (!uzanti) return null;
  const govde = veri.slice(virgul + 1);
  let bayt: Uint8Array;
  if (parcalar.includes('base64')) {
    const ikili = atob(govde);
    bayt = Uint8Array.from(ikili, (c) => c.charCodeAt(0));
  } else {
    const metin = yuzdeCoz(govde);
    if (metin === null) return null;
    bayt = new TextEncoder().encode(metin);
  }
  return new File([bayt as BlobPart], `${ad}.${uzanti}`, { type: tur.toLowerCase() });
}

export async function uploadDataUrl(veri?: string | null, ad = 'gorsel'): Promise<string> {
  if (!veri) return '';
  if (!veri.startsWith('data:')) return veri;
  const dosya = veriAdresiDosyasi(veri, ad);
  if (!dosya) return veri;
  return (await uploadFile(dosya)).url;
}

export async function uploadDataUrlOrKeep(veri?: string | null, ad = 'gorsel'): Promise<string> {
  try {
    return await uploadDataUrl(veri, ad);
  } catch (e) {
    console.warn('>>> [gorsel] R2 yuklemesi basarisiz, belgeye gomuluyor:', e);
    return veri ?? '';
  }
}

export async function authHeader(): Promise<Record<string, string>> {
  const k = aktifKullanici();
  if (!k) return {};
  try {
    return { Authorization: `Bearer ${await k.idJetonu()}` };
  } catch (e) {
    console.warn('>>> [yetki] kimlik jetonu alinamadi:', e);
    return {};
  }
}
