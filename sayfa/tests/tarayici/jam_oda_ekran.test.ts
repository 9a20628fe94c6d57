// The jam room on the main screen in Chromium against a real quvana-sunucu: two members in one
// voice channel use the room chat (send with a link, grouping, a reaction, an edit, the owner's
// moderated delete), the tools row, the shared metronome, a latency button, the room
// recorder, the mixer and the DAW view.
import { expect } from 'vitest';
import { execFileSync } from 'node:child_process';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { JAM_KABUK, jamOdasiAc } from './jam_odasi';

const SURE = 240_000;
const rig = ekranSuitesi({ mikrofonTonu: 440 }, SURE);

rigTesti(
  'two members chat in the jam room; the owner deletes the other one\'s message; tools row, mixer and DAW view',
  async () => {
    // a fresh community per attempt, so a retry starts from an empty chat
    const topluluk = `jm${Date.now().toString(36)}`;
    const kanal = `${topluluk}-oda`;
    const { A, B, sayfalar } = await jamOdasiAc(rig, {
      emailler: ['jam-a@quvana.test', 'jam-b@quvana.test'],
      topluluk: { id: topluluk, name: 'Jam Grubu', shortName: 'JAM' },
      kanal: { id: kanal, name: 'Jam Odası' },
      ekran: { kabuk: JAM_KABUK, genislik: 1360, yukseklik: 800 },
      hazir: '[data-oda-sohbeti]',
    });
    const [sa, sb] = sayfalar;
    const mesaj = (s: typeof sa, metin: string) => s.locator('[data-oda-mesaji]', { hasText: metin });

    // A writes with a link; B sees it with the link clickable
    await sa.getByLabel('Mesaj yaz...').fill('selam, nota burada: www.quvana.app/nota.');
    await sa.getByLabel('Mesaj yaz...').press('Enter');
    await mesaj(sb, 'selam').locator('[data-oda-baglanti]').getByText('www.quvana.app/nota', { exact: true }).waitFor({ timeout: 30_000 });

    // B's two messages in a row: only the first carries the header
    for (const t of ['ilk satır', 'ikinci satır']) {
      await sb.getByLabel('Mesaj yaz...').fill(t);
      await sb.getByLabel('Mesaj yaz...').press('Enter');
    }
    await expect.poll(() => mesaj(sa, 'ikinci satır').getAttribute('data-baslikli'), { timeout: 30_000 }).toBe('0');
    expect(await mesaj(sa, 'ilk satır').getAttribute('data-baslikli')).toBe('1');

    // B reacts to A's message through the menu; A sees the count
    await mesaj(sb, 'selam').click({ button: 'right' });
    await sb.locator('[data-mesaj-menusu] [data-tepki-sec="🎸"]').click();
    await mesaj(sa, 'selam').locator('[data-tepki="🎸"]').getByText('🎸 1').waitFor({ timeout: 30_000 });

    // B edits their own message
    await mesaj(sb, 'ilk satır').click({ button: 'right' });
    await sb.getByRole('menuitem', { name: 'Düzenle' }).click();
    await sb.locator('[data-duzenle-kutusu]').fill('ilk satır, düzeltildi');
    await sb.locator('[data-duzenle-kutusu]').press('Enter');
    await mesaj(sa, 'düzeltildi').getByText('(düzenlendi)').waitFor({ timeout: 30_000 });

    // B may not delete A's message (no menu item); A, the owner, deletes B's through the gate
    await mesaj(sb, 'selam').click({ button: 'right' });
    expect(await sb.getByRole('menuitem', { name: /Mesajı sil/ }).count()).toBe(0);
    await sb.keyboard.press('Escape');
    await mesaj(sa, 'ikinci satır').click({ button: 'right' });
    await sa.getByRole('menuitem', { name: 'Mesajı sil (yetkili)' }).click();
    await expect.poll(() => mesaj(sb, 'ikinci satır').count(), { timeout: 30_000 }).toBe(0);
    await ekranGoruntusu(sa, 'jam-oda-sohbet');

    // a printable key outside the fields goes to the message box
    await sa.locator('[data-ses-odasi] h1').click();
    await sa.keyboard.type('x');
    await expect.poll(() => sa.getByLabel('Mesaj yaz...').inputValue()).toBe('x');

    // the tools row opens, is kept, and shows the session clock
    await sa.locator('[data-araclar-ac-kapa]').click();
    await sa.locator('[data-oturum-suresi]').waitFor();
    expect(await sa.evaluate(() => localStorage.getItem('quvana_oda_araclari'))).toBe('1');

    // A starts the shared metronome from the popover; B's button shows the running bar
    await sa.locator('[data-metronom-dugmesi]').click();
    const pencere = sa.locator('[data-metronom-penceresi]');
    await pencere.getByRole('button', { name: '3/4' }).click();
    await pencere.getByRole('button', { name: 'Herkes için başlat' }).click();
    await pencere.getByText('Çalıyor · Sen ayarladı').waitFor({ timeout: 30_000 });
    await ekranGoruntusu(sa, 'jam-oda-metronom');
    await sb.locator('[data-araclar-ac-kapa]').click();
    await expect.poll(() => sb.locator('[data-metronom-dugmesi] [data-vurus] > span').count(), { timeout: 30_000 }).toBe(3);
    await sb.locator('[data-metronom-dugmesi]').click();
    await sb.locator('[data-metronom-penceresi]').getByText('Çalıyor · Ayşe Yılmaz ayarladı').waitFor();
    await pencere.getByRole('button', { name: 'Herkes için durdur' }).click();
    await expect.poll(() => sb.locator('[data-metronom-dugmesi]').innerText(), { timeout: 30_000 }).toBe('Metronom');
    await sb.keyboard.press('Escape');

    // the latency of a peer and its breakdown
    const gecikme = sa.locator('[data-oda-kisi]', { hasText: 'Bora Demir' }).locator('[data-gecikme]');
    await sa.locator('[data-metronom-dugmesi]').click();
    await pencere.waitFor({ state: 'detached' });
    await gecikme.click();
    const dokum = sa.locator('[data-gecikme-dokumu]');
    await dokum.waitFor({ state: 'attached' });
    // over the engine or the page's own UDP path the parts are measured; over WebRTC they are not
    const yol = await sa.locator('[data-gecikme-yolu]').textContent();
    expect(['Doğrudan (UDP)', 'Tarayıcı Yolu (WebRTC)']).toContain(yol);
    expect(await dokum.textContent()).toContain(yol === 'Doğrudan (UDP)' ? 'Gidiş-Dönüş:' : 'Parçalar henüz ölçülmedi.');
    await gecikme.click();
    await dokum.waitFor({ state: 'detached' });

    // the room recorder: A's microphone from start to stop, downloaded as a mono 48 kHz WAV
    await sa.locator('[data-oda-kaydi]').click();
    await sa.locator('[data-studyo-kaydi]').getByText('STÜDYO KAYDEDİLİYOR').waitFor();
    await sa.locator('[data-kayit-suresi]').getByText('00:02').waitFor({ timeout: 30_000 });
    const indirme = sa.waitForEvent('download');
    await sa.getByRole('button', { name: 'Kaydı Durdur' }).click();
    const dosya = await indirme;
    expect(dosya.suggestedFilename()).toMatch(/^quvana-jam-\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.wav$/);
    const bilgi = execFileSync('ffprobe', ['-v', 'error', '-show_streams', '-of', 'flat=s=_', (await dosya.path())!]).toString();
    expect(bilgi).toContain('sample_rate="48000"');
    expect(bilgi).toContain('channels=1');

    // the mixer: B's strip typed to 3 dB is kept at about 1.41; "Hepsini Sıfırla" brings it back
    await sa.locator('[data-gorunum="mixer"]').click();
    const serit = sa.locator('[data-mikser-seridi]', { hasText: 'Bora Demir' });
    await serit.locator('[data-fader]').click({ button: 'right' });
    const kutu = sa.getByRole('dialog', { name: 'Bora Demir: seviye (dB)' }).getByRole('textbox');
    await kutu.fill('3');
    await kutu.press('Enter');
    const kazanc = async () => (await A.a.belgeler.doc(`users/${A.uid}/peerSettings/${B.uid}`).get()).data()?.gain as number | undefined;
    await expect.poll(kazanc, { timeout: 30_000 }).toBeCloseTo(1.41, 2);
    await serit.getByText('%141').waitFor();
    await ekranGoruntusu(sa, 'jam-oda-mikser');
    await sa.locator('[data-hepsini-sifirla]').click();
    await sa.getByText('Mikser sıfırlandı.').first().waitFor();
    await expect.poll(kazanc, { timeout: 30_000 }).toBe(1);

    // the DAW view opens the editor inside the room
    await sa.locator('[data-gorunum="daw"]').click();
    await sa.locator('[data-daw-gorunumu]').getByRole('button', { name: 'Çal', exact: true }).waitFor({ timeout: 30_000 });
    expect((await sa.locator('[data-daw-gorunumu]').boundingBox())!.height).toBeGreaterThanOrEqual(420);
    await ekranGoruntusu(sa, 'jam-oda-daw');
    // the chat hides and shows again
    await sa.locator('[data-sohbet-ac-kapa]').click();
    await expect.poll(() => sa.locator('[data-oda-sohbeti]').count()).toBe(0);
  },
  SURE,
);
