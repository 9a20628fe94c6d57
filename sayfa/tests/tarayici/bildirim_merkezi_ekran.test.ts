// The bell against a real quvana-sunucu with two users: another member's notifications arrive
// newest first with the unread count, closing the bell marks them seen (also after a reload),
// a later one counts alone, and removing one deletes it.
import { afterAll, beforeAll, expect, test } from 'vitest';
import { anaEkranOlarak, ekranGoruntusu, ekranRigiKur, hesapAc, rigVar, type EkranRigi } from './ekran_rigi';
import { bildirimYaz } from '../../src/topluluk/bildirimMerkezi';

const SURE = 240_000;
let rig: EkranRigi;

beforeAll(async () => {
  if (rigVar) rig = await ekranRigiKur();
}, SURE);
afterAll(async () => rig?.kapat());

test.skipIf(!rigVar)(
  'notifications from another member: order, badge, seen state and removal',
  async () => {
    const A = await hesapAc(rig, 'zil-a@quvana.test', { username: 'ayse', fullName: 'Ayşe Yılmaz' });
    const B = await hesapAc(rig, 'zil-b@quvana.test', { username: 'bora', fullName: 'Bora Demir' });
    const yaz = (title: string, body = '') => bildirimYaz(A.a.db, B.uid, { kind: 'info', title, body, gonderenId: A.uid });

    const sb = await anaEkranOlarak(rig, 'zil-b@quvana.test', { genislik: 1280, yukseklik: 800 });
    const rozet = () => sb.locator('[data-zil] .sayi-rozeti').getAttribute('aria-label', { timeout: 1000 }).catch(() => null);
    await expect.poll(rozet, { timeout: 30_000 }).toBeNull();

    await yaz('Başvurun kabul edildi', '“Caz dörtlüsü” ilanına başvurun kabul edildi.');
    await expect.poll(rozet, { timeout: 60_000 }).toBe('1 okunmamış bildirim');
    await yaz('Topluluğun keşfete alındı', 'Prova Grubu artık Keşfet listesinde.');
    await yaz('Yeni içerik bildirimi', 'Bora, bir mesajı bildirdi: Spam');
    await expect.poll(rozet, { timeout: 60_000 }).toBe('3 okunmamış bildirim');

    await sb.locator('[data-zil]').click();
    // a click outside closes the bell, as the user does
    const disari = () => sb.locator('[data-popover-perde]').click({ position: { x: 10, y: 400 } });
    const basliklar = () => sb.locator('[data-zil-ogesi] .font-semibold').allInnerTexts();
    await expect.poll(basliklar, { timeout: 30_000 }).toEqual(['Yeni içerik bildirimi', 'Topluluğun keşfete alındı', 'Başvurun kabul edildi']);
    await ekranGoruntusu(sb, 'bildirim-merkezi');

    // closing marks all three seen; the count stays gone after a reload
    await disari();
    await expect.poll(rozet, { timeout: 30_000 }).toBeNull();
    await sb.reload();
    await sb.locator('[data-ana-ekran]').waitFor({ timeout: 60_000 });
    await sb.locator('[data-zil]').click();
    await expect.poll(basliklar, { timeout: 30_000 }).toHaveLength(3);
    await expect.poll(rozet, { timeout: 5_000 }).toBeNull();
    await disari();

    await yaz('Bir bildirim daha');
    await expect.poll(rozet, { timeout: 60_000 }).toBe('1 okunmamış bildirim');

    // removing deletes the record
    await sb.locator('[data-zil]').click();
    const ilk = sb.locator('[data-zil-ogesi]').first();
    await expect.poll(() => ilk.innerText(), { timeout: 30_000 }).toContain('Bir bildirim daha');
    await ilk.getByRole('button', { name: 'Bildirimi kaldır' }).click();
    const kalan = async () => Object.keys(((await B.a.db.ref(`notifications/${B.uid}`).get()).val() ?? {}) as object).length;
    await expect.poll(kalan, { timeout: 30_000 }).toBe(3);
    await expect.poll(basliklar, { timeout: 30_000 }).toHaveLength(3);
  },
  SURE,
);
