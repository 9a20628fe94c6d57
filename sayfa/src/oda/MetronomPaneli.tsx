// The shared metronome's controls: tempo, tap, beats per bar, start and stop for everyone,
// the sync mode with its leader, and this device's own click settings. The development screen
// and the jam room's popover both show it.
import { useEffect, useRef, useState } from 'react';
import { cn } from '../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike, kucukEtiket } from '../ortak/kit/dugme';
import {
  BPM_EN_AZ,
  BPM_EN_COK,
  INCE_AYAR_SINIRI_MS,
  SES_EN_COK,
  bpmSinirla,
  simdikiVurus,
  tapTempo,
  type MetronomKaydi,
} from './metronom';
import type { MetronomGirisi } from './metronomTikleri';
import type { Metronom } from './useMetronom';

const OLCULER: [string, number][] = [
  ['2/4', 2],
  ['3/4', 3],
  ['4/4', 4],
  ['5/4', 5],
  ['6/8', 6],
  ['7/8', 7],
];
const TAP_PENCERESI_MS = 3000;

// The audio context of this screen; it runs after the first press (the browser's rule).
export function useSesBaglami(): { giris: () => MetronomGirisi | null; calisiyor: boolean; ac: () => void } {
  const r = useRef<MetronomGirisi | null>(null);
  const [calisiyor, setCalisiyor] = useState(false);
  useEffect(() => {
    if (typeof AudioContext === 'undefined') return;
    const ctx = new AudioContext({ latencyHint: 'interactive' });
    const giris = ctx.createGain();
    giris.connect(ctx.destination);
    r.current = { ctx, giris };
    const durum = () => setCalisiyor(ctx.state === 'running');
    ctx.addEventListener('statechange', durum);
    durum();
    return () => {
      r.current = null;
      void ctx.close();
    };
  }, []);
  return { giris: () => r.current, calisiyor, ac: () => void r.current?.ctx.resume() };
}

// The beat in the bar, redrawn every frame only when it changes.
export function useVurus(m: Metronom): number | null {
  const [vurus, setVurus] = useState<number | null>(null);
  const { kayit, kayma, sunucuSimdi } = m;
  useEffect(() => {
    let kare = 0;
    const ciz = () => {
      setVurus(simdikiVurus(kayit, sunucuSimdi(), kayma)?.olcudeki ?? null);
      kare = requestAnimationFrame(ciz);
    };
    ciz();
    return () => cancelAnimationFrame(kare);
  }, [kayit, kayma, sunucuSimdi]);
  return vurus;
}

export function Noktalar({ olcu, vurus }: { olcu: number; vurus: number | null }) {
  return (
    <div className="flex gap-2" data-vurus={vurus ?? ''}>
      {Array.from({ length: olcu }, (_, i) => (
        <span
          key={i}
          className={cn(
            'h-4 w-4 rounded-full border border-white/20 transition-colors duration-75',
            i === vurus ? (i === 0 ? 'bg-primary' : 'bg-foreground') : 'bg-white/5',
          )}
        />
      ))}
    </div>
  );
}

function Bolum({ baslik, children }: { baslik: string; children: React.ReactNode }) {
  return (
    <section className="flex flex-col gap-2">
      <span className={kucukEtiket}>{baslik}</span>
      {children}
    </section>
  );
}

export interface MetronomKisisi {
  hesap: string;
  ad: string;
}

function durumMetni(k: MetronomKaydi | null, ben: string | null, kisiler: readonly MetronomKisisi[]): string {
  if (!k?.acik) return 'Odadaki herkes aynı ızgarada duyar';
  const ad = k.degistiren === ben ? 'Sen' : (kisiler.find((x) => x.hesap === k.degistiren)?.ad ?? 'Biri');
  return `Çalıyor · ${ad} ayarladı`;
}

export function MetronomPaneli({ m, ben, degistirebilir, ses, kisiler = [], olculenTempo }: {
  m: Metronom;
  ben: string | null;
  degistirebilir: boolean;
  ses?: { calisiyor: boolean; ac(): void };
  // the room's people by account, for the names and the leader list
  kisiler?: readonly MetronomKisisi[];
  olculenTempo?: number | null;
}) {
  const vurus = useVurus(m);
  // the leader list: the user first (not for a listener), then the others by account
  const liderler = [...(ben && degistirebilir ? [{ hesap: ben, ad: 'Sen' }] : []), ...kisiler.filter((x) => x.hesap !== ben)];
  const k = m.kayit;
  const [tempo, setTempo] = useState(120);
  const [tempoMetni, setTempoMetni] = useState('120');
  const [olcu, setOlcu] = useState(4);
  const taplar = useRef<number[]>([]);

  // The fields follow the room while it runs.
  useEffect(() => {
    if (!k) return;
    setTempo(k.bpm);
    setTempoMetni(String(k.bpm));
    setOlcu(k.olcu);
  }, [k]);

  const tempoUygula = (bpm: number) => {
    const b = bpmSinirla(Number.isFinite(bpm) ? bpm : tempo);
    setTempo(b);
    setTempoMetni(String(b));
    if (k?.acik) m.tempoAyarla(b);
  };
  const olcuSec = (o: number) => {
    setOlcu(o);
    if (k?.acik) m.olcuAyarla(o);
  };
  const tap = () => {
    const simdi = performance.now();
    taplar.current = [...taplar.current.filter((t) => simdi - t <= TAP_PENCERESI_MS), simdi];
    const bpm = tapTempo(taplar.current);
    if (bpm !== null) tempoUygula(bpm);
  };

  return (
    <div className="flex flex-col gap-5">
      <header className="flex items-start justify-between gap-4">
        <div>
          <h1 className="text-xl font-semibold">Ortak metronom</h1>
          <p className="text-sm text-muted-foreground" data-durum>
            {durumMetni(k, ben, kisiler)}
          </p>
        </div>
        {k?.acik && <Noktalar olcu={k.olcu} vurus={vurus} />}
      </header>

      <div className="flex flex-col gap-5 rounded-lg border border-white/10 bg-white/5 p-5">
        <Bolum baslik="Tempo">
          <div className="flex flex-wrap items-center gap-2">
            <button type="button" className={kucukDugme} title="Tempoyu azalt" aria-label="Tempoyu azalt" disabled={!degistirebilir} onClick={() => tempoUygula(Math.round(tempo) - 1)}>
              −
            </button>
            <input
              className="w-20 rounded-md border border-white/10 bg-black/20 px-2 py-1 text-center text-sm tabular-nums"
              aria-label="Tempo (BPM)"
              inputMode="decimal"
              value={tempoMetni}
              disabled={!degistirebilir}
              onChange={(e) => setTempoMetni(e.target.value)}
              onBlur={() => tempoUygula(Number(tempoMetni))}
              onKeyDown={(e) => e.key === 'Enter' && tempoUygula(Number(tempoMetni))}
            />
            <button type="button" className={kucukDugme} title="Tempoyu artır" aria-label="Tempoyu artır" disabled={!degistirebilir} onClick={() => tempoUygula(Math.round(tempo) + 1)}>
              +
            </button>
            <span className="text-xs text-muted-foreground">
              BPM ({BPM_EN_AZ}–{BPM_EN_COK})
            </span>
            <button type="button" className={cn(kucukDugme, 'ml-auto')} title="Tempoya göre birkaç kez bas" disabled={!degistirebilir} onClick={tap}>
              Tap
            </button>
          </div>
          {olculenTempo != null && Math.round(olculenTempo) !== tempo && (
            <button type="button" className={cn(kucukDugme, 'self-start')} disabled={!degistirebilir} onClick={() => tempoUygula(olculenTempo)}>
              Odanın ölçülen temposunu kullan ({Math.round(olculenTempo)})
            </button>
          )}
        </Bolum>

        <Bolum baslik="Ölçü">
          <div className="flex flex-wrap gap-1.5">
            {OLCULER.map(([ad, o]) => (
              <button
                key={ad}
                type="button"
                className={cn(kucukDugme, o === olcu && kucukDugmeBirincil)}
                aria-pressed={o === olcu}
                disabled={!degistirebilir}
                onClick={() => olcuSec(o)}
              >
                {ad}
              </button>
            ))}
          </div>
        </Bolum>

        <div className="flex gap-2">
          {k?.acik ? (
            <button type="button" className={cn(kucukDugme, kucukDugmeTehlike, 'px-4 py-2 text-sm')} disabled={!degistirebilir} onClick={m.durdur}>
              Herkes için durdur
            </button>
          ) : (
            <button
              type="button"
              className={cn(kucukDugme, kucukDugmeBirincil, 'px-4 py-2 text-sm')}
              disabled={!degistirebilir}
              onClick={() => m.baslat(tempo, olcu)}
            >
              Herkes için başlat
            </button>
          )}
        </div>

        <Bolum baslik="Eşleme">
          <div className="flex gap-1.5">
            <button type="button" className={cn(kucukDugme, k?.mod !== 'lider' && kucukDugmeBirincil)} disabled={!degistirebilir} onClick={() => m.modAyarla('ayni')}>
              Aynı an
            </button>
            <button type="button" className={cn(kucukDugme, k?.mod === 'lider' && kucukDugmeBirincil)} disabled={!degistirebilir} onClick={() => m.modAyarla('lider')}>
              Lidere hizala
            </button>
          </div>
          {k?.mod === 'lider' && (
            <select aria-label="Lider" className="rounded-md border border-white/10 bg-black/20 px-2 py-1 text-xs" disabled={!degistirebilir}
              value={k.lider ?? ''} onChange={(e) => m.modAyarla('lider', e.target.value)}>
              {liderler.map((x) => <option key={x.hesap} value={x.hesap}>{x.ad}</option>)}
            </select>
          )}
          <p className="text-xs text-muted-foreground">
            {k?.mod === 'lider' && k.lider && k.lider !== ben && !kisiler.some((x) => x.hesap === k.lider)
              ? 'Lider odada değil; tik herkeste aynı anda çalıyor. Yeni bir lider seç.'
              : k?.mod === 'lider'
              ? k.lider === ben
                ? 'Lider sensin. Diğerleri seni tam vuruşta duyar; sen onları biraz geç duyarsın.'
                : m.liderGecikmesi !== undefined
                  ? `Liderin sesi sana ~${m.liderGecikmesi} ms'de ulaşıyor; tikin o kadar kaydırıldı.`
                  : 'Liderle gecikme ölçülüyor…'
              : 'Tik herkeste aynı anda çalar. Karşı tarafın sesi ağ gecikmesi kadar geriden gelir.'}
          </p>
        </Bolum>
      </div>

      <div className="flex flex-col gap-4 rounded-lg border border-white/10 bg-white/5 p-5">
        <Bolum baslik="Kendi ayarların">
          <div className="flex flex-wrap items-center gap-4 text-sm">
            <button type="button" className={kucukDugme} onClick={() => m.yerelAyarla({ sessiz: !m.yerel.sessiz })}>
              {m.yerel.sessiz ? 'Sessiz' : 'Duyuyorum'}
            </button>
            <label className="flex items-center gap-2 text-xs font-medium">
              Tik sesi
              <input type="range" min={0} max={SES_EN_COK} step={0.05} value={m.yerel.ses} onChange={(e) => m.yerelAyarla({ ses: Number(e.target.value) })} />
              <span className="w-10 tabular-nums text-muted-foreground">{Math.round(m.yerel.ses * 100)} %</span>
            </label>
            <label className="flex items-center gap-2 text-xs font-medium">
              İnce ayar
              <input
                type="range"
                min={-INCE_AYAR_SINIRI_MS}
                max={INCE_AYAR_SINIRI_MS}
                step={1}
                value={m.yerel.inceAyar}
                onChange={(e) => m.yerelAyarla({ inceAyar: Number(e.target.value) })}
              />
              <span className="w-14 tabular-nums text-muted-foreground">{m.yerel.inceAyar} ms</span>
            </label>
          </div>
        </Bolum>
        <p className="text-xs text-muted-foreground" data-not>
          {m.sesVar
            ? 'Tik yalnızca sende çalar; karşıya ve kayıtlara gitmez. Hoparlörle çalarsan mikrofona karışabilir, kulaklık önerilir.'
            : 'Bu modda tik çalınamıyor; ışıkları takip edebilirsin.'}
          {m.saatBelirsizligi !== null && ` Saat eşleme ±${m.saatBelirsizligi} ms.`}
        </p>
        {ses && !ses.calisiyor && m.sesVar && (
          <button type="button" className={cn(kucukDugme, 'self-start')} onClick={ses.ac} data-sesi-ac>
            Sesi aç
          </button>
        )}
        {m.hata && (
          <p className="text-sm text-destructive" data-hata>
            {m.hata} Firebase kuralları yayınlanmamış olabilir.
          </p>
        )}
      </div>
    </div>
  );
}
