// The small audio player: play/pause, a seek slider and the time; one plays at a time in the page.
import { useEffect, useRef, useState } from 'react';
import { Pause, Play } from 'lucide-react';

let calan: HTMLAudioElement | null = null;

const dkSn = (sn: number) => {
  if (!Number.isFinite(sn) || sn < 0) return '0:00';
  const s = Math.floor(sn);
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
};

export interface KucukOynaticiProps {
  url: string;
  sureMetni?: string;
  kucuk?: boolean;
  onAn?: (sn: number) => void;
  atlaSaniye?: number | null;
}

export function KucukOynatici({ url, sureMetni, kucuk, onAn, atlaSaniye }: KucukOynaticiProps) {
  const ses = useRef<HTMLAudioElement>(null);
  const [caliyor, setCaliyor] = useState(false);
  const [an, setAn] = useState(0);
  const [sure, setSure] = useState(0);
  const [hata, setHata] = useState(false);

  useEffect(() => {
    const a = ses.current;
    if (a && atlaSaniye != null && Number.isFinite(atlaSaniye)) a.currentTime = Math.max(0, atlaSaniye);
  }, [atlaSaniye]);
  useEffect(() => () => {
    if (calan === ses.current) calan = null;
  }, []);

  const degistir = () => {
    const a = ses.current;
    if (!a || hata) return;
    if (!a.paused) return a.pause();
    if (calan && calan !== a) calan.pause();
    calan = a;
    void a.play().catch(() => setHata(true));
  };
  const sureGecerli = Number.isFinite(sure) && sure > 0;
  const zaman = sureGecerli ? `${dkSn(an)} / ${dkSn(sure)}` : sureMetni || '—';

  return (
    <div data-kucuk-oynatici="" title={hata ? 'Parça çalınamıyor' : undefined}
      className={`flex items-center gap-2 ${kucuk ? 'text-[11px]' : 'text-xs'} ${hata ? 'opacity-50' : ''}`}>
      <audio ref={ses} src={url} preload="metadata"
        onLoadedMetadata={(e) => setSure(e.currentTarget.duration)}
        onTimeUpdate={(e) => { setAn(e.currentTarget.currentTime); onAn?.(e.currentTarget.currentTime); }}
        onPlay={() => setCaliyor(true)} onPause={() => setCaliyor(false)} onEnded={() => setCaliyor(false)}
        onError={() => { setHata(true); setCaliyor(false); }} />
      <button type="button" disabled={hata} onClick={degistir} aria-label={caliyor ? 'Duraklat' : 'Oynat'}
        className="flex h-7 w-7 shrink-0 items-center justify-center rounded-full bg-primary/15 text-primary hover:bg-primary/25 disabled:cursor-not-allowed">
        {caliyor ? <Pause size={13} /> : <Play size={13} />}
      </button>
      <input type="range" min={0} max={sureGecerli ? sure : 0} step={0.1} value={Math.min(an, sureGecerli ? sure : 0)} disabled={hata || !sureGecerli}
        aria-label="Konum" onChange={(e) => { if (ses.current) ses.current.currentTime = Number(e.target.value); }}
        className="h-1 min-w-0 flex-1 accent-primary" />
      <span className="shrink-0 tabular-nums text-muted-foreground">{hata ? 'Parça çalınamıyor' : zaman}</span>
    </div>
  );
}
