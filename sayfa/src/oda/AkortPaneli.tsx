// The tuner panel: note, frequency and a needle on a ±50 cent scale, fed by its own microphone.
// Closing the panel (unmounting it) stops the microphone through the hook.
import { useRef, useState } from 'react';
import { Gauge, Play, Square } from 'lucide-react';
import { AnchoredPopover } from '../ortak/kit';
import { cn } from '../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike } from '../ortak/kit/dugme';
import { akortMetni, ibreKonumu, ibreRengi } from './akortAleti';
import { useAkortAleti } from './useAkortAleti';

const IBRE_RENGI = { yesil: 'bg-emerald-400', sari: 'bg-amber-400', kirmizi: 'bg-red-500' } as const;
const CENTIKLER = [-50, -40, -30, -20, -10, 0, 10, 20, 30, 40, 50];
// Labels under the scale, at their cent positions.
const ETIKETLER: [string, number][] = [['-50', -50], ['-5', -5], ['0', 0], ['+5', 5], ['+50', 50]];

export function AkortPaneli({ className }: { className?: string }) {
  const { calisiyor, okuma, baslat, durdur } = useAkortAleti();
  const okundu = okuma.nota !== '-';
  const renk = ibreRengi(okuma.sent);
  const yakin = okundu && okuma.akortlu;
  return (
    <section data-akort-paneli={calisiyor ? 'calisiyor' : 'durdu'} aria-label="Akort Cihazı" className={cn('flex flex-col gap-4', className)}>
      <header className="flex items-center justify-between gap-3">
        <h2 className="text-sm font-semibold">Akort Cihazı</h2>
        {calisiyor ? (
          <button type="button" data-akort-kapat onClick={durdur} className={cn(kucukDugme, kucukDugmeTehlike)}>
            <Square size={12} /> Kapat
          </button>
        ) : (
          <button type="button" data-akort-calistir onClick={() => void baslat()} className={cn(kucukDugme, kucukDugmeBirincil)}>
            <Play size={12} /> Çalıştır
          </button>
        )}
      </header>

      {calisiyor ? (
        <>
          <div className="flex flex-col items-center">
            <span data-akort-nota className={cn('text-6xl font-bold tabular-nums leading-none transition-colors', okuma.akortlu ? 'text-emerald-400' : 'text-foreground')}>
              {okuma.nota}
            </span>
            <span data-akort-hz className="mt-2 text-sm tabular-nums text-muted-foreground">{okuma.hz.toFixed(1)} Hz</span>
          </div>

          <div className="px-1">
            <div className="relative h-12 rounded-lg bg-foreground/5" data-akort-olcek>
              <div className="absolute inset-y-0 left-[45%] w-[10%] rounded-sm bg-emerald-400/15" />
              {CENTIKLER.map((c) => (
                <span key={c} className={cn('absolute bottom-0 w-px -translate-x-1/2 bg-foreground/30', c === 0 ? 'h-full bg-foreground/50' : c % 50 === 0 ? 'h-2/3' : 'h-1/3')}
                  style={{ left: `${ibreKonumu(c)}%` }} />
              ))}
              {okundu && (
                <span data-akort-ibre={renk} className={cn('absolute -top-1 -bottom-1 w-1 -translate-x-1/2 rounded-full shadow transition-[left] duration-100', IBRE_RENGI[renk])}
                  style={{ left: `${ibreKonumu(okuma.sent)}%` }} />
              )}
            </div>
            <div className="relative mt-1 h-4 text-[11px] tabular-nums text-muted-foreground">
              {ETIKETLER.map(([e, c]) => (
                <span key={e} className={cn('absolute -translate-x-1/2', c === -50 && 'translate-x-0', c === 50 && '-translate-x-full', Math.abs(c) === 5 && yakin && 'text-emerald-400')}
                  style={{ left: `${ibreKonumu(c)}%` }}>{e}</span>
              ))}
            </div>
          </div>

          <p data-akort-metni className={cn('text-center text-sm font-medium', !okundu ? 'text-muted-foreground' : okuma.akortlu ? 'text-emerald-400' : renk === 'sari' ? 'text-amber-300' : 'text-red-400')}>
            {okundu ? akortMetni(okuma.sent) : '\u00a0'}
          </p>
        </>
      ) : (
        <p data-akort-durdu className="rounded-lg bg-foreground/5 px-4 py-6 text-center text-sm text-muted-foreground">
          Akort cihazını başlatmak için sağ üstteki <b className="text-foreground">"Çalıştır"</b> butonuna basın ve mikrofonunuza ses verin.
        </p>
      )}
    </section>
  );
}

/** The room toolbar's "Akort" button with the panel in a popover; closing it stops the tuner. */
export function AkortDugmesi() {
  const dugme = useRef<HTMLButtonElement>(null);
  const [acik, setAcik] = useState(false);
  return (
    <>
      <button ref={dugme} type="button" data-akort="" aria-label="Akort" title="Akort Cihazı" aria-expanded={acik} onClick={() => setAcik(!acik)}
        className={cn('inline-flex h-10 items-center gap-2 rounded-full px-4 text-sm font-medium transition-colors',
          acik ? 'bg-primary/20 text-primary' : 'bg-foreground/10 text-foreground hover:bg-foreground/15')}>
        <Gauge size={17} /> Akort
      </button>
      <AnchoredPopover anchor={dugme} open={acik} onClose={() => setAcik(false)} side="top" align="end" width={340} aria-label="Akort Cihazı">
        <AkortPaneli className="p-4" />
      </AnchoredPopover>
    </>
  );
}
