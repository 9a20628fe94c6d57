// A photo of the user's own as the window background: checked, shrunk, blurred, encoded as
// JPEG, its palette taken from a small copy, uploaded under the kind "zemin".
import { guvenliAdres } from '../../arka/adresler';
import { uploadDataUrl } from '../../ortak/uzak/dosya';
import { fotoPaleti } from './fotoPaleti';
import type { ZeminFotografi } from '../../ortak/kit/tema';

export const EN_BUYUK_BAYT = 25 * 1024 * 1024;
const EN_GENIS = 960;
const TASMA = 40; // the blur reaches in from the edges: draw past them
const PALET_GENISLIGI = 48;

// A refusal whose message is shown to the user as it is.
export class ZeminFotografiHatasi extends Error {}

export interface ZeminAraclari {
  coz(dosya: Blob): Promise<ImageBitmap>;
  yukle(veriAdresi: string): Promise<string>;
}

const VARSAYILAN_ARACLAR: ZeminAraclari = {
  coz: (d) => createImageBitmap(d),
  yukle: (v) => uploadDataUrl(v, 'zemin'),
};

export function olcekliBoyut(en: number, boy: number, enGenis = EN_GENIS): [number, number] {
  const k = Math.min(1, enGenis / en);
  return [Math.max(1, Math.round(en * k)), Math.max(1, Math.round(boy * k))];
}

function tuval(en: number, boy: number): [HTMLCanvasElement, CanvasRenderingContext2D] {
  const c = document.createElement('canvas');
  c.width = en;
  c.height = boy;
  const b = c.getContext('2d');
  if (!b) throw new Error('canvas 2d yok');
  return [c, b];
}

export async function zeminFotografiHazirla(dosya: File, araclar: ZeminAraclari = VARSAYILAN_ARACLAR): Promise<ZeminFotografi> {
  if (!dosya.type.startsWith('image/')) throw new ZeminFotografiHatasi('Lütfen bir görsel dosyası seç.');
  if (dosya.size > EN_BUYUK_BAYT) throw new ZeminFotografiHatasi("Görsel 25 MB'tan büyük olamaz.");
  let resim: ImageBitmap;
  try {
    resim = await araclar.coz(dosya);
  } catch {
    throw new ZeminFotografiHatasi('Bu görsel açılamadı.');
  }
  try {
    const [en, boy] = olcekliBoyut(resim.width, resim.height);
    const [c, b] = tuval(en, boy);
    b.filter = 'blur(14px) saturate(1.08)';
    b.drawImage(resim, -TASMA, -TASMA, en + 2 * TASMA, boy + 2 * TASMA);
    const jpeg = c.toDataURL('image/jpeg', 0.82);

    const pen = PALET_GENISLIGI;
    const pboy = Math.max(1, Math.round((resim.height * pen) / resim.width));
    const [, pb] = tuval(pen, pboy);
    pb.drawImage(resim, 0, 0, pen, pboy);
    const { koyu, vurgu } = fotoPaleti(pb.getImageData(0, 0, pen, pboy).data);

    const url = await araclar.yukle(jpeg);
    if (!guvenliAdres(url)) throw new ZeminFotografiHatasi('Görsel yüklenemedi.');
    return { url, koyu, vurgu };
  } finally {
    resim.close();
  }
}
