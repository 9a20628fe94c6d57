import { expect, test } from 'vitest';
import { arkaOlustur, BellekArka } from '../arka';
import kurallar from '../../../quvana-sunucu/kurallar.json';
import { kartKaydiKur } from '../ortak/uzak/kart';
import { kartAdiBosMu, kartiKaldir, kartiOku, kartiYayinla } from './profilKartiDeposu';

test('publishing under a new name leaves only the new card; another account cannot take it', async () => {
  const bellek = new BellekArka(kurallar as never);
  const hesap = async (e: string) => {
    const a = arkaOlustur(bellek);
    const { uid } = await a.auth.createUserWithEmailAndPassword(e, 'gizli-parola');
    await a.belgeler.doc(`users/${uid}`).set({ username: e.split('@')[0] });
    return { a, uid };
  };
  const { a, uid } = await hesap('kartci@ornek.tr');
  const kart = kartKaydiKur({ uid, ad: 'Ali', avatar: '', bio: '', enstrumanlar: 'Gitar', efekt: 'nabiz', tema: 'alev', baglantilar: {} });
  await kartiYayinla(a, uid, null, 'ali.gitar', kart);
  await kartiYayinla(a, uid, 'ali.gitar', 'ali-yeni', kart);
  expect(await kartiOku(a, 'ali.gitar')).toBeNull();
  expect(await kartiOku(a, 'ali-yeni')).toMatchObject({ uid, tema: 'alev', enstrumanlar: ['Gitar'] });
  expect((await a.belgeler.doc(`users/${uid}`).get()).data()).toMatchObject({ kartAdi: 'ali-yeni' });

  const { a: b, uid: bUid } = await hesap('baskasi@ornek.tr');
  expect([await kartAdiBosMu(b, 'ali-yeni', bUid), await kartAdiBosMu(b, 'ali-yeni', uid), await kartAdiBosMu(b, 'bos.ad', bUid)]).toEqual([false, true, true]);
  await expect(kartiYayinla(b, bUid, null, 'ali-yeni', { ...kart, uid: bUid })).rejects.toBeTruthy();
  expect(await kartiOku(b, 'ali-yeni')).toMatchObject({ uid });
  // the failed batch wrote nothing, not even the profile's name
  expect((await b.belgeler.doc(`users/${bUid}`).get()).data()).not.toHaveProperty('kartAdi');

  await kartiKaldir(a, uid, 'ali-yeni');
  expect(await kartiOku(a, 'ali-yeni')).toBeNull();
  expect((await a.belgeler.doc(`users/${uid}`).get()).data()).not.toHaveProperty('kartAdi');
});
