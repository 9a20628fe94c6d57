// @vitest-environment jsdom
// The live event over the in-memory backend with the repo's rules: writes made from a stale
// read keep what other desks wrote meanwhile, and refused writes are reported.
import { createElement, type ReactNode } from 'react';
import { act, renderHook } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { bellekHesaplari, testUygulamasi } from '../../sahte';
import { UygulamaSaglayici } from '../../uygulama';
import type { Arka } from '../../arka';
import { sahneEtkinligiAbonesi, useSahneEtkinligi, type EtkinlikDurumu } from './abone';
import { bosEtkinlik, rolAyarla, sahneEtkinligiYolu } from './etkinlik';
import { susturmaAyarla } from './kurallar';

const kapanacak: (() => void)[] = [];
afterEach(() => kapanacak.splice(0).forEach((f) => f()));

async function bekle(kosul: () => boolean) {
  for (let i = 0; i < 200 && !kosul(); i++) await new Promise((r) => setTimeout(r, 10));
  expect(kosul()).toBe(true);
}

async function kur() {
  const hesap = bellekHesaplari(kapanacak);
  const [sahip, org, bil, x] = [await hesap('sahip'), await hesap('org'), await hesap('bil'), await hesap('x')];
  await sahip.a.belgeler.doc('communities/t').set({ name: 'T', ownerId: sahip.uid, admins: [sahip.uid], members: [sahip.uid, org.uid, bil.uid, x.uid] });
  const izle = (k: { a: Arka; uid: string }) => {
    const d: { son: EtkinlikDurumu } = { son: { etkinlik: null, modMu: false } };
    const y = sahneEtkinligiAbonesi(k.a, 't', 'k', k.uid, (s) => (d.son = s));
    kapanacak.push(() => y.kapat());
    return { d, y };
  };
  return { sahip, org, bil, x, izle };
}

test('the organiser creates the event; writes from a stale read keep the other desks\' entries', async () => {
  const { sahip, org, bil, x, izle } = await kur();
  const s = izle(sahip);
  await bekle(() => s.d.son.modMu);
  const bas = { ...bosEtkinlik('salon', sahip.uid), aktif: true, biletli: true };
  await s.y.yaz(rolAyarla(rolAyarla(bas, org.uid, 'duzenleyen', true), bil.uid, 'biletci', true));
  const o = izle(org);
  await bekle(() => o.d.son.etkinlik?.roller.biletci.length === 1);
  expect(o.d.son.modMu).toBe(false);
  const bayat = o.d.son.etkinlik!;

  // The ticket desk lets x in while the organiser still looks at the old record.
  await bil.a.belgeler.doc(sahneEtkinligiYolu('t', 'k')).update({ biletler: [x.uid] });
  await o.y.yaz(susturmaAyarla(rolAyarla(bayat, x.uid, 'muzisyen', true), 'y1', true), bayat);
  await bekle(() => s.d.son.etkinlik?.roller.muzisyen.length === 1);
  expect(s.d.son.etkinlik).toMatchObject({ biletler: [x.uid], susturulanlar: ['y1'], roller: { muzisyen: [x.uid], biletci: [bil.uid] } });

  // Taking the role away again gives x a ticket; the patch removes and adds in one batch.
  await o.y.yaz(rolAyarla(s.d.son.etkinlik!, x.uid, 'muzisyen', false));
  await bekle(() => s.d.son.etkinlik?.roller.muzisyen.length === 0);
  expect(s.d.son.etkinlik!.biletler).toEqual([x.uid]);
  await o.y.yamala('susturulanlar', []);
  await bekle(() => s.d.son.etkinlik?.susturulanlar.length === 0);
});

test('a refused write is logged and thrown; an unusable channel writes nothing', async () => {
  const { sahip, x, izle } = await kur();
  const s = izle(sahip);
  await s.y.yaz({ ...bosEtkinlik('salon', sahip.uid), aktif: true });
  const b = izle(x);
  await bekle(() => b.d.son.etkinlik?.aktif === true);
  const uyari = vi.spyOn(console, 'warn').mockImplementation(() => {});
  await expect(b.y.yaz(rolAyarla(b.d.son.etkinlik!, x.uid, 'muzisyen', true))).rejects.toThrow();
  await expect(b.y.yamala('biletler', [x.uid])).rejects.toThrow();
  expect(uyari.mock.calls.map((c) => c[0])).toEqual([
    '>>> [sahne etkinligi] yazilamadi (Firestore kurali?):',
    '>>> [sahne etkinligi] yamalanamadi (Firestore kurali?):',
  ]);
  uyari.mockRestore();
  const ev = sahneEtkinligiAbonesi(x.a, 'home', 'k', x.uid, () => {});
  expect(ev.kullanilabilir).toBe(false);
  await ev.yaz(bosEtkinlik('', x.uid));
  ev.kapat();
});

test('the hook follows the channel\'s event and writes through it', async () => {
  const { sahip } = await kur();
  const u = testUygulamasi({ arka: sahip.a });
  const wrapper = ({ children }: { children: ReactNode }) => createElement(UygulamaSaglayici, { deger: u, children });
  const h = renderHook(() => useSahneEtkinligi('t', 'k', sahip.uid), { wrapper });
  kapanacak.unshift(() => h.unmount());
  const gelene = async (kosul: () => boolean) => {
    for (let i = 0; i < 100 && !kosul(); i++) await act(() => new Promise((r) => setTimeout(r, 20)));
    expect(kosul()).toBe(true);
  };
  await gelene(() => h.result.current.modMu);
  expect(h.result.current).toMatchObject({ etkinlik: null, kullanilabilir: true });
  await act(() => h.result.current.yaz({ ...bosEtkinlik('salon', sahip.uid), aktif: true }));
  await gelene(() => h.result.current.etkinlik?.aktif === true);
  await act(() => h.result.current.yamala('biletli', true));
  await gelene(() => h.result.current.etkinlik?.biletli === true);
});
