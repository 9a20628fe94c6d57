// The shared tuner's panel under the jam room's tools row: the own reading with its bar, and
// who else in the room is tuning and how far off they are.
import { Check, Play, Square } from 'lucide-react';
import { cn } from '../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike } from '../ortak/kit/dugme';
import { akorttaMi } from '../ortak/model/perde';
import { AKORT_METINLERI as M, akortRengi, cubukKonumu, sentMetni } from './ortakAkort';
import type { OrtakAkort } from './useOrtakAkort';

const RENK = { akortlu: 'text-primary', yakin: 'text-amber-400', uzak: 'text-red-400' } as const;
const IMLEC = { akortlu: 'bg-primary', yakin: 'bg-amber-400', uzak: 'bg-red-500' } as const;

export function OrtakAkortPaneli({ t }: { t: OrtakAkort }) {
  const o = t.okuma;
  const renk = o ? akortRengi(o.sent) : 'akortlu';
  return (
    <section data-ortak-akort={t.calisiyor ? 'acik' : 'kapali'} aria-label={M.baslik}
      className="w-full max-w-xl rounded-xl border border-border/60 bg-card/80 p-3 text-xs shadow-lg">
      <header className="mb-2 flex items-center justify-between gap-2">
        <h2 className="text-sm font-semibold">{M.baslik}</h2>
        {t.calisiyor ? (
          <button type="button" data-akort-durdur onClick={t.durdur} className={cn(kucukDugme, kucukDugmeTehlike)}><Square size={12} /> Durdur</button>
        ) : (
          <button type="button" data-akort-baslat onClick={() => void t.baslat()} className={cn(kucukDugme, kucukDugmeBirincil)}><Play size={12} /> Başlat</button>
        )}
      </header>
      {t.hata && <p data-akort-hatasi className="mb-2 rounded-md bg-red-500/10 px-2 py-1 text-red-300">{t.hata}</p>}
      {t.calisiyor ? (
        o ? (
          <div data-kendi-akort className="flex flex-col gap-2">
            <div className="flex items-baseline justify-center gap-3">
              <span data-akort-notasi className={cn('text-4xl font-bold tabular-nums', RENK[renk])}>{o.nota}<sub className="text-base">{o.oktav}</sub></span>
              <span data-akort-senti className={cn('text-lg font-semibold tabular-nums', RENK[renk])}>{sentMetni(o.sent)}</span>
              {akorttaMi(o.sent) && <span data-akortlu className="inline-flex items-center gap-0.5 text-primary"><Check size={14} /> Akortlu</span>}
            </div>
            <div className="relative h-3 rounded-full bg-foreground/10">
              <div className="absolute inset-y-0 left-[45%] w-[10%] rounded-sm bg-primary/25" />
              <div className="absolute inset-y-0 left-1/2 w-px bg-foreground/40" />
              <div data-akort-imleci className={cn('absolute -top-0.5 h-4 w-1.5 -translate-x-1/2 rounded-full transition-[left] duration-75', IMLEC[renk])}
                style={{ left: `${cubukKonumu(o.sent)}%` }} />
            </div>
          </div>
        ) : (
          <p className="py-3 text-center text-muted-foreground">{M.notaBekle}</p>
        )
      ) : (
        <p className="py-2 text-center text-muted-foreground">{M.kapaliIpucu}</p>
      )}
      <div className="mt-3 border-t border-border/60 pt-2">
        {t.esler.length ? (
          <ul data-akort-esleri className="flex flex-col gap-1">
            {t.esler.map((e) => {
              const r = akortRengi(e.sent);
              return (
                <li key={e.uid} data-akort-esi={e.uid} className="flex items-center gap-2">
                  <span className="min-w-0 flex-1 truncate font-medium">{e.ad}{e.enstruman && <span className="ml-1 font-normal text-muted-foreground">· {e.enstruman}</span>}</span>
                  <span data-es-notasi className="w-10 text-right font-semibold tabular-nums">{e.nota === '-' ? '-' : `${e.nota}${e.oktav}`}</span>
                  <span data-es-senti className={cn('w-10 text-right tabular-nums', RENK[r])}>{sentMetni(e.sent)}</span>
                  {akorttaMi(e.sent) ? <Check size={13} className="text-primary" /> : <span className="w-[13px]" />}
                </li>
              );
            })}
          </ul>
        ) : (
          <p data-akort-kimse-yok className="text-center text-muted-foreground">{t.calisiyor ? M.kimseYok : M.kapaliListe}</p>
        )}
      </div>
      <p className="mt-2 text-[11px] text-muted-foreground">{M.altBilgi}</p>
    </section>
  );
}
