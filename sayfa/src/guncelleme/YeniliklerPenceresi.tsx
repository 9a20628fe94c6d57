// "Quvana Güncellendi": what changed since the version the user last saw, once.
import { useEffect, useState } from 'react';
import { Sparkles } from 'lucide-react';
import { Modal } from '../ortak/kit/Modal';
import { gosterilecekYenilikler, SON_GORULEN_ANAHTARI, type Yenilik } from './yenilikler';
import { yerelOku, yerelYaz } from '../ortak/depo';

const sonGorulenOku = () => yerelOku(SON_GORULEN_ANAHTARI);
// unstored, it is shown again next time; nothing else is lost
const sonGorulenYaz = (surum: string) => yerelYaz(SON_GORULEN_ANAHTARI, surum);

export interface YeniliklerPenceresiProps {
  surum: string | null;
  izin: boolean;
  eskiKullanici: boolean;
}

export function YeniliklerPenceresi({ surum, izin, eskiKullanici }: YeniliklerPenceresiProps) {
  const [liste, setListe] = useState<Yenilik[] | null>(null);

  useEffect(() => {
    if (!surum || liste !== null) return;
    const l = gosterilecekYenilikler(sonGorulenOku(), surum, eskiKullanici);
    if (!l.length) sonGorulenYaz(surum);
    setListe(l);
    // Decided once per mount: a later change of eskiKullanici does not count.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [surum]);

  const kapat = () => {
    if (surum) sonGorulenYaz(surum);
    setListe([]);
  };

  const acik = izin && !!liste && liste.length > 0;
  if (!acik || !liste) return null;
  const tek = liste.length === 1;
  return (
    <Modal open onClose={kapat} aria-label="Quvana Güncellendi" level={1200}>
      <div
        data-yenilikler
        onClick={(e) => e.stopPropagation()}
        className="w-[min(480px,calc(100vw-2rem))] rounded-xl border border-border bg-card p-6 text-card-foreground shadow-2xl"
      >
        <div className="flex items-center gap-3">
          <span className="flex h-10 w-10 shrink-0 items-center justify-center rounded-full bg-primary/15 text-primary">
            <Sparkles size={20} />
          </span>
          <div>
            <h2 className="text-lg font-semibold leading-tight">Quvana Güncellendi</h2>
            <p className="text-xs text-muted-foreground">
              {tek ? `Sürüm ${liste[0]!.surum} ile gelenler` : 'Son güncellemelerle gelenler'}
            </p>
          </div>
        </div>
        <div className="mt-4 max-h-[50vh] space-y-4 overflow-y-auto pr-1">
          {liste.map((g) => (
            <section key={g.surum}>
              {!tek && (
                <h3 className="mb-1.5 text-[11px] font-semibold uppercase tracking-wide text-muted-foreground">
                  Sürüm {g.surum}
                </h3>
              )}
              <ul className="list-disc space-y-1.5 pl-5 text-sm leading-relaxed">
                {g.maddeler.map((m, i) => (
                  <li key={i}>{m}</li>
                ))}
              </ul>
            </section>
          ))}
        </div>
        <p className="mt-4 text-xs text-muted-foreground">Bunların yanında perde arkasında bir sürü küçük iyileştirme yaptık.</p>
        <div className="mt-5 flex justify-end">
          <button
            type="button"
            onClick={kapat}
            className="rounded-md bg-primary px-4 py-2 text-sm font-semibold text-primary-foreground transition-colors hover:bg-primary/90"
          >
            Harika!
          </button>
        </div>
      </div>
    </Modal>
  );
}

export default YeniliklerPenceresi;
