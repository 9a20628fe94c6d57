// Test page: the games' sounds rendered offline, the backing scheduled from the audio clock as
// the game does it (the render suspends every 50 ms and plans the ticks due then).
import { eslikPlanla } from '../../../src/sahne/oyunlar/notaEslik';
import { cepSesi, OyunSesi } from '../../../src/sahne/oyunlar/oyunSesleri';

const HIZ = 48000;

async function cepIsle(zaman: number): Promise<number[]> {
  const ctx = new OfflineAudioContext(1, HIZ / 2, HIZ);
  new OyunSesi(ctx).cal(cepSesi(), zaman);
  return Array.from((await ctx.startRendering()).getChannelData(0));
}

async function eslikIsle(baslangic: number, sure: number): Promise<number[]> {
  const ctx = new OfflineAudioContext(1, Math.round(HIZ * sure), HIZ);
  const ses = new OyunSesi(ctx);
  let sonTik = -1;
  for (let t = 0; t < sure; t += 0.05) {
    void ctx.suspend(t).then(() => {
      sonTik = eslikPlanla(ses, baslangic, sonTik, 1000);
      void ctx.resume();
    });
  }
  return Array.from((await ctx.startRendering()).getChannelData(0));
}

Object.assign(window, { oyunSes: { HIZ, cepIsle, eslikIsle } });
