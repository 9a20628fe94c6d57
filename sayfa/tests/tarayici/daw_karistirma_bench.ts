// Mixdown speed: a 16-track, 5-minute project rendered offline in Chromium, as times real time.
// Run by `make bench` (scripts/bench.sh) through vite-node.
import { build } from 'vite';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { statikSunucu, tarayiciAc } from './rig';
import type { KaynakTarifi } from './daw_sayfa/giris';
import type { Proje, ProjeKlibi } from '../../src/daw/model';

const IZ = 16;
const SURE = 300;
const KLIP = 20;

const kaynaklar: KaynakTarifi[] = [
  { id: 's1', sure: KLIP, kanal: 2, bicim: 'rampa' },
  { id: 's2', sure: KLIP, kanal: 1, bicim: 'sabit' },
  { id: 's3', sure: KLIP, kanal: 2, bicim: 'sabit' },
  { id: 's4', sure: KLIP, kanal: 1, bicim: 'rampa' },
];

function proje(): Proje {
  const klipler: ProjeKlibi[] = [];
  for (let i = 0; i < IZ; i++)
    for (let t = 0; t < SURE; t += KLIP) {
      const kaynakId = kaynaklar[(i + t / KLIP) % kaynaklar.length].id;
      klipler.push({ id: `k${i}-${t}`, izId: `iz${i}`, baslangic: t, uzunluk: KLIP, kaynakOfset: 0, kaynakId, kaynakSuresi: KLIP, ad: 'k', kazanc: 0.8, girisSure: 0.5, cikisSure: 0.5 });
    }
  const izler = Array.from({ length: IZ }, (_, i) => ({ id: `iz${i}`, ad: `İz ${i + 1}`, kazanc: 0.5, sessiz: false, yalniz: false, renk: '#f5a524', pan: (i % 5) / 2 - 1, genislik: (i % 3) * 0.75 }));
  return { ad: 'Bench', bpm: 120, vurusSayisi: 4, izler, klipler };
}

const cikti = await mkdtemp(join(tmpdir(), 'quvana-daw-bench-'));
const tarayici = await tarayiciAc();
try {
  await build({ root: resolve(__dirname, 'daw_sayfa'), configFile: false, mode: 'production', logLevel: 'warn', build: { outDir: cikti, emptyOutDir: true } });
  const sunucu = await statikSunucu(cikti);
  const sayfa = await tarayici.newPage();
  await sayfa.goto(sunucu.adres + '/');
  await sayfa.waitForFunction(() => 'daw' in window);
  const turlar: number[] = [];
  for (let tur = 0; tur < 3; tur++) {
    const { sure, uzunluk } = await sayfa.evaluate(
      ([p, k]) => (window as unknown as { daw: { karistirmaSuresi: (p: unknown, k: unknown) => Promise<{ sure: number; uzunluk: number }> } }).daw.karistirmaSuresi(p, k),
      [proje(), kaynaklar] as const,
    );
    turlar.push(uzunluk / sure);
    console.log(`mixdown ${IZ} tracks, ${uzunluk.toFixed(0)} s: ${sure.toFixed(2)} s wall, ${(uzunluk / sure).toFixed(1)}x real time`);
  }
  console.log(`daw mixdown best: ${Math.max(...turlar).toFixed(1)}x real time`);
  await sunucu.kapat();
} finally {
  await tarayici.close();
  await rm(cikti, { recursive: true, force: true });
}
