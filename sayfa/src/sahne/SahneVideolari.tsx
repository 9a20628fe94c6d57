// Video tiles over the stage frame: a column at the top right; someone else's screen share
// waits for a click before it plays; a click enlarges a tile to the layer or shrinks it back.
import { useEffect, useRef, useState, useSyncExternalStore } from 'react';
import { sahneYayinlari, type SahneVideosu } from '../ana/sahneYayini';

function Video({ akis }: { akis: MediaStream }) {
  const r = useRef<HTMLVideoElement>(null);
  useEffect(() => {
    if (r.current && r.current.srcObject !== akis) r.current.srcObject = akis;
  }, [akis]);
  return <video ref={r} autoPlay playsInline muted style={{ width: '100%', height: '100%', objectFit: 'contain', background: '#000', display: 'block' }} />;
}

const etiket = (v: SahneVideosu) => `${v.ad} · ${v.tur === 'ekran' ? 'Ekran' : 'Kamera'}`;

export default function SahneVideolari() {
  const liste = useSyncExternalStore(sahneYayinlari.dinle, sahneYayinlari.al);
  const [izlenen, setIzlenen] = useState<ReadonlySet<string>>(new Set());
  const [buyuk, setBuyuk] = useState<string | null>(null);
  // Marks of tiles that are gone are dropped.
  useEffect(() => {
    const ids = new Set(liste.map((v) => v.id));
    setIzlenen((s) => ([...s].every((id) => ids.has(id)) ? s : new Set([...s].filter((id) => ids.has(id)))));
    setBuyuk((b) => (b && ids.has(b) ? b : null));
  }, [liste]);
  if (!liste.length) return null;
  return (
    <div data-sahne-videolari style={{ position: 'absolute', top: 12, right: 12, width: 224, maxHeight: '70%', overflowY: 'auto', display: 'flex', flexDirection: 'column', gap: 8, zIndex: 2 }}>
      {liste.map((v) => {
        const bekliyor = v.tur === 'ekran' && !v.ben && !izlenen.has(v.id);
        const buyukMu = buyuk === v.id;
        const kutu = buyukMu
          ? { position: 'fixed' as const, inset: 24, zIndex: 3 }
          : { position: 'relative' as const, width: '100%', aspectRatio: '16 / 9' };
        return (
          <button key={v.id} type="button" data-sahne-video={v.id} aria-label={etiket(v)}
            title={bekliyor ? 'İzlemek için tıkla' : buyukMu ? 'Küçült' : 'Büyüt'}
            onClick={() => (bekliyor ? setIzlenen((s) => new Set(s).add(v.id)) : setBuyuk(buyukMu ? null : v.id))}
            style={{ ...kutu, padding: 0, border: 0, borderRadius: 10, overflow: 'hidden', background: '#0c0a08', cursor: 'pointer', color: '#f6eee0' }}>
            {bekliyor ? (
              <span style={{ display: 'flex', flexDirection: 'column', alignItems: 'center', justifyContent: 'center', gap: 6, height: '100%' }}>
                <span>Ekran Paylaşıyor</span>
                <span style={{ padding: '2px 10px', borderRadius: 99, background: '#f5a524', color: '#070605', fontWeight: 700 }}>İzle</span>
              </span>
            ) : (
              <Video akis={v.akis} />
            )}
            <span style={{ position: 'absolute', left: 6, bottom: 6, padding: '1px 6px', borderRadius: 4, background: '#000a', fontSize: 11 }}>{etiket(v)}</span>
          </button>
        );
      })}
    </div>
  );
}
