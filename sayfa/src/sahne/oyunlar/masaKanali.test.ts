import { expect, test } from 'vitest';
import { BellekKanali } from './masaKanali';

function kur() {
  let simdi = 0;
  const kanal = new BellekKanali(120, 50, () => simdi);
  const a = kanal.baglan('b', 'm.bar.s1.0', { uid: 'ua', ad: 'Ayşe' }, 1000);
  const b = kanal.baglan('b', 'm.bar.s1.0', { uid: 'ub', ad: 'Burak' }, 2000);
  return { a, b, git: (ms: number) => (simdi += ms) };
}

test('a packet reaches the other player 120 ms late, the newest one delivered', () => {
  const { a, b, git } = kur();
  a.yaz({ s: 1 });
  git(60);
  a.yaz({ s: 2 });
  expect(b.masadakiler()).toEqual([]);
  git(60);
  expect(b.masadakiler()).toEqual([{ uid: 'ua', ad: 'Ayşe', paket: { tur: 'b', masa: 'm.bar.s1.0', kat: 1000, yuk: { s: 1 } } }]);
  git(60);
  expect(b.masadakiler()[0].paket.yuk).toEqual({ s: 2 });
  expect(a.masadakiler()).toEqual([]);
});

test('removing the packet leaves the table; a packet over 1,200 characters is not sent', () => {
  const { a, b, git } = kur();
  a.yaz({});
  a.yaz({ t: 'x'.repeat(1200) });
  git(120);
  expect(b.masadakiler()[0].paket.yuk).toEqual({});
  a.yaz(null);
  git(120);
  expect(b.masadakiler()).toEqual([]);
});
