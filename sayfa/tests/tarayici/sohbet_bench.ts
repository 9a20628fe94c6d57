// Chat figures in Chromium against a real quvana-sunucu: the time from a push by another
// account to the message on screen, with 1 and with 50 conversations watched by the page,
// and a 10,000-message channel paged back to its start (time per page, heap and DOM size).
// Run by `make bench` (scripts/bench.sh) through vite-node against the bench tree's programs
// (QUVANA_BUILD; default build/test).
import type { Page } from 'playwright-core';
import { anaEkranOlarak, ekranRigiKur, hesapAc, rigVar } from './ekran_rigi';

const OLCUM = 15;

if (!rigVar) {
  console.log('sohbet bench: no quvana-sunucu and quvana-engine-sahte in the build tree (QUVANA_BUILD)');
  process.exit(1);
}

const rig = await ekranRigiKur({ tarayiciArgumanlari: ['--enable-precise-memory-info'] });
const ortanca = (l: number[]) => [...l].sort((a, b) => a - b)[Math.floor(l.length / 2)];
const yuzde = (l: number[], p: number) => [...l].sort((a, b) => a - b)[Math.min(l.length - 1, Math.floor(l.length * p))];

async function gozcuKur(s: Page): Promise<void> {
  await s.evaluate(() => {
    const w = window as unknown as { __gorulen: Record<string, number> };
    w.__gorulen = {};
    new MutationObserver(() => {
      for (const e of document.querySelectorAll('[data-mesaj]')) {
        const m = /olcum-(\d+)-(\d+)/.exec(e.textContent ?? '');
        if (m && !(m[0] in w.__gorulen)) w.__gorulen[m[0]] = Date.now();
      }
    }).observe(document.body, { childList: true, subtree: true, characterData: true });
  });
}

try {
  const A = await hesapAc(rig, 'bench-a@quvana.test', { username: 'bencha', fullName: 'Bench A' });
  const Bh = await hesapAc(rig, 'bench-b@quvana.test', { username: 'benchb', fullName: 'Bench B' });
  const B = Bh.uid;
  Bh.a.kapat();

  for (const n of [1, 50]) {
    const cid = `b${n}`;
    const kanallar = Array.from({ length: n }, (_, i) => ({ id: `${cid}-k${i}`, name: `kanal-${i}`, type: 'text' }));
    await A.a.belgeler.doc(`communities/${cid}`).set({
      name: `Bench ${n}`, shortName: `B${n}`, color: '#7c3aed', avatar: '', ownerId: A.uid, purpose: '', type: 'muzik',
      members: [A.uid, B], admins: [A.uid], bannedUsers: {}, memberCount: 2, isDiscoverable: false, channels: kanallar,
    });
    // Every watched channel has a message, so each watcher holds a live newest-message listener.
    const ilk: Record<string, unknown> = {};
    for (const k of kanallar) ilk[`channels/${k.id}/messages/-0000ilk`] = { userId: A.uid, userName: 'Bench A', content: 'ilk', type: 'text', timestamp: 1 };
    await rig.sunucu.test('agac', { degerler: ilk });

    const s = await anaEkranOlarak(rig, 'bench-b@quvana.test', { genislik: 1280, yukseklik: 800 });
    await s.locator(`[data-topluluk][title="Bench ${n}"]`).click();
    await s.locator(`[data-sohbet-paneli="channels/${cid}-k0"]`).waitFor();
    await gozcuKur(s);
    const sureler: number[] = [];
    for (let i = 0; i < OLCUM; i++) {
      const ad = `olcum-${n}-${i}`;
      // the server takes at most 5 new messages per 3 s from one account in one conversation
      await new Promise((r) => setTimeout(r, 650));
      const t0 = Date.now();
      await A.a.db.ref(`channels/${cid}-k0/messages`).push({ userId: A.uid, userName: 'Bench A', userAvatar: '', content: ad, type: 'text', timestamp: { '.sv': 'timestamp' } }).tamam;
      await s.waitForFunction((a) => a in (window as unknown as { __gorulen: Record<string, number> }).__gorulen, ad, { timeout: 30_000 });
      const t1 = await s.evaluate((a) => (window as unknown as { __gorulen: Record<string, number> }).__gorulen[a], ad);
      sureler.push(t1 - t0);
    }
    console.log(`send→render, ${n} watched conversation${n > 1 ? 's' : ''}: median ${ortanca(sureler)} ms, p90 ${yuzde(sureler, 0.9)} ms, max ${Math.max(...sureler)} ms (${OLCUM} messages)`);
    await s.context().close();
  }

  // 10,000 messages in one channel, paged back to the start.
  const TOPLAM = 10_000;
  await A.a.belgeler.doc('communities/uzun').set({
    name: 'Uzun Kanal', shortName: 'UK', color: '#7c3aed', avatar: '', ownerId: A.uid, purpose: '', type: 'muzik',
    members: [A.uid, B], admins: [A.uid], bannedUsers: {}, memberCount: 2, isDiscoverable: false,
    channels: [{ id: 'uzun-genel', name: 'genel', type: 'text' }],
  });
  const baslangic = Date.now() - TOPLAM * 1000;
  // in parts that fit the server's request body limit
  for (let i = 0; i < TOPLAM; i += 200) {
    const parti: Record<string, unknown> = {};
    for (let j = i; j < i + 200; j++)
      parti[`channels/uzun-genel/messages/-m${String(j).padStart(6, '0')}`] = { userId: A.uid, userName: 'Bench A', content: `mesaj ${j}`, type: 'text', timestamp: baslangic + j * 1000 };
    await rig.sunucu.test('agac', { degerler: parti });
  }
  const s = await anaEkranOlarak(rig, 'bench-b@quvana.test', { genislik: 1280, yukseklik: 800 });
  await s.locator('[data-topluluk][title="Uzun Kanal"]').click();
  await s.locator('[data-mesaj]', { hasText: `mesaj ${TOPLAM - 1}` }).waitFor();
  // Loaded messages (data-yuklu) and the rows actually mounted, which stay near one screen.
  const olc = () =>
    s.evaluate(() => ({
      yigin: ((performance as unknown as { memory?: { usedJSHeapSize: number } }).memory?.usedJSHeapSize ?? 0) / 2 ** 20,
      dugum: document.getElementsByTagName('*').length,
      mesaj: Number(document.querySelector('[data-sohbet-paneli]')?.getAttribute('data-yuklu') ?? 0),
      satir: document.querySelectorAll('[data-mesaj]').length,
    }));
  const dugme = s.locator('[data-eski-mesajlar]');
  const sayfalar: number[] = [];
  const t0 = Date.now();
  let son = await olc();
  console.log(`scroll back: start ${son.mesaj} messages (${son.satir} rows mounted), heap ${son.yigin.toFixed(1)} MiB, ${son.dugum} elements`);
  while ((await dugme.count()) > 0) {
    const once = son.mesaj;
    const t = Date.now();
    await dugme.click();
    await s.waitForFunction(
      (n) => Number(document.querySelector('[data-sohbet-paneli]')?.getAttribute('data-yuklu') ?? 0) > n || !document.querySelector('[data-eski-mesajlar]'),
      once, { timeout: 30_000 });
    await s.waitForFunction(() => !document.querySelector('[data-eski-mesajlar][disabled]'), undefined, { timeout: 30_000 });
    sayfalar.push(Date.now() - t);
    son = await olc();
    if (sayfalar.length % 50 === 0)
      console.log(`  after ${sayfalar.length} pages: ${son.mesaj} messages (${son.satir} rows mounted), heap ${son.yigin.toFixed(1)} MiB, ${son.dugum} elements`);
  }
  await s.evaluate(() => {
    const v = document.querySelector('[data-sohbet-paneli] [data-slot="scroll-area-viewport"]');
    if (v) v.scrollTop = 0;
  });
  await s.waitForTimeout(500);
  const ilkGorunur = await s.locator('[data-mesaj]', { hasText: /mesaj 0(?!\d)/ }).count();
  console.log(
    `scroll back: ${sayfalar.length} pages to the start in ${((Date.now() - t0) / 1000).toFixed(1)} s, per page median ${ortanca(sayfalar)} ms, p90 ${yuzde(sayfalar, 0.9)} ms; ` +
      `end ${son.mesaj} messages (${son.satir} rows mounted; first shown: ${ilkGorunur > 0}), heap ${son.yigin.toFixed(1)} MiB, ${son.dugum} elements, ${((son.yigin * 1024) / Math.max(1, son.mesaj)).toFixed(1)} KiB heap per message`,
  );
  A.a.kapat();
} finally {
  await rig.kapat();
}
