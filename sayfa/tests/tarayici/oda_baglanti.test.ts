// The room's connection check in Chromium against a real quvana-sunucu and a loopback
// coturn: the relay list and ICE servers come from the embedded defaults, a relay
// candidate is gathered with the credentials /turn hands out, and the measured latency
// is explained in the findings' words.
import { afterAll, describe, expect, test } from 'vitest';
import { sunucuVar } from './arka_sunucu';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';
import { arayuzVar, turnBaslat, turnVar, type TestTurnSunucusu } from './turn_sunucu';

describe.skipIf(!sunucuVar || !turnVar || !arayuzVar)('voice room connection check', () => {
  let turn: TestTurnSunucusu;
  // the rig's server hands out the coturn relay started first
  const rig = ekranSuitesi(async () => {
    turn = await turnBaslat();
    return { sunucuSecenekleri: turn.sunucuSecenekleri };
  }, 180_000, sunucuVar && turnVar && arayuzVar);
  afterAll(async () => turn?.kapat());

  test('relays and ICE servers from quvana-sunucu, a TURN relay candidate from coturn, the latency explained', async () => {
    const sayfa = await rig.ac('oda-baglanti');
    // The relay list points at quvana-sunucu's own relay.
    const aktarma = sayfa.locator('[data-aktarma="ana"]');
    await aktarma.waitFor({ timeout: 30_000 });
    expect(await aktarma.innerText()).toMatch(/UDP 127\.0\.0\.1:\d+/);
    // TURN with time-limited credentials, then the STUN responder.
    const ice = sayfa.locator('[data-bolum="ice"] [data-ice]');
    await ice.first().waitFor({ timeout: 30_000 });
    const iceler = await ice.evaluateAll((l) => l.map((e) => [e.getAttribute('data-ice'), e.textContent?.includes('süreli')]));
    expect(iceler).toEqual([
      [expect.stringMatching(new RegExp(`^stun:127\\.0\\.0\\.1:\\d+$`)), false],
      [`turn:127.0.0.1:${turn.port}?transport=udp`, true],
    ]);
    // A relay candidate allocated by coturn on the loopback.
    const aday = sayfa.locator('[data-aday="relay"]').first();
    await aday.waitFor({ timeout: 60_000 });
    expect(await aday.innerText()).toMatch(/^relay 127\.0\.0\.1:\d+$/);
    // The measured round trip over the relay, in the findings' words, then the clean note.
    const not = sayfa.locator('[data-gecikme-notu]');
    await expect.poll(() => not.innerText(), { timeout: 60_000 }).toMatch(/^Ölçülen: ağ \d+ ms \+ tampon 0 ms, tarayıcı yolu \(WebRTC\)\. Ses kartı, sanal ses sürücüsü ve DAW tamponu bu sayıda yok; onlar ayrıca eklenir\.$/);
    const temiz = sayfa.locator('[data-temiz-notu]');
    await temiz.waitFor({ timeout: 90_000 });
    expect(await temiz.innerText()).toMatch(/^Sorun görünmüyor: gidiş-dönüş \d+(–\d+)? ms, tampon ortalama 0 ms\.$/);
    await ekranGoruntusu(sayfa, 'oda-baglanti');
  }, 240_000);
});
