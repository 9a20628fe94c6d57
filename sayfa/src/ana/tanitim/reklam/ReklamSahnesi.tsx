// The advertisement stage (?reklam): a 1920 × 1080 stage on which the drawn figure brings a
// rolling shutter down over the old way of playing together and opens it on the real room.
// An operator steps through the scenes with keys; `?kayit=1` lets a recorder drive it.
import { useEffect, useMemo, useRef, useState } from 'react';
import { flushSync } from 'react-dom';
import { cizgiFigur } from '../../../copadam';
import { MARKA_YOLU } from '../../../ortak/kit/marka';
import { adresler } from '../../../arka';
import { egriler, Oyuncu } from '../oyuncu';
import { ReklamAkisi, SAHNELER, cubukDonusu } from './reklamAkisi';
import { Asilma, ASILMA_SONU } from './asilma';
import { GITAR, reklamKaresi, type ReklamKaresi } from './reklamKaresi';
import { SohbetTaklidi } from './SohbetTaklidi';

declare global {
  interface Window {
    __reklam?: { hazir: boolean; ilerle: (dt?: number) => boolean; bolum: () => string; hedefler: () => unknown };
    __reklamAn?: () => string;
  }
}

const VARSAYILAN_HEDEFLER = {
  avatarlar: [280, 382, 484, 586, 688].map((x) => ({ x, y: 182, r: 34 })),
  mikser: { x: 382, y: 26, en: 48, boy: 16 },
};

const CUBUK = Array.from({ length: 43 }, (_, i) => i);

function Kepenk({ k }: { k: ReklamKaresi }) {
  const kayma = 1032 - 2 * k.kepenk;
  return (
    <div style={{ position: 'absolute', left: 0, top: 0, width: 1920, height: 1032, transform: `translateY(${-kayma}px)`, perspective: 1400 }}>
      {CUBUK.map((i) => {
        const d = cubukDonusu(i, k.acilma);
        if (d >= 0.999) return null;
        return (
          <div
            key={i}
            style={{
              position: 'absolute',
              left: 0,
              top: i * 24,
              width: 1920,
              height: 24,
              background: 'linear-gradient(#3c4048, #4a4f58 18%, #343840 62%, #23262c 92%, #17191d)',
              borderTop: '2px solid rgba(255,255,255,0.10)',
              transformOrigin: 'top',
              transform: `rotateX(${88 * d}deg)`,
              opacity: 1 - d * d,
            }}
          />
        );
      })}
      {k.acilma < 0.5 && (
        <svg viewBox="21.4 21.4 396.3 396.3" width={210} height={210} style={{ position: 'absolute', left: 855, top: 381, opacity: 0.92, filter: 'drop-shadow(0 3px 0 rgba(0,0,0,0.35))' }}>
          <path d={MARKA_YOLU} fill="#f6b021" />
        </svg>
      )}
      <div style={{ position: 'absolute', left: 0, top: 1032 - 16, width: 1920, height: 16, background: 'linear-gradient(#6b717b, #3d4148 55%, #24272c)', opacity: 1 - k.acilma, boxShadow: '0 14px 34px rgba(0,0,0,0.65)' }} />
    </div>
  );
}

// The guitar across the body: neck and head, a double-bout body, its sound hole and bridge.
function Gitar({ g }: { g: NonNullable<ReklamKaresi['gitar']> }) {
  const a = (Math.atan2(g.dy, g.dx) * 180) / Math.PI;
  const L = GITAR.boy;
  return (
    <g transform={`translate(${g.x} ${g.y}) rotate(${a})`}>
      <rect x={4} y={-1.6} width={L - 4} height={3.2} fill="#5a3d22" />
      <rect x={L - 2} y={-2.6} width={8} height={5.2} rx={1} fill="#2a1f17" />
      <path d="M -14 0 C -14 -10 -4 -10 -2 -6 C 0 -8 6 -8 6 0 C 6 8 0 8 -2 6 C -4 10 -14 10 -14 0 Z" fill="#2a1f17" stroke="#f7f4ee" strokeWidth={1.2} />
      <circle cx={-1} cy={0} r={2.4} fill="#0b0806" />
      <rect x={-10} y={-3} width={1.6} height={6} fill="#c9b48a" />
    </g>
  );
}

function Figur({ k, kare }: { k: ReklamKaresi; kare: number }) {
  if (!k.figur) return null;
  const y = cizgiFigur(k.figur, kare);
  return (
    <g fill="#f7f4ee" stroke="none" style={{ filter: 'drop-shadow(0 0 1.5px rgba(0,0,0,0.8))' }}>
      {y.izler.slice(0, 7).map((d, i) => (
        <path key={i} d={d} />
      ))}
      {k.gitar && <Gitar g={k.gitar} />}
      {y.izler.slice(7).map((d, i) => (
        <path key={i + 7} d={d} />
      ))}
      {y.noktalar.map((n, i) => (
        <circle key={i} cx={n.cx} cy={n.cy} r={n.r} />
      ))}
      <path d={y.bas} fill="none" stroke="#f7f4ee" strokeWidth={4.8} />
    </g>
  );
}

export default function ReklamSahnesi() {
  const [ayar] = useState(() => {
    const q = new URLSearchParams(location.search);
    return { kayit: q.get('kayit') === '1', bolum: Math.max(0, Number(q.get('bolum')) || 0) };
  });
  const oyuncu = useMemo(() => new Oyuncu({ x: 1040, y: 516 }), []);
  const asilma = useMemo(() => new Asilma(), []);
  const [durum, setDurum] = useState({ no: 0, t: 0, toplam: 0 });
  const [olcek, setOlcek] = useState(1);
  const toplam = useRef(0);

  useEffect(() => {
    const boyut = () => setOlcek(Math.min(innerWidth / 1920, innerHeight / 1080));
    boyut();
    addEventListener('resize', boyut);
    const eskiBaslik = document.title;
    document.title = 'Quvana — Reklam Sahnesi';
    const hedefler = VARSAYILAN_HEDEFLER;
    let son = { no: ayar.bolum, t: 0 };
    // the hang is a ragdoll stepped with the runner's fixed steps from the scene's start
    const adim = (no: number, t: number) => {
      if (no === 2 && t <= ASILMA_SONU) asilma.adim();
      son = { no, t };
    };
    const giris = (no: number) => {
      if (no === 2) asilma.baslat();
      son = { no, t: 0 };
    };
    const akis = new ReklamAkisi(ayar.kayit, adim, giris, ayar.bolum);
    const ciz = () => setDurum({ ...son, toplam: toplam.current });
    const kancaDurumu = { hazir: false };
    const hazirla = async () => {
      await document.fonts?.ready;
      // the framed page is measured by the recorder's wait; its avatars stay at their defaults here
      kancaDurumu.hazir = true;
    };
    void hazirla();
    if (ayar.kayit) {
      window.__reklam = {
        get hazir() {
          return kancaDurumu.hazir;
        },
        ilerle: (dt = 1 / 60) => {
          akis.ilerle(dt);
          toplam.current += dt;
          flushSync(ciz);
          return akis.bitti;
        },
        bolum: () => SAHNELER[akis.no].ad,
        hedefler: () => hedefler,
      };
    }
    window.__reklamAn = () => `${SAHNELER[akis.no].ad} ${akis.t.toFixed(2)}`;
    let kare = 0;
    let onceki = performance.now();
    const dongu = (simdi: number) => {
      kare = requestAnimationFrame(dongu);
      const dt = (simdi - onceki) / 1000;
      onceki = simdi;
      akis.ilerle(dt);
      toplam.current += Math.min(0.25, dt);
      ciz();
    };
    if (!ayar.kayit) kare = requestAnimationFrame(dongu);
    const tus = (e: KeyboardEvent) => {
      if ([' ', 'ArrowRight', 'PageDown', 'Enter'].includes(e.key)) akis.devam();
      else if (e.key === 'r' || e.key === 'R') akis.git(0);
      else if (/^[1-9]$/.test(e.key)) akis.git(Number(e.key) - 1);
      else return;
      e.preventDefault();
    };
    if (!ayar.kayit) addEventListener('keydown', tus);
    ciz();
    return () => {
      cancelAnimationFrame(kare);
      removeEventListener('resize', boyut);
      removeEventListener('keydown', tus);
      document.title = eskiBaslik;
      delete window.__reklam;
      delete window.__reklamAn;
    };
  }, [ayar, asilma]);

  const k = reklamKaresi(durum.no, durum.t, oyuncu, asilma.iskelet);
  const s = egriler.yumusak(k.kapanis);
  const site = adresler.site.replace(/^https?:\/\//, '');
  return (
    <div data-reklam="" style={{ position: 'fixed', inset: 0, background: '#000', overflow: 'hidden', cursor: 'none' }}>
      <div style={{ position: 'absolute', left: '50%', top: '50%', width: 1920, height: 1080, transform: `translate(-50%, -50%) scale(${olcek})`, overflow: 'hidden', background: '#0e0f11' }}>
        <iframe title="Quvana" src="/?vitrin=oda&kisi=5&sohbet=1" style={{ position: 'absolute', left: 0, top: 0, width: 1920, height: 1032, border: 0, pointerEvents: 'none' }} />
        {k.acilma < 1 && <SohbetTaklidi konusan={Math.floor(durum.toplam / 0.75) % 2} />}
        <Kepenk k={k} />
        <div style={{ position: 'absolute', left: 0, top: 1032, width: 1920, height: 48, background: 'rgba(22,24,28,0.97)', display: 'flex', alignItems: 'center', justifyContent: 'flex-end', padding: '0 24px', color: '#e6e7ea', font: '14px system-ui' }}>
          21:47 · 7.10.2026
        </div>
        {k.kapanis > 0 && (
          <div data-kapanis="" style={{ position: 'absolute', inset: 0, background: `rgba(10,9,8,${0.82 * s})`, display: 'flex', flexDirection: 'column', alignItems: 'center', justifyContent: 'center', gap: 24, opacity: s, transform: `translateY(${30 * (1 - s)}px)` }}>
            <svg viewBox="21.4 21.4 396.3 396.3" width={150} height={150}>
              <path d={MARKA_YOLU} fill="hsl(41 96% 56%)" />
            </svg>
            <div style={{ font: '500 38px system-ui', color: '#f3efe8' }}>Uzaktan, birlikte, aynı anda.</div>
            <div style={{ font: '600 30px system-ui' }}>
              <span style={{ color: 'hsl(41 96% 56%)' }}>{site}</span> <span style={{ color: '#8d867b' }}>·</span> <span style={{ color: '#f3efe8' }}>Ücretsiz</span>
            </div>
          </div>
        )}
        <svg viewBox="0 0 960 540" width={1920} height={1080} style={{ position: 'absolute', inset: 0, transform: `translate(${2 * k.sarsinti.x}px, ${2 * k.sarsinti.y}px)`, pointerEvents: 'none' }}>
          {k.isaretler.map((m) =>
            m.a > 0 ? (
              <text key={m.metin} x={m.x} y={m.y} fill="#f6b021" opacity={m.a} fontSize={30} fontWeight={700} textAnchor="middle" fontFamily="Caveat, 'Segoe Print', cursive">
                {m.metin}
              </text>
            ) : null,
          )}
          <Figur k={k} kare={Math.floor(12 * durum.toplam)} />
        </svg>
      </div>
    </div>
  );
}
