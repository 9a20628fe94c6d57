// Hype in Chromium against quvana-sunucu: points earned together in a voice room, hype given
// from a person's card with its button states and the gateway's per-pair limit, the total and
// level that everyone reads, the effect ring opening with the level, and the nodes no account
// can write or read past the rules.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import type { Arka } from '../../src/arka';
import { ekranGoruntusu, ekranOlarak, hesapAc, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

const BEKLE = { timeout: 30_000 };

describe.skipIf(!rigVar)('hype', () => {
  const rig = ekranSuitesi({}, 240_000);
  let a: Arka;
  let aUid: string;
  let b: Arka;
  let bUid: string;
  let c: Arka;
  let cUid: string;
  let d: Arka;
  let dUid: string;
  let sayfa: Page;

  beforeAll(async () => {
    ({ a, uid: aUid } = await hesapAc(rig, 'veren@quvana.test', { username: 'veren', fullName: 'Veren' }));
    ({ a: b, uid: bUid } = await hesapAc(rig, 'alan@quvana.test', { username: 'alan', fullName: 'Alan Kişi', profilEfekti: 'alev' }));
    ({ a: c, uid: cUid } = await hesapAc(rig, 'ucuncu@quvana.test', { username: 'ucuncu', fullName: 'Üçüncü' }));
    ({ a: d, uid: dUid } = await hesapAc(rig, 'dorduncu@quvana.test', { username: 'dorduncu', fullName: 'Dördüncü' }));
    // together in one voice room for 66 earning minutes: 66 points each
    await kazan({ dakika: 66 });
    sayfa = await ekranOlarak(rig, 'veren@quvana.test', `hype&kisi=${bUid}`, { yukseklik: 760 });
    await sayfa.locator('[data-hype-karti]').waitFor(BEKLE);
  }, 240_000);
  afterAll(async () => {
    for (const x of [a, b, c, d]) x?.kapat();
  });

  // Earning minutes run at once while all four sit in one voice room; they leave again so
  // that the server's own minute adds nothing during the test.
  const kazan = async (g: { dakika: number; kaydir?: number }) => {
    const hepsi = [[a, aUid], [b, bUid], [c, cUid], [d, dUid]] as const;
    for (const [x, uid] of hepsi) await x.db.ref(`rooms/oda1/voice_peers/p-${uid}`).set({ accountId: uid });
    await rig.sunucu.test('hype-dakika', g);
    for (const [x, uid] of hepsi) await x.db.ref(`rooms/oda1/voice_peers/p-${uid}`).remove();
  };
  const kart = () => sayfa.locator('[data-hype-karti]');
  const dugme = (m: number) => kart().getByRole('button', { name: `+${m}`, exact: true });
  const toplam = () => kart().locator('[data-hype-toplami]').innerText();

  test('the card: points, buttons by the wallet, giving and the per-pair limit', async () => {
    await kart().getByText('Puanın: 66 · 1 Hype = 10 puan').waitFor(BEKLE);
    expect(await kart().innerText()).toContain('Kıvılcım seviyesine 10 Hype kaldı');
    expect(await dugme(25).isDisabled()).toBe(true);
    expect(await dugme(25).getAttribute('title')).toBe('250 puan gerekiyor');
    expect([await dugme(5).isDisabled(), await dugme(5).getAttribute('title')]).toEqual([false, '50 puan']);

    await dugme(5).click();
    await kart().getByText('5 Hype gönderildi!').waitFor(BEKLE);
    await expect.poll(toplam, BEKLE).toBe('5');
    await kart().getByText('Puanın: 16 · 1 Hype = 10 puan').waitFor(BEKLE);
    expect(await dugme(5).isDisabled()).toBe(true);
    await dugme(1).click();
    await expect.poll(toplam, BEKLE).toBe('6');

    // the own summary follows the wallet: 6 points left, 6 hype given
    const ozet = sayfa.locator('[data-hype-ozeti]');
    await expect.poll(() => ozet.locator('[data-hype-rakam="puan"]').innerText(), BEKLE).toBe('6');
    expect(await ozet.locator('[data-hype-rakam="verilen"]').innerText()).toBe('6');

    // yesterday's full day (240) and 10 minutes today: 256 points, yet 25 a day to one person, so 19 more
    await kazan({ dakika: 240, kaydir: -86_400_000 });
    await kazan({ dakika: 10 });
    await kart().getByText('Puanın: 256 · 1 Hype = 10 puan').waitFor(BEKLE);
    await dugme(25).click();
    await kart().getByText('Bugün bu kişiye en fazla 19 Hype daha verebilirsin.').waitFor(BEKLE);
    await dugme(10).click();
    await expect.poll(toplam, BEKLE).toBe('16');
    // level 1 now: the chip, but the stored "alev" ring needs level 2
    await kart().getByTitle('Hype seviyesi: Kıvılcım (16 Hype)').waitFor(BEKLE);
    expect(await sayfa.locator('[data-profil-efekti]').getAttribute('data-profil-efekti')).toBe('yok');
    await ekranGoruntusu(sayfa, 'hype-karti');
  });

  test('two more givers bring the total to the Alev level and the flame ring opens', async () => {
    const ver = async (x: Arka, miktar: number) => {
      const y = await fetch(`${rig.sunucu.adres}/hype/ver`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify({ jeton: await x.auth.currentUser!.getIdToken(true), hedef: bUid, miktar }),
      });
      return [y.status, await y.json()];
    };
    expect(await ver(c, 25)).toEqual([200, { toplam: 41, puan: 66 }]);
    for (const m of [5, 1, 1, 1]) expect((await ver(d, m))[0]).toBe(200);
    await expect.poll(toplam, BEKLE).toBe('49');
    expect(await sayfa.locator('[data-profil-efekti]').getAttribute('data-profil-efekti')).toBe('yok');
    expect(await ver(d, 1)).toEqual([200, { toplam: 50, puan: 226 }]);
    await expect.poll(toplam, BEKLE).toBe('50');
    await expect.poll(() => sayfa.locator('[data-profil-efekti]').getAttribute('data-profil-efekti'), BEKLE).toBe('alev');
    expect(await sayfa.locator('.pe-sarmal').getAttribute('class')).toContain('pe-alev');
    expect(await kart().innerText()).toContain('Sahne Işığı seviyesine 100 Hype kaldı');
    // the total is public, also signed out
    const g = await fetch(`${rig.sunucu.adres}/hype/toplam?uid=${encodeURIComponent(bUid)}`);
    expect(await g.json()).toEqual({ toplam: 50 });
    await ekranGoruntusu(sayfa, 'hype-alev');
  });

  test('nobody writes hype or wallets; a wallet is read only by its owner; no hype to oneself', async () => {
    await expect(a.db.ref(`hype/${bUid}`).set({ toplam: 9999 })).rejects.toMatchObject({ code: 'PERMISSION_DENIED' });
    await expect(a.db.ref(`hype_cuzdan/${aUid}/puan`).set(9999)).rejects.toMatchObject({ code: 'PERMISSION_DENIED' });
    await expect(a.db.ref(`hype_cuzdan/${bUid}`).get()).rejects.toMatchObject({ code: 'PERMISSION_DENIED' });
    expect((await b.db.ref(`hype_cuzdan/${bUid}`).get()).val()).toMatchObject({ puan: 316, verilen: 0 });
    const y = await fetch(`${rig.sunucu.adres}/hype/ver`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ jeton: await b.auth.currentUser!.getIdToken(true), hedef: bUid, miktar: 1 }),
    });
    expect([y.status, await y.json()]).toEqual([400, { hata: 'kendine' }]);
  });
});
