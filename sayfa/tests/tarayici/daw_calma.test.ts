// The DAW's playback engine and mixdown in Chromium: clips start on their planned samples, loops
// replay without doubling, the metronome clicks at its pitches, width and mute act on the graph,
// and a mixdown exported as WAV reads back in FFmpeg.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { dawSayfasiAc, type DawSayfasi } from './daw_sayfa/kur';
import type { CalmaSenaryosu, KaynakTarifi } from './daw_sayfa/giris';
import type { Proje, ProjeKlibi } from '../../src/daw/model';

const HIZ = 48000;
let acik: DawSayfasi;
let sayfa: Page;
let cikti = '';

beforeAll(async () => {
  acik = await dawSayfasiAc();
  ({ sayfa, cikti } = acik);
});

afterAll(async () => {
  await acik?.kapat();
});

const KAYNAKLAR: KaynakTarifi[] = [
  { id: 'sabit', sure: 0.2, kanal: 1, bicim: 'sabit' },
  { id: 'rampa', sure: 2, kanal: 1, bicim: 'rampa' },
  { id: 'stereo', sure: 0.2, kanal: 2, bicim: 'sabit' },
];

function klip(id: string, izId: string, baslangic: number, uzunluk: number, kaynakId: string, alanlar: Partial<ProjeKlibi> = {}): ProjeKlibi {
  const kaynakSuresi = KAYNAKLAR.find((k) => k.id === kaynakId)?.sure ?? 3600;
  return { id, izId, baslangic, uzunluk, kaynakOfset: 0, kaynakId, kaynakSuresi, ad: id, kazanc: 1, ...alanlar };
}

function proje(klipler: ProjeKlibi[], izler: Partial<Proje['izler'][number]>[] = [{}, {}]): Proje {
  return {
    ad: 'Deneme',
    bpm: 120,
    vurusSayisi: 4,
    izler: izler.map((iz, i) => ({ id: 'abc'[i], ad: `İz ${i + 1}`, kazanc: 1, sessiz: false, yalniz: false, renk: '#f5a524', pan: 0, ...iz })),
    klipler,
  };
}

const isle = (s: CalmaSenaryosu) =>
  sayfa.evaluate((x) => (window as unknown as { daw: { calmaIsle: (s: unknown) => Promise<{ sol: number[]; sag: number[]; konumlar: number[] }> } }).daw.calmaIsle(x), s);

// First sample at or after `bas` whose magnitude shows sound.
function ilkSes(x: number[], bas: number, esik = 1e-4): number {
  for (let i = bas; i < x.length; i++) if (Math.abs(x[i]) > esik) return i;
  return -1;
}
const sessizMi = (x: number[], a: number, b: number) => x.slice(a, b).every((v) => Math.abs(v) < 1e-4);
const ornek = (t: number) => Math.round(t * HIZ);

describe('playback renders on the planned samples', () => {
  test('clips start where planned, a short source stops at its end, the mono spread delays the right side 15 ms', async () => {
    const p = proje(
      [klip('k1', 'a', 0.3, 0.2, 'sabit'), klip('k3', 'a', 0.6, 0.5, 'sabit'), klip('k2', 'b', 1.1, 0.2, 'sabit')],
      [{}, { genislik: 2 }],
    );
    const { sol, sag, konumlar } = await isle({ proje: p, kaynaklar: KAYNAKLAR, baslangic: 0, sure: 1.6 });
    // The run sounds 0.05 s after it starts.
    for (const [t, kanal] of [
      [0.35, sol],
      [0.35, sag],
      [0.65, sol],
      [1.15, sol],
    ] as const) {
      expect(Math.abs(ilkSes(kanal, ornek(t) - 200) - ornek(t))).toBeLessThanOrEqual(1);
    }
    expect(Math.abs(ilkSes(sag, ornek(1.15) - 200) - ornek(1.165))).toBeLessThanOrEqual(1);
    expect(sessizMi(sol, ornek(0.85) + 2, ornek(1.15) - 2)).toBe(true); // k3's source ends after 0.2 s
    expect(konumlar.at(-1)).toBeCloseTo(1.3, 9); // stopped at the project end
  });

  test('a loop replays a clip from the loop start on every pass, and never doubles it', async () => {
    const p = proje([klip('k', 'a', 0.25, 1, 'rampa')]);
    const { sol, konumlar } = await isle({ proje: p, kaynaklar: KAYNAKLAR, baslangic: 0.75, dongu: { bas: 0.5, son: 1 }, sure: 1.6 });
    // Source offset heard at context time t: first pass from 0.5, later passes from 0.25 every 0.5 s.
    const ofset = (t: number) => (t < 0.3 ? 0.5 + (t - 0.05) : 0.25 + ((t - 0.3) % 0.5));
    const oran = (t: number) => sol[ornek(t)] / (ofset(t) / 2);
    const g = oran(0.2);
    expect(g).toBeGreaterThan(0.5);
    for (const t of [0.1, 0.29, 0.31, 0.45, 0.7, 0.79, 0.81, 1.1, 1.5]) expect(oran(t)).toBeCloseTo(g, 2);
    expect(Math.min(...konumlar)).toBeGreaterThanOrEqual(0.5);
    expect(Math.max(...konumlar)).toBeLessThan(1);
  });

  test('the metronome clicks at 1600 Hz on the bar and 1000 Hz between', async () => {
    const { sol, konumlar } = await isle({ proje: proje([]), kaynaklar: [], baslangic: 0, metronom: true, sure: 1.2 });
    // The strongest frequency of the click's body, by a scan of single-bin transforms.
    const frekans = (T: number) => {
      const x = sol.slice(ornek(T + 0.003), ornek(T + 0.04));
      let en = 0;
      let enF = 0;
      for (let f = 500; f <= 2500; f += 5) {
        let re = 0;
        let im = 0;
        x.forEach((v, i) => {
          re += v * Math.cos((2 * Math.PI * f * i) / HIZ);
          im += v * Math.sin((2 * Math.PI * f * i) / HIZ);
        });
        if (re * re + im * im > en) [en, enF] = [re * re + im * im, f];
      }
      return enF;
    };
    const tepe = (T: number) => Math.max(...sol.slice(ornek(T), ornek(T + 0.01)).map(Math.abs));
    expect(Math.abs(frekans(0.05) - 1600)).toBeLessThanOrEqual(20);
    for (const T of [0.55, 1.05]) expect(Math.abs(frekans(T) - 1000)).toBeLessThanOrEqual(20);
    expect(tepe(0.05)).toBeGreaterThan(tepe(0.55));
    expect(tepe(0.05)).toBeLessThanOrEqual(0.5);
    expect(sessizMi(sol, 0, ornek(0.05) - 1)).toBe(true);
    expect(Math.abs(ilkSes(sol, 0, 1e-6) - ornek(0.05))).toBeLessThanOrEqual(2);
    expect(sessizMi(sol, ornek(0.05 + 0.046), ornek(0.55) - 1)).toBe(true);
    expect(konumlar.at(-1)).toBeGreaterThan(1); // a project without clips plays on
  });

  test('muting a track during playback silences it within about 10 ms without a restart', async () => {
    const p = proje([klip('k', 'a', 0, 1.5, 'rampa')]);
    const sessiz = { ...p, izler: [{ ...p.izler[0], sessiz: true }, p.izler[1]] };
    const { sol } = await isle({ proje: p, kaynaklar: KAYNAKLAR, baslangic: 0, sure: 1, degisiklikler: [{ zaman: 0.5, proje: sessiz }] });
    const once = Math.abs(sol[ornek(0.49)]);
    expect(once).toBeGreaterThan(0.1);
    // The glide's time constant is 10 ms: a third of the level after 10 ms, almost nothing after 60.
    expect(Math.abs(sol[ornek(0.5 + 0.003 + 0.01)])).toBeLessThan(once * 0.45);
    expect(Math.abs(sol[ornek(0.57)])).toBeLessThan(once * 0.01);
  });

  test('moving a clip during playback restarts the run where it is', async () => {
    const p = proje([klip('k', 'a', 0.8, 0.2, 'sabit')]);
    const tasindi = { ...p, klipler: [{ ...p.klipler[0], baslangic: 0.6 }] };
    const { sol } = await isle({ proje: p, kaynaklar: KAYNAKLAR, baslangic: 0, sure: 1.2, degisiklikler: [{ zaman: 0.5, proje: tasindi }] });
    // The new run picks up 0.05 s later where the old one would have been: the timeline keeps
    // sounding 0.05 s after it, so the moved clip plays at 0.65 and nothing at the old place.
    expect(Math.abs(ilkSes(sol, 0) - ornek(0.65))).toBeLessThanOrEqual(1);
    expect(sessizMi(sol, ornek(0.85) + 2, sol.length)).toBe(true);
  });
});

describe('mixdown', () => {
  test('a project of several tracks exports a WAV that FFmpeg reads with the right length and content, and its file reopens identical', async () => {
    const p = proje(
      [
        klip('k1', 'a', 0.1, 0.2, 'sabit'),
        klip('k2', 'b', 0.5, 0.2, 'stereo', { kazanc: 0.5 }),
        klip('k3', 'c', 0, 1, 'midi:k3', { notalar: [{ bas: 0, sure: 0.5, perde: 60, hiz: 100 }] }),
        klip('k4', 'a', 0.8, 0.2, 'sabit', { girisSure: 0.1 }),
      ],
      [{}, { ad: 'Şan çalışması' }, { tur: 'calgi' }],
    );
    const s = await sayfa.evaluate(
      ([pr, k]) => (window as unknown as { daw: { karistirVeYaz: (p: unknown, k: unknown, d: number) => Promise<{ wav: string; cerceve: number; hiz: number; acilan: unknown }> } }).daw.karistirVeYaz(pr, k, 24),
      [p, KAYNAKLAR] as const,
    );
    expect(s.acilan).toEqual(p);
    expect(s.hiz).toBe(HIZ);
    expect(s.cerceve).toBe(Math.ceil(1 * HIZ)); // the note clip sets the end; it has no sound here
    const yol = join(cikti, 'miks.wav');
    await writeFile(yol, Buffer.from(s.wav, 'base64'));
    const bilgi = execFileSync('ffprobe', ['-v', 'error', '-show_entries', 'stream=codec_name,channels,sample_rate,duration_ts', '-of', 'csv=p=0', yol]).toString().trim();
    expect(bilgi).toBe(`pcm_s24le,${HIZ},2,${HIZ}`);
    const ham = execFileSync('ffmpeg', ['-v', 'error', '-i', yol, '-f', 'f32le', '-'], { maxBuffer: 1 << 24 });
    const f = new Float32Array(ham.buffer, ham.byteOffset, ham.byteLength / 4);
    const sol = Array.from({ length: f.length / 2 }, (_, i) => f[2 * i]);
    const sag = Array.from({ length: f.length / 2 }, (_, i) => f[2 * i + 1]);
    expect(Math.abs(ilkSes(sol, 0) - ornek(0.1))).toBeLessThanOrEqual(1);
    expect(sol[ornek(0.2)]).toBeCloseTo(0.5 * Math.SQRT1_2, 3); // a mono clip through the centre pan
    expect(sol[ornek(0.6)]).toBeCloseTo(0.25, 3);
    expect(sag[ornek(0.6)]).toBeCloseTo(0.25, 3);
    expect(sol[ornek(0.85)]).toBeCloseTo(0.25 * Math.SQRT1_2, 2); // halfway up the fade-in
    expect(sessizMi(sol, ornek(0.3) + 2, ornek(0.5) - 2)).toBe(true);
  });
});

describe('drafts', () => {
  test("the browser's IndexedDB keeps drafts per channel and their sounds while some draft uses them", async () => {
    const p1 = proje([klip('1', 'a', 0, 0.2, 'sabit'), klip('2', 'a', 1, 0.2, 'stereo')]);
    const p2 = proje([klip('3', 'a', 0, 0.2, 'stereo')]);
    const s = await sayfa.evaluate(
      ([a, b]) => (window as unknown as { daw: { taslakDene: (a: unknown, b: unknown, h: unknown) => Promise<{ once: boolean[]; sonra: boolean[]; ilk: unknown; ikinci: { proje: unknown; kaydedildi: number } }> } }).daw.taslakDene(a, b, { sabit: [1, 2], stereo: [3] }),
      [p1, p2] as const,
    );
    expect(s.once).toEqual([true, true]);
    expect(s.sonra).toEqual([false, true]);
    expect(s.ilk).toBeNull();
    expect(s.ikinci).toEqual({ proje: p2, kaydedildi: 2 });
  });
});
