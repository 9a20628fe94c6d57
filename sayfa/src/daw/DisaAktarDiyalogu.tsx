// "Sesi dışa aktar": what to export, at which depth, only the loop, levelled or not.
import { useState } from 'react';
import { toast } from 'sonner';
import { Loader2 } from 'lucide-react';
import { Modal, cn, kucukDugme, kucukDugmeBirincil } from '../ortak/kit';
import type { Proje } from './model';
import type { Dongu } from './planlayici';
import { donguGecerliMi } from './planlayici';
import {
  DERINLIKLER,
  disaAktar,
  VARSAYILAN_SECENEKLER,
  type DisaAktarmaOrtami,
  type DisaAktarmaSecenekleri,
  type Kapsam,
} from './disaAktar';

export interface DisaAktarDiyaloguProps {
  acik: boolean;
  proje: Proje;
  dongu: Dongu | null;
  ortam: DisaAktarmaOrtami;
  onKapat: () => void;
}

const secim = (secili: boolean) => cn(kucukDugme, 'justify-center py-2', secili && kucukDugmeBirincil);

export function DisaAktarDiyalogu({ acik, proje, dongu, ortam, onKapat }: DisaAktarDiyaloguProps) {
  const [sec, setSec] = useState<DisaAktarmaSecenekleri>(VARSAYILAN_SECENEKLER);
  const [calisiyor, setCalisiyor] = useState(false);
  const [ilerleme, setIlerleme] = useState('');
  const donguVar = donguGecerliMi(dongu);
  const ayarla = (x: Partial<DisaAktarmaSecenekleri>) => setSec((s) => ({ ...s, ...x }));
  const kapat = () => {
    if (!calisiyor) onKapat();
  };

  async function aktar() {
    setCalisiyor(true);
    setIlerleme('');
    try {
      const sonuc = await disaAktar(proje, dongu, { ...sec, yalnizcaDongu: sec.yalnizcaDongu && donguVar }, { ...ortam, ilerleme: setIlerleme });
      if (sonuc.tur === 'hata') toast.error(sonuc.metin);
      else toast.success(sonuc.metin, sonuc.aciklama ? { description: sonuc.aciklama } : undefined);
      setCalisiyor(false);
      onKapat();
    } catch (e) {
      console.warn('>>> [daw] disa aktarilamadi:', e);
      toast.error('Dışa aktarma başarısız: ' + (e instanceof Error ? e.message : String(e)));
      setCalisiyor(false);
    }
  }

  const kapsamlar: [Kapsam, string][] = [
    ['miks', 'Tek miks'],
    ['izler', 'Kanal kanal'],
  ];
  const derinlik = DERINLIKLER.find((d) => d.derinlik === sec.derinlik)!;

  return (
    <Modal open={acik} onClose={kapat} dismissOnBackdrop={!calisiyor} dismissOnEscape={!calisiyor} aria-label="Sesi dışa aktar" className="w-[420px] max-w-[calc(100vw-24px)]">
      <div className="flex flex-col gap-4 rounded-xl border border-white/10 bg-card p-5 text-sm">
        <div>
          <h2 className="text-base font-semibold">Sesi dışa aktar</h2>
          <p className="text-muted-foreground">WAV olarak indirilir.</p>
        </div>

        <fieldset className="flex flex-col gap-2" disabled={calisiyor}>
          <legend className="mb-1 font-medium">Ne aktarılsın</legend>
          <div className="grid grid-cols-2 gap-2">
            {kapsamlar.map(([k, ad]) => (
              <button key={k} type="button" aria-pressed={sec.kapsam === k} className={secim(sec.kapsam === k)} onClick={() => ayarla({ kapsam: k })}>
                {ad}
              </button>
            ))}
          </div>
          <p className="text-xs text-muted-foreground">
            {sec.kapsam === 'miks'
              ? 'Duyduğun karışım tek dosyada.'
              : `Her kanal ayrı dosya (${proje.izler.length} dosya). Parçayı başka bir programda yeniden kurmak ya da mikse vermek için.`}
          </p>
        </fieldset>

        <fieldset className="flex flex-col gap-2" disabled={calisiyor}>
          <legend className="mb-1 font-medium">Çözünürlük</legend>
          <div className="grid grid-cols-3 gap-2">
            {DERINLIKLER.map((d) => (
              <button key={d.derinlik} type="button" aria-pressed={sec.derinlik === d.derinlik} className={secim(sec.derinlik === d.derinlik)} onClick={() => ayarla({ derinlik: d.derinlik })}>
                {d.ad}
              </button>
            ))}
          </div>
          <p className="text-xs text-muted-foreground">{derinlik.aciklama}</p>
        </fieldset>

        <label className={cn('flex items-start gap-2', !donguVar && 'opacity-60')}>
          <input type="checkbox" disabled={!donguVar || calisiyor} checked={sec.yalnizcaDongu && donguVar} onChange={(e) => ayarla({ yalnizcaDongu: e.target.checked })} />
          <span>
            Yalnızca döngü aralığı
            <span className="block text-xs text-muted-foreground">
              {donguVar ? 'Cetveldeki döngü neredeyse orası aktarılır.' : 'Önce cetvelde bir döngü aralığı seç.'}
            </span>
          </span>
        </label>

        <label className="flex items-start gap-2">
          <input type="checkbox" disabled={calisiyor} checked={sec.normalize} onChange={(e) => ayarla({ normalize: e.target.checked })} />
          <span>
            Seviyeyi tepeye çek
            <span className="block text-xs text-muted-foreground">
              {sec.kapsam === 'izler'
                ? 'Kanal kanal aktarımda önerilmez: kanallar arasındaki denge bozulur.'
                : 'En yüksek nokta 0 dB’in hemen altına gelir.'}
            </span>
          </span>
        </label>

        <button type="button" className={cn(kucukDugme, kucukDugmeBirincil, 'justify-center py-2 text-sm')} disabled={calisiyor} onClick={aktar}>
          {calisiyor ? (
            <>
              <Loader2 className="h-4 w-4 animate-spin" aria-hidden />
              {ilerleme || 'Karıştırılıyor…'}
            </>
          ) : (
            'Dışa aktar'
          )}
        </button>
      </div>
    </Modal>
  );
}
