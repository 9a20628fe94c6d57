// The screen-share picker on its own (development route `ekran-paylas`): the engine's monitors
// with live thumbnails; choosing one starts the engine's capture and shows the stream it becomes.
import { useEffect, useRef, useState } from 'react';
import { MonitorUp, MonitorOff } from 'lucide-react';
import { useUygulama, motoraBaglan } from '../uygulama';
import { EkranSecici } from './EkranSecici';
import { motorPaylasimiBaslat, type MotorPaylasimi } from './ekranKaynaklari';

export function EkranPaylasimDenemesi() {
  const u = useUygulama();
  const [acik, setAcik] = useState(true);
  const [paylasim, setPaylasim] = useState<MotorPaylasimi | null>(null);
  const [hata, setHata] = useState<string | null>(null);
  const video = useRef<HTMLVideoElement>(null);
  useEffect(() => {
    if (video.current) video.current.srcObject = paylasim?.akis ?? null;
  }, [paylasim]);
  useEffect(() => () => paylasim?.birak(), [paylasim]);
  return (
    <div className="flex min-h-screen flex-col items-center justify-center gap-5 bg-background p-8 text-foreground">
      {paylasim ? (
        <>
          <video ref={video} data-paylasim-onizleme autoPlay playsInline muted className="aspect-video w-[min(900px,90vw)] rounded-xl bg-black object-contain shadow-2xl" />
          <p className="text-sm text-muted-foreground">Senin Yayının · {paylasim.akis.getVideoTracks().length} görüntü, {paylasim.akis.getAudioTracks().length} ses izi</p>
          <button type="button" onClick={() => setPaylasim(null)}
            className="inline-flex h-10 items-center gap-2 rounded-full bg-red-500/20 px-4 text-sm font-medium text-red-300 hover:bg-red-500/30">
            <MonitorOff size={16} /> Ekran paylaşımını durdur
          </button>
        </>
      ) : (
        <button type="button" onClick={() => setAcik(true)}
          className="inline-flex h-10 items-center gap-2 rounded-full bg-primary px-4 text-sm font-semibold text-primary-foreground hover:bg-primary/90">
          <MonitorUp size={16} /> Ekran paylaş
        </button>
      )}
      {hata && <p data-paylasim-hatasi className="text-sm text-red-400">{hata}</p>}
      <EkranSecici acik={acik} onKapat={() => setAcik(false)}
        onSec={(tur, hedef, s) => {
          setAcik(false);
          setHata(null);
          void (async () => {
            try {
              if (!u.motor.connected) await motoraBaglan(u);
              setPaylasim(await motorPaylasimiBaslat(u.motor, { pid: tur === 'window' ? (hedef.pid ?? 0) : 0, fps: s.fps, maxHeight: s.maxHeight, monitor: s.monitor ?? 0 }));
            } catch (e) {
              setHata(`Ekran paylaşılamadı: ${e instanceof Error ? e.message : String(e)}`);
            }
          })();
        }} />
    </div>
  );
}
