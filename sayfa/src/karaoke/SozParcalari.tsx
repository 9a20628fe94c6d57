// Pieces the workshop and the development screen share: the lyric search's result list, the
// analysis run's progress bar or error, and a file download.
import { BULUNAMADI, sonucSatiri, type SozSonucu } from './sozArama';
import type { AnalizDurumu } from './analiz';

export function indir(dosya: Blob, ad: string) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(dosya);
  a.download = ad;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 10_000);
}

export function SozSonuclari({ sonuclar, sure, sec }: { sonuclar: SozSonucu[]; sure: number | undefined; sec: (s: SozSonucu) => void }) {
  return (
    <ul className="flex flex-col gap-1" data-sonuclar>
      {sonuclar.length === 0 && <li className="text-sm text-muted-foreground">{BULUNAMADI}</li>}
      {sonuclar.map((s) => {
        const r = sonucSatiri(s, sure);
        return (
          <li key={s.id}>
            <button type="button" className="w-full rounded-md px-2 py-1 text-left hover:bg-white/5" onClick={() => sec(s)}>
              <div className="text-sm font-medium">{r.baslik}</div>
              <div className="text-xs text-muted-foreground">{r.ayrinti}</div>
            </button>
          </li>
        );
      })}
    </ul>
  );
}

export function AnalizCubugu({ analiz, yuzde }: { analiz: AnalizDurumu; yuzde?: boolean }) {
  return (
    <div className="flex flex-col gap-1" data-analiz={analiz.durum}>
      {analiz.durum === 'hata' ? (
        <span className="text-sm text-destructive">{analiz.hata}</span>
      ) : (
        <>
          <div className="h-1.5 overflow-hidden rounded-full bg-white/10">
            <div className="h-full rounded-full bg-primary transition-[width]" style={{ width: `${analiz.ilerleme * 100}%` }} />
          </div>
          <span className="text-xs text-muted-foreground">{analiz.asama}{yuzde ? ` · %${Math.round(analiz.ilerleme * 100)}` : ''}</span>
        </>
      )}
    </div>
  );
}
