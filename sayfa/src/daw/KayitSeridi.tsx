// One row per armed track while it waits for or makes a take: its level, clipping and readiness.
import type { ReactNode } from 'react';
import { cn, kucukDugme } from '../ortak/kit';
import type { IzKayitDurumu } from './kaydedici';
import { GirisSecici } from './GirisSecici';
import type { IzGirisSecimi } from './izlemeKancasi';
import type { Proje } from './model';

const seviyeRengi = (s: number) => (s > 0.9 ? 'bg-red-500' : s > 0.6 ? 'bg-amber-400' : 'bg-emerald-500');

export interface IzlemeDugmesi {
  acik: boolean;
  izlenebilir: boolean;
  baslik: string;
  onDegis: () => void;
}

export function KayitSeridi({
  ad,
  durum,
  secici,
  izle,
  onSifirla,
}: {
  ad: string;
  durum?: IzKayitDurumu;
  secici?: ReactNode;
  // the desktop host's live monitoring of this track's input
  izle?: IzlemeDugmesi;
  onSifirla: () => void;
}) {
  const seviye = Math.min(1, durum?.seviye ?? 0);
  const yuzde = Math.round(seviye * 100);
  return (
    <div className="flex items-center gap-3 rounded-md border border-red-500/30 bg-red-500/5 px-3 py-2 text-sm">
      <span className="h-2 w-2 rounded-full bg-red-500" />
      <span className="w-28 truncate">{ad || 'Kanal'}</span>
      {secici}
      {izle && (
        <button
          type="button"
          aria-pressed={izle.acik}
          title={izle.baslik}
          disabled={!izle.izlenebilir}
          className={cn(kucukDugme, izle.acik && 'border-emerald-500/50 bg-emerald-500/15 text-emerald-400')}
          onClick={izle.onDegis}
        >
          İzle
        </button>
      )}
      <div className="h-2 w-40 overflow-hidden rounded bg-white/10" title={`Seviye: %${yuzde}`} role="meter" aria-valuenow={yuzde} aria-label={`Seviye: %${yuzde}`}>
        <div className={cn('h-full transition-[width] duration-75', seviyeRengi(seviye))} style={{ width: `${yuzde}%` }} />
      </div>
      {durum?.kirpildi && (
        <button type="button" className={cn(kucukDugme, 'border-red-500/40 text-red-400')} title="Kırpılma oldu. Seviyeyi düşür. Tıkla: göstergeyi sıfırla." onClick={onSifirla}>
          Kırpıldı
        </button>
      )}
      {!durum?.hazir && <span className="whitespace-nowrap text-xs text-muted-foreground">Bu kaynaktan ses gelmiyor.</span>}
    </div>
  );
}

// The arm strip: a row per armed track with its input picker, then the hint.
export function KayitSeritleri(p: {
  proje: Proje;
  izler: readonly string[];
  kayit: { durumlar: Map<string, IzKayitDurumu>; kaydediyor: boolean; kaydedici: { olcumleriSifirla: () => void } | null };
  secim: IzGirisSecimi;
  izle?: (izId: string) => IzlemeDugmesi | undefined;
  className?: string;
}) {
  return (
    <section className={cn('flex flex-col gap-2', p.className)} aria-label="Kayda hazır kanallar">
      {p.izler.map((izId) => (
        <KayitSeridi
          key={izId}
          ad={p.proje.izler.find((x) => x.id === izId)?.ad ?? ''}
          durum={p.kayit.durumlar.get(izId)}
          secici={
            <GirisSecici
              giris={p.secim.girisi(izId)}
              liste={p.secim.girisler}
              kilit={p.kayit.kaydediyor ? 'Kayıt sürerken giriş değişmiyor' : undefined}
              onSec={(g) => p.secim.sec(izId, g)}
            />
          }
          izle={p.izle?.(izId)}
          onSifirla={() => p.kayit.kaydedici?.olcumleriSifirla()}
        />
      ))}
      <p className="text-xs text-muted-foreground">
        Kayıt imlecin olduğu yerden başlar ve altındakinin üzerine yazar. Hazır kanalların hepsi aynı anda kaydediliyor.
      </p>
    </section>
  );
}
