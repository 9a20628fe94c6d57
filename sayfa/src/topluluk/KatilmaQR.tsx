// "QR ile Katıl": a 7-day invite link drawn as a QR code to scan with a phone.
import { useEffect, useState } from 'react';
import QRCode from 'qrcode';
import { Copy } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { DiyalogKutusu } from '../ortak/kit/DiyalogKutusu';
import { panoyaKopyala } from '../ana/kanallar';
import { kucukDugme } from '../ortak/kit';
import { davetLinki, davetOlustur } from '../ana/davetler';

export { KATIL_ANAHTARI } from '../ana/davetler';

export const QR_AYARLARI = { errorCorrectionLevel: 'M', margin: 2, width: 512, color: { dark: '#000000', light: '#ffffff' } } as const;
const GUN = 86_400_000;

export default function KatilmaQR({ acik, kapat, toplulukId, toplulukAdi, uid, davetEdebilir }: {
  acik: boolean; kapat(): void; toplulukId: string; toplulukAdi: string; uid: string; davetEdebilir: boolean;
}) {
  const { arka } = useUygulama();
  const [durum, setDurum] = useState<{ link: string; resim: string } | 'hata' | null>(null);
  useEffect(() => {
    if (!acik || !davetEdebilir) return;
    let bitti = false;
    setDurum(null);
    (async () => {
      let link: string;
      try {
        link = davetLinki((await davetOlustur(arka, toplulukId, uid, 7 * GUN, null)).kod);
      } catch (e) {
        console.error('>>> [qr] davet olusturulamadi:', e);
        if (!bitti) setDurum('hata');
        return;
      }
      try {
        const resim = await QRCode.toDataURL(link, { ...QR_AYARLARI, type: 'image/png' });
        if (!bitti) setDurum({ link, resim });
      } catch (e) {
        console.error('>>> [qr] kod uretilemedi:', e);
        if (!bitti) setDurum('hata');
      }
    })();
    return () => {
      bitti = true;
    };
  }, [acik, davetEdebilir, arka, toplulukId, uid]);
  if (!acik) return null;
  return (
    <DiyalogKutusu baslik="QR ile Katıl" kapat={kapat} genislik={380}>
      {!davetEdebilir ? (
        <p className="text-sm text-muted-foreground">Bu toplulukta davet oluşturma yetkin yok.</p>
      ) : durum === 'hata' ? (
        <p className="text-sm text-destructive">Kod üretilemedi.</p>
      ) : (
        <div data-katilma-qr className="space-y-3 text-sm">
          <p className="text-muted-foreground">Telefonun kamerasıyla okutan kişi doğrudan {toplulukAdi} topluluğuna katılıyor. Bağlantı 7 gün geçerli.</p>
          <div className="mx-auto flex h-64 w-64 items-center justify-center overflow-hidden rounded-xl bg-white">
            {durum ? <img src={durum.resim} alt="Davet karekodu" className="h-full w-full" /> : <span className="text-xs text-zinc-500">…</span>}
          </div>
          {durum && (
            <div className="flex items-center gap-2 rounded-lg border border-border bg-input/30 px-2 py-1.5">
              <code data-qr-link className="min-w-0 flex-1 truncate text-xs">{durum.link}</code>
              <button type="button" aria-label="Bağlantıyı kopyala" className={kucukDugme} onClick={() => void panoyaKopyala(durum.link, 'Davet bağlantısı kopyalandı')}><Copy size={12} /></button>
            </div>
          )}
        </div>
      )}
    </DiyalogKutusu>
  );
}
