// The "Çöp Adam" tab: whether the companion is shown (with why not), the consent to its
// feelings and interventions, and the three permissions.
import { useEffect, useState } from 'react';
import {
  IZIN_OLAYI, TERCIH_OLAYI, duyguIzni, duyguIzniYaz, gorunurlukDurumu, gorunurlukMetni, karakterTercihiYaz, mudahaleIzinleri, mudahaleIzinleriYaz,
  type Mudahaleler,
} from '../../copadam/karakterAyarlari';
import { DUYGU_ADLARI, DUYGU_ANAHTARI, DUYGULAR, duygularCoz, type Puanlar } from '../../copadam/duygular';
import { depoJsonOku, yerelDepo } from '../../ortak/depo';
import { Anahtar, Kart } from '../ortak';
import { KarakterKosesi } from './KarakterKosesi';

// Live from the companion while it runs, else what is stored with the overnight fade.
function usePuanlar(hesap: string | null): Puanlar {
  const [p, setP] = useState<Puanlar>(() => duygularCoz(null, 0));
  useEffect(() => {
    if (hesap) setP(duygularCoz(depoJsonOku(yerelDepo, DUYGU_ANAHTARI + hesap), Date.now()));
  }, [hesap]);
  useEffect(() => {
    const al = (e: Event) => {
      const d = (e as CustomEvent<Puanlar>).detail;
      if (d && typeof d === 'object') setP(d);
    };
    window.addEventListener('quvana-karakter-duygular', al);
    return () => window.removeEventListener('quvana-karakter-duygular', al);
  }, []);
  return p;
}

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

export function KarakterSekmesi({ hesap = null }: { hesap?: string | null }) {
  const durum = useOlay(() => gorunurlukDurumu(false), [TERCIH_OLAYI]);
  const izin = useOlay(() => duyguIzni(), [IZIN_OLAYI]);
  const izinler = useOlay(() => mudahaleIzinleri(), [IZIN_OLAYI]);
  const puanlar = usePuanlar(hesap);
  return (
    <div className="space-y-4" data-tur="ayar-karakter" data-karakter-ayarlari>
      <KarakterKosesi />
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
      {izin === 'evet' && (
        <Kart baslik="Duyguları" sag={
          <button type="button" className="rounded-md border border-white/10 px-2.5 py-1 text-xs hover:bg-white/5"
            onClick={() => window.dispatchEvent(new CustomEvent('quvana-karakter-duygular-sifirla'))}>Duyguları sıfırla</button>
        }>
          <ul className="grid grid-cols-2 gap-x-6 gap-y-1.5" data-karakter-duygulari>
            {DUYGU_ADLARI.map((d) => (
              <li key={d} className="flex items-center gap-2 text-xs">
                <span className="w-24 text-muted-foreground">{DUYGULAR[d].etiket}</span>
                <span className="h-1.5 flex-1 overflow-hidden rounded-full bg-white/10">
                  <span className="block h-full bg-primary" style={{ width: `${Math.round(puanlar[d])}%` }} />
                </span>
                <span className="w-8 text-right tabular-nums">{Math.round(puanlar[d])}</span>
              </li>
            ))}
          </ul>
        </Kart>
      )}
    </div>
  );
}
