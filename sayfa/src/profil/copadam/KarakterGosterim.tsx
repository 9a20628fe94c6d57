// The companion's demo page (?karakter): it hears the music of a made-up room whose tempo and
// level are set here, comes over for a test notification, and has its corner below.
import { useEffect, useRef, useState } from 'react';
import type { RitimGirdisi } from '../../copadam';
import { KarakterKosesi } from '../../ayarlar/karakter/KarakterKosesi';
import { KarakterSahnesi } from './KarakterSahnesi';

const dalga = (t: number) => Math.min(1, Math.max(0, 0.45 + 0.35 * Math.sin(t) + 0.12 * Math.sin(3.7 * t)));

export default function KarakterGosterim() {
  const acilis = useRef(Date.now());
  const [bpm, setBpm] = useState(96);
  const [duyuluyor, setDuyuluyor] = useState(true);
  const [dalgali, setDalgali] = useState(true);
  const [seviye, setSeviye] = useState(0.4);
  const [bildirim, setBildirim] = useState<{ id: string; baslik: string } | null>(null);
  const girdi = useRef<RitimGirdisi>({ bpm, baslangic: acilis.current, seviye, duyuluyor });
  girdi.current = { bpm, baslangic: acilis.current, seviye, duyuluyor };
  const [ritimOku] = useState(() => () => girdi.current);

  useEffect(() => {
    if (!dalgali) return;
    let t = 0;
    const z = setInterval(() => {
      t += 0.08;
      setSeviye(dalga(t));
    }, 50);
    return () => clearInterval(z);
  }, [dalgali]);

  return (
    <div className="min-h-screen bg-background p-6 text-foreground">
      <div className="mx-auto flex max-w-3xl flex-col gap-4">
        <h1 className="text-2xl font-bold">Karakter Gösterimi</h1>
        <p className="text-sm text-muted-foreground">
          Karakter odada çalan müziği duyuyor: tempoya kilitlenip vuruşta hareket ediyor, ses yükseldikçe hareket büyüyor.
        </p>
        <label className="flex flex-col gap-1 text-sm">
          <span>Tempo: {bpm} BPM</span>
          <input type="range" min={40} max={200} value={bpm} onChange={(e) => setBpm(Number(e.target.value))} />
          <span className="text-xs text-muted-foreground">140 üstünde yarım zaman, 70 altında ikiye bölünüyor.</span>
        </label>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={duyuluyor} onChange={(e) => setDuyuluyor(e.target.checked)} />
          Müzik duyuluyor (kapatınca ritim sönüyor, nefes devam ediyor)
        </label>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={dalgali} onChange={(e) => setDalgali(e.target.checked)} />
          Ses seviyesi kendiliğinden dalgalansın
        </label>
        {!dalgali && (
          <label className="flex flex-col gap-1 text-sm">
            <span>Seviye: {seviye.toFixed(2)}</span>
            <input type="range" min={0} max={1} step={0.01} value={seviye} onChange={(e) => setSeviye(Number(e.target.value))} />
          </label>
        )}
        <div>
          <button type="button" data-karakter-bildirim onClick={() => setBildirim({ id: String(Date.now()), baslik: 'Deneme bildirimi' })}
            className="rounded-md bg-primary px-3 py-2 text-sm font-semibold text-primary-foreground">
            Bildirim gönder (karakter gelsin)
          </button>
        </div>
        <KarakterKosesi />
      </div>
      <KarakterSahnesi acik sayfa="ev" bildirim={bildirim} ritimOku={ritimOku} />
    </div>
  );
}
