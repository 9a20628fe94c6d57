// What the mixer's FX button, the chain panel, the plug-in pickers and the processing dialog say.
import { calgiMi, efektMi, eklentiAra, type EklentiKunyesi } from './eklentiListesi';
import { sureMetni } from './izgara';
import { projeSonu } from './klipler';
import { EN_UZUN_ZINCIR, type Iz, type Proje } from './model';
import { EN_BUYUK_ORTAK_SES } from './ortakKurallar';
import { etkinEfektler } from './zincir';

export function fxBasligi(iz: Iz, isleniyor: boolean): string {
  if (isleniyor) return 'Kanal işleniyor…';
  const n = etkinEfektler(iz).length;
  return n ? `${n} efekt · zinciri aç` : 'Efekt zinciri (VST3)';
}

export const efektEkleBasligi = (iz: Iz) =>
  (iz.eklentiler?.length ?? 0) >= EN_UZUN_ZINCIR ? `Bir kanalda en fazla ${EN_UZUN_ZINCIR} efekt olabilir` : undefined;

// Entries of the chain this computer lacks; without a scan every entry counts as installed.
export function kuruluOlmayanlar(iz: Iz, kurulu: EklentiKunyesi[] | null): string[] {
  if (!kurulu) return [];
  const uidler = new Set(kurulu.map((k) => k.uid));
  return (iz.eklentiler ?? []).filter((e) => !uidler.has(e.uid)).map((e) => e.ad);
}

export interface SecilenListe {
  liste: EklentiKunyesi[];
  bos: string | null;
}

export function calgiListesi(kurulu: EklentiKunyesi[] | null, sorgu: string): SecilenListe {
  const hepsi = (kurulu ?? []).filter(calgiMi);
  if (!hepsi.length)
    return {
      liste: [],
      bos: !kurulu
        ? 'Eklentiler henüz taranmamış. Ayarlar › Ses › Eklentiler’den tara; çalgılar burada çıkar.'
        : 'Listede çalgı yok. Çalgılar yeni sürümle listeye girdi: Ayarlar › Ses › Eklentiler’den bir kez yeniden tara.',
    };
  const liste = eklentiAra(hepsi, sorgu).slice(0, 80);
  return { liste, bos: liste.length ? null : 'Aramaya uyan çalgı yok.' };
}

export function efektListesi(kurulu: EklentiKunyesi[], sorgu: string): SecilenListe & { eslesen: number } {
  const hepsi = kurulu.filter(efektMi);
  const eslesen = eklentiAra(hepsi, sorgu);
  return {
    liste: eslesen.slice(0, 60),
    eslesen: eslesen.length,
    bos: eslesen.length ? null : hepsi.length ? 'Aramaya uyan efekt yok.' : 'Kurulu VST3 efekti bulunamadı.',
  };
}

const mb = (bayt: number) => `${(bayt / 1024 / 1024).toFixed(1)} MB`;

export interface IslemeMetni {
  baslik: string;
  metin: string;
  // the point about the processed track: replaced (bold part) or added below
  islenmis: { degisecek: true } | { degisecek: false; metin: string };
  maddeler: string[];
  uyari: string | null;
  dugme: string;
}

// The dialog before a track goes through its chain.
export function islemeMetni(p: Proje, izId: string, o: { yazar: boolean; hiz: number; calisiyor: boolean }): IslemeMetni | null {
  const iz = p.izler.find((i) => i.id === izId);
  if (!iz) return null;
  const efektler = etkinEfektler(iz);
  const sure = projeSonu(p) + 2;
  const bayt = sure * o.hiz * 2 * 2;
  const maddeler = [
    `· ${iz.ad} susturulacak — yoksa aynı ses iki kez duyulurdu.`,
    '· Efekt zinciri kanalda kalacak; ayarlarını sonra da değiştirebilirsin.',
    `· Yaklaşık ${sureMetni(sure)} ses, ~${mb(bayt)}.`,
  ];
  if (o.yazar) maddeler.push('· Ses sunucuya yüklenip oturumdaki herkese açılacak.');
  maddeler.push('· Geri almak için: işlenmiş kanalı sil, bu kanalın susturmasını kaldır.');
  if (o.calisiyor) maddeler.push('Çalma durdurulacak.');
  return {
    baslik: `${iz.ad} kanalını işle`,
    metin: `Kanal ${efektler.length} efektten (${efektler.map((e) => e.ad).join(' → ')}) geçirilip sıradan bir ses dosyasına dönüştürülecek. Bu dosyayı duymak için efektin kimsede kurulu olması gerekmiyor.`,
    islenmis: p.izler.some((i) => i.id === `${izId}__islenmis`)
      ? { degisecek: true }
      : { degisecek: false, metin: `· ${iz.ad} (işlenmiş) adında yeni bir kanal, hemen bu kanalın altına eklenecek.` },
    maddeler,
    uyari:
      o.yazar && bayt > EN_BUYUK_ORTAK_SES
        ? 'Bu boyut paylaşım sınırının (25 MB) üstünde. İşleme yine de yapılır ve sende çalışır, ama diğerlerine yüklenemez. Parçayı kısaltıp yeniden denemek gerekebilir.'
        : null,
    dugme: o.yazar ? 'İşle ve paylaş' : 'İşle',
  };
}
