// The jam room's music tools: the room tempo and key, "Analiz Et" and the "Ortak Akort" toggle
// with its panel. The voice room area spreads what this returns into the tools row.
import { useEffect, useState, type ReactNode } from 'react';
import { Gauge, Sparkles, X } from 'lucide-react';
import { cn } from '../ortak/kit/cn';
import { OrtakAkortPaneli } from '../oda/OrtakAkortPaneli';
import { useOrtakAkort } from '../oda/useOrtakAkort';
import { analizDugmesi, gosterilenMuzik, type AnalizHali } from './odaMuzigi';
import { useOdaMuzigi } from './useOdaMuzigi';

const ARAC = 'inline-flex h-7 items-center gap-1.5 rounded-md px-2 text-xs font-medium';

// The listening ring: the share of the 25 s filled so far.
function Halka({ yuzde }: { yuzde: number }) {
  const c = 2 * Math.PI * 6;
  return (
    <svg width="16" height="16" viewBox="0 0 16 16" className="-rotate-90" aria-hidden>
      <circle cx="8" cy="8" r="6" fill="none" stroke="currentColor" strokeOpacity="0.25" strokeWidth="2" />
      <circle cx="8" cy="8" r="6" fill="none" stroke="currentColor" strokeWidth="2" strokeDasharray={c} strokeDashoffset={c * (1 - yuzde / 100)} />
    </svg>
  );
}

function AnalizDugmesi({ hal, baslat, iptal }: { hal: AnalizHali; baslat(): void; iptal(): void }) {
  const { metin, baslik } = analizDugmesi(hal);
  const dinliyor = hal.durum === 'listening';
  return (
    <span data-oda-analizi={hal.durum} className="inline-flex items-center gap-1.5">
      <button type="button" data-analiz-dugmesi title={baslik} disabled={hal.durum === 'analyzing'} onClick={dinliyor ? iptal : baslat}
        className={cn(ARAC, hal.durum === 'error' ? 'bg-red-500/15 text-red-300 hover:bg-red-500/25' : dinliyor ? 'bg-primary/15 text-primary' : 'bg-foreground/10 hover:bg-foreground/15',
          'disabled:opacity-70')}>
        {dinliyor ? <Halka yuzde={hal.ilerleme} /> : <Sparkles size={13} />} {metin}
      </button>
      {dinliyor && (
        <button type="button" data-analiz-iptal onClick={iptal} title="Dinlemeyi durdur" className={cn(ARAC, 'bg-foreground/10 hover:bg-foreground/15')}>
          <X size={12} /> İptal
        </button>
      )}
      {hal.durum === 'done' && hal.not && <span data-analiz-notu className="max-w-[22rem] truncate text-[11px] text-amber-300" title={hal.not}>{hal.not}</span>}
    </span>
  );
}

export function useOdaMuzikAraclari(g: {
  odaId: string | null;
  uid: string | null;
  ad: string;
  enstruman?: string;
  araclarAcik: boolean;
  kaynaklar: () => readonly (MediaStream | null)[];
}): { bpm: string; ton: string; analiz: ReactNode; akort: ReactNode; paneller: ReactNode } {
  const [akortAcik, setAkortAcik] = useState(false);
  // closing the tools row closes the tuner
  useEffect(() => {
    if (!g.araclarAcik) setAkortAcik(false);
  }, [g.araclarAcik]);
  const m = useOdaMuzigi({ odaId: g.odaId, uid: g.uid, kaynaklar: g.kaynaklar });
  const t = useOrtakAkort({ odaId: g.odaId, uid: g.uid, ad: g.ad, enstruman: g.enstruman, acik: akortAcik && g.araclarAcik });
  const { bpm, ton } = gosterilenMuzik(m.ortak, m.hal);
  return {
    bpm,
    ton,
    analiz: <AnalizDugmesi hal={m.hal} baslat={m.baslat} iptal={m.iptal} />,
    akort: (
      <button type="button" data-ortak-akort-ac aria-pressed={akortAcik} onClick={() => setAkortAcik((x) => !x)} title="Odaya yayınlanan akort"
        className={cn(ARAC, akortAcik ? 'bg-primary/15 text-primary' : 'bg-foreground/10 hover:bg-foreground/15')}>
        <Gauge size={13} /> Ortak Akort
      </button>
    ),
    paneller: akortAcik ? <OrtakAkortPaneli t={t} /> : null,
  };
}

// The development screen: the analysis button in each status and the tuner panel with others.
export function OdaMuzigiDenemesi() {
  const hic = () => undefined;
  const haller: AnalizHali[] = [
    { durum: 'idle', ilerleme: 0, bpm: null, ton: null, not: '' },
    { durum: 'listening', ilerleme: 42, bpm: null, ton: null, not: '' },
    { durum: 'analyzing', ilerleme: 99, bpm: null, ton: null, not: '' },
    { durum: 'done', ilerleme: 100, bpm: 120, ton: 'A Minör', not: 'Ton tahmini zayıf; parça ton değiştiriyor olabilir.' },
    { durum: 'error', ilerleme: 0, bpm: null, ton: null, not: '' },
  ];
  return (
    <div className="flex min-h-screen flex-col items-center gap-4 bg-background p-6 text-foreground">
      {haller.map((h) => <AnalizDugmesi key={h.durum} hal={h} baslat={hic} iptal={hic} />)}
      <OrtakAkortPaneli t={{
        calisiyor: true, hata: null, baslat: async () => undefined, durdur: hic,
        okuma: { nota: 'A', oktav: 4, sent: 3.2, hz: 440.8 },
        esler: [
          { uid: 'b', ad: 'Bora Demir', enstruman: 'Bas', nota: 'E', oktav: 1, sent: -31 },
          { uid: 'c', ad: 'Çağla Su', enstruman: 'Gitar', nota: 'G', oktav: 3, sent: 12.4 },
        ],
      }} />
    </div>
  );
}
