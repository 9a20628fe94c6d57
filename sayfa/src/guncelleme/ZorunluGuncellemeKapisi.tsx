// The mandatory-update gate: when a release is declared mandatory it covers the whole
// window and cannot be closed. The web host counts down and reloads, the plug-in host
// asks for a new installer; in the desktop host it follows the shell's event.
import { useEffect, useRef, useState } from 'react';
import { ShieldAlert } from 'lucide-react';
import { adresler } from '../arka/adresler';
import { hostKind, type HostKind } from '../platform/ortam';
import { openExternalUrl } from '../platform/yardimcilar';
import { useUygulama } from '../uygulama';
import { olayDinle } from './olayDinle';
import {
  EKLENTI_YOKLAMA_MS,
  GERI_SAYIM_SN,
  ILK_WEB_YOKLAMA_MS,
  kalanSaniye,
  kapiIndirmeAdresi,
  PAKET_YOLU,
  WEB_YOKLAMA_MS,
  YENILENDI_ANAHTARI,
  YERLESIK_SURUM,
  zorunluOlayiOku,
  zorunluSurumBul,
  type KapiKaydi,
} from './guncellemeModeli';

function sekmeOku(): string | null {
  try {
    return sessionStorage.getItem(YENILENDI_ANAHTARI);
  } catch {
    return null;
  }
}

async function paketAl(koken: string): Promise<unknown> {
  const y = await fetch(`${koken}${PAKET_YOLU}?cb=${Date.now()}`, { cache: 'no-store' });
  if (!y.ok) throw new Error(`paket ${y.status}`);
  return y.json();
}

export function ZorunluGuncellemeKapisi({ tur = hostKind }: { tur?: HostKind }) {
  const { kopru } = useUygulama();
  const [kayit, setKayit] = useState<KapiKaydi | null>(null);
  const [kalan, setKalan] = useState(0);
  const zorunlu = useRef<string | null>(null);

  useEffect(() => {
    if (tur === 'desktop') {
      return olayDinle(
        kopru,
        'zorunlu-guncelleme',
        (o) => {
          const r = zorunluOlayiOku(o.payload);
          if (r) setKayit(r);
        },
        '>>> [zorunlu] olay dinlenemedi:',
      );
    }
    if (tur === 'web') {
      let zaman: ReturnType<typeof setTimeout> | undefined;
      let bitti = false;
      const yokla = async () => {
        try {
          const p = (await paketAl(location.origin)) as { surum?: unknown };
          const v = zorunluSurumBul(p, YERLESIK_SURUM, sekmeOku());
          if (v && !bitti) {
            zorunlu.current = v;
            setKayit({ surum: String(p.surum).trim(), saniye: GERI_SAYIM_SN, elle: false });
            return;
          }
        } catch {
          // tried again at the next poll
        }
        if (!bitti) zaman = setTimeout(() => void yokla(), WEB_YOKLAMA_MS);
      };
      zaman = setTimeout(() => void yokla(), ILK_WEB_YOKLAMA_MS);
      return () => {
        bitti = true;
        clearTimeout(zaman);
      };
    }
    if (tur === 'vst') {
      let bitti = false;
      const yokla = async () => {
        try {
          const p = (await paketAl(adresler.site)) as { surum?: unknown };
          const v = zorunluSurumBul(p, YERLESIK_SURUM, null);
          if (v && !bitti) setKayit({ surum: String(p.surum).trim(), saniye: 0, elle: true });
        } catch {
          // tried again at the next poll
        }
      };
      void yokla();
      const z = setInterval(() => void yokla(), EKLENTI_YOKLAMA_MS);
      return () => {
        bitti = true;
        clearInterval(z);
      };
    }
    return undefined;
  }, [tur, kopru]);

  useEffect(() => {
    if (!kayit || kayit.elle) return;
    const bitis = Date.now() + kayit.saniye * 1000;
    setKalan(kayit.saniye);
    const z = setInterval(() => {
      const k = kalanSaniye(bitis, Date.now());
      setKalan(k);
      if (k > 0) return;
      clearInterval(z);
      if (tur === 'web' && zorunlu.current) {
        try {
          sessionStorage.setItem(YENILENDI_ANAHTARI, zorunlu.current);
        } catch {
          // the gate may show once more after the reload
        }
        location.reload();
      }
    }, 250);
    return () => clearInterval(z);
  }, [kayit, tur]);

  if (!kayit) return null;
  const eklenti = tur === 'vst';
  return (
    <div
      data-zorunlu-kapi
      role="alertdialog"
      aria-modal="true"
      aria-live="assertive"
      aria-labelledby="zorunlu-kapi-baslik"
      className="fixed inset-0 flex items-center justify-center bg-black/70 p-6 backdrop-blur-sm"
      style={{ zIndex: 2_147_483_000 }}
    >
      <div className="w-full max-w-md rounded-xl border border-border bg-card p-6 text-card-foreground shadow-2xl">
        <div className="flex items-center gap-3">
          <span className="flex h-10 w-10 items-center justify-center rounded-full bg-primary/15 text-primary">
            <ShieldAlert size={20} />
          </span>
          <h2 id="zorunlu-kapi-baslik" className="text-lg font-semibold">
            Önemli Güncelleme
          </h2>
        </div>
        <p className="mt-4 text-sm leading-relaxed text-muted-foreground">
          {kayit.elle ? (
            eklenti ? (
              "Bu Quvana eklentisi artık çok eski; mesajlar, aramalar ve çevrimiçi durumu eklentide görünmez. DAW'ını kapat, yeni eklentiyi kur ve DAW'ını yeniden aç."
            ) : (
              `Quvana ${kayit.surum} zorunlu bir güncelleme. Bu kurulum kendini yenileyemiyor; lütfen yeni sürümü indirip kur.`
            )
          ) : (
            <>
              Quvana {kayit.surum} zorunlu bir güncelleme içeriyor. {tur === 'web' ? 'Sayfa' : 'Uygulama'}{' '}
              <b className="font-semibold tabular-nums text-foreground" data-geri-sayim>
                {kalan}
              </b>{' '}
              saniye içinde yeniden başlayıp güncellenecek. Yaptığın işi kaydetmek için bu süreyi kullanabilirsin.
            </>
          )}
        </p>
        {kayit.elle && (
          <div className="mt-5 flex justify-end">
            <button
              type="button"
              className="rounded-md bg-primary px-4 py-2 text-sm font-semibold text-primary-foreground transition-colors hover:bg-primary/90"
              onClick={() => void openExternalUrl(kapiIndirmeAdresi(adresler.site, eklenti))}
            >
              {eklenti ? 'Yeni Eklentiyi İndir' : 'Yeni Sürümü İndir'}
            </button>
          </div>
        )}
      </div>
    </div>
  );
}
