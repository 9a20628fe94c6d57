// The latency button of a peer and its breakdown popover (300 px, kept inside the window): a stacked bar of the parts,
// the rows with their sources, jitter, round trip, the path and the findings (or the suggestion).
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type CSSProperties } from 'react';
import { cn } from '../ortak/kit/cn';
import { useDisaridaKapat } from '../ortak/kit/kancalar';
import { popoverKonumu } from '../ortak/kit/konum';
import { dokumTablosu, type GecikmeDokumu } from '../oda/gecikmeDokumu';
import { TARAF_ETIKETLERI, type EsOlcumu, type EsSonucu, type Taraf } from '../oda/teshis';
import { gecikmeBasligi, gecikmeEtiketi, gecikmeRengi, SANAL_SURUCU_NOTU } from '../oda/gecikmePaneli';

const RENK = { yesil: 'text-emerald-400', sari: 'text-yellow-300', kirmizi: 'text-red-400' } as const;
const PARCA_RENGI = ['bg-sky-400', 'bg-violet-400', 'bg-amber-400', 'bg-emerald-400', 'bg-pink-400'];

const TARAFLAR: Taraf[] = ['sen', 'o', 'hat', 'yol', 'ayar'];

// The findings grouped by side, or the clean note, or the breakdown's suggestion.
function Bulgular({ s, oneri }: { s: EsSonucu | null | undefined; oneri: string | null | undefined }) {
  if (s?.bulgular.length) {
    return (
      <div data-gecikme-bulgulari className="mt-2 space-y-1.5">
        {TARAFLAR.map((t) => {
          const l = s.bulgular.filter((b) => b.taraf === t);
          if (!l.length) return null;
          return (
            <div key={t} data-bulgu-tarafi={t}>
              <div className="text-[10px] font-semibold uppercase tracking-wide text-muted-foreground">{TARAF_ETIKETLERI[t]}</div>
              {l.map((b) => (
                <div key={b.tur} data-bulgu={b.tur} className="mt-0.5">
                  <p className="font-medium">{b.baslik}</p>
                  <p className="text-muted-foreground">{b.oneri}</p>
                  {b.kanitlar.map((k) => <p key={k} className="text-[10px] text-muted-foreground">· {k}</p>)}
                </div>
              ))}
            </div>
          );
        })}
        <p className="text-[10px] text-muted-foreground">Son {Math.max(1, Math.round(s.pencereSn / 60))} dakikanın ölçümlerinden.</p>
      </div>
    );
  }
  const not = s?.temizNotu ?? oneri;
  return not ? <p className="mt-2 text-muted-foreground">{not}</p> : null;
}

const GENISLIK = 300;

export function GecikmeDugmesi({ d, o, yol, ad, s }: { d: GecikmeDokumu | null; o: EsOlcumu | null; yol: string; ad: string; s?: EsSonucu | null }) {
  const [acik, setAcik] = useState(false);
  const kutu = useRef<HTMLSpanElement>(null);
  useDisaridaKapat(acik, kutu, () => setAcik(false));
  // Fixed to the window, centred under the button, above it when the window has more room there:
  // the room's scroll area would otherwise cut a long breakdown off.
  const pano = useRef<HTMLDivElement>(null);
  const [yer, setYer] = useState<CSSProperties | null>(null);
  const yerles = useCallback(() => {
    const d = kutu.current?.getBoundingClientRect();
    if (!d) return;
    const orta = (d.left + d.right) / 2;
    const k = popoverKonumu({
      capa: { left: orta - GENISLIK / 2, right: orta + GENISLIK / 2, top: d.top, bottom: d.bottom },
      genislik: GENISLIK, bosluk: 6, yon: 'bottom', hiza: 'start',
      ekranG: window.innerWidth, ekranY: window.innerHeight, icerikY: pano.current?.scrollHeight,
    });
    setYer({ position: 'fixed', left: k.left, top: k.top, bottom: k.bottom, maxHeight: k.maxHeight });
  }, []);
  useLayoutEffect(() => {
    if (acik) yerles();
    else setYer(null);
  }, [acik, yerles]);
  useEffect(() => {
    if (!acik) return;
    window.addEventListener('resize', yerles);
    window.addEventListener('scroll', yerles, true);
    return () => {
      window.removeEventListener('resize', yerles);
      window.removeEventListener('scroll', yerles, true);
    };
  }, [acik, yerles]);
  const renk = gecikmeRengi(d ? d.toplam : null);
  const tablo = d && o ? dokumTablosu(d, o) : null;
  return (
    <span ref={kutu} className="relative inline-block">
      <button type="button" data-gecikme={renk ?? 'yok'} title={gecikmeBasligi(d)} onClick={() => setAcik((x) => !x)}
        className={cn('rounded-md bg-foreground/5 px-1.5 py-0.5 text-[11px] font-semibold tabular-nums hover:bg-foreground/10', renk ? RENK[renk] : 'text-muted-foreground')}>
        {gecikmeEtiketi(d)}
      </button>
      {acik && (
        <div ref={pano} data-gecikme-dokumu role="dialog" aria-label={`${ad} gecikmesi`} style={{ ...yer, visibility: yer ? 'visible' : 'hidden' }}
          className="fixed z-40 w-[300px] overflow-y-auto rounded-xl border border-border bg-card p-3 text-left text-xs shadow-2xl">
          <div className="mb-2 font-semibold">{ad} · {gecikmeEtiketi(d)}</div>
          {tablo ? (
            <>
              <div className="mb-2 flex h-2 overflow-hidden rounded-full bg-foreground/10">
                {tablo.satirlar.map((s, i) => <span key={s.ad} className={PARCA_RENGI[i]} style={{ width: `${s.pay * 100}%` }} />)}
              </div>
              <ul className="space-y-0.5">
                {tablo.satirlar.map((s, i) => (
                  <li key={s.ad} title={s.aciklama} className="flex items-center gap-1.5">
                    <span className={cn('h-2 w-2 rounded-full', PARCA_RENGI[i])} />
                    {s.ad}: {s.ms === null ? 'bilinmiyor' : `${s.kaynak === 'tahmin' ? '≈' : ''}${s.ms} ms`}
                  </li>
                ))}
                {tablo.titreme !== null && <li>Jitter (Dalgalanma): {tablo.titreme} ms</li>}
                <li>Gidiş-Dönüş: {tablo.rtt} ms</li>
              </ul>
            </>
          ) : (
            <p className="text-muted-foreground">Parçalar henüz ölçülmedi.</p>
          )}
          <p data-gecikme-yolu className="mt-2 font-medium">{yol}</p>
          <Bulgular s={s} oneri={tablo?.oneri} />
          <p className="mt-1 text-[10px] text-muted-foreground">{SANAL_SURUCU_NOTU}</p>
        </div>
      )}
    </span>
  );
}
