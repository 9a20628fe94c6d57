// The "Bildirimler" tab: the notification preferences, each change merged and saved at once,
// and a test notification.
import { useEffect, useRef, useState } from 'react';
import { BellRing, Timer } from 'lucide-react';
import { bildirimGonder, tercihleriOku, tercihleriYaz, type BildirimTercihleri } from '../../bildirim';
import { cn } from '../../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil } from '../../ortak/kit/dugme';
import { Anahtar, Kaydirici, Kart } from '../ortak';

type Anahtarli = Exclude<keyof BildirimTercihleri, 'sureSn' | 'acik'>;

const TURLER: readonly [Anahtarli, string, string][] = [
  ['dm', 'Direkt Mesajlar', 'Birisi sana özelden yazdığında.'],
  ['grup', 'Grup Sohbetleri', 'Üyesi olduğun grup sohbetlerine yeni mesaj geldiğinde.'],
  ['etiket', 'Etiketlenmeler', 'Bir toplulukta @adınla anıldığında.'],
  ['davet', 'Topluluk Davetleri', 'Birisi seni bir topluluğa davet ettiğinde.'],
  ['arkadas', 'Arkadaşlık İstekleri', 'Yeni bir arkadaşlık isteği geldiğinde.'],
];
const DAVRANIS: readonly [Anahtarli, string, string][] = [
  ['ses', 'Bildirim Sesi', 'Kutu çıkarken kısa bir ses çalar.'],
  ['icerik', 'Mesaj Önizlemesi', 'Kutuda mesajın kendisi görünür. Ekran paylaşırken kapatmak isteyebilirsin.'],
  ['rahatsizEtmeyinde', "Rahatsız Etmeyin'de Sustur", 'Durumun "Rahatsız Etmeyin" iken kutu ve ses çıkmaz.'],
];
// The on-screen duration range of the notification stack.
const SURE_EN_AZ = 3;
const SURE_EN_COK = 15;
const GERI_SAYIM = 5;

const denemeGonder = () =>
  bildirimGonder({
    tur: 'dm',
    baslik: 'Quvana',
    baglam: 'Deneme',
    govde: 'Bildirimlerin böyle görünecek. Tıklarsan ilgili sohbet açılır.',
    dnd: false,
  });

export function BildirimlerSekmesi() {
  const [t, setT] = useState(tercihleriOku);
  const [sayac, setSayac] = useState<number | null>(null);
  const zaman = useRef<ReturnType<typeof setInterval> | null>(null);
  useEffect(() => () => void (zaman.current && clearInterval(zaman.current)), []);
  const degis = (alanlar: Partial<BildirimTercihleri>) => {
    const yeni = { ...tercihleriOku(), ...alanlar };
    tercihleriYaz(yeni);
    setT(yeni);
  };
  const geriSay = () => {
    if (zaman.current) return;
    let kalan = GERI_SAYIM;
    setSayac(kalan);
    zaman.current = setInterval(() => {
      kalan -= 1;
      if (kalan > 0) {
        setSayac(kalan);
        return;
      }
      clearInterval(zaman.current!);
      zaman.current = null;
      setSayac(null);
      denemeGonder();
    }, 1000);
  };
  const kapali = !t.acik;
  return (
    <>
      <Kart baslik="Bildirimler">
        <Anahtar etiket="Bildirimler" acik={t.acik} degis={(v) => degis({ acik: v })}
          aciklama="Sağ altta, Quvana'nın kendi kutusunda gösterilir; uygulama arka plandayken ya da küçültülmüşken de." />
      </Kart>
      <Kart baslik="Neler Bildirilsin">
        {TURLER.map(([id, ad, aciklama]) => (
          <Anahtar key={id} etiket={ad} aciklama={aciklama} acik={t[id]} pasif={kapali} degis={(v) => degis({ [id]: v })} />
        ))}
      </Kart>
      <Kart baslik="Davranış">
        {DAVRANIS.map(([id, ad, aciklama]) => (
          <Anahtar key={id} etiket={ad} aciklama={aciklama} acik={t[id]} pasif={kapali} degis={(v) => degis({ [id]: v })} />
        ))}
        <div>
          <Kaydirici etiket="Ekranda Kalma Süresi" ad="Ekranda kalma süresi" min={SURE_EN_AZ} max={SURE_EN_COK} adim={1} deger={t.sureSn}
            metin={`${t.sureSn} sn`} pasif={kapali} degis={(v) => degis({ sureSn: v })} />
          <p className="mt-1 text-xs text-muted-foreground">Fare kutunun üstündeyken süre durur.</p>
        </div>
      </Kart>
      <div className="flex flex-wrap gap-2">
        <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={kapali} onClick={denemeGonder}>
          <BellRing size={12} /> Deneme Bildirimi Gönder
        </button>
        <button type="button" className={kucukDugme} disabled={kapali} onClick={geriSay}>
          <Timer size={12} /> {sayac != null ? `${sayac} sn… Başka Pencereye Geç` : '5 Saniye Sonra Gönder'}
        </button>
      </div>
    </>
  );
}
