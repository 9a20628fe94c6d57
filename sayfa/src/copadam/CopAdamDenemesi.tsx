// Development page of the companion (?copadam): a small world of fixed buttons, a shelf, a
// ladder and hidden elements the figure must not stand on; ?copadam=galeri shows its poses,
// instruments, clothes and corner items side by side.
import { useEffect, useRef, type CSSProperties } from 'react';
import { karakterCanlandir, type Canlandirici } from './canlandirici';
import { calgiKatalogu, ekYollar, kiyafetKatalogu, type EkSecenekleri, type Parca } from './ekler';
import { emoteAdlari, emotePozu } from './emoteler';
import { esyaKatalogu, esyaYollari } from './esyalar';
import { iskeletKur, notrPoz, pozuAynala, type Poz } from './figur';
import { figurYollari } from './murekkep';
import { platformTara } from './tarama';

const BOY = 130;
const SECICILER = { zeminSecici: '[data-platform]', engelSecici: '[data-engel]', merdivenSecici: '[data-karakter-merdiven]' };

// left, top, width in pixels of the window; the buttons are platforms and send the figure there
const PLATFORMLAR = [
  { ad: 'a', etiket: 'Sol rafa', sol: 180, ust: 560, en: 220 },
  { ad: 'b', etiket: 'Basamağa', sol: 520, ust: 730, en: 200 },
  { ad: 'c', etiket: 'Yüksek rafa', sol: 800, ust: 470, en: 260 },
];

const dugme = (sol: number, ust: number, en: number): CSSProperties => ({
  position: 'fixed',
  left: sol,
  top: ust,
  width: en,
  height: 40,
  background: '#24304a',
  color: '#dfe6f5',
  border: '1px solid #3c4b6e',
  borderRadius: 6,
  font: '14px sans-serif',
});

function Sahne() {
  const kap = useRef<HTMLDivElement>(null);
  const api = useRef<Canlandirici | null>(null);
  useEffect(() => {
    if (!kap.current) return;
    const k = kap.current;
    const a = karakterCanlandir({ kap: k, boy: BOY, tohum: 4242, tutulabilir: true, renk: '#f3efe4', baslangic: { x: 40 }, ...SECICILER });
    api.current = a;
    (window as unknown as { copadamDenemesi: unknown }).copadamDenemesi = {
      canli: () => {
        const d = a.canli();
        return { x: d.x, y: d.y.deger, durum: d.durum, plan: !!d.plan, dayanak: d.dayanak, ragdoll: !!d.ragdoll };
      },
      kutular: () => platformTara(k, BOY / 200, SECICILER).kutular,
      olcek: BOY / 200,
      emote: (ad: string) => a.emote(ad),
    };
    return () => a.dur();
  }, []);
  const git = (p: (typeof PLATFORMLAR)[number]) => {
    const b = kap.current?.getBoundingClientRect();
    if (b) api.current?.git(p.sol + p.en / 2 - b.left, p.ust - b.top, 1.5);
  };
  return (
    <div data-tur="copadam" style={{ position: 'fixed', inset: 0, background: '#111726', overflow: 'hidden' }}>
      <div data-engel style={{ position: 'fixed', left: 40, top: 300, width: 100, height: 150, background: '#2c2238', border: '1px solid #5a4470' }} />
      {PLATFORMLAR.map((p) => (
        <button key={p.ad} type="button" data-platform data-git={p.ad} style={dugme(p.sol, p.ust, p.en)} onClick={() => git(p)}>
          {p.etiket}
        </button>
      ))}
      <div data-karakter-merdiven="sol" style={{ position: 'fixed', left: 1100, top: 470, width: 26, height: 330, backgroundImage: 'repeating-linear-gradient(#6b5a3a 0 3px, transparent 3px 22px)', borderLeft: '3px solid #6b5a3a', borderRight: '3px solid #6b5a3a' }} />
      <button type="button" data-platform data-gizli="gorunmez" style={{ ...dugme(600, 400, 160), visibility: 'hidden' }}>
        gizli
      </button>
      <button type="button" data-platform data-gizli="saydam" style={{ ...dugme(880, 300, 160), opacity: 0 }}>
        saydam
      </button>
      <button type="button" data-platform data-gizli="ortulu" style={dugme(330, 250, 160)}>
        örtülü
      </button>
      <div style={{ position: 'fixed', left: 320, top: 230, width: 190, height: 80, background: '#1b2338', border: '1px solid #33405f' }} />
      <div ref={kap} style={{ position: 'fixed', inset: 0, pointerEvents: 'none', color: '#f3efe4' }} />
    </div>
  );
}

function Figur({ poz, ek, kare = 0 }: { poz: Poz; ek?: EkSecenekleri; kare?: number }) {
  const s = iskeletKur(poz);
  const y = figurYollari(s, kare);
  const parcalar = ek ? ekYollar(s, ek, kare) : [];
  const ciz = (p: Parca, i: number) => (
    <path key={i} d={p.d} fill={p.dolu ? 'currentColor' : 'none'} stroke={p.dolu ? 'none' : 'currentColor'} strokeWidth={p.kalinlik} strokeLinecap="round" strokeLinejoin="round" />
  );
  return (
    <svg viewBox="0 0 120 200" width={96} height={160} data-galeri-figur="">
      <line x1="4" x2="116" y1="170" y2="170" stroke="#3a4560" strokeWidth="1" />
      {parcalar.filter((p) => p.arka).map(ciz)}
      {y.izler.map((d, i) => (
        <path key={`u${i}`} d={d} fill="currentColor" />
      ))}
      {y.noktalar.map((n, i) => (
        <circle key={`n${i}`} cx={n.cx} cy={n.cy} r={n.r} fill="currentColor" />
      ))}
      <path d={y.bas} fill="none" stroke="currentColor" strokeWidth={4.8} />
      {parcalar.filter((p) => !p.arka).map(ciz)}
    </svg>
  );
}

const hucre: CSSProperties = { display: 'inline-flex', flexDirection: 'column', alignItems: 'center', margin: 4, font: '11px sans-serif', color: '#9fb0d0' };
const Hucre = ({ ad, children }: { ad: string; children: React.ReactNode }) => (
  <div style={hucre} data-galeri={ad}>
    {children}
    <span>{ad}</span>
  </div>
);

// The instrument poses: each instrument in the hands of its own gesture, at its middle.
function calgiPozu(ad: string): Poz {
  return emotePozu(notrPoz(), { ad, zarf: 1, zarfHedefi: 1, tekrar: 1, el: 1, siddet: 1, d: [0.5, 0.5, 0.5, 0.5] }, 0.5, 0, 0);
}

function Galeri() {
  const sira = (baslik: string, icerik: React.ReactNode) => (
    <section style={{ marginBottom: 10 }}>
      <h3 style={{ font: '13px sans-serif', color: '#dfe6f5', margin: '4px 0' }}>{baslik}</h3>
      {icerik}
    </section>
  );
  return (
    <div data-tur="copadam" style={{ position: 'absolute', inset: 0, background: '#111726', color: '#f3efe4', padding: 12, overflow: 'auto' }}>
      {sira(
        'Duruşlar',
        <>
          <Hucre ad="notr">
            <Figur poz={notrPoz()} />
          </Hucre>
          <Hucre ad="aynali">
            <Figur poz={pozuAynala(calgiPozu('isaret'))} />
          </Hucre>
          {emoteAdlari.map((ad) => (
            <Hucre key={ad} ad={ad}>
              <Figur poz={calgiPozu(ad)} />
            </Hucre>
          ))}
        </>,
      )}
      {sira(
        'Çalgılar: elde ve sırtta',
        <>
          {calgiKatalogu.map((c) => (
            <Hucre key={c.ad} ad={`elde-${c.ad}`}>
              <Figur poz={calgiPozu(c.emote)} ek={{ calgi: c.ad, tasima: 'elde' }} />
            </Hucre>
          ))}
          {calgiKatalogu.filter((c) => c.sirtta).map((c) => (
            <Hucre key={c.ad} ad={`sirtta-${c.ad}`}>
              <Figur poz={notrPoz()} ek={{ calgi: c.ad, tasima: 'sirtta' }} />
            </Hucre>
          ))}
          <Hucre ad="sirtta-sola">
            <Figur poz={pozuAynala(notrPoz())} ek={{ calgi: 'gitar', tasima: 'sirtta', yon: -1 }} />
          </Hucre>
        </>,
      )}
      {sira(
        'Giysiler',
        <>
          {kiyafetKatalogu.map((k) => (
            <Hucre key={k.ad} ad={`giysi-${k.ad}`}>
              <Figur poz={notrPoz()} ek={{ kiyafet: { [k.yuva]: k.ad } }} />
            </Hucre>
          ))}
          <Hucre ad="giysi-hepsi">
            <Figur poz={calgiPozu('selam')} ek={{ kiyafet: { bas: 'sapka', boyun: 'atki', ayak: 'ayakkabi' } }} />
          </Hucre>
        </>,
      )}
      {sira(
        'Köşe eşyaları',
        esyaKatalogu.map((e) => (
          <Hucre key={e.ad} ad={`esya-${e.ad}`}>
            <svg viewBox="-40 -70 80 80" width={80} height={80}>
              {esyaYollari(e.ad, 0).map((p, i) => (
                <path key={i} d={p.d} fill={p.dolu ? 'currentColor' : 'none'} stroke={p.dolu ? 'none' : 'currentColor'} strokeWidth={p.kalinlik} strokeLinecap="round" strokeLinejoin="round" />
              ))}
            </svg>
          </Hucre>
        )),
      )}
    </div>
  );
}

export default function CopAdamDenemesi() {
  return new URLSearchParams(location.search).get('copadam') === 'galeri' ? <Galeri /> : <Sahne />;
}
