// The look editor: a large preview, swatches and options; every change is stored at once.
import { useEffect, useRef } from 'react';
import { kisiCiz } from './cizim';
import { AKSESUARLAR, ALANLAR, ALTLAR, SAC_RENKLERI, SACLAR, SAYILAR, TENLER, USTLER, type OdaGorunumu } from './model';

const RENKLI: [string, keyof OdaGorunumu, readonly string[]][] = [['Ten', 'skin', TENLER], ['Saç rengi', 'hairColor', SAC_RENKLERI], ['Üst', 'shirt', USTLER], ['Alt', 'pants', ALTLAR]];
const SECENEKLI: [string, keyof OdaGorunumu, readonly string[]][] = [['Saç modeli', 'hair', SACLAR], ['Aksesuar', 'accessory', AKSESUARLAR]];

export function GorunumDuzenleyici({ gorunum, degistir, kapat }: { gorunum: OdaGorunumu; degistir: (g: OdaGorunumu) => void; kapat: () => void }) {
  const ref = useRef<HTMLCanvasElement>(null);
  useEffect(() => {
    const ctx = ref.current?.getContext('2d');
    if (!ctx) return;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, 150, 180);
    ctx.imageSmoothingEnabled = false;
    ctx.setTransform(4, 0, 0, 4, 0, 0);
    kisiCiz(ctx, { x: 18.75, y: 40, sagaBakiyor: true, adim: 0, gorunum, ad: '', konusuyor: false, ben: false, sahnede: false });
  }, [gorunum]);
  const karistir = () => degistir(Object.fromEntries(ALANLAR.map((a) => [a, Math.floor(Math.random() * SAYILAR[a])])) as unknown as OdaGorunumu);
  return (
    <div role="dialog" style={{ position: 'fixed', inset: '10% 20%', background: '#1a1824', border: '1px solid #4a4258', borderRadius: 12, padding: 16, zIndex: 10, overflow: 'auto' }}>
      <div style={{ display: 'flex', justifyContent: 'space-between', alignItems: 'center' }}>
        <h2 style={{ fontSize: 17, margin: 0 }}>Karakterini Ayarla</h2>
        <span>
          <button title="Rastgele" onClick={karistir}>Karıştır</button> <button title="Kapat" onClick={kapat}>×</button>
        </span>
      </div>
      <canvas ref={ref} width={150} height={180} style={{ imageRendering: 'pixelated', background: '#241f33', borderRadius: 8, margin: '10px 0' }} />
      {RENKLI.map(([ad, alan, renkler]) => (
        <div key={alan} style={{ margin: '6px 0' }}>
          <div style={{ fontSize: 12 }}>{ad}</div>
          {renkler.map((r, i) => (
            <button key={r} aria-label={`${ad} ${i + 1}`} onClick={() => degistir({ ...gorunum, [alan]: i })}
              style={{ width: 22, height: 22, background: r, border: gorunum[alan] === i ? '2px solid #fff' : '1px solid #000', marginRight: 4 }} />
          ))}
        </div>
      ))}
      {SECENEKLI.map(([ad, alan, adlar]) => (
        <div key={alan} style={{ margin: '6px 0' }}>
          <div style={{ fontSize: 12 }}>{ad}</div>
          {adlar.map((s, i) => (
            <button key={s} onClick={() => degistir({ ...gorunum, [alan]: i })} style={{ marginRight: 4, fontWeight: gorunum[alan] === i ? 700 : 400 }}>{s}</button>
          ))}
        </div>
      ))}
      <p style={{ fontSize: 12, opacity: 0.7 }}>Seçtiklerin bu cihaza kaydediliyor ve odadaki herkese anında yansıyor.</p>
    </div>
  );
}
