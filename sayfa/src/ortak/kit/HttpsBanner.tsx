// Asks for a secure connection when the browser refuses the microphone.
import { useState } from 'react';

export interface BannerOrtami {
  mikrofonVar: boolean;
  guvenliBaglam: boolean | undefined;
  konum: Pick<Location, 'protocol' | 'hostname' | 'host' | 'pathname' | 'search' | 'hash'>;
}

export function guvenliMi(o: BannerOrtami): boolean {
  if (o.guvenliBaglam !== undefined) return o.guvenliBaglam;
  return o.konum.protocol === 'https:' || o.konum.hostname === 'localhost' || o.konum.hostname === '127.0.0.1';
}

export function httpsAdresi(k: BannerOrtami['konum']): string {
  return `https://${k.host}${k.pathname}${k.search}${k.hash}`;
}

function ortamOku(): BannerOrtami {
  return {
    mikrofonVar: typeof navigator.mediaDevices?.getUserMedia === 'function',
    guvenliBaglam: typeof window.isSecureContext === 'boolean' ? window.isSecureContext : undefined,
    konum: window.location,
  };
}

export function HttpsBanner({ ortam = ortamOku() }: { ortam?: BannerOrtami }) {
  const [kapali, setKapali] = useState(false);
  if (ortam.mikrofonVar || kapali) return null;
  const guvenli = guvenliMi(ortam);
  return (
    <div role="status" className="flex items-center gap-3 bg-destructive/15 px-4 py-2 text-sm">
      <span className="flex-1">
        {guvenli ? (
          'Bu tarayıcı mikrofon erişimini desteklemiyor.'
        ) : (
          <>
            Bu sayfa güvenli olmayan bir bağlantı üzerinden açılmış (http). Tarayıcı mikrofona bu şekilde izin vermiyor.
            Adres çubuğundaki bağlantıyı https:// ile aç.{' '}
            <a className="underline" href={httpsAdresi(ortam.konum)}>
              Güvenli bağlantıya geç
            </a>
          </>
        )}
      </span>
      <button type="button" title="Kapat" aria-label="Kapat" onClick={() => setKapali(true)}>
        ×
      </button>
    </div>
  );
}
