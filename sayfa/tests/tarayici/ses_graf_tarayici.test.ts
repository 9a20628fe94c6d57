// The room's local audio graph in Chromium: a fake microphone (a tone file) in standard mode
// and the engine's click train in engine mode, with the meters moving; then two pages, each
// with its own engine on its scripted sound card, exchanging audio through the engine-UDP
// transport with per-peer gain and pan.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Motor, SAHTE_MOTOR_YOLU, bekle, sahteMotorVar } from './baglanti_ortak';
import { dinleKadar, sesKosumuAc, tonDosyasi, type SesKosumTarayicisi } from './ses_kosumu';

interface Seviye {
  rms: number;
  tepe: number;
}
interface Olcum {
  olcum: Record<string, Seviye>;
  yerel: number;
  esler: Record<string, number>;
  tini: number | null;
}
interface GrafKosumu {
  baslat(mod: 'standard' | 'engine'): Promise<{ mode: string; running: boolean; deviceLabel: string; sourceChannels: number }>;
  vstBaslat(): Promise<{ durum: { mode: string; deviceLabel: string }; loglar: string[] }>;
  vstLoglari(): string[];
  kip(mod: 'standard' | 'engine'): Promise<{ mode: string; running: boolean; deviceLabel: string }>;
  esKarisimi(id: string, ayar: Record<string, unknown>, udp: string[]): void;
  olc(): Olcum;
  udpKur(): Promise<{ hazir: boolean; adres: { lanPort: number; anahtar: string; tel: number; aktarma: string } }>;
  udpEsler(esler: unknown[]): Promise<void>;
  udpCikis(id: string, ayar: Record<string, unknown>): Promise<{ kazanc: number; denge: number }>;
  udpOlc(): { seviye: Record<string, number>; durum: { kimlik: string; alinan: number }[] };
  bitir(): Promise<void>;
}

const kosum = <T>(s: Page, f: (g: GrafKosumu) => Promise<T> | T) => s.evaluate(`(${f.toString()})(window.__graf)`) as Promise<T>;
const kosumArg = <T, A>(s: Page, f: (g: GrafKosumu, a: A) => Promise<T> | T, a: A) =>
  s.evaluate(`(${f.toString()})(window.__graf, ${JSON.stringify(a)})`) as Promise<T>;

// The loudest reading of a meter, 100 ms apart, read until it passes `esik` (at most `kez` times:
// a loaded machine may start the graph late).
async function enYuksek(s: Page, oku: (o: Olcum) => number, esik: number, kez = 60): Promise<number> {
  let en = -Infinity;
  for (let i = 0; i < kez && en <= esik; i++) {
    en = Math.max(en, oku(await kosum(s, (g) => g.olc())));
    if (en <= esik) await bekle(100);
  }
  return en;
}

describe('local audio graph in Chromium', () => {
  const klasor = mkdtempSync(join(tmpdir(), 'quvana-graf-'));
  const ton = tonDosyasi(join(klasor, 'ton.wav'), 440, 0.5, 3);
  // a and b for the two pages, c for the engine-mode page
  const motorlar = ['a', 'b', 'c'].map(
    (ad) => new Motor(SAHTE_MOTOR_YOLU, { QUVANA_SAHTE_TIK: '1', QUVANA_SAHTE_KAYIT: join(klasor, ad + '.bin') }),
  );
  let k: SesKosumTarayicisi;

  beforeAll(async () => {
    k = await sesKosumuAc([
      '--use-fake-ui-for-media-stream',
      '--use-fake-device-for-media-stream',
      '--use-file-for-fake-audio-capture=' + ton,
    ]);
    if (sahteMotorVar) for (const m of motorlar) await m.baslat();
  }, 120_000);
  afterAll(async () => {
    await k?.kapat();
    for (const m of motorlar) await m.kapat();
    rmSync(klasor, { recursive: true, force: true });
  });

  test('standard mode: the fake microphone moves the own meter, its echo the peer meter; a peer on the UDP path leaves the readings', async () => {
    const s = await k.sayfaAc(null);
    const durum = await kosum(s, (g) => g.baslat('standard'));
    expect(durum).toMatchObject({ mode: 'standard', running: true });
    // a 0.5 sine: about -9 dBFS RMS, -6 dBFS peak
    expect(await enYuksek(s, (o) => o.olcum.ben?.rms ?? -90, -15)).toBeGreaterThan(-15);
    expect(await enYuksek(s, (o) => o.yerel, 0)).toBeGreaterThan(0);
    expect(await enYuksek(s, (o) => o.esler.yanki ?? 0, 0)).toBeGreaterThan(0);
    const o = await kosum(s, (g) => g.olc());
    expect(o.olcum.yanki?.rms).toBeGreaterThan(-20);
    // a 440 Hz tone is warm
    expect(o.tini).toBeGreaterThan(300);
    expect(o.tini).toBeLessThan(900);
    // half gain takes 6 dB off the peer's reading
    await kosum(s, (g) => g.esKarisimi('yanki', { kazanc: 0.5 }, []));
    // the meter's window still holds full-gain audio for a moment
    const yarim = () => kosum(s, (g) => g.olc()).then((x) => x.olcum.yanki.rms);
    await expect.poll(async () => o.olcum.yanki.rms - (await yarim()), { timeout: 15_000 }).toBeGreaterThan(4);
    expect(o.olcum.yanki.rms - (await yarim())).toBeLessThan(8);
    await kosum(s, (g) => g.esKarisimi('yanki', {}, ['yanki']));
    expect(Object.keys((await kosum(s, (g) => g.olc())).olcum)).toEqual(['ben']);
    await kosum(s, (g) => g.bitir());
    await s.context().close();
  }, 60_000);

  test('plug-in mode: the bridge’s blocks feed the graph; the mode cannot be changed', async () => {
    const s = await k.sayfaAc(null);
    const { durum, loglar } = await kosum(s, (g) => g.vstBaslat());
    expect(durum).toMatchObject({ mode: 'vst', deviceLabel: 'VST' });
    expect(loglar).toContain('>>> [ses] VST modu: ses eklentiden geliyor, mikrofon acilmadi.');
    expect(loglar).toContain('>>> [ses] VST modunda mod degistirilemez, istek yok sayildi.');
    expect(await enYuksek(s, (o) => o.olcum.ben?.rms ?? -90, -15)).toBeGreaterThan(-15);
    // one ring for the 44.1 kHz stream; the blocks at 1 kHz never made one
    expect((await kosum(s, (g) => g.vstLoglari())).filter((l) => l.includes('VST sesi'))).toEqual([
      ">>> [ses] VST sesi WebRTC'ye de baglandi (44100 Hz).",
    ]);
    const son = await kosum(s, (g) => g.olc());
    expect(son.tini).toBeGreaterThan(300);
    expect(son.tini).toBeLessThan(900);
    await kosum(s, (g) => g.bitir());
    await s.context().close();
  }, 60_000);

  test.skipIf(!sahteMotorVar)('engine mode: the engine’s click train feeds the graph and moves the meter', async () => {
    const s = await k.sayfaAc(motorlar[2]);
    const durum = await kosum(s, (g) => g.baslat('engine'));
    expect(durum).toMatchObject({ mode: 'engine', deviceLabel: 'Ses Motoru', sourceChannels: 2 });
    // clicks of 0.5 every 250 ms: the 85 ms window sees one now and then
    expect(await enYuksek(s, (o) => o.olcum.ben?.tepe ?? -90, -12)).toBeGreaterThan(-12);
    // and back to the browser microphone
    expect(await kosum(s, (g) => g.kip('standard'))).toMatchObject({ mode: 'standard', running: true });
    expect(await enYuksek(s, (o) => o.olcum.ben?.rms ?? -90, -15)).toBeGreaterThan(-15);
    await kosum(s, (g) => g.bitir());
    await s.context().close();
  }, 60_000);

  test.skipIf(!sahteMotorVar)(
    'two pages, each with its own engine, hear each other through the engine-UDP path with per-peer gain and pan',
    async () => {
      const [sa, sb] = [await k.sayfaAc(motorlar[0]), await k.sayfaAc(motorlar[1])];
      const sayfalar = [
        { ad: 'a', s: sa, kayit: join(klasor, 'a.bin') },
        { ad: 'b', s: sb, kayit: join(klasor, 'b.bin') },
      ];
      for (const t of sayfalar) await kosum(t.s, (g) => g.baslat('engine'));
      const adresler = [];
      for (const t of sayfalar) {
        const u = await kosum(t.s, (g) => g.udpKur());
        expect(u.hazir).toBe(true);
        adresler.push(u.adres);
      }
      for (const [i, t] of sayfalar.entries()) {
        const o = adresler[1 - i];
        await kosumArg(t.s, (g, e) => g.udpEsler(e), [
          { kimlik: sayfalar[1 - i].ad, ip: '127.0.0.1', port: o.lanPort, anahtar: o.anahtar, tel: o.tel, aktarma: o.aktarma },
        ]);
      }

      // meters both ways: each page's level poll reports the other, and the status shows packets
      const seviyeler: Record<string, number>[] = [{}, {}];
      const alinan = [0, 0];
      const ok = () => seviyeler[0].b > 0 && seviyeler[1].a > 0 && alinan[0] > 50 && alinan[1] > 50;
      for (let i = 0; i < 120 && !ok(); i++) {
        await bekle(250);
        for (const [j, t] of sayfalar.entries()) {
          const o = await kosum(t.s, (g) => g.udpOlc());
          for (const [id, v] of Object.entries(o.seviye)) seviyeler[j][id] = Math.max(seviyeler[j][id] ?? 0, v);
          const d = o.durum.find((x) => x.kimlik === sayfalar[1 - j].ad);
          if (d) alinan[j] = d.alinan;
        }
      }
      expect(seviyeler[0].b).toBeGreaterThan(0);
      expect(seviyeler[1].a).toBeGreaterThan(0);
      expect(alinan[0]).toBeGreaterThan(50);
      expect(alinan[1]).toBeGreaterThan(50);

      // Each engine records its left channel: what each side hears of the other, listened to
      // until the sides that should sound do.
      async function sollar(ayarA: Record<string, unknown>, ayarB: Record<string, unknown>, yeter: (t: number[]) => boolean) {
        await kosumArg(sa, (g, a) => g.udpCikis('b', a), ayarA);
        await kosumArg(sb, (g, a) => g.udpCikis('a', a), ayarB);
        await bekle(400); // the engines glide to the new gain and pan
        return dinleKadar(
          sayfalar.map((t) => t.kayit),
          yeter,
        );
      }
      // A hears B hard left at full gain; B hears A hard right: nothing on its left
      const [aSol, bSol] = await sollar({ kazanc: 1, denge: -1 }, { kazanc: 1, denge: 1 }, ([a]) => a > 0.6);
      expect(aSol).toBeGreaterThan(0.6);
      expect(bSol).toBeLessThan(0.02);
      // swapped, and A turns B down to a quarter
      const [aSol2, bSol2] = await sollar({ kazanc: 0.25, denge: -1 }, { kazanc: 1, denge: -1 }, ([a, b]) => a > aSol * 0.2 && b > 0.6);
      expect(bSol2).toBeGreaterThan(0.6);
      expect(aSol2 / aSol).toBeGreaterThan(0.2);
      expect(aSol2 / aSol).toBeLessThan(0.32);
      // a muted peer is silent
      const [aSol3, bSol3] = await sollar({ susturuldu: true }, {}, ([, b]) => b > 0.6);
      expect(aSol3).toBeLessThan(0.02);
      expect(bSol3).toBeGreaterThan(0.6);

      for (const t of sayfalar) {
        await kosum(t.s, (g) => g.bitir());
        await t.s.context().close();
      }
    },
    120_000,
  );
});
