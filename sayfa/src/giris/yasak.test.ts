import { expect, test } from 'vitest';
import { arkaOlustur, BellekArka } from '../arka';
import { bekle } from '../arka/sozlesme';
import { yasakDinle, yasakOku } from './yasak';
import type { YasakKaydi } from './kilit';

test('either ban record bans, the document first; the listener follows both', async () => {
  const arka = arkaOlustur(new BellekArka());
  const { uid } = await arka.auth.createUserWithEmailAndPassword('yasakli@ornek.tr', 'gizli-parola');
  const gelen: (YasakKaydi | null)[] = [];
  const dur = yasakDinle(arka, uid, (y) => gelen.push(y));

  expect(await yasakOku(arka, uid)).toBeNull();
  await arka.db.ref(`banned_users/${uid}`).set({ reason: 'ağaç' });
  expect(await yasakOku(arka, uid)).toEqual({ reason: 'ağaç' });
  await bekle(() => gelen.at(-1)?.reason === 'ağaç');

  await arka.belgeler.doc(`banned_users/${uid}`).set({ reason: 'belge' });
  expect(await yasakOku(arka, uid)).toEqual({ reason: 'belge' });
  await bekle(() => gelen.at(-1)?.reason === 'belge');

  await arka.belgeler.doc(`banned_users/${uid}`).delete();
  await bekle(() => gelen.at(-1)?.reason === 'ağaç');
  await arka.db.ref(`banned_users/${uid}`).remove();
  await bekle(() => gelen.length > 0 && gelen.at(-1) === null);
  expect(await yasakOku(arka, uid)).toBeNull();
  dur();
});
