import { expect, test } from 'vitest';
import { tabanPuanlar, type Puanlar } from './duygular';
import { DURTULER, dinlemeSinifi, durtuDegerleri, durtuSec, type DurtuOrtami } from './durtuler';

const ortam = (o: Partial<DurtuOrtami> = {}): DurtuOrtami => ({
  kullaniciVar: true, masaustu: true, imlecIzni: true, dinlemeIzni: true, muzik: false, sesKanalinda: false, ...o,
});
const puan = (p: Partial<Puanlar>): Puanlar => ({ ...tabanPuanlar(), ...p });
const adlar = (p: Puanlar, o: DurtuOrtami, son = {}, simdi = 1e6) => durtuDegerleri(p, o, son, simdi).map((x) => x[0]);

test.each([
  ['desktop, permission, present user', ortam(), true],
  ['no pointer permission', ortam({ imlecIzni: false }), false],
  ['in a browser', ortam({ masaustu: false }), false],
  ['user away', ortam({ kullaniciVar: false }), false],
])('an angry figure (ofke 90) may pull the pointer: %s', (_, o, var_) => {
  expect(adlar(puan({ ofke: 90 }), o).includes('imlecCek')).toBe(var_);
});

test('thresholds must all hold and a drive rests for its cooldown', () => {
  expect(adlar(puan({ ofke: 29 }), ortam())).not.toContain('surat');
  expect(adlar(puan({ ofke: 30 }), ortam())).toContain('surat');
  const son = { surat: 1e6 - 59_000 };
  expect(adlar(puan({ ofke: 30 }), ortam(), son)).not.toContain('surat');
  expect(adlar(puan({ ofke: 30 }), ortam(), { surat: 1e6 - 60_000 })).toContain('surat');
  // the listening comment needs a channel, music and its permission, nothing else
  expect(adlar(tabanPuanlar(), ortam({ sesKanalinda: true, muzik: true }))).toContain('dinleYorum');
  expect(adlar(tabanPuanlar(), ortam({ sesKanalinda: true, muzik: true, dinlemeIzni: false }))).not.toContain('dinleYorum');
});

test('the value sums weight x (score/100)^1.5 and sets the chance to act', () => {
  const p = puan({ ofke: 40, huzun: 20 });
  const [[, v]] = durtuDegerleri(p, ortam({ kullaniciVar: false }), {}, 0).filter((x) => x[0] === 'surat');
  expect(v).toBeCloseTo(0.8 * 0.4 ** 1.5 + 0.3 * 0.2 ** 1.5, 9);
  // only surat is open (ofke 40): chance 0.08 + 0.5 v
  const sans = 0.08 + 0.5 * v;
  expect(durtuSec(p, ortam({ kullaniciVar: false }), {}, 0, () => sans - 1e-9)).toBe('surat');
  expect(durtuSec(p, ortam({ kullaniciVar: false }), {}, 0, () => sans)).toBeNull();
  // the chance never exceeds 0.7
  const zirve = puan({ ofke: 100, sakaci: 100, nese: 100, enerji: 100 });
  expect(durtuSec(zirve, ortam(), {}, 0, () => 0.7)).toBeNull();
});

test('the weighted draw follows the values', () => {
  const p = puan({ ofke: 90 });
  const l = durtuDegerleri(p, ortam(), {}, 0);
  const toplam = l.reduce((a, x) => a + x[1], 0);
  let birikim = 0;
  for (const [ad, v] of l) {
    const orta = (birikim + v / 2) / toplam;
    birikim += v;
    let n = 0;
    expect(durtuSec(p, ortam(), {}, 0, () => (n++ === 0 ? 0 : orta))).toBe(ad);
  }
  expect(Object.keys(DURTULER)).toHaveLength(17);
});

test.each([
  ['nothing heard', { duyuluyor: false }, 0.9, 'sessiz'],
  ['clipping peak', { duyuluyor: true, rmsDb: -10, tepeDb: -0.3 }, 0.9, 'patlak'],
  ['very quiet', { duyuluyor: true, rmsDb: -61, tepeDb: -20 }, 0.9, 'sessiz'],
  ['quiet', { duyuluyor: true, rmsDb: -50, tepeDb: -20 }, 0.9, 'kisik'],
  ['warm, no tempo', { duyuluyor: true, rmsDb: -20, tepeDb: -6, tini: 600 }, 0.9, 'sicak'],
  ['bright with tempo, draw under 0.6', { duyuluyor: true, rmsDb: -20, tepeDb: -6, tini: 4000, bpm: 100 }, 0.5, 'parlak'],
  ['bright with tempo, draw over 0.6', { duyuluyor: true, rmsDb: -20, tepeDb: -6, tini: 4000, bpm: 100 }, 0.7, 'ritim'],
  ['mid timbre, no tempo', { duyuluyor: true, rmsDb: -20, tepeDb: -6, tini: 2000 }, 0.5, null],
  ['levels only: loud', { duyuluyor: true, seviye: 0.95 }, 0.5, 'patlak'],
  ['levels only: faint', { duyuluyor: true, seviye: 0.05 }, 0.5, 'kisik'],
  ['levels only: tempo', { duyuluyor: true, seviye: 0.5, bpm: 90 }, 0.5, 'ritim'],
])('listening class: %s', (_, g, r, beklenen) => {
  expect(dinlemeSinifi(g, () => r)).toBe(beklenen);
});
