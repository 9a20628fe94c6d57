// @vitest-environment jsdom
// Votes under the shared rules: a voter writes and reads only their own vote; the organisers
// count and tally; the dismissed-poll memory keeps the newest ids.
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import kurallar from '../../../../quvana-sunucu/kurallar.json';
import { arkaOlustur, BellekArka, type Arka } from '../../arka';
import { bosEtkinlik, rolAyarla, sahneEtkinligiYolu, type Oylama } from '../etkinlik';
import { GECILDI_ANAHTARI, hatirla, hatirlaniyor, oyGonder, oylamayiKapat, oySay, oyVerdiMi } from './puanlama';

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

const CID = 'konsert';
const EID = 'sahne1';

async function kur() {
  const sunucu = new BellekArka(kurallar as never);
  let n = 0;
  const hesap = async () => {
    const a = arkaOlustur(sunucu);
    const { uid } = await a.auth.createUserWithEmailAndPassword(`puan${++n}@ornek.tr`, 'gizli-parola');
    return { a, uid };
  };
  const [sahip, org, muz, x, y] = [await hesap(), await hesap(), await hesap(), await hesap(), await hesap()];
  const uyeler = [sahip, org, muz, x, y].map((k) => k.uid);
  await sahip.a.belgeler.doc(`communities/${CID}`).set({ name: 'K', ownerId: sahip.uid, admins: [sahip.uid], members: uyeler, memberCount: uyeler.length });
  const oylama: Oylama = { tur: 'tabc123', acik: true, muzisyenler: [muz.uid], adlar: ['Ayşe'], baslangic: 1 };
  const e = { ...rolAyarla(rolAyarla(bosEtkinlik('salon', sahip.uid), muz.uid, 'muzisyen', true), org.uid, 'duzenleyen', true), aktif: true, oylama };
  await sahip.a.belgeler.doc(sahneEtkinligiYolu(CID, EID)).set(e as never);
  return { sahip, org, muz, x, y, oylama };
}

const yetkisiz = (p: Promise<unknown>) => expect(p).rejects.toThrow();

test('a listener votes once in their own name; only the organisers count, and nobody reads another\'s vote', async () => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const { sahip, org, muz, x, y, oylama } = await kur();
  const gonder = (k: { a: Arka; uid: string }, puan: string) => oyGonder(k.a, CID, EID, oylama.tur, k.uid, puan);
  expect(await oyVerdiMi(x.a, CID, EID, oylama.tur, x.uid)).toBe(false);
  await gonder(x, '4');
  await gonder(x, '5'); // the same key: the second overwrites
  await gonder(y, '2');
  await yetkisiz(gonder(muz, '5')); // a musician of the poll
  await yetkisiz(gonder(x, '45')); // one digit per musician
  await yetkisiz(gonder(x, '9'));
  await yetkisiz(oyGonder(y.a, CID, EID, oylama.tur, x.uid, '1')); // in another's name
  expect(console.error).toHaveBeenCalledWith('>>> [konser puani] oy yazilamadi (Firestore kurali?):', expect.anything());
  expect(await oyVerdiMi(x.a, CID, EID, oylama.tur, x.uid)).toBe(true);
  expect(await oyVerdiMi(y.a, CID, EID, oylama.tur, x.uid)).toBe(false);
  expect(console.error).toHaveBeenCalledWith('>>> [konser puani] oy okunamadi:', expect.anything());
  await yetkisiz(oySay(x.a, CID, EID, oylama.tur));
  await yetkisiz(oylamayiKapat(y.a, CID, EID, oylama));
  expect(await oySay(org.a, CID, EID, oylama.tur)).toBe(2);
  expect(await oySay(sahip.a, CID, EID, oylama.tur)).toBe(2);
  expect(await oylamayiKapat(org.a, CID, EID, oylama)).toEqual({ ...oylama, acik: false, ortalamalar: [350], sayilar: [2] });
  // Closed: no more votes.
  await org.a.belgeler.doc(sahneEtkinligiYolu(CID, EID)).update({ oylama: { ...oylama, acik: false } });
  await yetkisiz(gonder(y, '3'));
});

test('the remembered polls: the last 31 ids, newest last; unreadable storage counts as empty', () => {
  for (let i = 0; i < 40; i++) hatirla(GECILDI_ANAHTARI, `t${i}`);
  const l = JSON.parse(localStorage.getItem(GECILDI_ANAHTARI)!);
  expect(l).toEqual(Array.from({ length: 31 }, (_, i) => `t${i + 9}`));
  hatirla(GECILDI_ANAHTARI, 't20');
  expect(JSON.parse(localStorage.getItem(GECILDI_ANAHTARI)!).slice(-2)).toEqual(['t39', 't20']);
  expect(hatirlaniyor(GECILDI_ANAHTARI, 't8')).toBe(false);
  localStorage.setItem(GECILDI_ANAHTARI, '{bozuk');
  expect(hatirlaniyor(GECILDI_ANAHTARI, 't20')).toBe(false);
  localStorage.setItem(GECILDI_ANAHTARI, JSON.stringify([3, 'tA', null]));
  hatirla(GECILDI_ANAHTARI, 'tB');
  expect(JSON.parse(localStorage.getItem(GECILDI_ANAHTARI)!)).toEqual(['tA', 'tB']);
});
