// The request-and-complaint button and its dialog: goes straight to the administrators.
import { useRef, useState } from 'react';
import { toast } from 'sonner';
import { MessageSquareWarning } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { DiyalogKutusu } from '../ortak/kit/DiyalogKutusu';
import { cn } from '../ortak/kit/cn';
import { geriBildirimYaz, yoneticilereBildir } from '../ana/sikayet';
import { ISTEK_SINIRI, ISTEK_TURLERI, istekBildirimi, type Hesap, type IstekTuru } from './profil';

export function IstekSikayetPenceresi({ user, userName }: { user: Hesap | null; userName?: string }) {
  const { arka } = useUygulama();
  const [acik, setAcik] = useState(false);
  const [tur, setTur] = useState<IstekTuru>('istek');
  const [metin, setMetin] = useState('');
  const [gonderildi, setGonderildi] = useState(false);
  const [bekliyor, setBekliyor] = useState(false);
  const sifirlama = useRef<ReturnType<typeof setTimeout> | null>(null);
  const kirpik = metin.trim();

  const kapat = () => {
    setAcik(false);
    if (sifirlama.current) clearTimeout(sifirlama.current);
    sifirlama.current = setTimeout(() => {
      setMetin('');
      setGonderildi(false);
      setTur('istek');
    }, 200);
  };
  const gonder = async () => {
    if (!user) return void toast.error('Göndermek için giriş yapmalısın.');
    if (kirpik.length < 10) return void toast.error('Biraz daha ayrıntı yaz (en az 10 karakter).');
    const ad = userName || user.displayName || '';
    setBekliyor(true);
    try {
      const yazi = kirpik.slice(0, ISTEK_SINIRI);
      await geriBildirimYaz(arka, { userId: user.uid, userName: ad || 'Müzisyen', tur, metin: yazi });
      const b = istekBildirimi(tur, ad || 'Bir kullanıcı', yazi);
      await yoneticilereBildir(arka, user.uid, b.baslik, b.govde);
      setGonderildi(true);
    } catch (e) {
      console.error('>>> [geri bildirim] gonderilemedi:', e);
      toast.error('Gönderilemedi: ' + (e instanceof Error ? e.message : String(e)));
    } finally {
      setBekliyor(false);
    }
  };

  return (
    <>
      <button type="button" title="İstek veya şikayet gönder" aria-label="İstek veya şikayet gönder" onClick={() => setAcik(true)}
        className="flex h-9 w-9 items-center justify-center rounded-lg border border-border bg-card text-muted-foreground hover:bg-muted hover:text-foreground">
        <MessageSquareWarning size={16} />
      </button>
      {acik && (
        <DiyalogKutusu baslik="İstek ve şikayet" kapat={kapat} genislik={460}>
          <p className="-mt-2 mb-4 text-xs text-muted-foreground">Doğrudan yöneticiye ulaşır</p>
          {gonderildi ? (
            <div className="space-y-4 text-sm">
              <p>Gönderildi. Okunacak.</p>
              <div className="flex justify-end">
                <button type="button" onClick={kapat} className="rounded-md bg-primary px-4 py-1.5 font-medium text-primary-foreground">Kapat</button>
              </div>
            </div>
          ) : (
            <div className="space-y-3">
              <div className="flex gap-1.5">
                {ISTEK_TURLERI.map(([t, ad]) => (
                  <button key={t} type="button" aria-pressed={tur === t} onClick={() => setTur(t)}
                    className={cn('rounded-full border px-3 py-1 text-xs', tur === t ? 'border-primary bg-primary/15 text-primary' : 'border-border text-muted-foreground hover:text-foreground')}>
                    {ad}
                  </button>
                ))}
              </div>
              <textarea rows={5} value={metin} aria-label="İstek metni"
                placeholder="Ne olduğunu olabildiğince açık yaz. Hata bildiriyorsan hangi adımlardan sonra olduğunu da ekle."
                onChange={(e) => setMetin(e.target.value.slice(0, ISTEK_SINIRI))}
                className="w-full resize-none rounded-md border border-border bg-background/60 px-3 py-2 text-sm outline-none focus:border-primary" />
              <div className="flex items-center justify-between">
                <span className="text-xs text-muted-foreground">{kirpik.length}/{ISTEK_SINIRI}</span>
                <button type="button" disabled={kirpik.length < 10 || bekliyor} onClick={() => void gonder()}
                  className="rounded-md bg-primary px-4 py-1.5 text-sm font-medium text-primary-foreground hover:opacity-90 disabled:opacity-50">Gönder</button>
              </div>
            </div>
          )}
        </DiyalogKutusu>
      )}
    </>
  );
}
