// The pixel room preview (?pixelroom): the room with three demo people and the gain and pan the
// hearing rule gives each, plus the look editor.
import { useEffect, useRef, useState } from 'react';
import { PikselOda, type OyuncuKaydi } from './PikselOda';
import { GorunumDuzenleyici } from './GorunumDuzenleyici';
import { GORUNUM_ANAHTARI, gorunumKodu, gorunumKoduCoz, tohumGorunumu, type OdaGorunumu } from './model';

const DEMO = [
  { id: 'demo-gitar', ad: 'Gitarist' },
  { id: 'demo-davul', ad: 'Davulcu' },
  { id: 'demo-dinleyici', ad: 'Dinleyici' },
];
const ADLAR: Record<string, string> = Object.fromEntries(DEMO.map((d) => [d.id, d.ad]));
const KONUSANLAR = new Set(['demo-gitar']);

function demoKayitlari(t: number): OyuncuKaydi[] {
  const a = t / 1400;
  return [
    { id: 'demo-gitar', x: 480, y: 150, facing: 'right', moving: false, onStage: true, look: gorunumKodu(tohumGorunumu('demo-gitar')) },
    { id: 'demo-davul', x: Math.round(390 + 40 * Math.cos(a)), y: Math.round(210 + 20 * Math.sin(a)), facing: Math.sin(a) < 0 ? 'right' : 'left', moving: true, onStage: false, look: gorunumKodu(tohumGorunumu('demo-davul')) },
    { id: 'demo-dinleyici', x: 250, y: 460, facing: 'left', moving: false, onStage: false, look: gorunumKodu(tohumGorunumu('demo-dinleyici')) },
  ];
}

function kayitliGorunum(): OdaGorunumu {
  try {
    const v = localStorage.getItem(GORUNUM_ANAHTARI);
    if (v) return gorunumKoduCoz(v);
  } catch { /* storage may be closed */ }
  return tohumGorunumu('ben');
}

export default function PixelRoomPreview() {
  const [gorunum, setGorunum] = useState<OdaGorunumu>(kayitliGorunum);
  const [duzenle, setDuzenle] = useState(false);
  const [kayitlar, setKayitlar] = useState<OyuncuKaydi[]>(() => demoKayitlari(0));
  const [sesler, setSesler] = useState<Record<string, { kazanc: number; denge: number }>>({});
  const sonSes = useRef<Record<string, { kazanc: number; denge: number }>>({});

  useEffect(() => {
    const t0 = performance.now();
    const z = setInterval(() => setKayitlar(demoKayitlari(performance.now() - t0)), 200);
    return () => clearInterval(z);
  }, []);

  const degistir = (g: OdaGorunumu) => {
    setGorunum(g);
    try {
      localStorage.setItem(GORUNUM_ANAHTARI, gorunumKodu(g));
    } catch { /* storage may be closed */ }
  };

  const mekansal = (id: string, kazanc: number, denge: number) => {
    const o = sonSes.current[id];
    if (o && Math.abs(o.kazanc - kazanc) < 0.01 && Math.abs(o.denge - denge) < 0.01) return;
    sonSes.current = { ...sonSes.current, [id]: { kazanc, denge } };
    setSesler(sonSes.current);
  };

  return (
    <main style={{ minHeight: '100vh', background: '#0f0e14', color: '#ece8e0', fontFamily: 'sans-serif', padding: 24 }}>
      <h1 style={{ fontSize: 20, margin: '0 0 6px' }}>Piksel Oda — önizleme</h1>
      <p style={{ fontSize: 13, opacity: 0.75, margin: '0 0 12px' }}>
        Geçici çizimler. Karakterlere yaklaşıp uzaklaştıkça aşağıdaki değerler değişmeli. Sahnedeki gitaristin sesi mesafeden bağımsız %100 kalmalı.
      </p>
      <button onClick={() => setDuzenle(true)} style={{ marginBottom: 12 }}>Karakter</button>
      {duzenle && <GorunumDuzenleyici gorunum={gorunum} degistir={degistir} kapat={() => setDuzenle(false)} />}
      <PikselOda
        localId="ben" localName="Sen" localLook={gorunum} remotePlayers={kayitlar} nameOf={(id) => ADLAR[id] ?? id} speakingIds={KONUSANLAR}
        sayOf={(id) => (id === 'demo-gitar' ? 'sahnedeyim, duyan var mi?' : undefined)} onSpatial={mekansal}
      />
      <div style={{ display: 'flex', gap: 12, flexWrap: 'wrap' }}>
        {DEMO.map((d) => (
          <div key={d.id} data-ses={d.id} style={{ border: '1px solid #3a3448', borderRadius: 8, padding: '8px 12px', minWidth: 140 }}>
            <strong>{d.ad}</strong>
            <div>ses {sesler[d.id] ? Math.round(100 * sesler[d.id].kazanc) : 0}%</div>
            <div>denge {(sesler[d.id]?.denge ?? 0).toFixed(2)}</div>
          </div>
        ))}
      </div>
    </main>
  );
}
