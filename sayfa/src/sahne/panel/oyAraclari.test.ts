// Counting and tallying the poll over the in-memory backend with the repo's rules: only the
// votes of this poll count, and a member's vote is readable by the organiser.
import { afterEach, expect, test } from 'vitest';
import { serverTimestamp } from '../../arka';
import { bellekArkasi } from '../../sahte';
import { bosEtkinlik, etkinlikYazimi, oylamaKur, rolAyarla, sahneEtkinligiYolu } from '../etkinlik';
import { oyAraclari } from './oyAraclari';

const kapanacak: (() => void)[] = [];
afterEach(() => kapanacak.splice(0).forEach((f) => f()));

test('the count and the tally read the votes of the open poll only', async () => {
  const istemci = bellekArkasi();
  const hesap = async (ad: string) => {
    const a = istemci();
    kapanacak.push(() => a.kapat());
    return { a, uid: (await a.auth.createUserWithEmailAndPassword(`${ad}@ornek.com`, 'gizli-parola-1')).uid };
  };
  const [sahip, muz, x, y] = [await hesap('sahip'), await hesap('muz'), await hesap('x'), await hesap('y')];
  await sahip.a.belgeler.doc('communities/t').set({ name: 'T', ownerId: sahip.uid, admins: [sahip.uid], members: [sahip.uid, muz.uid, x.uid, y.uid] });
  const o = oylamaKur([{ uid: muz.uid, ad: 'Muz' }], 1_000_000)!;
  const e = { ...rolAyarla(bosEtkinlik('salon', sahip.uid), muz.uid, 'muzisyen', true), aktif: true, oylama: o };
  const yol = sahneEtkinligiYolu('t', 'k');
  await sahip.a.belgeler.doc(yol).set(etkinlikYazimi(e));
  const oyla = (k: { a: typeof sahip.a; uid: string }, tur: string, puan: string) =>
    k.a.belgeler.doc(`${yol}/puanlar/${tur}_${k.uid}`).set({ tur, oyveren: k.uid, puan, zaman: serverTimestamp() });
  await oyla(x, o.tur, '5');
  await oyla(y, o.tur, '2');

  const araclar = oyAraclari(sahip.a, 't', 'k');
  expect(await araclar.oySay(o)).toBe(2);
  expect(await araclar.oylamayiKapat(o)).toEqual({ ...o, acik: false, ortalamalar: [350], sayilar: [2] });
  // another poll's id finds none of them
  expect(await araclar.oySay({ ...o, tur: 'tbaska1' })).toBe(0);
});
