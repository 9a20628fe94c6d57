// The contribution book of a project community (`communities/{cid}/katki`) and the idea
// recorder's two destinations: the private idea list or a new version in a book.
import { arrayUnion, type Arka } from '../arka';
import { ozelBelgeYolu } from '../giris/defter';
import { uploadFile } from '../ortak/uzak/dosya';
import { fikirEtiketi, sureMetni, type EskizSonucu } from './eskiz';

export const KENDIME = '#kendime';
export const SON_HEDEF_ANAHTARI = 'quvana_fikir_son_proje';
export const FIKIR_SURESI = 30;

// The stored last target, when it is still one of the user's.
export function sonHedef(kayitli: string | null, topluluklar: readonly string[]): string {
  return kayitli && (kayitli === KENDIME || topluluklar.includes(kayitli)) ? kayitli : KENDIME;
}

export const sonrakiNo = (surumler: readonly { no?: unknown }[]) =>
  surumler.reduce((en: number, s) => (typeof s.no === 'number' && s.no > en ? s.no : en), 0) + 1;

export interface FikirGonderimi {
  uid: string;
  ad: string;
  avatar: string;
  hedef: string;
  baslik: string;
  saniye: number;
  analiz: EskizSonucu | null;
}

// The personal idea entry or the book's version for an uploaded recording.
export function fikirKaydi(g: FikirGonderimi, url: string, simdi: number) {
  const etiket = fikirEtiketi(g.analiz);
  const baslik = g.baslik.trim().slice(0, 60);
  if (g.hedef === KENDIME) return { id: `fikir_${simdi}`, baslik: baslik || 'Fikir kaydı', url, sure: sureMetni(g.saniye), etiket, at: simdi };
  return {
    baslik: baslik || 'Fikir kaydı',
    katman: 'Fikir / Taslak',
    ekleyenId: g.uid,
    ekleyenAd: g.ad,
    ...(g.avatar ? { ekleyenAvatar: g.avatar } : {}),
    url,
    sure: sureMetni(g.saniye),
    ...(etiket ? { not: etiket } : {}),
    at: simdi,
  };
}

export async function fikriGonder(arka: Arka, g: FikirGonderimi, dosya: Blob, ilerleme: (n: number) => void): Promise<string> {
  const { url } = await uploadFile(dosya, ilerleme);
  const simdi = Date.now();
  const kayit = fikirKaydi(g, url, simdi);
  if (g.hedef === KENDIME) {
    await arka.belgeler.doc(ozelBelgeYolu(g.uid)).set({ fikirler: arrayUnion(kayit) }, { merge: true });
    return 'Fikir kaydın yalnızca sana kaydedildi.';
  }
  const defter = arka.belgeler.collection(`communities/${g.hedef}/katki`);
  const no = sonrakiNo((await defter.get()).docs.map((d) => d.data() ?? {}));
  await defter.doc().set({ no, ...kayit });
  return 'Fikir kaydı deftere düştü.';
}
