// The flashlight film (?fener): a deterministic WebGL2 short. Interactive by default (space
// pauses, r restarts, arrows seek, 1–7 jump to chapters); `?kayit=1` hands the frames to a
// recorder through `window.__fener`.
import { useEffect, useRef, useState } from 'react';
import { FenerCizici } from './fenerCizici';
import { atlasKur } from './dekorAtlasi';
import { boyaKur, figurCiz, tozNoktalari } from './fenerDokulari';
import { BOLUM_BASLARI, bolumAdi, fenerSimulasyonuAt, FenerSimulasyonu, SURE } from './fenerSim';

declare global {
  interface Window {
    __fener?: { hazir: boolean; ilerle: (dt?: number) => boolean; bolum: () => string };
    __fenerGit?: (t: number) => void;
  }
}

export const olcekOku = (arama: string) => {
  const o = Number(new URLSearchParams(arama).get('olcek'));
  return Number.isFinite(o) && o > 0 ? Math.min(1, Math.max(0.25, o)) : 1;
};

export default function FenerSahnesi() {
  const tuval = useRef<HTMLCanvasElement>(null);
  const [hata, setHata] = useState('');

  useEffect(() => {
    const q = new URLSearchParams(location.search);
    const kayit = q.get('kayit') === '1';
    const olcek = olcekOku(location.search);
    let cizici: FenerCizici;
    try {
      cizici = new FenerCizici(tuval.current!, tozNoktalari());
    } catch (e) {
      setHata(e instanceof Error ? e.message : String(e));
      return;
    }
    const figur = document.createElement('canvas');
    const { atlas, kesitler, enkazUv } = atlasKur();
    cizici.kur(kesitler, atlas, boyaKur(), enkazUv);
    const en = () => innerWidth / Math.max(1, innerHeight);
    let sim = new FenerSimulasyonu(en());
    const ciz = () => {
      const oran = kayit ? 1 : Math.min(2, devicePixelRatio || 1);
      cizici.boyutla(Math.max(1, Math.round(innerWidth * oran * olcek)), Math.max(1, Math.round(innerHeight * oran * olcek)));
      const k = sim.kare();
      const kutu = figurCiz(figur, k.iskelet, k.kare);
      cizici.ciz(k, figur, kutu, k.t);
    };
    const git = (t: number) => {
      sim = fenerSimulasyonuAt(Math.min(SURE, Math.max(0, t)), en());
      ciz();
    };
    ciz();
    let kare = 0;
    let tus: ((e: KeyboardEvent) => void) | null = null;
    if (kayit) {
      window.__fener = {
        hazir: true,
        ilerle: (dt = 1 / 60) => {
          sim.ilerlet(dt);
          ciz();
          return sim.t >= SURE;
        },
        bolum: () => bolumAdi(sim.t),
      };
    } else {
      let durdu = false;
      let son = performance.now();
      const dongu = (simdi: number) => {
        kare = requestAnimationFrame(dongu);
        const dt = Math.min(0.05, Math.max(0, (simdi - son) / 1000));
        son = simdi;
        if (!durdu) sim.ilerlet(dt);
        // the film loops
        if (sim.t >= SURE) sim = new FenerSimulasyonu(en());
        ciz();
      };
      kare = requestAnimationFrame(dongu);
      window.__fenerGit = git;
      tus = (e: KeyboardEvent) => {
        if (e.key === ' ') durdu = !durdu;
        else if (e.key === 'r' || e.key === 'R') git(0);
        else if (e.key === 'ArrowRight') git(sim.t + 1);
        else if (e.key === 'ArrowLeft') git(sim.t - 1);
        else if (/^[1-7]$/.test(e.key)) git(BOLUM_BASLARI[Number(e.key) - 1]);
        else return;
        e.preventDefault();
      };
      addEventListener('keydown', tus);
    }
    return () => {
      cancelAnimationFrame(kare);
      if (tus) removeEventListener('keydown', tus);
      delete window.__fener;
      delete window.__fenerGit;
    };
  }, []);

  return (
    <div data-fener="" style={{ position: 'fixed', inset: 0, background: '#000' }}>
      <canvas ref={tuval} style={{ width: '100%', height: '100%', display: 'block' }} />
      {hata && (
        <div data-fener-hata="" style={{ position: 'absolute', top: 16, left: 16, color: '#f88', font: '12px monospace', whiteSpace: 'pre-wrap' }}>
          {hata}
        </div>
      )}
    </div>
  );
}
