// Saving, pinning and opening project files as the editor does them, with the user's messages.
import { gecerliProjeMi } from './gecerlilik';
import { dosyaIndir } from '../ortak/kit/indir';
import type { Bildirim, Proje } from './model';
import {
  dosyaOku,
  dosyaOlustur,
  DOSYA_UZANTISI,
  INDIRME_TURU,
  kaydedilecekKaynaklar,
  projeDosyaAdi,
  projeDosyasiMi,
  ProjeDosyasiHatasi,
  SABITLEME_TURU,
  type EkAlanlar,
} from './projeDosyasi';
import { canliDurumlariUygula } from './zincir';

export const SABITLEME_SINIRI = 25 * 1024 * 1024;

export interface KaydetmeOrtami {
  hamVeri: (kaynakId: string) => Uint8Array | undefined;
  bildir: (b: Bildirim) => void;
  ek?: EkAlanlar;
  // Refreshes the open plug-ins and gives their live states by plug-in id.
  canliDurumlar?: () => Promise<(ekId: string) => string | undefined>;
  indir?: (veri: Uint8Array<ArrayBuffer>, ad: string) => void;
}

// What the editor's save takes from the editor: the open plug-ins are asked for their current
// states first (a state the last poll missed would otherwise be lost), and the writer, the
// community and the running shared session go into the header when there are any.
export function editorKaydetmeOrtami(o: {
  hamVeri: KaydetmeOrtami['hamVeri'];
  bildir: KaydetmeOrtami['bildir'];
  eklentiler: { tumAyarlariTazele(): Promise<unknown>; ayar(id: string): string | undefined } | null;
  kullaniciId?: string;
  toplulukId?: string;
  oturum?: { id: string; aktif: boolean } | null;
}): KaydetmeOrtami {
  const e = o.eklentiler;
  const ek: EkAlanlar = {};
  if (o.kullaniciId) ek.olusturanId = o.kullaniciId;
  if (o.toplulukId && o.toplulukId !== 'home') ek.toplulukId = o.toplulukId;
  if (o.oturum?.aktif && o.oturum.id) ek.oturumId = o.oturum.id;
  return {
    hamVeri: o.hamVeri,
    bildir: o.bildir,
    ek,
    ...(e
      ? {
          canliDurumlar: async () => {
            await e.tumAyarlariTazele();
            return (id: string) => e.ayar(id);
          },
        }
      : {}),
  };
}

export async function projeyiKaydet(p: Proje, o: KaydetmeOrtami): Promise<{ veri: Uint8Array<ArrayBuffer>; ad: string } | null> {
  try {
    const durum = await o.canliDurumlar?.();
    const guncel = durum ? canliDurumlariUygula(p, durum) : p;
    const veri = dosyaOlustur(guncel, kaydedilecekKaynaklar(guncel, o.hamVeri), o.ek);
    const ad = projeDosyaAdi(p.ad);
    (o.indir ?? ((v, a) => dosyaIndir(v, a, DOSYA_UZANTISI, INDIRME_TURU)))(veri, ad);
    o.bildir({ tur: 'basari', metin: `${ad} indirildi.` });
    return { veri, ad };
  } catch (e) {
    console.warn('>>> [daw] proje yazilamadi:', e);
    o.bildir({ tur: 'hata', metin: e instanceof ProjeDosyasiHatasi ? e.message : 'Proje dosyası oluşturulamadı.' });
    return null;
  }
}

export interface SabitlemeOrtami extends KaydetmeOrtami {
  sabitle?: (adres: string, ad: string) => void;
  yukle: (dosya: Blob, ad: string) => Promise<string>;
}

const mb = (n: number) => `${(n / 1024 / 1024).toFixed(1)} MB`;

// The file is always downloaded first; pinning only adds the upload.
export async function projeyiSabitle(p: Proje, o: SabitlemeOrtami): Promise<void> {
  const kayit = await projeyiKaydet(p, o);
  if (!kayit) return;
  if (!o.sabitle) {
    o.bildir({ tur: 'uyari', metin: 'Bu ekranda kanala sabitleme yok; dosya yalnızca indirildi.' });
    return;
  }
  if (kayit.veri.length > SABITLEME_SINIRI) {
    o.bildir({ tur: 'hata', metin: `Proje çok büyük: ${mb(kayit.veri.length)}, sınır ${mb(SABITLEME_SINIRI)}. Dosya yine de indirildi.` });
    return;
  }
  try {
    const adres = await o.yukle(new Blob([kayit.veri], { type: SABITLEME_TURU }), kayit.ad);
    o.sabitle(adres, kayit.ad);
    o.bildir({ tur: 'basari', metin: 'Proje kanala sabitlendi.' });
  } catch (e) {
    console.warn('>>> [daw] proje kanala yuklenemedi:', e);
    o.bildir({ tur: 'hata', metin: `Kanala yüklenemedi (${e instanceof Error ? e.message : String(e)}). Dosya indirildi.` });
  }
}

export interface AcmaMotoru {
  sesYukle: (kaynakId: string, veri: Uint8Array) => Promise<boolean>;
  zirveAl: (kaynakId: string) => unknown;
}

// Decodes a file's sources into the engine and gives back its project; the editor then makes it
// the current project as one undoable edit. Nothing changes on failure.
export async function projeyiAc(veri: Uint8Array, motor: AcmaMotoru, bildir: (b: Bildirim) => void): Promise<Proje | null> {
  if (!projeDosyasiMi(veri)) {
    bildir({ tur: 'hata', metin: 'Bu bir Quvana proje dosyası değil.' });
    return null;
  }
  try {
    const { kunye, sesler } = dosyaOku(veri);
    // The reader checks the layout; a project the editor cannot hold is refused here.
    if (!gecerliProjeMi(kunye.proje)) throw new Error('gecersiz proje');
    for (const [id, dilim] of sesler) {
      if (!(await motor.sesYukle(id, dilim.slice()))) {
        bildir({ tur: 'hata', metin: 'Dosyadaki seslerden biri çözülemedi.' });
        return null;
      }
      motor.zirveAl(id);
    }
    bildir({ tur: 'basari', metin: `"${kunye.proje.ad}" açıldı.` });
    return kunye.proje;
  } catch (e) {
    console.warn('>>> [daw] proje acilamadi:', e);
    bildir({ tur: 'hata', metin: e instanceof ProjeDosyasiHatasi ? e.message : 'Proje dosyası açılamadı.' });
    return null;
  }
}
