// The display cards of the "Görünüm" tab: theme, background, light mode, text size and layout. (The screen
// orientation card needs the phone shell's orientation lock, which this shell does not offer.)
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { cn } from '../../ortak/kit/cn';
import { kucukDugme } from '../../ortak/kit/dugme';
import { azHareketAyarla, azHareketOku, baslangicYaziBoyutu, genisliktenYaziBoyutu, yaziBoyutuAyarla, yogunlukAyarla, yogunlukOku } from '../../ortak/kit/gorunum';
import { HAFIF_MOD_OLAYI, hafifModAcik, hafifModUygula, hafifSecimYaz, makineProfili } from '../../ortak/kit/hafifMod';
import { Anahtar, Kaydirici, Kart } from '../ortak';
import { TemaKarti, ZeminKarti } from './TemaKartlari';

const HAZIR_BOYUTLAR = [
  ['Küçük', 14],
  ['Normal', 16],
  ['Büyük', 18],
] as const;

// The recommended size for this window's width.
export const onerilenYaziBoyutu = (genislik: number) => genisliktenYaziBoyutu(genislik, false);

function HafifModKarti() {
  const [acik, setAcik] = useState(hafifModAcik);
  const [yazilimla] = useState(() => makineProfili().yazilimla);
  useEffect(() => {
    const izle = (e: Event) => setAcik((e as CustomEvent).detail === true);
    window.addEventListener(HAFIF_MOD_OLAYI, izle);
    return () => window.removeEventListener(HAFIF_MOD_OLAYI, izle);
  }, []);
  return (
    <Kart baslik="Quvana Hafif Mod"
      aciklama="Animasyonları, geçişleri, şeffaflık bulanıklığını ve yumuşak kaydırmayı kapatır; çöp adam, ses halkaları ve ölçerler daha seyrek çizilir. Eski bilgisayarlarda Quvana'yı belirgin şekilde hızlandırır. Kapalıyken her şey ekranının yenileme hızında çizilir.">
      <Anahtar etiket="Hafif modu kullan" acik={acik}
        aciklama={`İşlevlerin hiçbiri kaybolmaz, yalnızca görünüm sadeleşir. Bilgisayarın ${yazilimla ? 'ekran kartını kullanamıyor; açık tutman önerilir.' : 'ekran kartını kullanıyor; istersen kapatabilirsin.'}`}
        degis={(v) => {
          hafifSecimYaz(v ? 'acik' : 'kapali');
          hafifModUygula(v);
          setAcik(v);
          toast.success(v ? 'Hafif mod açıldı.' : 'Hafif mod kapatıldı.');
        }} />
    </Kart>
  );
}

function YaziBoyutuKarti() {
  const [px, setPx] = useState(baslangicYaziBoyutu);
  const ayarla = (v: number) => setPx(yaziBoyutuAyarla(v));
  return (
    <Kart baslik="Yazı Boyutu"
      aciklama="Tüm arayüz birlikte ölçeklenir. Quvana ilk açıldığında ekran genişliğine uygun bir değerle başlıyor; buradan istediğin gibi değiştirebilirsin.">
      <Kaydirici etiket="Yazı boyutu" min={11} max={24} adim={1} deger={px} metin={`${px}px`} degis={ayarla} />
      <div className="flex flex-wrap gap-1.5">
        {HAZIR_BOYUTLAR.map(([ad, deger]) => (
          <button key={ad} type="button" className={cn(kucukDugme, px === deger && 'border-primary/50 text-primary')} onClick={() => ayarla(deger)}>{ad}</button>
        ))}
        <button type="button" className={kucukDugme} title="Bu ekran için önerilen değere dön" onClick={() => ayarla(onerilenYaziBoyutu(window.innerWidth))}>Otomatik</button>
      </div>
    </Kart>
  );
}

function YerlesimKarti() {
  const [sikisik, setSikisik] = useState(() => yogunlukOku() === 'compact');
  const [azHareket, setAzHareket] = useState(azHareketOku);
  return (
    <Kart baslik="Yerleşim">
      <Anahtar etiket="Sıkışık yerleşim" acik={sikisik} aciklama="Boşlukları daraltır; küçük ekranlarda daha çok kanal ve kişi sığar."
        degis={(v) => { yogunlukAyarla(v ? 'compact' : 'comfortable'); setSikisik(v); }} />
      <Anahtar etiket="Hareketi azalt" acik={azHareket} aciklama="Animasyon ve geçişleri kapatır. Baş dönmesi yapıyorsa ya da makine zorlanıyorsa açın."
        degis={(v) => { azHareketAyarla(v); setAzHareket(v); }} />
    </Kart>
  );
}

export function GorunumKartlari() {
  return (
    <>
      <TemaKarti />
      <ZeminKarti />
      <HafifModKarti />
      <YaziBoyutuKarti />
      <YerlesimKarti />
    </>
  );
}
