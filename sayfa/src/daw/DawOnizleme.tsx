// The editor on the page root's "daw" view: full screen, or inside a room-like frame; with a test
// tone as the own stream when asked.
import { useEffect, useRef, useState } from 'react';
import { Toaster } from 'sonner';
import { MiniDaw } from './MiniDaw';
import { useAlanYuksekligi } from './alanYuksekligi';

const ALT_CUBUK = 56;

// A 220 Hz oscillator at gain 0.25, as a stream.
function useTestSesi(acik: boolean): MediaStream | null {
  const [akis, setAkis] = useState<MediaStream | null>(null);
  useEffect(() => {
    if (!acik) return;
    let ctx: AudioContext | null = null;
    try {
      ctx = new AudioContext();
      const osc = ctx.createOscillator();
      osc.frequency.value = 220;
      const kazanc = ctx.createGain();
      kazanc.gain.value = 0.25;
      const hedef = ctx.createMediaStreamDestination();
      osc.connect(kazanc).connect(hedef);
      osc.start();
      setAkis(hedef.stream);
    } catch (e) {
      console.warn('>>> [daw onizleme] test sesi kurulamadi:', e);
    }
    return () => {
      void ctx?.close().catch(() => {});
    };
  }, [acik]);
  return akis;
}

export default function DawOnizleme({ oda, testSesi }: { oda: boolean; testSesi: boolean }) {
  const yerelSes = useTestSesi(testSesi);
  const alan = useRef<HTMLDivElement>(null);
  const yukseklik = useAlanYuksekligi(alan, ALT_CUBUK);
  const daw = <MiniDaw yerelSes={yerelSes} />;
  return (
    <>
      {oda ? (
        <div className="flex min-h-screen flex-col bg-[#0b0c0f] text-foreground">
          <div className="h-12 shrink-0 border-b border-white/10 bg-[#111317]" />
          <div ref={alan} className="mx-4 mt-4 overflow-hidden rounded-xl border border-white/10" style={{ height: yukseklik }}>
            {daw}
          </div>
          <div className="fixed inset-x-0 bottom-0 border-t border-white/10 bg-[#111317]" style={{ height: ALT_CUBUK }} />
        </div>
      ) : (
        <div className="h-screen">{daw}</div>
      )}
      <Toaster theme="dark" />
    </>
  );
}
