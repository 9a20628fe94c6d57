import { afterEach, expect, test } from 'vitest';
import { bellekArkasi, testUygulamasiKur } from '../../sahte';
import { authHeader } from './dosya';
import { signOut } from './cikis';

let kaldir: (() => void)[] = [];
afterEach(() => {
  kaldir.forEach((k) => k());
  kaldir = [];
});

test('sign-out through the real facade marks the user offline in both databases, then signs out', async () => {
  const istemci = bellekArkasi();
  const u = testUygulamasiKur({ arka: istemci() });
  kaldir.push(u.kaldir);
  const a = u.arka;
  const k = await a.auth.createUserWithEmailAndPassword('ali@ornek.com', 'gizli-parola-1');
  await a.db.ref(`presence/${k.uid}`).set('online');

  expect((await authHeader()).Authorization).toMatch(/^Bearer .+/);
  await signOut();
  expect(a.auth.currentUser).toBeNull();
  expect(await authHeader()).toEqual({});

  // Read back as the same user from a second client.
  const b = istemci();
  kaldir.push(() => b.kapat());
  await b.auth.signInWithEmailAndPassword('ali@ornek.com', 'gizli-parola-1');
  expect((await b.db.ref(`presence/${k.uid}`).once()).val()).toBe('offline');
  expect((await b.belgeler.doc(`users/${k.uid}`).get()).data()).toMatchObject({ status: 'offline' });
});
