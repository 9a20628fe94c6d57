import { expect, test } from 'vitest';
import { arkaOlustur, BellekArka } from '../../arka';
import { verilerimiTopla } from './disaAktar';

test('the export holds the account, profile, private record, friends and own communities only', async () => {
  const arka = arkaOlustur(new BellekArka());
  const k = await arka.auth.createUserWithEmailAndPassword('ada@ornek.tr', 'gizli-parola');
  const b = arka.belgeler;
  await b.doc(`users/${k.uid}`).set({ username: 'ada', jammingGizli: true });
  await b.doc(`users/${k.uid}/ozel/hesap`).set({ sozlesmeler: { kosullar: { surum: 3, zaman: 1, onay: true } } });
  await b.doc(`users/${k.uid}/friends/f1`).set({ since: 5 });
  await b.doc('communities/c1').set({ name: 'Caz', members: [k.uid, 'x'], ownerId: k.uid });
  await b.doc('communities/c2').set({ name: 'Başka', members: ['x'], ownerId: 'x' });

  const v = await verilerimiTopla(arka, k, new Date('2026-12-16T10:00:00Z'));
  expect(v).toMatchObject({
    olusturma: '2026-12-16T10:00:00.000Z',
    aciklama: 'Quvana hesabına ait, hesap sahibinin kendisinin erişebildiği veriler.',
    hesap: { uid: k.uid, eposta: 'ada@ornek.tr', girisYontemleri: ['password'] },
    profil: { username: 'ada', jammingGizli: true },
    ozel: { sozlesmeler: { kosullar: { surum: 3, zaman: 1, onay: true } } },
    arkadaslar: [{ id: 'f1', since: 5 }],
    topluluklar: [{ id: 'c1', ad: 'Caz' }],
  });
  expect(Object.keys(v)).toEqual(['olusturma', 'aciklama', 'hesap', 'profil', 'ozel', 'arkadaslar', 'topluluklar']);
});
