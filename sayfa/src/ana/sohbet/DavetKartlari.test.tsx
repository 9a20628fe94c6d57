// @vitest-environment jsdom
// Invitation cards over the in-memory backend with the repo's rules: who gets "Katıl" or
// "Aç", and which refusals a used-up link shows.
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { testUygulamasi } from '../../sahte';
import { UygulamaSaglayici } from '../../uygulama';
import { davetLinki, sesLinki } from '../baglantilar';
import { DavetKartlari } from './DavetKartlari';

const kapanacak: (() => void)[] = [];
const BEKLE = { timeout: 15_000 }; // a loaded machine resolves slowly
afterEach(() => {
  cleanup();
  kapanacak.splice(0).forEach((f) => f());
});

async function kur() {
  const u = testUygulamasi();
  kapanacak.push(() => u.arka.kapat());
  const sahip = (await u.arka.auth.createUserWithEmailAndPassword('sahip@ornek.com', 'gizli-parola-1')).uid;
  await u.arka.belgeler.doc('communities/c1').set({ name: 'Blues', shortName: 'bj', ownerId: sahip, members: [sahip], admins: [sahip], channels: [{ id: 'j1', name: 'Jam', type: 'voice' }] });
  await u.arka.belgeler.doc('davetler/ABCDEFGH23').set({ toplulukId: 'c1', olusturan: sahip, bitis: null });
  await u.arka.belgeler.doc('davetler/DOLUDAVET2').set({ toplulukId: 'c1', olusturan: sahip, bitis: null, sinir: 1, kullanim: 0 });
  return { u, sahip };
}
const ciz = (u: ReturnType<typeof testUygulamasi>, metin: string) =>
  render(<UygulamaSaglayici deger={u}><DavetKartlari metin={metin} /></UygulamaSaglayici>);

test('a member opens, an outsider joins, a used-up link refuses outsiders only', async () => {
  const { u } = await kur();
  ciz(u, `gel: ${davetLinki('ABCDEFGH23')} ve ${sesLinki('j1', 'c1')} https://baska.example/?davet=ABCDEFGH23`);
  expect(await screen.findByRole('button', { name: 'Aç' }, BEKLE)).toBeTruthy();
  expect(screen.getByText('BJ')).toBeTruthy();
  expect(screen.getByText('1 üye')).toBeTruthy();
  expect(await screen.findByText('Jam', undefined, BEKLE)).toBeTruthy();
  expect(screen.getByText('Kanal şu an boş')).toBeTruthy();
  expect(document.querySelectorAll('[data-davet-karti]')).toHaveLength(1); // a foreign host is no card

  await u.arka.belgeler.doc('davetler/DOLUDAVET2').update({ kullanim: 1 });
  cleanup();
  ciz(u, davetLinki('DOLUDAVET2'));
  expect(await screen.findByRole('button', { name: 'Aç' }, BEKLE)).toBeTruthy();

  await u.arka.auth.signOut();
  await u.arka.auth.createUserWithEmailAndPassword('yabanci@ornek.com', 'gizli-parola-1');
  cleanup();
  ciz(u, `${davetLinki('DOLUDAVET2')} ${davetLinki('ABCDEFGH23')}`);
  expect(await screen.findByText('Bu davetin kullanım sınırı dolmuş.', undefined, BEKLE)).toBeTruthy();
  expect(await screen.findByRole('button', { name: 'Katıl' }, BEKLE)).toBeTruthy();
}, 60_000);
