// One track's header: number, name, mute, solo and level.
import { useState, type ReactNode } from 'react';
import { Headphones, Piano } from 'lucide-react';
import { cn } from '../ortak/kit';
import type { Iz } from './model';
import { SERIT } from './duzenleyici';
import type { IzlemeDugmesi } from './KayitSeridi';

export interface IzBasligiProps {
  iz: Iz;
  sira: number;
  secili: boolean;
  // Armed for recording.
  hazir?: boolean;
  // the arm button, for audio tracks while there is something to record from
  kayit?: { kilitli: boolean; onDegis: () => void };
  salt: boolean;
  onSec: () => void;
  onDuzenle: (alanlar: Partial<Iz>) => void;
  onCanli: (alanlar: Partial<Iz>) => void;
  onCanliBitti: () => void;
  onMenu: (e: React.MouseEvent) => void;
  // instrument tracks: the keyboard button's title and the instrument button
  calgi?: { klavyeBasligi: string; klavyeAcik: boolean; onKlavye: () => void; onCalgi: () => void };
  // audio tracks on the desktop host: live monitoring and the compact input picker
  izle?: IzlemeDugmesi;
  giris?: ReactNode;
}

const kucukTus = 'h-6 w-6 rounded text-[11px] font-bold border border-white/10 bg-white/5 hover:bg-white/10 disabled:opacity-50';

export function IzBasligi({ iz, sira, secili, hazir, kayit, salt, onSec, onDuzenle, onCanli, onCanliBitti, onMenu, calgi, izle, giris }: IzBasligiProps) {
  const [ad, setAd] = useState<string | null>(null);
  const adiBitir = () => {
    if (ad !== null && ad.trim() && ad.trim() !== iz.ad) onDuzenle({ ad: ad.trim() });
    setAd(null);
  };
  return (
    <div
      className={cn('relative flex flex-col justify-center gap-1.5 border-b border-white/[0.06] py-1.5 pl-4 pr-3', secili && 'bg-white/[0.05]', hazir && 'shadow-[inset_0_0_0_1px_rgba(239,68,68,0.6)]')}
      style={{ height: SERIT }}
      title="Sağ tık: kanal ayarları ve silme"
      aria-label={`Kanal ${iz.ad}`}
      onPointerDown={onSec}
      onContextMenu={(e) => {
        e.preventDefault();
        onMenu(e);
      }}
    >
      <span className="absolute inset-y-0 left-0 w-1" style={{ background: iz.renk }} />
      <div className="flex items-center gap-1.5">
        <span className="w-4 text-right text-[11px] tabular-nums text-muted-foreground">{sira}</span>
        <input
          value={ad ?? iz.ad}
          aria-label="Kanal adı"
          disabled={salt}
          onChange={(e) => setAd(e.target.value)}
          onBlur={adiBitir}
          onKeyDown={(e) => {
            if (e.key === 'Enter') e.currentTarget.blur();
            if (e.key === 'Escape') {
              setAd(null);
              requestAnimationFrame(() => (e.target as HTMLInputElement).blur());
            }
          }}
          className="min-w-0 flex-1 truncate rounded bg-transparent px-1 py-0.5 text-sm font-medium outline-none hover:bg-white/5 focus:bg-white/10"
        />
        <button type="button" className={cn(kucukTus, iz.sessiz && 'border-amber-500/50 bg-amber-500/25 text-amber-300')} title={iz.sessiz ? 'Sesi aç (M)' : 'Sustur (M)'} aria-pressed={iz.sessiz} disabled={salt} onClick={() => onDuzenle({ sessiz: !iz.sessiz })}>
          M
        </button>
        <button type="button" className={cn(kucukTus, iz.yalniz && 'border-sky-500/50 bg-sky-500/25 text-sky-300')} title="Yalnız çal (S)" aria-pressed={iz.yalniz} disabled={salt} onClick={() => onDuzenle({ yalniz: !iz.yalniz })}>
          S
        </button>
        {kayit && (
          <button
            type="button"
            className={cn(kucukTus, 'flex items-center justify-center', hazir && 'border-red-500/60 bg-red-500/25 text-red-300')}
            title={hazir ? 'Kayıt hazırlığını kaldır' : 'Bu kanala kaydet'}
            aria-label={hazir ? 'Kayıt hazırlığını kaldır' : 'Bu kanala kaydet'}
            aria-pressed={hazir}
            disabled={kayit.kilitli || salt}
            onClick={kayit.onDegis}
          >
            <span className={cn('h-2.5 w-2.5 rounded-full', hazir ? 'bg-red-500' : 'bg-red-500/50')} />
          </button>
        )}
        {izle && (
          <button
            type="button"
            className={cn(kucukTus, 'flex items-center justify-center', izle.acik && 'border-emerald-500/60 bg-emerald-500/25 text-emerald-300')}
            title={izle.baslik}
            aria-label="İzle"
            aria-pressed={izle.acik}
            disabled={!izle.izlenebilir}
            onClick={izle.onDegis}
          >
            <Headphones size={12} />
          </button>
        )}
        {calgi && (
          <button
            type="button"
            className={cn(kucukTus, 'flex items-center justify-center', calgi.klavyeAcik && 'border-primary/60 bg-primary/25 text-primary')}
            title={calgi.klavyeBasligi}
            aria-label={calgi.klavyeBasligi}
            aria-pressed={calgi.klavyeAcik}
            disabled={salt}
            onClick={calgi.onKlavye}
          >
            <Piano size={12} />
          </button>
        )}
      </div>
      <div className="flex items-center gap-2 pl-5">
        {giris}
        {calgi && (
          <button
            type="button"
            className="w-20 shrink-0 truncate rounded border border-white/10 bg-white/5 px-1.5 py-0.5 text-left text-[11px] hover:bg-white/10"
            title={iz.calgi ? `${iz.calgi.ad}: penceresini aç (sağ tık menüsünden değiştir)` : undefined}
            onClick={calgi.onCalgi}
          >
            {iz.calgi?.ad ?? 'Çalgı seç'}
          </button>
        )}
        <input
          type="range"
          min={0}
          max={1.5}
          step={0.01}
          value={iz.kazanc}
          disabled={salt}
          title={`Seviye: ${Math.round(iz.kazanc * 100)}%`}
          aria-label="Seviye"
          onChange={(e) => onCanli({ kazanc: Number(e.target.value) })}
          onPointerUp={onCanliBitti}
          onPointerCancel={onCanliBitti}
          onKeyUp={onCanliBitti}
          className="h-1 min-w-0 flex-1 accent-[var(--primary,#f5a524)]"
        />
        <span className="w-9 text-right text-[10px] tabular-nums text-muted-foreground">{Math.round(iz.kazanc * 100)}%</span>
      </div>
    </div>
  );
}
