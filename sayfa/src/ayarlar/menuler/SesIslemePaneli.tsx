// The room's voice processing panel: echo and noise, hearing oneself, effects, delay tempo lock.
import { useEffect, useState } from 'react';
import { cn } from '../../ortak/kit/cn';
import { tempoDelayTime, TEMPO_NOTALARI } from '../../ses/sesEfektleri';
import type { EskiDelay } from '../../ses/efektZinciri';
import { useUygulama } from '../../uygulama';
import { SES_KAYNAGI_OLAYI, SES_KIPI_ANAHTARI } from '../../ses/sesYolu';
import { ConnectEfektleri } from '../connect/ConnectEfektleri';
import { useConnectDurumu } from '../connect/kancalar';
import { KendiniDuyConnect } from '../connect/KendiniDuyConnect';
import { EfektPaneli } from '../efekt/EfektPaneli';
import { BACKEND_KEY } from '../../ses/monitor';
import { MenuAnahtari, MenuKaydirici } from './SesMenusu';
import { motorNotu, tempoEtiketi, tempoTakibi, yukseltmeNotu } from './menuModeli';

export interface SesIslemePaneliProps {
  echoCancellationOn: boolean;
  noiseReductionOn: boolean;
  uygula(eko: boolean, gurultu: boolean, kazancKontrolu?: boolean): void;
  kapi: { reduction?: number; [alan: string]: unknown };
  setKapi(k: { reduction?: number; [alan: string]: unknown }): void;
  monitor: { enabled: boolean; volume: number };
  setMonitor(m: { enabled: boolean; volume: number }): void;
  delay?: EskiDelay;
  setDelay?: (d: EskiDelay) => void;
  micGain: number;
  setMicGain(v: number): void;
  kip: 'engine' | 'standard';
  istatistik?: { latency_ms?: number } | null;
  tempo?: number | null;
}

function Baslik({ children }: { children: string }) {
  return <div className="px-2 pb-1 pt-2 text-[10px] font-semibold uppercase tracking-wide text-muted-foreground">{children}</div>;
}

// The stored audio path is the companion app, re-read when the source changes.
function useConnectYolu(): boolean {
  const { depo } = useUygulama();
  const oku = () => depo.oku(SES_KIPI_ANAHTARI) === 'engine' && depo.oku(BACKEND_KEY) === 'connect';
  const [evet, setEvet] = useState(oku);
  useEffect(() => {
    const izle = () => setEvet(oku());
    window.addEventListener(SES_KAYNAGI_OLAYI, izle);
    return () => window.removeEventListener(SES_KAYNAGI_OLAYI, izle);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [depo]);
  return evet;
}

export function SesIslemePaneli(p: SesIslemePaneliProps) {
  const connect = useConnectYolu() && p.kip === 'engine';
  const { durum } = useConnectDurumu(connect);
  const kilit = p.delay?.senkron ?? null;

  // the lock follows the room's tempo
  useEffect(() => {
    if (!p.delay || !p.setDelay) return;
    const t = tempoTakibi(p.tempo, kilit, p.delay.time);
    if (t != null) p.setDelay({ ...p.delay, time: t });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [p.tempo, kilit]);

  const bastirma = p.kapi.reduction ?? 0.8;
  const yukseltme = yukseltmeNotu(p.monitor.volume, p.kip);
  return (
    <div className="flex w-80 flex-col text-sm" data-ses-isleme-paneli>
      <MenuAnahtari etiket="Eko İptali" acik={p.echoCancellationOn} degis={() => p.uygula(!p.echoCancellationOn, p.noiseReductionOn)} />
      <MenuAnahtari etiket="Gürültü Azaltma" acik={p.noiseReductionOn} degis={() => p.uygula(p.echoCancellationOn, !p.noiseReductionOn)} />
      {p.noiseReductionOn && (
        <>
          <p className="px-2 text-[11px] text-muted-foreground">Konuşma içindir. Çalarken kapat; çalgı sesini de bastırır.</p>
          <MenuKaydirici etiket="Bastırma" min={0} max={100} adim={1} deger={Math.round(bastirma * 100)} metin={`%${Math.round(bastirma * 100)}`}
            degis={(v) => p.setKapi({ ...p.kapi, reduction: v / 100 })} />
        </>
      )}
      {connect ? (
        <>
          <Baslik>Kendini duy</Baslik>
          <div className="px-2"><KendiniDuyConnect durum={durum} /></div>
          <Baslik>Efektler (Quvana Connect)</Baslik>
          <div className="px-2"><ConnectEfektleri durum={durum} /></div>
        </>
      ) : (
        <>
          <MenuAnahtari etiket="Kendi Sesini Duy" acik={p.monitor.enabled} degis={(v) => p.setMonitor({ ...p.monitor, enabled: v })} />
          <MenuKaydirici etiket="Monitör" min={0} max={300} adim={1} deger={Math.round(p.monitor.volume * 100)} metin={`%${Math.round(p.monitor.volume * 100)}`}
            degis={(v) => p.setMonitor({ ...p.monitor, volume: v / 100 })} />
          {yukseltme && <p className="px-2 text-[11px] text-amber-200">{yukseltme}</p>}
          {p.kip === 'engine' && <p className="px-2 text-[11px] text-muted-foreground">{motorNotu(p.istatistik?.latency_ms)}</p>}
          <Baslik>Efektler</Baslik>
          <MenuKaydirici etiket="Giriş" min={0} max={200} adim={1} deger={Math.round(p.micGain * 100)} metin={`%${Math.round(p.micGain * 100)}`} degis={(v) => p.setMicGain(v / 100)} />
          <div className="px-2"><EfektPaneli motorYolu={p.kip === 'engine'} /></div>
          {p.delay?.enabled && p.setDelay && (
            <div className="px-2 pt-2">
              <div className="flex items-center justify-between text-xs">
                <span className="text-muted-foreground">Delay temposu</span>
                <span className="text-[11px] text-muted-foreground">{tempoEtiketi(p.tempo, kilit)}</span>
              </div>
              <div className="mt-1 flex gap-1">
                {TEMPO_NOTALARI.map((n) => (
                  <button key={n} type="button" disabled={!p.tempo} aria-pressed={kilit === n}
                    title={p.tempo ? `${n} nota, ${Math.round(p.tempo)} BPM` : 'Odada tempo yok'}
                    onClick={() => {
                      const t = p.tempo ? tempoDelayTime(p.tempo, n) : null;
                      if (t != null) p.setDelay!({ ...p.delay!, senkron: n, time: t });
                    }}
                    className={cn('flex-1 rounded border px-1 py-0.5 text-xs disabled:opacity-40', kilit === n ? 'border-primary/60 bg-primary/15 text-primary' : 'border-white/10 text-foreground')}>
                    {n}
                  </button>
                ))}
              </div>
            </div>
          )}
        </>
      )}
    </div>
  );
}
