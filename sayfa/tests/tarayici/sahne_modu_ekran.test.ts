// Stage mode in Chromium against a real quvana-sunucu: opened from the title bar, the splash,
// keys through the home view, the section pages, the menu and every screen, then the return
// from the menu and from the title bar.
import { expect } from 'vitest';
import type { FrameLocator, Page } from 'playwright-core';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { dugme, kumandaTak, PAD } from './sahne_kumanda';

const SURE = 240_000;
const rig = ekranSuitesi({}, SURE);

const KABUK = { 'plugin:window|is_maximized': false, baslatici_gorunumu_yaz: null, 'plugin:window|start_dragging': null };

async function sahneyiAc(s: Page): Promise<FrameLocator> {
  await s.getByRole('button', { name: 'Sahne Modu' }).click();
  await s.getByRole('dialog', { name: 'Sahne Modu' }).waitFor();
  const f = s.frameLocator('iframe[title="Sahne Modu"]');
  await f.getByRole('dialog', { name: 'Quvana açılış ekranı' }).waitFor();
  return f;
}

// The detail panel's buttons without their key glyphs.
const dugmeler = async (f: FrameLocator) => (await f.locator('.sy-detay [data-sy-dugme]').allInnerTexts()).map((t) => t.split('\n').pop());

const bas = async (s: Page, ...tuslar: string[]) => {
  for (const t of tuslar) {
    await s.keyboard.press(t);
    await s.waitForTimeout(60);
  }
};

rigTesti(
  'stage mode opens from the title bar, plays its splash, answers keys on every screen and returns',
  async () => {
    const A = await hesapAc(rig, 'sahne-a@quvana.test');
    const B = await hesapAc(rig, 'sahne-b@quvana.test');
    await A.a.belgeler.doc(`communities/caz`).set({
      name: 'Caz Kulübü', ownerId: A.uid, members: [A.uid, B.uid], admins: [], memberCount: 2, purpose: 'Akşam provaları',
      channels: [{ id: 'k-genel', name: 'genel', type: 'text' }, { id: 'k-prova', name: 'Prova Odası', type: 'voice' }],
    });
    await A.a.belgeler.doc(`users/${A.uid}`).set({
      username: 'ayse', fullName: 'Ayşe Yılmaz',
      drafts: [{ id: 't1', title: 'Gece Blues', duration: '3:12', date: '12.12.2026', likes: 4, url: 'https://x/t.mp3' }],
    });
    await B.a.db.ref(`rooms/k-prova/voice_peers/${B.uid}`).set({ accountId: B.uid, userName: 'Baran 🎸', instrument: 'Bas', timestamp: Date.now() });

    const s = await anaEkranOlarak(rig, 'sahne-a@quvana.test', { kabuk: KABUK, genislik: 1600, yukseklik: 900 });
    const konsol: string[] = [];
    s.on('console', (m) => konsol.push(m.text()));
    const f = await sahneyiAc(s);
    // The letters form over four seconds, then the slogan and the prompt.
    await f.locator('.acilis.hazir').waitFor({ timeout: 15_000 });
    await expect.poll(() => f.locator('.istem-yazi').innerText()).toBe('Başlamak için bir tuşa bas');
    // The splash covers the whole view.
    expect(await f.locator('.acilis').evaluate((e) => [getComputedStyle(e).opacity, e.getBoundingClientRect().top, e.getBoundingClientRect().bottom === innerHeight])).toEqual(['1', 0, true]);
    await ekranGoruntusu(s, 'sahne-acilis');

    // The first key only ends the splash; the portal opens into the home view.
    await bas(s, 'Enter');
    await f.locator('.acilis.kapi').waitFor({ timeout: 5000 });
    await ekranGoruntusu(s, 'sahne-portal');
    await f.locator('.acilis').waitFor({ state: 'hidden', timeout: 15_000 });
    await expect.poll(() => f.locator('[data-raf="0"] .kart').count(), { timeout: 20_000 }).toBe(1);
    await expect.poll(() => f.locator('[data-raf="0"] .kart').innerText()).toContain('Prova Odası');
    expect(await f.locator('[data-raf="2"] .kart').innerText()).toContain('Gece Blues');
    expect(await f.locator('.kart.secili').innerText()).toContain('Prova Odası');
    // The hero shows the selected room: badge, counters, the people on stage and both buttons.
    await expect.poll(() => f.locator('.h-baslik').getAttribute('aria-label')).toBe('Prova Odası');
    expect(await f.locator('.h-rozet').innerText()).toBe('CANLI');
    expect(await f.locator('.h-sayac').allInnerTexts()).toEqual(expect.arrayContaining(['1 kişi']));
    expect(await f.locator('.h-cip b').allInnerTexts()).toEqual(['Baran 🎸']);
    expect(await f.locator('[data-hero="0"]').innerText()).toContain('Odaya katıl');
    expect(await f.locator('[data-hero="1"]').isVisible()).toBe(true);
    await ekranGoruntusu(s, 'sahne-ev');
    // Down past the communities to the tracks: the hero follows with the cassette's texts.
    await bas(s, 'ArrowDown', 'ArrowDown');
    await expect.poll(() => f.locator('.h-baslik').getAttribute('aria-label')).toBe('Gece Blues');
    expect(await f.locator('[data-hero="0"]').innerText()).toContain('Parçayı çal');
    expect(await f.locator('[data-hero="1"]').isVisible()).toBe(false);
    await ekranGoruntusu(s, 'sahne-ev-parca');
    await bas(s, 'ArrowUp', 'ArrowUp');

    // Down to the communities shelf, then choose: the community screen opens.
    await bas(s, 'ArrowDown');
    expect(await f.locator('.kart.secili').innerText()).toContain('Caz Kulübü');
    await bas(s, 'Enter');
    await f.locator('[data-ekran="topluluk"].acik').waitFor();
    await ekranGoruntusu(s, 'sahne-topluluk');
    // Y opens settings above it; B closes settings, then the community.
    await bas(s, 'y');
    await f.locator('[data-ekran="ayarlar"].acik').waitFor();
    await ekranGoruntusu(s, 'sahne-ayarlar');
    await bas(s, 'Escape');
    await f.locator('[data-ekran="ayarlar"]').waitFor({ state: 'hidden' });
    await bas(s, 'Escape');
    await f.locator('[data-ekran="topluluk"]').waitFor({ state: 'hidden' });

    // Up from shelf 1 to shelf 0, to the hero, to the tabs; right and choose: a section page.
    await bas(s, 'ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowRight', 'Enter');
    await f.locator('.sayfa:not([hidden])').waitFor();
    expect(await f.locator('.sekme.secili').innerText()).toBe('Odalar');
    // Every voice channel is a card; the detail names the selected one and offers to join or listen.
    expect(await f.locator('.sy-bas h2').innerText()).toBe('Odalar');
    expect(await f.locator('.sy-izgara .kart').count()).toBe(1);
    expect(await f.locator('.sy-detay h3').innerText()).toBe('Prova Odası');
    expect(await dugmeler(f)).toEqual(['Odaya katıl', 'Dinle']);
    expect(await f.locator('.sy-sayaclar').first().innerText()).toContain('1 ses kanalı');
    await ekranGoruntusu(s, 'sahne-sayfa');
    // A single card: right bumps and stays, up leaves for the tab row.
    await bas(s, 'ArrowDown', 'ArrowRight');
    expect(await f.locator('.sy-izgara .kart.secili').count()).toBe(1);
    await bas(s, 'ArrowUp');
    await expect.poll(() => f.locator('.sekme.odak').innerText()).toBe('Odalar');
    // The tracks page by a scripted controller: RB twice, the cassette's detail and its play button.
    const cerceve = s.frames().find((x) => x.parentFrame() && x.url() === 'about:srcdoc')!;
    await kumandaTak(cerceve);
    await dugme(cerceve, PAD.asagi, PAD.RB, PAD.RB);
    await expect.poll(() => f.locator('.sekme.secili').innerText()).toBe('Kayıtlar');
    await expect.poll(() => f.locator('.sy-detay h3').innerText()).toBe('Gece Blues');
    expect(await dugmeler(f)).toEqual(['Çal']);
    expect(await f.locator('.sy-sayaclar').first().innerText()).toContain('4 beğeni');
    await ekranGoruntusu(s, 'sahne-sayfa-kayitlar');
    // The friends page, empty for this account; back to the rooms page for the keys below.
    await dugme(cerceve, PAD.RB);
    await expect.poll(() => f.locator('.sy-izgara .bos').innerText()).toBe('Henüz arkadaşın yok.');
    await dugme(cerceve, PAD.LB, PAD.LB, PAD.LB);
    await expect.poll(() => f.locator('.sekme.secili').innerText()).toBe('Odalar');
    // RB walks through the sections and wraps to the home tab.
    for (const ad of ['Topluluklar', 'Kayıtlar', 'Arkadaşlar', 'Keşfet', 'Tümü']) {
      await bas(s, 'e');
      await expect.poll(() => f.locator('.sekme.secili').innerText()).toBe(ad);
    }
    await expect.poll(() => f.locator('.sayfa').isHidden()).toBe(true);

    // A voice room screen needs a joined room: G tells so.
    await bas(s, 'g');
    await expect.poll(() => f.locator('.bildiri').innerText()).toBe('Bir ses kanalında değilsin');

    // The room card: choose asks the host to join it (the host validates the channel); the main
    // screen behind goes to the room.
    await bas(s, 'Escape');
    await expect.poll(() => f.locator('.kart.secili').count()).toBe(1);
    await bas(s, 'Enter');
    await s.locator('[data-ses-odasi="k-prova"]').waitFor({ state: 'attached', timeout: 30_000 });
    // The joined room's screen opens over the shelves; B closes it.
    await f.locator('[data-ekran="oda"].acik').waitFor({ timeout: 30_000 });
    await bas(s, 'Escape');
    await f.locator('[data-ekran="oda"]').waitFor({ state: 'hidden', timeout: 15_000 });

    // The menu: B on shelf 0 opens it; walk it and close; open again and return to normal mode.
    await bas(s, 'Escape');
    await f.getByRole('dialog', { name: 'Menü' }).waitFor();
    expect(await f.locator('[data-menu]').allInnerTexts()).toEqual([
      'Devam et\nB', 'Ayarlar\nY', 'Sesler\nAçık', 'Açılış ekranını oynat\ntekrar', 'Normal moda dön\nuygulamaya geri dön',
    ]);
    await bas(s, 'ArrowDown', 'ArrowDown');
    await ekranGoruntusu(s, 'sahne-menu');
    // Sounds off from the menu: the header follows.
    await bas(s, 'Enter');
    await expect.poll(() => f.locator('[data-ses]').innerText()).toBe('SES KAPALI');
    await bas(s, 'ArrowUp', 'ArrowUp', 'Enter');
    await f.getByRole('dialog', { name: 'Menü' }).waitFor({ state: 'hidden' });
    await bas(s, 'm', 'ArrowUp', 'Enter');
    // The return animation plays, then the view fades out and the title bar's switch is off.
    await s.locator('[data-sahne-modu]').waitFor({ state: 'detached', timeout: 15_000 });
    expect(await s.getByRole('button', { name: 'Sahne Modu' }).getAttribute('aria-pressed')).toBe('false');

    // Again, and back from the title bar while the splash shows.
    await sahneyiAc(s);
    await s.getByRole('button', { name: 'Normal Mod' }).click();
    await s.locator('[data-sahne-modu]').waitFor({ state: 'detached', timeout: 15_000 });

    // And once more past the splash: the title bar asks for the return, the document plays it.
    const f2 = await sahneyiAc(s);
    await s.waitForTimeout(800);
    await s.keyboard.press('Enter');
    await f2.locator('.acilis').waitFor({ state: 'hidden', timeout: 15_000 });
    await s.getByRole('button', { name: 'Normal Mod' }).click();
    await f2.locator('.acilis.donus').waitFor({ timeout: 5000 });
    await ekranGoruntusu(s, 'sahne-donus');
    await s.locator('[data-sahne-modu]').waitFor({ state: 'detached', timeout: 15_000 });
    expect(konsol.filter((k) => k.includes('dalga cizilemedi'))).toEqual([]);
    A.a.kapat();
    B.a.kapat();
  },
  SURE,
);
