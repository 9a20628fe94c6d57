// The connection summary of a voice-room visit in Chromium against a real quvana-sunucu: two
// members hear each other over the mesh, one opens the other's latency breakdown, and when it
// leaves the room the visit's anonymous summary reaches the server's "/olcum".
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect } from 'vitest';
import { anaEkranOlarak, ekranGoruntusu, hesapAc } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;
const rig = ekranSuitesi({ mikrofonTonu: 440 }, SURE);
const KABUK = { 'plugin:window|is_maximized': false, baslatici_gorunumu_yaz: null };

const ozetler = (): string[] => {
  const d = join(rig.sunucu.veri, 'kayitlar', 'olcum');
  return existsSync(d) ? readdirSync(d).sort().map((f) => readFileSync(join(d, f), 'utf8')) : [];
};

rigTesti(
  'leaving the room uploads the visit summary: percentiles per peer, nothing that names the account or the room',
  async () => {
    const A = await hesapAc(rig, 'olcum-a@quvana.test', { username: 'ayse', fullName: 'Ayşe Yılmaz', instrument: 'Keman' });
    const B = await hesapAc(rig, 'olcum-b@quvana.test', { username: 'bora', fullName: 'Bora Demir', instrument: 'Bas' });
    // a fresh channel per attempt: a retry does not meet the first attempt's members
    const kanal = `k-olcum-${Date.now()}`;
    await A.a.belgeler.doc('communities/grup').set({
      name: 'Prova Grubu', shortName: 'PRV', ownerId: A.uid, members: [A.uid, B.uid], admins: [],
      channels: [{ id: kanal, name: 'Prova Odası', type: 'voice' }],
    });
    const sayfalar = [];
    for (const email of ['olcum-a@quvana.test', 'olcum-b@quvana.test']) {
      const s = await anaEkranOlarak(rig, email, { kabuk: KABUK, genislik: 1280, yukseklik: 760 });
      await s.locator('[data-topluluk="grup"]').click();
      await s.evaluate(() => localStorage.setItem('quvana_web_akis', '0'));
      await s.locator(`[data-kanal="${kanal}"]`).click();
      await s.locator('[data-kanala-katil]').click();
      sayfalar.push(s);
    }
    const [sa] = sayfalar;
    const konsol: string[] = [];
    sa.on('console', (m) => konsol.push(m.text()));
    for (const s of sayfalar) await expect.poll(() => s.locator('[data-oda-durumu]').innerText(), { timeout: 60_000 }).toContain('1 kişiyle bağlı');

    // every 15th two-second tick the room writes its latency line: B has been measured over the mesh
    await expect.poll(() => konsol.find((l) => l.startsWith('>>> [gecikme] ')), { timeout: 90_000 }).toMatch(/^>>> \[gecikme\] peer_\w+ webrtc rtt /);
    // A opens B's breakdown: it stays inside the room's scroll area (above the button when below is short)
    const bordaki = sa.locator('[data-oda-kisi]', { hasText: 'Bora Demir' });
    await bordaki.locator('[data-gecikme]').click();
    const dokum = sa.locator('[data-gecikme-dokumu]');
    await dokum.getByText(/^Gidiş-Dönüş:/).waitFor();
    const kutu = await dokum.boundingBox();
    expect(kutu!.y + kutu!.height).toBeLessThanOrEqual(760);
    await ekranGoruntusu(sa, 'oda-gecikme-dokumu');

    const once = ozetler().length;
    await sa.locator('[data-ayril]').click();
    await expect.poll(() => ozetler().length, { timeout: 30_000 }).toBe(once + 1);
    const metin = ozetler().at(-1)!;
    const kayit = JSON.parse(metin) as { v: number; oturum: string; esSayisi: number; esler: Record<string, { yol: string; ornek: number; rtt: number[] }> };
    expect(kayit).toMatchObject({ v: 1, esSayisi: 1, udp: false, ses: 'tarayici' });
    expect(kayit.oturum).toMatch(/^[a-z0-9]{16}$/);
    const esler = Object.values(kayit.esler);
    expect(esler).toHaveLength(1);
    expect(esler[0].yol).toBe('webrtc');
    expect(esler[0].ornek).toBeGreaterThanOrEqual(3);
    expect(esler[0].rtt).toHaveLength(2);
    for (const gizli of [A.uid, B.uid, kanal, 'Bora', 'olcum-a']) expect(metin).not.toContain(gizli);
  },
  SURE,
);
