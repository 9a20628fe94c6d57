// The "Çöp Adam" tab: whether the companion is shown (with why not), the consent to its
// feelings and interventions, and the three permissions.
import { useEffect, useState } from 'react';
import {
  IZIN_OLAYI, TERCIH_OLAYI, duyguIzni, duyguIzniYaz, gorunurlukDurumu, gorunurlukMetni, karakterTercihiYaz, mudahaleIzinleri, mudahaleIzinleriYaz,
  type Mudahaleler,
} from '../../copadam/karakterAyarlari';
import { Anahtar, Kart } from '../ortak';

const IZIN_ADLARI: [keyof Mudahaleler, string, string][] = [
  ['imlec', 'İmlecini çekebilir', 'Yalnızca masaüstü uygulamasında ve çok öfkeliyken, birkaç saniyeliğine.'],
  ['dinleme', 'Ses kanalında dinleyebilir', 'Sesi yalnızca seviye ve ritim olarak ölçer; kaydetmez, göndermez.'],
  ['mikser', 'Mikseri dengelemeyi teklif edebilir', 'Sen onaylamadan hiçbir ayara dokunmaz.'],
];

// Re-read on the events that change what it shows.
function useOlay<T>(oku: () => T, olaylar: string[]): T {
  const [v, setV] = useState(oku);
  useEffect(() => {
    const yenile = () => setV(oku());
    for (const o of olaylar) window.addEventListener(o, yenile);
    const g = new MutationObserver(yenile);
    g.observe(document.documentElement, { attributes: true, attributeFilter: ['class'] });
    return () => {
      for (const o of olaylar) window.removeEventListener(o, yenile);
      g.disconnect();
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  return v;
}

export function KarakterSekmesi() {
  const durum = useOlay(() => gorunurlukDurumu(false), [TERCIH_OLAYI]);
  const izin = useOlay(() => duyguIzni(), [IZIN_OLAYI]);
  const izinler = useOlay(() => mudahaleIzinleri(), [IZIN_OLAYI]);
  return (
    <div className="space-y-4" data-tur="ayar-karakter" data-karakter-ayarlari>
      <Kart baslik="Çöp Adam" aciklama={<span data-karakter-durumu={durum}>{gorunurlukMetni(durum)}</span>}>
        <Anahtar etiket="Ekranda göster" acik={durum === 'gorunur'} degis={(v) => karakterTercihiYaz(v ? 'acik' : 'kapali')} />
      </Kart>
      <Kart baslik="Duygular ve müdahaleler"
        aciklama="İzin verirsen duyguları olur ve bu bilgisayarda saklanır; izni geri çekersen hemen eski haline döner.">
        <Anahtar etiket="Duygu durumlarına ve müdahalelere izin ver" acik={izin === 'evet'} degis={(v) => duyguIzniYaz(v ? 'evet' : 'hayir')} />
        {IZIN_ADLARI.map(([ad, etiket, aciklama]) => (
          <Anahtar key={ad} etiket={etiket} aciklama={aciklama} pasif={izin !== 'evet'} acik={izinler[ad]}
            degis={(v) => mudahaleIzinleriYaz({ ...izinler, [ad]: v })} />
        ))}
      </Kart>
    </div>
  );
}
