// Sound files dropped into the editor: each decoded by the engine and laid end to end from the
// playhead on the selected track (a first track is made when there is none); in a shared session
// each is published as well. Files that fail are told and skipped.
import { toast } from 'sonner';
import type { CalmaMotoru } from './calmaMotoru';
import { izEkle } from './izler';
import { klipEkle } from './klipler';
import { IZ_RENKLERI, yeniId, type Proje } from './model';
import type { useOrtakProje } from './oturumKancalari';

const uzantisiz = (ad: string) => ad.replace(/\.[^./\\]+$/, '') || ad;

export interface SesEklemeOrtami {
  proje: Proje;
  seciliIz: string | null;
  konum: number;
  motor: CalmaMotoru;
  // the shared project to publish to; null when not writing to one
  ortak: ReturnType<typeof useOrtakProje>['ortak'] | null;
}

export async function sesDosyalariniEkle(dosyalar: File[], o: SesEklemeOrtami): Promise<{ proje: Proje; n: number }> {
  const { seciliIz, motor, ortak } = o;
  let p = o.proje;
  if (!p.izler.length) p = izEkle(p, { id: yeniId('iz'), ad: 'Kanal 1', renk: IZ_RENKLERI[0] });
  const hedef = p.izler.find((i) => i.id === seciliIz)?.id ?? p.izler[0].id;
  let t = o.konum;
  let n = 0;
  for (const d of dosyalar) {
    try {
      const kaynakId = yeniId('ses');
      if (!(await motor.sesYukle(kaynakId, new Uint8Array(await d.arrayBuffer())))) {
        toast.error(`${d.name} çözülemedi.`);
        continue;
      }
      motor.zirveAl(kaynakId);
      const sure = motor.sesSuresi(kaynakId);
      if (ortak) {
        const r = await ortak.sesYayinla(kaynakId, d, uzantisiz(d.name), sure);
        if (!r.ok) toast.warning(r.asama === 'yukleme' ? `${d.name} sunucuya yüklenemedi (${r.mesaj}).` : `${d.name} paylaşılamadı (${r.mesaj}).`);
      }
      p = klipEkle(p, { id: yeniId('klip'), izId: hedef, baslangic: t, uzunluk: sure, kaynakOfset: 0, kaynakId, kaynakSuresi: sure, ad: uzantisiz(d.name), kazanc: 1 });
      t += sure;
      n += 1;
    } catch (e) {
      console.warn('>>> [daw] dosya eklenemedi:', e);
      toast.error(`${d.name} eklenemedi.`);
    }
  }
  return { proje: p, n };
}
