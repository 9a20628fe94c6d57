// The tab "Cihazlar": the audio path, the low-latency switch, and the card of the chosen path.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import type { SesArkasi } from '../../motor/komutlar';
import { cn } from '../../ortak/kit/cn';
import { hostKind } from '../../platform/ortam';
import { cikisCihaziOku, cikisCihaziYaz, MIC_KEY, mikrofonOku } from '../../ses/monitor';
import { dusukGecikmeOku, dusukGecikmeYolu, type SesYolu } from '../../ses/sesYoluTercihleri';
import { ConnectKarti } from '../connect/ConnectKarti';
import { useUygulama } from '../../uygulama';
import { EfektPaneli } from '../efekt/EfektPaneli';
import { Alan, Anahtar, Kart, secimSinifi } from '../ortak';
import { SesMotoruKarti } from './SesMotoruKarti';

// The engine reads the system path through its own reader on this platform.
export const YOL_ARKASI: Record<'wasapi' | 'asio', SesArkasi> = { wasapi: 'genel', asio: 'asio' };

export function DusukGecikmeAnahtari({ acik, degis, mesgul }: { acik: boolean; degis(v: boolean): void; mesgul?: boolean }) {
  return (
    <Anahtar
      etiket="Düşük Gecikme"
      acik={acik}
      degis={degis}
      pasif={mesgul}
      aciklama={
        acik
          ? 'Ses Quvana’nın kendi motoruyla, doğrudan karşıya gidiyor. Kulaklık şart: eko iptali yok.'
          : 'Kapalı: eko iptalli tarayıcı yolu, hoparlörle konuşmak için. Kulaklık takılıysa aç, karşıyla aranızdaki gecikme yaklaşık 30 ms düşer.'
      }
    />
  );
}

const YOLLAR: { id: 'sistem' | 'asio' | 'connect'; ad: string; aciklama: string }[] = [
  { id: 'sistem', ad: 'Sistem Sesi', aciklama: 'Windows’un ses aygıtları. Her bilgisayarda çalışır.' },
  { id: 'asio', ad: 'ASIO', aciklama: 'Doğrudan ses kartından. En düşük gecikme, cihazı kilitler.' },
  { id: 'connect', ad: 'Quvana Connect', aciklama: 'Connect mikserinden, kanal kanal. Kablo seçmen gerekmez.' },
];

function TarayiciCihazlari({ motorKipi }: { motorKipi: boolean }) {
  const { depo } = useUygulama();
  const [mikler, setMikler] = useState<MediaDeviceInfo[]>([]);
  const [cikislar, setCikislar] = useState<MediaDeviceInfo[]>([]);
  const [mik, setMik] = useState(() => mikrofonOku(depo));
  const [cikis, setCikis] = useState(() => cikisCihaziOku(depo));
  useEffect(() => {
    let bitti = false;
    (async () => {
      try {
        let l = await navigator.mediaDevices.enumerateDevices();
        if (!l.some((d) => d.label)) {
          const s = await navigator.mediaDevices.getUserMedia({ audio: true }).catch(() => null);
          s?.getTracks().forEach((t) => t.stop());
          if (s) l = await navigator.mediaDevices.enumerateDevices();
        }
        if (bitti) return;
        setMikler(l.filter((d) => d.kind === 'audioinput'));
        setCikislar(l.filter((d) => d.kind === 'audiooutput' && d.deviceId !== 'default'));
      } catch (e) {
        console.warn('>>> JS: WebRTC mikrofonlar alinamadi', e);
      }
    })();
    return () => {
      bitti = true;
    };
  }, []);
  return (
    <Kart baslik="Kulaklık Önerisi" aciklama="Düşük gecikme için kablolu kulaklık kullanın. Bluetooth klasik profiller (A2DP) yüksek gecikmeye neden olur. LE Audio/LC3 destekli cihazlar tercih edilebilir.">
      <Alan etiket={motorKipi ? 'Ses Motoru kullanıyor' : 'Giriş Aygıtı (Mikrofon)'}>
        <select className={secimSinifi} aria-label="Giriş Aygıtı (Mikrofon)" disabled={motorKipi} value={mik}
          onChange={(e) => {
            depo.yaz(MIC_KEY, e.target.value);
            setMik(e.target.value);
            toast.success('Giriş aygıtı bu cihaza geçirildi.');
          }}>
          {mikler.length === 0 && <option value={mik}>Cihazlar aranıyor...</option>}
          {mikler.map((d) => (
            <option key={d.deviceId} value={d.deviceId}>{d.label || `Mikrofon (${d.deviceId.slice(0, 5)})`}</option>
          ))}
        </select>
      </Alan>
      <Alan etiket="Çıkış Aygıtı (Hoparlör / Kulaklık)">
        <select className={secimSinifi} aria-label="Çıkış Aygıtı (Hoparlör / Kulaklık)" value={cikis}
          onChange={(e) => {
            cikisCihaziYaz(depo, e.target.value);
            setCikis(e.target.value);
            toast.success('Çıkış aygıtı bu cihaza geçirildi.');
          }}>
          <option value="default">Varsayılan Sistem Aygıtı</option>
          {cikislar.map((d) => (
            <option key={d.deviceId} value={d.deviceId}>{d.label || `Hoparlör / Kulaklık (${d.deviceId.slice(0, 5)})`}</option>
          ))}
        </select>
      </Alan>
      <p className="text-xs text-muted-foreground">
        Yayındaki ses sekmelerini önlemek için sesli sohbet çıkış aygıtını kulaklığınıza yönlendirip, varsayılan sistem aygıtını hoparlörünüzde bırakabilirsiniz.
      </p>
    </Kart>
  );
}

export function CihazlarSekmesi({ sesYolu, setSesYolu }: { sesYolu: SesYolu; setSesYolu?: (y: SesYolu) => Promise<void> | void }) {
  const { depo } = useUygulama();
  const [mesgul, setMesgul] = useState(false);
  const masaustu = hostKind === 'desktop';
  const motorKipi = sesYolu !== 'tarayici';

  const degistir = async (y: SesYolu) => {
    if (y === sesYolu) return;
    if (!setSesYolu) {
      toast.error('Ses modu bu ekrandan değiştirilemiyor.');
      return;
    }
    setMesgul(true);
    try {
      await setSesYolu(y);
    } catch (e) {
      console.warn('>>> [ses yolu] gecis basarisiz:', e);
      toast.error('Ses moduna geçilemedi.');
    } finally {
      setMesgul(false);
    }
  };
  const aktif = (id: string) => (id === 'sistem' ? sesYolu === 'tarayici' || sesYolu === 'wasapi' : sesYolu === id);

  return (
    <div className="flex flex-col gap-4" data-cihazlar-sekmesi>
      {masaustu && (
        <div className="grid grid-cols-3 gap-2" role="radiogroup" aria-label="Ses yolu">
          {YOLLAR.map((y) => (
            <button key={y.id} type="button" role="radio" aria-checked={aktif(y.id)} disabled={mesgul}
              onClick={() => {
                if (aktif(y.id)) return;
                void degistir(y.id === 'sistem' ? (dusukGecikmeOku(depo) === false ? 'tarayici' : 'wasapi') : y.id);
              }}
              className={cn('flex flex-col gap-1 rounded-xl border p-3 text-left transition-colors disabled:opacity-60',
                aktif(y.id) ? 'border-primary/60 bg-primary/10' : 'border-white/10 bg-card/60 hover:bg-white/5')}>
              <span className="text-sm font-semibold">{y.ad}</span>
              <span className="text-xs text-muted-foreground">{y.aciklama}</span>
            </button>
          ))}
        </div>
      )}
      {sesYolu === 'asio' && <SesMotoruKarti backend={YOL_ARKASI.asio} />}
      {sesYolu === 'connect' && <ConnectKarti />}
      {sesYolu !== 'asio' && sesYolu !== 'connect' && (
        <>
          {masaustu && setSesYolu && (
            <div data-ayar-karti="Düşük Gecikme" className="rounded-xl border border-white/10 bg-card/60 p-5">
              <DusukGecikmeAnahtari acik={sesYolu === 'wasapi'} mesgul={mesgul} degis={(v) => void degistir(dusukGecikmeYolu(v))} />
            </div>
          )}
          {sesYolu === 'wasapi' && <SesMotoruKarti backend={YOL_ARKASI.wasapi} />}
          {sesYolu === 'tarayici' && <TarayiciCihazlari motorKipi={motorKipi} />}
        </>
      )}
      <Kart baslik="Efektler">
        <EfektPaneli motorYolu={motorKipi} />
      </Kart>
    </div>
  );
}
