// The title bar's update badge: shown once the shell has announced a pending update;
// its panel lists the release notes and starts the installation.
import { useEffect, useRef, useState } from 'react';
import { ArrowDownCircle } from 'lucide-react';
import { AnchoredPopover } from '../ortak/kit/AnchoredPopover';
import { kucukDugme, kucukDugmeBirincil } from '../ortak/kit/dugme';
import { cn } from '../ortak/kit/cn';
import { adresler } from '../arka/adresler';
import { openExternalUrl } from '../platform/yardimcilar';
import { useUygulama } from '../uygulama';
import { olayDinle } from './olayDinle';
import { bekleyeniOku, elleIndirmeAdresi, eylemEtiketi, type Bekleyen } from './guncellemeModeli';

const ua = () => (typeof navigator !== 'undefined' ? navigator.userAgent : '');

export function GuncellemeSimgesi() {
  const { kopru } = useUygulama();
  const [kayit, setKayit] = useState<Bekleyen | null>(null);
  const [acik, setAcik] = useState(false);
  const [goruldu, setGoruldu] = useState(false);
  const [mesgul, setMesgul] = useState(false);
  const dugme = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    let olaydanGeldi = false;
    return olayDinle(
      kopru,
      'guncelleme-var',
      (o) => {
        const r = bekleyeniOku(o.payload);
        if (!r) return;
        olaydanGeldi = true;
        setKayit(r);
        setGoruldu(false);
      },
      '>>> [guncelleme] simge kurulamadi:',
      async (bitti) => {
        const ilk = bekleyeniOku(await kopru!.invoke('guncelleme_bekleyen'));
        if (ilk && !olaydanGeldi && !bitti()) setKayit(ilk);
      },
    );
  }, [kopru]);

  if (!kayit) return null;
  const elleAdres = elleIndirmeAdresi(adresler.site, ua());

  const eylem = async () => {
    if (kayit.elle) {
      void openExternalUrl(elleAdres);
      setAcik(false);
      return;
    }
    setMesgul(true);
    try {
      await kopru!.invoke('simdi_guncelle');
    } catch (e) {
      console.warn('>>> [guncelleme] baslatilamadi:', e);
      setMesgul(false);
      void openExternalUrl(elleAdres);
    }
  };

  return (
    <>
      <button
        ref={dugme}
        type="button"
        data-guncelleme-simgesi
        title={`Quvana ${kayit.surum} hazır`}
        aria-label={`Yeni sürüm hazır: ${kayit.surum}`}
        aria-expanded={acik}
        aria-haspopup="dialog"
        onClick={() => {
          setAcik((a) => !a);
          setGoruldu(true);
        }}
        className="flex h-6 w-6 items-center justify-center rounded-md text-primary transition-colors hover:bg-primary/15"
      >
        <ArrowDownCircle size={15} className={cn(!goruldu && 'animate-pulse motion-reduce:animate-none')} />
      </button>
      <AnchoredPopover
        anchor={dugme}
        open={acik}
        onClose={() => setAcik(false)}
        width={340}
        align="start"
        gap={8}
        level={10_000}
        backdrop={false}
        aria-label="Yeni Sürüm Hazır"
        className="rounded-lg border border-border bg-popover p-4 text-popover-foreground shadow-xl"
      >
        <div className="flex items-baseline gap-2">
          <h2 className="text-sm font-semibold">Yeni Sürüm Hazır</h2>
          <span className="font-mono text-xs text-muted-foreground">{kayit.surum}</span>
        </div>
        {kayit.notlar.length ? (
          <ul className="mt-3 max-h-56 list-disc space-y-1 overflow-y-auto pl-5 text-xs leading-relaxed">
            {kayit.notlar.map((n, i) => (
              <li key={i}>{n}</li>
            ))}
          </ul>
        ) : (
          <p className="mt-3 text-xs text-muted-foreground">Bu sürümde düzeltmeler ve iyileştirmeler var.</p>
        )}
        <p className="mt-3 text-[11px] leading-snug text-muted-foreground">
          {kayit.elle
            ? 'Bu kurulum kendini yenileyemiyor; yeni kurulum dosyası indirilecek.'
            : 'Quvana kapanıp güncellenecek ve yeniden açılacak. Ses odasındaysan bağlantın kopar.'}
        </p>
        <div className="mt-4 flex justify-end gap-2">
          <button type="button" className={kucukDugme} onClick={() => setAcik(false)}>
            Sonra
          </button>
          <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={mesgul} onClick={() => void eylem()}>
            {eylemEtiketi(kayit, mesgul, ua())}
          </button>
        </div>
      </AnchoredPopover>
    </>
  );
}

// The name the title bar's neighbours know it by.
export { GuncellemeSimgesi as GuncellemeRozeti };
