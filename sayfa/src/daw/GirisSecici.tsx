// The input picker of an armed track: the source, grouped into own inputs and the room's, then
// the direction of a stereo source.
import { useRef, useState } from 'react';
import { AnchoredPopover, cn, kucukDugme, MenuBaslik } from '../ortak/kit';
import type { Yon } from './kaydedici';
import { girisEtiketi, girisSec, YON_ETIKETLERI, type Giris, type IzGirisi } from './kayitGirisleri';

const GRUPLAR = [
  ['kendi', 'Kendi Girişlerim'],
  ['oda', 'Odadakiler'],
] as const;

export function GirisSecici({
  giris,
  liste,
  kilit,
  kompakt,
  onSec,
}: {
  giris: IzGirisi;
  liste: Giris[];
  // why the input cannot change now, when it cannot
  kilit?: string;
  // the small form in a track header
  kompakt?: boolean;
  onSec: (g: IzGirisi) => void;
}) {
  const [acik, setAcik] = useState(false);
  const capa = useRef<HTMLButtonElement>(null);
  const etiket = girisEtiketi(giris, liste);
  const secili = liste.find((x) => x.id === giris.kaynakId);
  const sec = (g: IzGirisi) => {
    onSec(g);
    setAcik(false);
  };
  const satir = (secildi: boolean) =>
    cn('flex w-full items-center gap-2 rounded px-2 py-1.5 text-left text-sm hover:bg-white/10', secildi && 'bg-white/10 text-primary');
  return (
    <>
      <button
        ref={capa}
        type="button"
        className={kompakt ? 'w-20 shrink-0 truncate rounded border border-white/10 bg-white/5 px-1.5 py-0.5 text-left text-[11px] hover:bg-white/10 disabled:opacity-50' : cn(kucukDugme, 'max-w-60 truncate')}
        title={kilit ?? 'Giriş: ' + etiket}
        disabled={kilit !== undefined}
        aria-haspopup="menu"
        onClick={() => setAcik((a) => !a)}
      >
        {etiket}
      </button>
      <AnchoredPopover anchor={capa} open={acik} onClose={() => setAcik(false)} width={260} align="start" aria-label="Giriş">
        <div role="menu" className="flex flex-col p-1">
          <MenuBaslik title="1. Kaynak" />
          {!secili && <p className="px-2 py-1 text-xs text-amber-400">Seçili kaynak artık yok.</p>}
          {GRUPLAR.map(([grup, baslik]) => {
            const ogeler = liste.filter((g) => g.grup === grup);
            if (!ogeler.length) return null;
            return (
              <div key={grup} className="flex flex-col">
                <span className="px-2 pt-1 text-[11px] uppercase tracking-wide text-muted-foreground">{baslik}</span>
                {ogeler.map((g) => (
                  <button key={g.id} type="button" role="menuitemradio" aria-checked={g.id === giris.kaynakId} className={satir(g.id === giris.kaynakId)} onClick={() => sec(girisSec(g, giris.yon))}>
                    <span className="min-w-0 flex-1 truncate">{g.ad}</span>
                    {g.mono && <span className="text-[11px] text-muted-foreground">Mono</span>}
                  </button>
                ))}
              </div>
            );
          })}
          <MenuBaslik title="2. Yön" />
          {secili?.mono ? (
            <span className={satir(true)}>Mono</span>
          ) : (
            (Object.keys(YON_ETIKETLERI) as Yon[]).map((y) => (
              <button key={y} type="button" role="menuitemradio" aria-checked={y === giris.yon} className={satir(y === giris.yon)} onClick={() => sec({ ...giris, yon: y })}>
                {YON_ETIKETLERI[y]}
              </button>
            ))
          )}
        </div>
      </AnchoredPopover>
    </>
  );
}
