// The companion on the real main screen against quvana-sunucu: it walks over toward the bell
// when a notification arrives and says its title; the consent question comes after 15 s;
// carried over a community's button it opens that community, and let go over the page it
// stands on one of its elements; entering a voice channel brings it over to that community.
import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';
import { bildirimYaz } from '../../src/ana/bildirimMerkezi';
import { ZEMIN_SECICI } from '../../src/profil/copadam/KarakterSahnesi';

const SURE = 240_000;
const rig = ekranSuitesi({}, SURE);

interface Konum {
  x: number;
  y: number;
  durum: string;
  dayanak: number | null;
}
const konum = (s: Page) =>
  s.evaluate((): Konum | null => {
    const k = document.querySelector<HTMLElement>('[data-karakter-sahnesi]');
    if (!k?.dataset.karakterX) return null;
    const d = k.dataset;
    return { x: Number(d.karakterX), y: Number(d.karakterY), durum: d.karakterDurum ?? '', dayanak: d.karakterDayanak ? Number(d.karakterDayanak) : null };
  });

// Shown whatever the machine's light mode says; `izin` stored beforehand when given.
async function karakterliEkran(email: string, izin?: 'evet' | 'hayir'): Promise<Page> {
  const s = await anaEkranOlarak(rig, email, { genislik: 1280, yukseklik: 800 });
  await s.evaluate((i) => {
    localStorage.setItem('quvana_karakter', 'acik');
    if (i) localStorage.setItem('quvana_karakter_duygu_izni', i);
    window.dispatchEvent(new CustomEvent('quvana:karakter-tercihi'));
  }, izin ?? null);
  await s.locator('[data-karakter-sahnesi="gorunur"] svg').waitFor({ state: 'attached', timeout: 30_000 });
  await expect.poll(() => konum(s), { timeout: 10_000 }).not.toBeNull();
  return s;
}

rigTesti(
  'a notification brings the figure toward the bell with its title; the consent question comes at 15 s',
  async () => {
    const G = await hesapAc(rig, 'copadam-g@quvana.test', { username: 'gonderen', fullName: 'Gönderen' });
    const A = await hesapAc(rig, 'copadam-a@quvana.test', { username: 'ayse', fullName: 'Ayşe Yılmaz' });
    const acilis = Date.now();
    const s = await karakterliEkran('copadam-a@quvana.test');
    // the layer lets clicks through to the page
    expect(await s.locator('[data-karakter-sahnesi]').evaluate((e) => getComputedStyle(e).pointerEvents)).toBe('none');
    if (Date.now() - acilis < 12_000) expect(await s.locator('[data-karakter-rizasi]').count()).toBe(0);

    await bildirimYaz(G.a.db, A.uid, { kind: 'info', title: 'Başvurun kabul edildi', body: '', gonderenId: G.uid });
    const balon = () => s.locator('[data-karakter-balonu]').textContent({ timeout: 500 }).catch(() => null);
    await expect.poll(balon, { timeout: 30_000 }).toBe('Başvurun kabul edildi');
    // it points at the bell after a moment
    await expect.poll(async () => (await konum(s))?.durum, { timeout: 8000, interval: 100 }).toBe('emote');
    await ekranGoruntusu(s, 'copadam-ana-bildirim');

    await s.locator('[data-karakter-rizasi]').waitFor({ timeout: 30_000 });
    expect(await s.getByRole('dialog', { name: /Çöp adamın duygu durumlarına/ }).count()).toBe(1);
    await s.getByRole('button', { name: 'İzin Veriyorum' }).click();
    await expect.poll(() => s.evaluate(() => localStorage.getItem('quvana_karakter_duygu_izni'))).toBe('evet');
    expect(await s.locator('[data-karakter-rizasi]').count()).toBe(0);
    await s.context().close();
  },
  SURE,
);

rigTesti(
  'carried over a community button for a while it opens it; let go over the page it stands on an element',
  async () => {
    const A = await hesapAc(rig, 'copadam-t@quvana.test');
    await A.a.belgeler.doc('communities/caz').set({
      name: 'Caz Kulübü', shortName: '', ownerId: A.uid, members: [A.uid], admins: [A.uid],
      channels: [{ id: 'k-genel', name: 'genel', type: 'text' }],
    });
    await A.a.belgeler.doc(`users/${A.uid}`).set({ username: 'tasiyan', fullName: 'Taşıyan', communityOrder: ['caz'] });
    const s = await karakterliEkran('copadam-t@quvana.test', 'hayir');
    const topluluk = s.locator('[data-karakter-gecis="topluluk-caz"]');
    await topluluk.waitFor({ timeout: 30_000 });

    const tut = async () => {
      const k = (await konum(s))!;
      await s.mouse.move(k.x, k.y - 40);
      await s.mouse.down();
      await s.mouse.move(k.x + 4, k.y - 50, { steps: 3 });
    };
    await tut();
    expect((await konum(s))!.durum).toBe('tutuldu');
    const b = (await topluluk.boundingBox())!;
    await s.mouse.move(b.x + b.width / 2, b.y + b.height / 2, { steps: 20 });
    await expect.poll(() => topluluk.getAttribute('class'), { timeout: 1000 }).toContain('karakter-hedefi');
    await expect.poll(() => topluluk.getAttribute('aria-current'), { timeout: 5000 }).toBe('true');
    expect(await topluluk.getAttribute('class')).not.toContain('karakter-hedefi');

    // let it go above a button of the page: it lands on top of it
    const dugme = await s.evaluate(() => {
      const l = Array.from(document.querySelectorAll('button, h1, h2, input, textarea'));
      const e = l.find((x) => {
        const r = x.getBoundingClientRect();
        const ustte = document.elementFromPoint(r.left + r.width / 2, r.top + 2);
        return r.width >= 80 && r.top > 100 && r.top < 700 && !!ustte && x.contains(ustte);
      });
      const r = e?.getBoundingClientRect();
      return r ? { x: r.left + r.width / 2, ust: r.top } : null;
    });
    expect(dugme).not.toBeNull();
    // slowly, so that it hangs still when let go
    for (let i = 1; i <= 60; i++) {
      const b0 = b.x + b.width / 2;
      const y0 = b.y + b.height / 2;
      await s.mouse.move(b0 + ((dugme!.x - b0) * i) / 60, y0 + ((dugme!.ust - 30 - y0) * i) / 60);
      await s.waitForTimeout(16);
    }
    await s.waitForTimeout(1200);
    await s.mouse.up();
    await s.mouse.move(5, 400);
    // it lands on an element of the page (the one below the drop point, or one it falls onto)
    const ustunde = () =>
      s.evaluate((secici) => {
        const d = document.querySelector<HTMLElement>('[data-karakter-sahnesi]')!.dataset;
        const y = Number(d.karakterDayanak);
        const x = Number(d.karakterX);
        if (!d.karakterDayanak || d.karakterDurum === 'tutuldu' || y >= window.innerHeight - 2) return null;
        const e = Array.from(document.querySelectorAll(secici)).find((el) => {
          const r = el.getBoundingClientRect();
          return Math.abs(r.top - y) <= 2 && x >= r.left - 30 && x <= r.right + 30;
        });
        return e ? e.tagName : null;
      }, ZEMIN_SECICI);
    await expect.poll(ustunde, { timeout: 30_000, interval: 100 }).not.toBeNull();
    await ekranGoruntusu(s, 'copadam-ana-dugmede');
    await s.context().close();
  },
  SURE,
);

rigTesti(
  "entering a community's voice channel brings the figure over to that community",
  async () => {
    const A = await hesapAc(rig, 'copadam-s@quvana.test');
    await A.a.belgeler.doc('communities/prova').set({
      name: 'Prova Evi', shortName: '', ownerId: A.uid, members: [A.uid], admins: [A.uid],
      channels: [{ id: 'k-genel', name: 'genel', type: 'text' }, { id: 'k-ses', name: 'Prova Odası', type: 'voice' }],
    });
    await A.a.belgeler.doc(`users/${A.uid}`).set({ username: 'sesci', fullName: 'Sesçi', communityOrder: ['prova'] });
    const s = await karakterliEkran('copadam-s@quvana.test', 'hayir');
    const katman = s.locator('[data-karakter-sahnesi]');
    await s.locator('[data-karakter-gecis="topluluk-prova"]').click({ timeout: 30_000 });
    // its own page is the home page: on the community's page it is out of sight for now
    await expect.poll(() => katman.evaluate((e) => getComputedStyle(e).visibility), { timeout: 10_000 }).toBe('hidden');
    expect(await katman.getAttribute('data-karakter-sayfa')).toBe('ev');

    await s.getByText('Prova Odası', { exact: true }).first().click();
    await expect.poll(() => katman.getAttribute('data-karakter-sayfa'), { timeout: 20_000 }).toBe('topluluk-prova');
    await expect.poll(() => katman.evaluate((e) => [getComputedStyle(e).visibility, getComputedStyle(e).opacity].join()), { timeout: 5_000 }).toBe('visible,1');
    await ekranGoruntusu(s, 'copadam-ana-ses-odasi');
    await s.context().close();
  },
  SURE,
);
