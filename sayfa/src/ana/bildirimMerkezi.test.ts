import { expect, test, vi } from 'vitest';
import { arkaOlustur, BellekArka } from '../arka';
import kurallar from '../../../quvana-sunucu/kurallar.json';
import { bildirimListesi, bildirimSil, bildirimYaz, gorulenler, okunmamisSayisi, zilKimlikleri } from './bildirimMerkezi';

test('the list is newest first, a missing time last; fields default to empty texts', () => {
  const l = bildirimListesi({ a: { at: 5, title: 'A' }, b: { title: 'B' }, c: { at: 9, kind: 'info' }, d: 'bozuk' });
  expect(l.map((b) => [b.id, b.at])).toEqual([['c', 9], ['a', 5], ['b', 0], ['d', 0]]);
  expect(l[0]).toMatchObject({ kind: 'info', title: '', body: '', refId: '' });
  expect(bildirimListesi(null)).toEqual([]);
});

test('bell: items in order, mentions left to their channels; closing marks all seen, a later item counts 1', () => {
  const istekler = [{ id: 'r1' }, { id: 'r2' }, { id: 'r3' }];
  const bildirimler = [{ id: 'n1', kind: 'info' }, { id: 'n2', kind: 'basvuru' }, { id: 'm', kind: 'etiket' }];
  const ids = zilKimlikleri({ istekler, davetler: [], bildirimler });
  expect(ids).toEqual(['istek:r1', 'istek:r2', 'istek:r3', 'bildirim:n1', 'bildirim:n2']);
  expect(okunmamisSayisi(ids, [])).toBe(5);
  const goruldu = gorulenler([...ids, 'istek:r1']);
  expect(goruldu).toHaveLength(5);
  const sonra = zilKimlikleri({ istekler, davetler: [{ id: 'd1' }], bildirimler });
  expect(sonra.indexOf('davet:d1')).toBe(3);
  expect(okunmamisSayisi(sonra, goruldu)).toBe(1);
});

test('another member writes into a notification node under their own id; the receiver deletes it', async () => {
  const sunucu = new BellekArka(kurallar as never);
  const a = arkaOlustur(sunucu);
  const b = arkaOlustur(sunucu);
  const ka = await a.auth.createUserWithEmailAndPassword('a@ornek.tr', 'gizli-parola');
  const kb = await b.auth.createUserWithEmailAndPassword('b@ornek.tr', 'gizli-parola');
  const log = vi.spyOn(console, 'log').mockImplementation(() => undefined);
  await bildirimYaz(a.db, kb.uid, { kind: 'info', title: 'Merhaba', gonderenId: ka.uid });
  await bildirimYaz(a.db, kb.uid, { kind: 'info', title: 'Sahte', gonderenId: 'baskasi' }); // refused, swallowed
  await bildirimYaz(a.db, null, { kind: 'info', title: 'Kimseye' });
  const l = bildirimListesi((await b.db.ref(`notifications/${kb.uid}`).get()).val());
  expect(l.map((x) => x.title)).toEqual(['Merhaba']);
  expect(l[0].at).toBeGreaterThan(0);
  expect(log.mock.calls.some((c) => String(c[0]).includes('[bildirim] yazilamadi'))).toBe(true);
  await bildirimSil(b.db, kb.uid, l[0].id);
  expect((await b.db.ref(`notifications/${kb.uid}`).get()).val()).toBeNull();
  log.mockRestore();
});
