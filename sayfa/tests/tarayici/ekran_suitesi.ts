// The frame of a screen suite: one rig for the file, set up before its tests and closed after
// them; without the test build's programs every test skips. (Apart from ekran_rigi.ts, which
// the benchmarks load outside Vitest.)
//
//   const rig = ekranSuitesi({ mikrofonTonu: 440 }, SURE);
//   rigTesti('...', async () => { const s = await rig.ac('kulak'); ... }, SURE);
import { afterAll, beforeAll, test } from 'vitest';
import { ekranRigiKur, rigVar, type EkranRigi } from './ekran_rigi';

export type RigSecenekleri = Parameters<typeof ekranRigiKur>[0];

export const rigTesti = test.skipIf(!rigVar);
// Suites that capture the screen need a display besides the programs.
export const ekranliRigVar = rigVar && !!process.env.DISPLAY;
export const ekranliRigTesti = test.skipIf(!ekranliRigVar);

// o: the rig's options, or a function that first readies what they name (a local server's port)
// and returns them; kur: whether this machine can run the suite (the test build's programs).
// The returned rig stands for the one beforeAll sets up; use it inside the tests.
export function ekranSuitesi(
  o: RigSecenekleri | (() => Promise<RigSecenekleri>) = {},
  kurulumSuresi = 240_000,
  kur = rigVar,
): EkranRigi {
  let rig: EkranRigi | undefined;
  beforeAll(async () => {
    if (kur) rig = await ekranRigiKur(typeof o === 'function' ? await o() : o);
  }, kurulumSuresi);
  afterAll(async () => rig?.kapat());
  const kurulu = (): EkranRigi => {
    if (!rig) throw new Error('ekran rigi kurulmadi');
    return rig;
  };
  return {
    get sunucu() { return kurulu().sunucu; },
    get motor() { return kurulu().motor; },
    get tarayici() { return kurulu().tarayici; },
    get kabukCagrilari() { return kurulu().kabukCagrilari; },
    ac: (ad, s) => kurulu().ac(ad, s),
    kapat: () => kurulu().kapat(),
  };
}
