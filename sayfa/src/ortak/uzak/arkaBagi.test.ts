import { afterEach, expect, test } from 'vitest';
import { arkaOlustur, type Arka } from '../../arka';
import { BellekArka } from '../../arka/bellek';
import kurallar from '../../../../quvana-sunucu/kurallar.json';
import { arkadanBaglanti } from './arkaBagi';
import { authHeader } from './dosya';
import { arkaBagla } from './oturum';
import { signOut } from './cikis';

let acik: Arka[] = [];
afterEach(() => {
  acik.forEach((a) => a.kapat());
  acik = [];
  arkaBagla(null);
});

test('sign-out through the real facade marks the user offline in both databases, then signs out', async () => {
  const sunucu = new BellekArka(kurallar);
  const a = arkaOlustur(sunucu);
  acik.push(a);
  const k = await a.auth.createUserWithEmailAndPassword('ali@ornek.com', 'gizli-parola-1');
  await a.db.ref(`presence/${k.uid}`).set('online');
  arkaBagla(arkadanBaglanti(a));

  expect((await authHeader()).Authorization).toMatch(/^Bearer .+/);
  await signOut();
  expect(a.auth.currentUser).toBeNull();
  expect(await authHeader()).toEqual({});

  // Read back as the same user from a second client.
  const b = arkaOlustur(sunucu);
  acik.push(b);
  await b.auth.signInWithEmailAndPassword('ali@ornek.com', 'gizli-parola-1');
  expect((await b.db.ref(`presence/${k.uid}`).once()).val()).toBe('offline');
  expect((await b.belgeler.doc(`users/${k.uid}`).get()).data()).toMatchObject({ status: 'offline' });
});
