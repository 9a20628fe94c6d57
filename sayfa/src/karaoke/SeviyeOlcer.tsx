// The channel level meter: RMS bar on the meter scale, a held peak line, the peak in dB and a
// clip light that goes out on click. Read every animation frame (at least 15 ms apart), and
// the DOM is touched only when a shown value changes.
import { useEffect, useRef } from 'react';
import { formatDb, meterScale, newPeakHold, SESSIZ_DB, updatePeakHold, type Seviye } from '../ses/seviye';

const OLCEK = [0, -6, -12, -24, -48];
const ARALIK_MS = 15;

// green up to -12 dB, yellow at -6 dB, red from -1 dB
const renk = () => {
  const y = (db: number) => `${100 - meterScale(db)}%`;
  return `linear-gradient(to bottom, #ef4444 0%, #ef4444 ${y(-1)}, #eab308 ${y(-6)}, #22c55e ${y(-12)}, #22c55e 100%)`;
};

export function SeviyeOlcer({ oku, id, yukseklik = 96, olcekli = false, tamHiz = false }: {
  oku: () => Record<string, Seviye>;
  id: string;
  yukseklik?: number;
  olcekli?: boolean;
  tamHiz?: boolean;
}) {
  const cubuk = useRef<HTMLDivElement>(null);
  const tepeCizgisi = useRef<HTMLDivElement>(null);
  const metin = useRef<HTMLSpanElement>(null);
  const isik = useRef<HTMLButtonElement>(null);
  const tutma = useRef(newPeakHold());
  const son = useRef({ bar: -1, tepe: -1, metin: '', kirpti: false });
  const okuRef = useRef(oku);
  okuRef.current = oku;

  useEffect(() => {
    let kare = 0;
    let once = 0;
    const ciz = (t: number) => {
      kare = requestAnimationFrame(ciz);
      if (!tamHiz && t - once < ARALIK_MS) return;
      once = t;
      const s = okuRef.current()[id] ?? { rms: SESSIZ_DB, tepe: SESSIZ_DB };
      tutma.current = updatePeakHold(tutma.current, s.tepe, Date.now());
      const bar = Math.round(meterScale(s.rms) * 10) / 10;
      const tepe = Math.round(meterScale(tutma.current.db) * 10) / 10;
      const yazi = formatDb(tutma.current.db);
      const l = son.current;
      if (bar !== l.bar && cubuk.current) cubuk.current.style.clipPath = `inset(${100 - bar}% 0 0 0)`;
      if (tepe !== l.tepe && tepeCizgisi.current) {
        tepeCizgisi.current.style.bottom = `${tepe}%`;
        tepeCizgisi.current.style.display = tepe > 0 ? '' : 'none';
      }
      if (yazi !== l.metin && metin.current) metin.current.textContent = yazi;
      if (tutma.current.kirpti !== l.kirpti && isik.current) isik.current.dataset.kirpti = tutma.current.kirpti ? '1' : '0';
      son.current = { bar, tepe, metin: yazi, kirpti: tutma.current.kirpti };
    };
    kare = requestAnimationFrame(ciz);
    return () => cancelAnimationFrame(kare);
  }, [id, tamHiz]);

  return (
    <div data-seviye-olcer={id} className="flex flex-col items-center gap-1">
      <button ref={isik} type="button" data-kirpti="0" aria-label="Kırpılma ışığı"
        title="Kırpılma: kanal tavana vurdu. Tıklayınca söner."
        onClick={() => { tutma.current = { ...tutma.current, kirpti: false }; }}
        className="h-1.5 w-3 rounded-sm bg-foreground/15 data-[kirpti='1']:bg-red-500" />
      <div className="flex gap-1">
        <div className="relative w-2.5 overflow-hidden rounded-sm bg-foreground/10" style={{ height: yukseklik }}>
          <div ref={cubuk} className="absolute inset-0" style={{ background: renk(), clipPath: 'inset(100% 0 0 0)' }} />
          <div ref={tepeCizgisi} className="absolute inset-x-0 h-px bg-white/80" style={{ display: 'none' }} />
        </div>
        {olcekli && (
          <div className="relative w-5 text-[8px] text-muted-foreground" style={{ height: yukseklik }}>
            {OLCEK.map((db) => (
              <span key={db} className="absolute right-0 -translate-y-1/2 tabular-nums" style={{ top: `${100 - meterScale(db)}%` }}>{db}</span>
            ))}
          </div>
        )}
      </div>
      <span ref={metin} className="text-[9px] tabular-nums text-muted-foreground">-∞</span>
    </div>
  );
}
