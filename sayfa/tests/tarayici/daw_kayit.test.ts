// Recording in Chromium from a fake microphone (a tone file): the take starts at its first
// non-silent sample and lands at the playhead of that sample minus the latency compensation.
import { afterAll, beforeAll, expect, test } from 'vitest';
import { join } from 'node:path';
import { dawSayfasiAc, type DawSayfasi } from './daw_sayfa/kur';
import { tonDosyasi } from './ses_kosumu';
import type { ProjeKlibi } from '../../src/daw/model';

let acik: DawSayfasi;

beforeAll(async () => {
  acik = await dawSayfasiAc((cikti) => [
    '--autoplay-policy=no-user-gesture-required',
    '--use-fake-ui-for-media-stream',
    '--use-fake-device-for-media-stream',
    '--use-file-for-fake-audio-capture=' + tonDosyasi(join(cikti, 'ton.wav'), 440, 0.5, 3),
  ]);
}, 120_000);

afterAll(async () => {
  await acik?.kapat();
});

interface Sonuc {
  hazir: boolean;
  ilkKonum: number | null;
  kayit: { ornekSayisi: number; ornekHizi: number; tepe: number; sure: number; basTepe: number } | null;
  klip: ProjeKlibi | null;
}

test.each([
  // compensation ms, playhead at start: the clip starts earlier by the compensation, or at 0 with the head cut
  [40, 2],
  [300, 0],
])('with %d ms compensation and the playhead from %d s the take lands at its first sample minus the compensation', async (ms, bas) => {
  const r = (await acik.sayfa.evaluate(
    ([ms, bas]) => (window as unknown as { daw: { kayitDene(m: number, b: number): Promise<unknown> } }).daw.kayitDene(ms, bas),
    [ms, bas],
  )) as Sonuc;
  expect(r.hazir).toBe(true);
  expect(r.ilkKonum).not.toBeNull();
  const kayit = r.kayit!;
  expect(kayit.tepe).toBeGreaterThan(0.3);
  // Exact zeros are skipped; the fake device may open with a few near-silent samples.
  expect(kayit.basTepe).toBeGreaterThan(0.1); // the tone within the first 50 ms
  expect(kayit.sure).toBeCloseTo(kayit.ornekSayisi / kayit.ornekHizi, 9);
  expect(kayit.sure).toBeGreaterThan(0.5);
  const c = ms / 1000;
  const s = r.ilkKonum! - c;
  const klip = r.klip!;
  expect(klip.baslangic).toBeCloseTo(Math.max(0, s), 9);
  expect(klip.kaynakOfset).toBeCloseTo(Math.max(0, -s), 9);
  expect(klip.uzunluk).toBeCloseTo(kayit.sure - Math.max(0, -s), 9);
  expect(klip.kaynakSuresi).toBe(kayit.sure);
  if (bas === 0) expect([klip.baslangic, klip.kaynakOfset > 0]).toEqual([0, true]);
  else expect(klip.baslangic).toBeLessThan(r.ilkKonum! - 0.039);
}, 60_000);
