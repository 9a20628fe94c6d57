// The jam-room suites' opening: two members, Ayşe (A, the owner) and Bora (B), in a community
// with one voice channel; each opens the main screen, selects the channel and joins the room.
import type { Page } from 'playwright-core';
import { anaEkranOlarak, hesapAc, type EkranRigi } from './ekran_rigi';

export const JAM_KABUK = { 'plugin:window|is_maximized': false, baslatici_gorunumu_yaz: null };

type Hesap = Awaited<ReturnType<typeof hesapAc>>;

export interface JamOdasiSecenekleri {
  emailler: [string, string];
  topluluk: { id: string; name: string; shortName: string };
  // The voice channel's row (a concert channel carries `konser`).
  kanal: { id: string; name: string } & Record<string, unknown>;
  ekran: { kabuk?: Record<string, unknown>; genislik: number; yukseklik: number; telefon?: boolean };
  // What the joined room shows first; without it the caller waits for the room.
  hazir?: string;
  // Done before the screens open (e.g. an event already running in the channel).
  acmadan?: (A: Hesap, B: Hesap) => Promise<void>;
  // A page's step after it opens the community, before the channel.
  toplulukta?: (s: Page) => Promise<void>;
}

// A page's step in the community: the WebRTC mesh carries audio and pictures (no browser UDP
// path, whose hidden addresses need a TURN server).
export const yalnizWebRtc = (s: Page) => s.evaluate(() => localStorage.setItem('quvana_web_akis', '0'));

export async function jamOdasiAc(rig: EkranRigi, o: JamOdasiSecenekleri): Promise<{ A: Hesap; B: Hesap; sayfalar: [Page, Page] }> {
  const [ea, eb] = o.emailler;
  const A = await hesapAc(rig, ea, { username: 'ayse', fullName: 'Ayşe Yılmaz', instrument: 'Keman' });
  const B = await hesapAc(rig, eb, { username: 'bora', fullName: 'Bora Demir', instrument: 'Bas' });
  await A.a.belgeler.doc(`communities/${o.topluluk.id}`).set({
    name: o.topluluk.name, shortName: o.topluluk.shortName, ownerId: A.uid, members: [A.uid, B.uid], admins: [],
    channels: [{ ...o.kanal, type: 'voice' }],
  });
  await o.acmadan?.(A, B);
  const sayfalar: Page[] = [];
  for (const email of o.emailler) {
    const s = await anaEkranOlarak(rig, email, o.ekran);
    await s.locator(`[data-topluluk="${o.topluluk.id}"]`).click();
    await o.toplulukta?.(s);
    await s.locator(`[data-kanal="${o.kanal.id}"]`).click();
    await s.locator('[data-kanala-katil]').click();
    if (o.hazir) await s.locator(o.hazir).waitFor({ timeout: 60_000 });
    sayfalar.push(s);
  }
  return { A, B, sayfalar: sayfalar as [Page, Page] };
}
