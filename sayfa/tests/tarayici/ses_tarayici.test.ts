// The page's audio worklets in Chromium: gate, dynamics and reverb rendered offline against
// their expected envelopes, and the engine path against the real engine on its scripted
// sound card: its click-train microphone heard through "motor-halka", a tone sent back
// through "motor-gonderici" reaching the engine's output.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Motor, SAHTE_MOTOR_YOLU, bekle, sahteMotorVar } from './baglanti_ortak';
import { calinanBloklar, sesKosumuAc, type SesKosumTarayicisi } from './ses_kosumu';

interface SesKosumu {
  cevrimdisi(tur: 'kapi' | 'dinamik' | 'yanki' | 'gecikme'): Promise<number[]>;
  tonCiz(tur: string, anlar: [number, number]): Promise<{ bitis: number | null; tepe: number; sonra: number; perdeler: number[] }>;
  motorYolu(geriTon: boolean): Promise<void>;
  kayit(): { tepeler: number[]; durumlar: { doluMs: number; hedefMs: number; bosalma: number; atilan: number }[] } | undefined;
  bitir(): Promise<void>;
}

const dB = (v: number) => 20 * Math.log10(Math.max(v, 1e-9));

describe('page audio in Chromium', () => {
  const kayitDosyasi = join(mkdtempSync(join(tmpdir(), 'quvana-ses-')), 'cikis.bin');
  const motor = new Motor(SAHTE_MOTOR_YOLU, { QUVANA_SAHTE_TIK: '1', QUVANA_SAHTE_KAYIT: kayitDosyasi });
  let k: SesKosumTarayicisi;
  let sayfa: Page;

  beforeAll(async () => {
    k = await sesKosumuAc();
    if (sahteMotorVar) await motor.baslat();
    sayfa = await k.sayfaAc(motor);
  });
  afterAll(async () => {
    await k?.kapat();
    await motor.kapat();
    rmSync(resolve(kayitDosyasi, '..'), { recursive: true, force: true });
  });

  const kosum = <T>(f: (s: SesKosumu) => Promise<T> | T) =>
    sayfa.evaluate(`(${f.toString()})(window.__ses)`) as Promise<T>;

  // [kind, end (s), peak range, pitch early and late (Hz, ±12 %) at the given moments]
  test.each([
    ['mute-on', 0.13, [0.15, 0.3], [0.0, 0.075], [600, 440]],
    ['mute-off', 0.13, [0.15, 0.3], [0.0, 0.075], [470, 659.25]],
    ['deafen-on', 0.22, [0.15, 0.3], [0.0, 0.16], [820, 440]],
    ['user-moved', 0.32, [0.15, 0.3], [0.0, 0.2], [320, 587.33]],
    ['sip', 0.08, [0.07, 0.12], [0.0, 0.035], [847, 1174.66]],
  ] as const)('interface tone %s: level, glide and silence after its end', async (tur, bitis, [alt, ust], anlar, [ilk, son]) => {
    const r = await kosum(new Function('s', `return s.tonCiz(${JSON.stringify(tur)}, ${JSON.stringify(anlar)})`) as (s: SesKosumu) => ReturnType<SesKosumu['tonCiz']>);
    expect(r.bitis).toBeCloseTo(bitis, 5);
    expect(r.tepe).toBeGreaterThan(alt);
    expect(r.tepe).toBeLessThan(ust);
    expect(r.sonra).toBeLessThan(1e-3);
    expect(r.perdeler[0] / ilk).toBeGreaterThan(0.88);
    expect(r.perdeler[0] / ilk).toBeLessThan(1.12);
    expect(r.perdeler[1] / son).toBeGreaterThan(0.88);
    expect(r.perdeler[1] / son).toBeLessThan(1.12);
  });

  test('the bell and the stage sweeps sound for their length; an unknown kind builds nothing', async () => {
    const zil = await kosum((s) => s.tonCiz('duyuru', [0.1, 2.0]));
    expect(zil.bitis).toBeCloseTo(2.42, 5);
    expect(zil.tepe).toBeGreaterThan(0.1);
    expect(zil.perdeler[0]).toBeGreaterThan(300);
    const ac = await kosum((s) => s.tonCiz('sahne-ac', [0.1, 1.2]));
    expect(ac.bitis).toBeCloseTo(1.67, 5);
    expect(ac.tepe).toBeGreaterThan(0.05);
    const kapa = await kosum((s) => s.tonCiz('sahne-kapa', [0.1, 0.4]));
    expect(kapa.bitis).toBeCloseTo(0.57, 5);
    expect(kapa.sonra).toBeLessThan(1e-3);
    expect((await kosum((s) => s.tonCiz('yok-boyle', [0, 0]))).bitis).toBeNull();
  });

  test('gate: open while loud, then closes to 1 - reduction with a 100 ms time constant', async () => {
    const z = await kosum((s) => s.cevrimdisi('kapi'));
    expect(z[20]).toBeCloseTo(0.5, 2);
    // after 0.5 s the tone is 0.01 (below -30 dB): gain 0.2 + 0.8 e^(-t / 0.1)
    for (const ms of [50, 100, 200, 400]) {
      const beklenen = 0.01 * (0.2 + 0.8 * Math.exp(-ms / 100));
      expect(z[50 + ms / 10] / beklenen).toBeGreaterThan(0.85);
      expect(z[50 + ms / 10] / beklenen).toBeLessThan(1.15);
    }
  });

  test('dynamics: a full-scale tone is compressed, lifted and held at the -6 dB ceiling; a quiet one only lifted', async () => {
    const z = await kosum((s) => s.cevrimdisi('dinamik'));
    // 30 dB over a -30 dB threshold at 4:1 is 22.5 dB of reduction; 20 dB makeup gives
    // -2.5 dB, which the limiter holds at -6 dB
    const yuksek = z.slice(10, 95);
    expect(Math.max(...yuksek)).toBeLessThanOrEqual(10 ** (-6 / 20) + 1e-3);
    expect(dB(Math.min(...yuksek))).toBeGreaterThan(-7.5);
    // 0.01 is 10 dB under the threshold: makeup alone once the envelope has released
    expect(z[190]).toBeGreaterThan(0.095);
    expect(z[190]).toBeLessThan(0.105);
  });

  test('reverb: silent before the burst, then a tail falling about 30 dB per second', async () => {
    const z = await kosum((s) => s.cevrimdisi('yanki'));
    expect(Math.max(...z.slice(0, 10))).toBe(0);
    const erken = Math.max(...z.slice(12, 30));
    expect(erken).toBeGreaterThan(0.001);
    const birSnSonra = Math.max(...z.slice(105, 125));
    const dusus = dB(erken) - dB(birSnSonra);
    expect(dusus).toBeGreaterThan(20);
    expect(dusus).toBeLessThan(45);
  });

  test('delay: echoes every 200 ms after the burst, each about half the one before', async () => {
    const z = await kosum((s) => s.cevrimdisi('gecikme'));
    // the burst sits in 10 ms bins 10; its echoes in bins 30, 50, 70
    const tepe = (bin: number) => Math.max(...z.slice(bin - 1, bin + 2));
    expect(Math.max(...z.slice(0, 28))).toBeLessThan(1e-3); // the dry sound is not in this output
    const yankilar = [30, 50, 70].map(tepe);
    expect(yankilar[0]).toBeGreaterThan(0.1);
    for (const bin of [40, 60]) expect(tepe(bin)).toBeLessThan(yankilar[0] * 0.05);
    expect(yankilar[1] / yankilar[0]).toBeGreaterThan(0.3);
    expect(yankilar[1] / yankilar[0]).toBeLessThan(0.6);
    expect(yankilar[2] / yankilar[1]).toBeGreaterThan(0.3);
    expect(yankilar[2] / yankilar[1]).toBeLessThan(0.6);
  });

  test.skipIf(!sahteMotorVar)(
    'the engine’s click train is heard through "motor-halka" and a tone sent back reaches its output',
    async () => {
      await kosum((s) => s.motorYolu(true));
      await bekle(5000);
      const kayit = (await kosum((s) => s.kayit()))!;
      await kosum((s) => s.bitir());
      // clicks of 0.5 every 250 ms, in 1024-frame blocks (21.3 ms): one loud block in ~12
      const tiklar = kayit.tepeler.map((t, i) => (t > 0.2 ? i : -1)).filter((i) => i >= 0);
      expect(tiklar.length).toBeGreaterThanOrEqual(10);
      const aralik = tiklar.slice(1).map((b, k) => b - tiklar[k]);
      const ortanca = aralik.sort((a, b) => a - b)[Math.floor(aralik.length / 2)];
      expect(ortanca * 1024 / 48000).toBeCloseTo(0.25, 1);
      expect(kayit.durumlar.length).toBeGreaterThanOrEqual(2);
      expect(kayit.durumlar.at(-1)!.hedefMs).toBeGreaterThanOrEqual(5);

      // what the engine played: its left channel, block by block
      expect(existsSync(kayitDosyasi)).toBe(true);
      const ornek = calinanBloklar(kayitDosyasi).flatMap((k) => k.ornekler);
      // a 0.3 tone at 1 kHz: about 2000 zero crossings a second in the stretch where it sounds
      const bas = ornek.findIndex((v) => Math.abs(v) > 0.2);
      expect(bas).toBeGreaterThanOrEqual(0);
      const parca = ornek.slice(bas, bas + 48000);
      let tepe = 0;
      let gecis = 0;
      for (let i = 1; i < parca.length; i++) {
        tepe = Math.max(tepe, Math.abs(parca[i]));
        if (parca[i - 1] < 0 !== parca[i] < 0) gecis++;
      }
      expect(tepe).toBeGreaterThan(0.25);
      expect(tepe).toBeLessThan(0.35);
      expect(gecis / (parca.length / 48000)).toBeGreaterThan(1700);
      expect(gecis / (parca.length / 48000)).toBeLessThan(2300);
    },
    60_000,
  );
});
