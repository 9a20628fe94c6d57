// The trace story page: a scroll-driven short story the reader moves through with the wheel,
// touch or keys. The desk of chapter 1 is ray-traced on a WebGL2 canvas over the paper walk's
// 2D canvas; the synthesised sound starts from the start button and follows the story time.
import { useEffect, useRef, useState } from 'react';
import { bolum1Karesi } from './bolum1';
import { Bolum1Cizici } from './bolum1Cizici';
import { kareDegerleri, PozYumusatici, pozZamani, yuruyusteMi, zemineOturt } from './bolum2';
import { Bolum2Cizici } from './bolum2Cizim';
import { IzSesi } from './IzSesi';
import { baslangicZamani, BOLUM1_SON, GECIS_BASI, dusukCihaz, girdi, git, izZamaniKur, kareIlerle, TUS_ADIMLARI, tekerlekAdimi, type IzZamani } from './izZamani';

declare global {
  interface Window {
    __izGit?: (t: number) => void;
    __izDurum?: () => { t: number; hedef: number; olcek: number; fps: number; ses: string };
  }
}

const YAZI = '#e6dcc6';

export default function IzSayfasi() {
  const [baslangic] = useState(() => baslangicZamani(location.search));
  const [acik, setAcik] = useState(baslangic === null);
  const [ipucu, setIpucu] = useState(false);
  const [hata, setHata] = useState('');
  const alt = useRef<HTMLCanvasElement>(null);
  const ust = useRef<HTMLCanvasElement>(null);
  const zaman = useRef<IzZamani | null>(null);
  // Exists only after the start button.
  const ses = useRef<IzSesi | null>(null);

  useEffect(() => {
    const tuval = alt.current!;
    const dusuk = dusukCihaz(navigator.hardwareConcurrency, (navigator as { deviceMemory?: number }).deviceMemory);
    const z = izZamaniKur(baslangic ?? 0, dusuk);
    zaman.current = z;
    const cizici = new Bolum2Cizici(tuval, dusuk);
    const yumusatici = new PozYumusatici();
    const masaTuvali = ust.current!;
    let masa: Bolum1Cizici | null = null;
    try {
      masa = new Bolum1Cizici(masaTuvali, dusuk);
    } catch (e) {
      // without WebGL2 the paper walk carries the whole story
      setHata(e instanceof Error ? e.message : String(e));
    }

    const al = (d: number) => {
      girdi(z, d);
      setIpucu(false);
    };
    const tekerlek = (e: WheelEvent) => {
      e.preventDefault();
      al(tekerlekAdimi(e.deltaY, e.deltaMode, innerHeight));
    };
    let parmak: number | null = null;
    const dokunBasla = (e: TouchEvent) => (parmak = e.touches[0]?.clientY ?? null);
    const dokunKay = (e: TouchEvent) => {
      e.preventDefault();
      const y = e.touches[0]?.clientY;
      if (y === undefined || parmak === null) return;
      al((parmak - y) * 0.005 * 1.6);
      parmak = y;
    };
    const tus = (e: KeyboardEvent) => {
      const d = TUS_ADIMLARI[e.key];
      if (d === undefined) return;
      e.preventDefault();
      al(d);
    };
    addEventListener('wheel', tekerlek, { passive: false });
    addEventListener('touchstart', dokunBasla, { passive: true });
    addEventListener('touchmove', dokunKay, { passive: false });
    addEventListener('keydown', tus);
    window.__izGit = (t: number) => git(z, t);
    window.__izDurum = () => ({ t: z.simdi, hedef: z.hedef, olcek: z.olcek, fps: Math.round(1000 / z.ortKare), ses: ses.current?.ctx.state ?? 'yok' });

    let kare = 0;
    let son = performance.now();
    const dongu = (simdi: number) => {
      kare = requestAnimationFrame(dongu);
      const onceki = z.simdi;
      const dt = Math.min(0.1, Math.max(0, (simdi - son) / 1000));
      kareIlerle(z, dt, dusuk);
      son = simdi;
      const oran = Math.min(2, devicePixelRatio || 1);
      ses.current?.guncelle(z.simdi, onceki, z.hiz, z.saat);
      try {
        const masada = masa !== null && z.simdi < BOLUM1_SON;
        masaTuvali.style.display = masada ? '' : 'none';
        if (masada) {
          const k = bolum1Karesi(z.simdi);
          masaTuvali.style.opacity = String(1 - k.gecis);
          masa!.ciz(k, Math.max(1, Math.round(innerWidth * oran * z.olcek)), Math.max(1, Math.round(innerHeight * oran * z.olcek)), z.saat);
        }
        if (z.simdi > GECIS_BASI - 0.1 || masa === null) {
          const w = Math.round(innerWidth * oran);
          const h = Math.round(innerHeight * oran);
          if (tuval.width !== w || tuval.height !== h) {
            tuval.width = w;
            tuval.height = h;
          }
          const t = Math.max(z.simdi, BOLUM1_SON);
          const bostaGecen = z.saat - z.sonGirdi;
          const bosta = yuruyusteMi(t) ? 0.85 * Math.min(1, Math.max(0, (bostaGecen - 4.5) / 1.5)) : 0;
          const { poz, titreme, basGorunur } = pozZamani(t, z.saat, bosta);
          const p = yumusatici.adim(zemineOturt(poz), dt, Math.abs(z.simdi - onceki) > 1.5);
          const k = kareDegerleri(t);
          cizici.ciz(p, k, titreme, basGorunur, z.saat, k.sonIlerleme);
        }
      } catch (e) {
        setHata(String(e));
      }
    };
    kare = requestAnimationFrame(dongu);
    return () => {
      cancelAnimationFrame(kare);
      removeEventListener('wheel', tekerlek);
      removeEventListener('touchstart', dokunBasla);
      removeEventListener('touchmove', dokunKay);
      removeEventListener('keydown', tus);
      delete window.__izGit;
      delete window.__izDurum;
      ses.current?.kapat();
      ses.current = null;
    };
  }, [baslangic]);

  const basla = () => {
    try {
      ses.current ??= new IzSesi();
      ses.current.baslat();
    } catch {
      // the story plays on without sound
    }
    setAcik(false);
    setIpucu(true);
  };

  return (
    <div data-iz="" style={{ position: 'fixed', inset: 0, background: '#000', overflow: 'hidden', touchAction: 'none', userSelect: 'none' }}>
      <canvas ref={alt} style={{ position: 'absolute', inset: 0, width: '100%', height: '100%' }} />
      <canvas ref={ust} data-iz-masa="" style={{ position: 'absolute', inset: 0, width: '100%', height: '100%' }} />
      <div
        style={{
          position: 'absolute',
          bottom: 28,
          left: 0,
          right: 0,
          textAlign: 'center',
          color: 'rgba(230,222,205,0.55)',
          font: '300 12px Onest, system-ui, sans-serif',
          letterSpacing: '0.3em',
          opacity: ipucu ? 1 : 0,
          transition: 'opacity 1.2s',
          pointerEvents: 'none',
        }}
      >
        KAYDIR
      </div>
      {acik && (
        <button
          type="button"
          onClick={basla}
          style={{ position: 'absolute', inset: 0, background: '#050506', color: YAZI, border: 0, display: 'flex', flexDirection: 'column', alignItems: 'center', justifyContent: 'center', gap: 18, cursor: 'pointer' }}
        >
          <span style={{ fontSize: 'clamp(40px, 9vw, 88px)', letterSpacing: '0.08em', fontWeight: 300 }}>İz</span>
          <span style={{ fontSize: 12, opacity: 0.55, letterSpacing: '0.2em' }}>KULAKLIKLA, KARANLIKTA</span>
          <span style={{ fontSize: 12, opacity: 0.8, letterSpacing: '0.3em', marginTop: 28, paddingBottom: 6, borderBottom: '1px solid rgba(230,220,198,0.35)' }}>BAŞLA</span>
        </button>
      )}
      {hata && <div style={{ position: 'absolute', top: 16, left: 16, color: '#f88', font: '12px monospace' }}>{hata}</div>}
    </div>
  );
}
