// The engine ring under scripted jitter: 60 s of simulated time per case, 256-frame engine
// packets, 128-frame pulls at 48 kHz. Prints the latency the ring adds (its mean fill), the
// underruns and the target it settles on. Run: npx vite-node tests/tarayici/ses_halka_bench.ts
import kaynak from '../../src/ses/motorHalka.worklet.js?raw';
import { halkaSimulasyonu, workletKapsami, type MotorHalkasiSinifi } from '../../src/ses/deneme';

const Halka = workletKapsami(kaynak).genel.MotorHalkasi as MotorHalkasiSinifi;
const SECENEK = { hedefMs: 10, enAzMs: 5, enCokMs: 120, kaynakHiz: 48000 };

console.log('engine ring ("mik": target 10 ms, floor 5, ceiling 120), 60 s simulated, mean of 5 seeds');
console.log('jitter  clock    added latency  underruns  after warm-up  final target  dropped frames');
for (const kaymaPpm of [0, 100]) {
  for (const jitterMs of [0, 2, 5]) {
    const s = [1, 2, 3, 4, 5].map((tohum) => halkaSimulasyonu(Halka, { jitterMs, sureSn: 60, tohum, kaymaPpm, secenek: SECENEK }));
    const ort = (f: (x: (typeof s)[number]) => number) => s.reduce((a, x) => a + f(x), 0) / s.length;
    console.log(
      `${String(jitterMs).padStart(3)} ms  ${String(kaymaPpm).padStart(3)} ppm  ` +
        `${ort((x) => x.ortalamaDoluMs).toFixed(2).padStart(10)} ms  ${ort((x) => x.bosalma).toFixed(1).padStart(9)}  ` +
        `${ort((x) => x.isinmaSonrasiBosalma).toFixed(1).padStart(13)}  ${ort((x) => x.sonHedefMs).toFixed(1).padStart(9)} ms  ` +
        `${ort((x) => x.atilan).toFixed(0).padStart(14)}`,
    );
  }
}
