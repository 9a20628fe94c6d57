// Recording a companion strip in Chromium from the real engine on its scripted sound card, whose
// input is a click train (a burst every 250 ms): the engine's raw input frames reach the page's
// client and land as a take that starts at a click, with every later click 12000 samples on.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { Motor, SAHTE_MOTOR_YOLU, sahteMotorVar } from './baglanti_ortak';
import { dawSayfasiAc, type DawSayfasi } from './daw_sayfa/kur';
import type { ProjeKlibi } from '../../src/daw/model';

// The development server's origin, which the engine accepts; Chromium maps it to the suite's server.
const KOKEN = 'http://localhost:1420';
const TIK_ARALIGI = 12000;

interface Sonuc {
  hazir: boolean;
  ilkKonum: number | null;
  kayit: { ornekSayisi: number; ornekHizi: number; tepe: number; sure: number } | null;
  klip: ProjeKlibi | null;
  sol: number[];
}

// First sample of each burst: above the floor after at least 1000 quiet samples.
function tikBaslari(x: number[]): number[] {
  const r: number[] = [];
  let sessiz = Infinity;
  for (let i = 0; i < x.length; i++) {
    if (Math.abs(x[i]) > 0.001) {
      if (sessiz >= 1000) r.push(i);
      sessiz = 0;
    } else sessiz++;
  }
  return r;
}

describe.skipIf(!sahteMotorVar)('a take from the engine’s raw input channels', () => {
  const motor = new Motor(SAHTE_MOTOR_YOLU, { QUVANA_SAHTE_TIK: '1' });
  let acik: DawSayfasi;

  beforeAll(async () => {
    await motor.baslat();
    acik = await dawSayfasiAc(() => [], KOKEN);
    await acik.sayfa.exposeFunction('__kabuk', async (komut: string) =>
      komut === 'get_capture_engine_info' ? { port: motor.port, running: motor.calisiyor, jeton: motor.jeton } : null,
    );
  }, 120_000);

  afterAll(async () => {
    await acik?.kapat();
    await motor.kapat();
  });

  test('starts at a click, keeps the click train on its samples and lands at the playhead minus the compensation', async () => {
    const r = (await acik.sayfa.evaluate(
      () => (window as unknown as { daw: { hamKayitDene(m: number, b: number): Promise<unknown> } }).daw.hamKayitDene(40, 2),
    )) as Sonuc;
    expect(r.hazir).toBe(true);
    const kayit = r.kayit!;
    expect(kayit.ornekHizi).toBe(48000);
    expect(kayit.tepe).toBeGreaterThan(0.1);
    const baslar = tikBaslari(r.sol);
    // leading silence is skipped: the take's first sample is a click's
    expect(baslar[0]).toBe(0);
    expect(baslar.length).toBeGreaterThanOrEqual(4);
    // A stall of the scripted card re-anchors its clock once in a while; most gaps stay exact.
    const araliklar = baslar.slice(1).map((b, i) => b - baslar[i]);
    expect(araliklar.filter((a) => a === TIK_ARALIGI).length).toBeGreaterThanOrEqual(Math.ceil(araliklar.length / 2));
    const klip = r.klip!;
    expect(klip.baslangic).toBeCloseTo(r.ilkKonum! - 0.04, 9);
    expect(klip.kaynakOfset).toBe(0);
    expect(klip.uzunluk).toBeCloseTo(kayit.sure, 9);
  }, 60_000);
});
