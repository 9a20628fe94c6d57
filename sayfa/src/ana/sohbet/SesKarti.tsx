// An audio file in the conversation: bars to seek with, play/pause, download, and a quick
// look at its tempo, key and scale worked out in the page.
import { useMemo, useRef, useState } from 'react';
import { Download, Pause, Play } from 'lucide-react';
import { eskizCozumle, gamNotalari, ZAYIF, type EskizSonucu } from '../../ses/eskiz';
import { sesBilgisi, tepeCubuklari, tohumCubuklari } from './sesKarti';

export function SesKarti({ url, title, sizeBytes }: { url: string; title?: string; sizeBytes?: number }) {
  const ses = useRef<HTMLAudioElement>(null);
  const [caliyor, setCaliyor] = useState(false);
  const [simdi, setSimdi] = useState(0);
  const [sure, setSure] = useState(NaN);
  const tohum = useMemo(() => tohumCubuklari(title || url), [title, url]);
  const [cubuklar, setCubuklar] = useState<number[] | null>(null);
  const [cozuluyor, setCozuluyor] = useState(false);
  const [sonuc, setSonuc] = useState<EskizSonucu | null>(null);
  const [hata, setHata] = useState('');
  const cizilen = cubuklar ?? tohum;
  const oran = sure > 0 ? simdi / sure : 0;

  const cal = () => {
    const a = ses.current;
    if (!a) return;
    if (a.paused) void a.play().catch((e) => console.log('>>> [ses] calinamadi:', e));
    else a.pause();
  };
  const atla = (e: React.MouseEvent<HTMLDivElement>) => {
    const a = ses.current;
    const r = e.currentTarget.getBoundingClientRect();
    if (!a || !(sure > 0) || r.width <= 0) return;
    a.currentTime = Math.max(0, Math.min(1, (e.clientX - r.left) / r.width)) * sure;
    setSimdi(a.currentTime);
  };
  const analizEt = async () => {
    setCozuluyor(true);
    setHata('');
    const ctx = new AudioContext();
    try {
      const r = await fetch(url);
      if (!r.ok) throw new Error(`Dosya okunamadi (${r.status})`);
      const tampon = await ctx.decodeAudioData(await r.arrayBuffer());
      const x = tampon.getChannelData(0);
      setCubuklar(tepeCubuklari(x));
      setSonuc(eskizCozumle(x, tampon.sampleRate));
    } catch (e) {
      console.log('>>> [ses] cozumlenemedi:', e);
      setSonuc(null);
      setHata('Dosya çözümlenemedi.');
    } finally {
      void ctx.close();
      setCozuluyor(false);
    }
  };
  const calisti = sonuc !== null || hata !== '';

  return (
    <div data-ses-karti className="flex w-full flex-col gap-2">
      <audio ref={ses} src={url} preload="metadata" className="hidden"
        onLoadedMetadata={(e) => setSure(e.currentTarget.duration)} onDurationChange={(e) => setSure(e.currentTarget.duration)}
        onTimeUpdate={(e) => setSimdi(e.currentTarget.currentTime)} onPlay={() => setCaliyor(true)} onPause={() => setCaliyor(false)}
        onEnded={() => setCaliyor(false)} />
      <div className="flex items-center gap-2">
        <button type="button" aria-label={caliyor ? 'Duraklat' : 'Oynat'} onClick={cal}
          className="rounded-full bg-primary p-2 text-primary-foreground hover:opacity-90">
          {caliyor ? <Pause size={14} /> : <Play size={14} />}
        </button>
        <div data-cubuklar title="Konumu değiştirmek için tıkla" onClick={atla} className="flex h-10 flex-1 cursor-pointer items-center gap-px">
          {cizilen.map((h, i) => (
            <span key={i} className={(i + 0.5) / cizilen.length <= oran ? 'flex-1 rounded-sm bg-primary' : 'flex-1 rounded-sm bg-foreground/25'}
              style={{ height: `${Math.round(h * 100)}%` }} />
          ))}
        </div>
      </div>
      <div className="flex items-center gap-2 text-xs text-muted-foreground">
        <span data-ses-bilgi className="tabular-nums">{sesBilgisi(simdi, sure, sizeBytes)}</span>
        <span className="flex-1" />
        <button type="button" title="Tempo, ton ve gam notalarını bul" disabled={cozuluyor} onClick={() => void analizEt()}
          className="rounded border border-border px-2 py-0.5 text-foreground hover:bg-foreground/10 disabled:opacity-60">
          {cozuluyor ? 'Çözümleniyor…' : calisti ? 'Tekrar Analiz' : 'Analiz Et'}
        </button>
        <a href={url} download={title || true} className="inline-flex items-center gap-1 hover:text-foreground">
          <Download size={12} /> İndir
        </a>
      </div>
      {sonuc && (
        <div data-ses-analiz className="rounded-md bg-foreground/5 p-2 text-xs">
          <div className="flex gap-3 text-sm font-medium">
            {sonuc.bpm !== null && <span>{sonuc.bpm} BPM</span>}
            {sonuc.key && <span>{sonuc.key}</span>}
          </div>
          {gamNotalari(sonuc.key).length > 0 && (
            <p className="mt-1">Gam notaları: {gamNotalari(sonuc.key).join(' ')}</p>
          )}
          {(sonuc.bpmConfidence < ZAYIF || sonuc.keyConfidence < ZAYIF) && (
            <p className="mt-1 text-amber-400">Sonuç zayıf — kayıt kısa ya da ritmi belirsiz olabilir.</p>
          )}
        </div>
      )}
      {hata && <p role="alert" className="text-xs text-destructive">{hata}</p>}
    </div>
  );
}
