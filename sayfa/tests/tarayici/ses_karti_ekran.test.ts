// An audio file sent in a channel shows the audio card: its length once loaded, and
// "Analiz Et" works out the key and scale of a 440 Hz tone in the page.
import { expect } from 'vitest';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { stereoWav } from './ses_kosumu';

const SURE = 300_000;

const rig = ekranSuitesi({}, SURE);

let deneme = 0;

rigTesti('an audio attachment is analysed in the chat', async () => {
  const r = ['', 'x', 'y'][deneme++] ?? 'z';
  const A = await hesapAc(rig, `seskarti${r}@quvana.test`, { username: `seskarti${r}`, fullName: 'Selin' });
  const kanal = `sk${r}-genel`;
  await A.a.belgeler.doc(`communities/sk${r}`).set({
    name: 'Ses Kulübü', shortName: 'SK', color: '#7c3aed', avatar: '', ownerId: A.uid, purpose: '', type: 'muzik',
    members: [A.uid], admins: [A.uid], bannedUsers: {}, memberCount: 1, isDiscoverable: false,
    channels: [{ id: kanal, name: 'genel', type: 'text' }],
  });
  const s = await anaEkranOlarak(rig, `seskarti${r}@quvana.test`, { genislik: 1280, yukseklik: 800 });
  await s.locator('[data-topluluk][title="Ses Kulübü"]').click();
  await s.locator(`[data-sohbet-paneli="channels/${kanal}"]`).waitFor();

  const hiz = 22050;
  const wav = stereoWav(hiz * 4, hiz, (i) => {
    const v = 0.5 * Math.sin((2 * Math.PI * 440 * i) / hiz);
    return [v, v];
  });
  await s.locator('[data-ek-secici="dosya"]').setInputFiles({ name: 'la.wav', mimeType: 'audio/wav', buffer: wav });
  await s.locator('[data-ek-girdisi="la.wav"][data-yuklendi]').waitFor({ timeout: 60_000 });
  await s.getByRole('button', { name: 'Gönder' }).click();

  const kart = s.locator('[data-ses-karti]').first();
  await kart.waitFor({ timeout: 30_000 });
  await expect.poll(() => kart.locator('[data-ses-bilgi]').innerText(), { timeout: 30_000 }).toBe('0:00 / 0:04');
  await expect.poll(() => kart.locator('[data-cubuklar] span').count()).toBe(56);
  await kart.getByRole('button', { name: 'Analiz Et' }).click();
  const analiz = kart.locator('[data-ses-analiz]');
  await analiz.waitFor({ timeout: 60_000 });
  expect(await analiz.innerText()).toContain('A Majör');
  expect(await analiz.innerText()).toContain('Gam notaları: A B C# D E F# G#');
  await kart.getByRole('button', { name: 'Tekrar Analiz' }).waitFor();
  await ekranGoruntusu(s, 'sohbet-ses-karti');
}, SURE);
