// The device toolbar under a room or call: microphone, headphones, screen share (and its audio
// status on the desktop host), camera with a right-click camera list, and any extra buttons.
import { useRef, useState, type ReactNode } from 'react';
import { useDisaridaKapat } from '../ortak/kit/kancalar';
import { Camera, CameraOff, Headphones, HeadphoneOff, Mic, MicOff, MonitorOff, MonitorUp, Volume2 } from 'lucide-react';
import { cn } from '../ortak/kit/cn';

// A click that would switch the camera off this soon after choosing one is the menu's own click.
export const KAMERA_KAPATMA_KORUMASI_MS = 1500;

export interface Kamera {
  deviceId: string;
  label: string;
}

export interface CihazAraclariOzellikleri {
  sessiz: boolean;
  sagir: boolean;
  onSessiz(): void;
  onSagir(): void;
  onMikrofonMenusu?(e: React.MouseEvent): void;
  ekranAcik?: boolean;
  onEkran?(): void;
  // shown while sharing on the desktop host
  onPaylasimSesi?(): void;
  kameraAcik?: boolean;
  onKamera?(): void;
  kameralar?: Kamera[];
  seciliKamera?: string;
  onKameraSec?(id: string): void;
  ekDugmeler?: ReactNode;
  simdi?: () => number;
}

function Dugme({ uyari, children, ...p }: { uyari?: boolean; children: ReactNode } & React.ButtonHTMLAttributes<HTMLButtonElement> & Record<`data-${string}`, string>) {
  return (
    <button type="button" {...p}
      className={cn('inline-flex h-11 w-11 items-center justify-center rounded-full transition-colors',
        uyari ? 'bg-red-500/20 text-red-300 hover:bg-red-500/30' : 'bg-foreground/10 text-foreground hover:bg-foreground/15')}>
      {children}
    </button>
  );
}

export function CihazAraclari(p: CihazAraclariOzellikleri) {
  const [kameraMenusu, setKameraMenusu] = useState<{ x: number; y: number } | null>(null);
  const menu = useRef<HTMLDivElement>(null);
  const secimZamani = useRef(-Infinity);
  const simdi = p.simdi ?? (() => performance.now());

  useDisaridaKapat(!!kameraMenusu, menu, () => setKameraMenusu(null));

  const kameraTikla = () => {
    if (p.kameraAcik && simdi() - secimZamani.current < KAMERA_KAPATMA_KORUMASI_MS) {
      console.log('>>> [kamera] acilistan hemen sonra gelen kapatma tiklamasi yok sayildi');
      return;
    }
    p.onKamera?.();
  };

  return (
    <div role="toolbar" aria-label="Cihaz denetimleri" className="flex flex-wrap items-center justify-center gap-2">
      <Dugme data-arac="mikrofon" data-mikrofon="" uyari={p.sessiz} aria-pressed={p.sessiz} aria-label={p.sessiz ? 'Mikrofonu aç' : 'Mikrofonu kapat'}
        title={p.sessiz ? 'Mikrofonun kapalı — açmak için bas (sağ tık: ses ayarları)' : 'Mikrofon (sağ tık: ses ayarları)'}
        onClick={p.onSessiz} onContextMenu={(e) => { if (p.onMikrofonMenusu) { e.preventDefault(); p.onMikrofonMenusu(e); } }}>
        {p.sessiz ? <MicOff size={18} /> : <Mic size={18} />}
      </Dugme>
      <Dugme data-arac="kulaklik" data-sagir="" uyari={p.sagir} aria-pressed={p.sagir} aria-label={p.sagir ? 'Sesi aç' : 'Kulaklığı kapat'}
        title={p.sagir ? 'Kimseyi duymuyorsun — açmak için bas' : 'Kulaklık (sağ tık: ses ayarları)'}
        onClick={p.onSagir} onContextMenu={(e) => { if (p.onMikrofonMenusu) { e.preventDefault(); p.onMikrofonMenusu(e); } }}>
        {p.sagir ? <HeadphoneOff size={18} /> : <Headphones size={18} />}
      </Dugme>
      {p.onEkran && (
        <Dugme data-arac="ekran" data-ekran="" aria-pressed={!!p.ekranAcik} aria-label={p.ekranAcik ? 'Ekran paylaşımını durdur' : 'Ekran paylaş'}
          title={p.ekranAcik ? 'Ekran paylaşımını durdur' : 'Ekran paylaş'} onClick={p.onEkran}>
          {p.ekranAcik ? <MonitorOff size={18} /> : <MonitorUp size={18} />}
        </Dugme>
      )}
      {p.ekranAcik && p.onPaylasimSesi && (
        <Dugme data-arac="paylasim-sesi" aria-label="Paylaşım sesi: hangi uygulamaların sesi gidiyor" title="Paylaşım sesi: hangi uygulamaların sesi gidiyor" onClick={p.onPaylasimSesi}>
          <Volume2 size={18} />
        </Dugme>
      )}
      {p.onKamera && (
        <Dugme data-arac="kamera" data-kamera="" aria-pressed={!!p.kameraAcik} aria-label={p.kameraAcik ? 'Kamerayı kapat' : 'Kamerayı aç'}
          title={p.kameraAcik ? 'Kamerayı kapat' : 'Kamerayı aç'} onClick={kameraTikla}
          onContextMenu={(e) => { if (p.kameralar && p.onKameraSec) { e.preventDefault(); setKameraMenusu({ x: e.clientX, y: e.clientY }); } }}>
          {p.kameraAcik ? <Camera size={18} /> : <CameraOff size={18} />}
        </Dugme>
      )}
      {p.ekDugmeler}
      {kameraMenusu && p.kameralar && (
        <div ref={menu} role="menu" aria-label="Kameralar" data-kamera-menusu style={{ left: kameraMenusu.x, top: kameraMenusu.y }}
          className="fixed z-50 min-w-48 -translate-y-full rounded-lg border border-border/60 bg-popover p-1 text-sm shadow-xl">
          {p.kameralar.map((k, i) => (
            <button key={k.deviceId} type="button" role="menuitemradio" aria-checked={k.deviceId === p.seciliKamera}
              onClick={() => {
                setKameraMenusu(null);
                p.onKameraSec?.(k.deviceId);
                // choosing a camera switches it on
                if (!p.kameraAcik) p.onKamera?.();
                secimZamani.current = simdi();
              }}
              className={cn('block w-full truncate rounded-md px-3 py-1.5 text-left hover:bg-foreground/10', k.deviceId === p.seciliKamera && 'text-primary')}>
              {k.label || `Kamera ${i + 1}`}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
