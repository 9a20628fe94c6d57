// The jam room in a concert channel, in Chromium against a real quvana-sunucu: two members join
// as audience while an event runs; the owner brings the other one on stage from the hall panel
// and both pages show them under "Sahne"; the guest invitation answers with the gate's failure.
import { expect } from 'vitest';
import { resolve } from 'node:path';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { JAM_KABUK, jamOdasiAc } from './jam_odasi';

const SURE = 240_000;
const rig = ekranSuitesi({ mikrofonTonu: 440, sunucuSecenekleri: [`--kurallar=${resolve(__dirname, '../../../quvana-sunucu/kurallar.json')}`] }, SURE);

rigTesti(
  'the owner brings a member on stage from the concert hall; the guest invitation shows the gate\'s failure',
  async () => {
    // a fresh community per attempt, so a retry starts from an empty stage
    const topluluk = `kn${Date.now().toString(36)}`;
    const kanal = `${topluluk}-konser`;
    const { A, B, sayfalar } = await jamOdasiAc(rig, {
      emailler: ['konser-a@quvana.test', 'konser-b@quvana.test'],
      topluluk: { id: topluluk, name: 'Konser Grubu', shortName: 'KON' },
      kanal: { id: kanal, name: 'Büyük Konser', konser: true },
      ekran: { kabuk: JAM_KABUK, genislik: 1360, yukseklik: 800 },
      hazir: '[data-konser-salonu]',
      acmadan: async (A, B) => {
        await A.a.belgeler.doc(`communities/${topluluk}/sahneEtkinligi/${kanal}`).set({ aktif: true, roller: { duzenleyen: [A.uid] } });
        // a member cannot put themself on stage
        await expect(B.a.belgeler.doc(`communities/${topluluk}/sahneEtkinligi/${kanal}`).update({ roller: { muzisyen: [B.uid] } })).rejects.toBeTruthy();
      },
    });
    const [sa, sb] = sayfalar;
    const sahne = (s: typeof sa) => s.getByRole('region', { name: 'Sahne' });
    const seyirci = (s: typeof sa) => s.getByRole('region', { name: 'Seyirci' });

    // both sit in the audience of a running event with an empty stage; only the owner gets the controls
    await seyirci(sa).locator(`[data-seyirci="${B.uid}"]`).waitFor({ timeout: 60_000 });
    expect(await sa.locator('[data-sahne-durumu]').textContent()).toBe('Sahne hazırlanıyor');
    await seyirci(sb).locator(`[data-seyirci="${A.uid}"]`).waitFor({ timeout: 60_000 });
    expect(await sb.getByRole('button', { name: /sahneye çıksın/ }).count()).toBe(0);
    expect(await sb.getByRole('button', { name: 'Misafir Davet Et' }).count()).toBe(0);

    // the owner brings B on stage: both pages show B under "Sahne", and B is no longer a listener
    await sa.getByRole('button', { name: 'Bora Demir sahneye çıksın' }).click();
    for (const s of [sa, sb]) {
      await sahne(s).locator(`[data-sahnedeki="${B.uid}"]`).waitFor({ timeout: 30_000 });
      await s.locator('[data-sahne-durumu="Canlı"]').waitFor({ timeout: 30_000 });
    }
    await sahne(sb).getByText('Bora Demir (sen)').waitFor();
    await expect.poll(async () => {
      const l = Object.values(((await A.a.db.ref(`rooms/${kanal}/voice_peers`).get()).val() as Record<string, { accountId?: string; dinleyici?: boolean }> | null) ?? {});
      return l.find((p) => p.accountId === B.uid)?.dinleyici;
    }, { timeout: 30_000 }).toBe(false);

    // the embedded server has no guest gate: the invitation fails with its text
    await sa.getByRole('button', { name: 'Misafir Davet Et' }).click();
    await sa.getByText('Misafir dinleme bu sunucuda henüz açık değil.').first().waitFor({ timeout: 30_000 });
    await ekranGoruntusu(sa, 'jam-konser-salonu');

    // a right click on a performer opens the person menu with their volume
    await sahne(sa).locator(`[data-sahnedeki="${B.uid}"]`).click({ button: 'right' });
    await sa.getByText('Kullanıcı Sesi (Gain)').waitFor({ timeout: 10_000 });
    await sa.keyboard.press('Escape');
    await sa.getByText('Kullanıcı Sesi (Gain)').waitFor({ state: 'detached', timeout: 10_000 });

    // and off stage again
    await sa.getByRole('button', { name: 'Bora Demir sahneden insin' }).click();
    await seyirci(sb).locator(`[data-seyirci="${B.uid}"]`).waitFor({ timeout: 30_000 });
    expect(await sb.locator('[data-sahne-durumu]').textContent()).toBe('Sahne hazırlanıyor');
  },
  SURE,
);
