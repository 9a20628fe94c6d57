// @vitest-environment jsdom
// The person card's event actions: which rows each viewer gets, and the patches they write over
// the in-memory backend with the repo's rules (a refused write is said as a room line).
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { bellekHesaplari } from '../../sahte';
import { bosEtkinlik, sahneEtkinligiAbonesi, type EtkinlikDurumu, type SahneEtkinligi } from '../etkinlik';
import { kartEylemleri, type KartEylemi } from './kisiKarti';
import { KisiKarti } from './KisiKarti';

const roller = (r: Partial<SahneEtkinligi['roller']>): SahneEtkinligi['roller'] => ({ ...bosEtkinlik('', '').roller, ...r });
const olay = (o: Partial<SahneEtkinligi>): SahneEtkinligi => ({
  ...bosEtkinlik('arena', 'org'), aktif: true, biletli: true, biletler: ['bilet'], susturulanlar: ['sus'],
  roller: roller({ biletci: ['bc'], guvenlik: ['gv'], duzenleyen: ['org'], muzisyen: ['mu'] }), ...o,
});
const not = (metin: string): KartEylemi => ({ tur: 'not', metin });

describe('the rows of the card', () => {
  test.each<[string, SahneEtkinligi | null, string, string | null, boolean, KartEylemi[]]>([
    ['no event', null, 'gv', 'x', false, []],
    ['event not running', olay({ aktif: false }), 'gv', 'x', false, []],
    ['oneself', olay({}), 'gv', 'gv', false, []],
    ['a guest without account', olay({}), 'gv', null, false, []],
    ['a listener sees nothing', olay({}), 'x', 'y', false, []],
    ['ticket desk, no ticket', olay({}), 'bc', 'x', false, [{ tur: 'bilet' }]],
    ['ticket desk, ticket held', olay({}), 'bc', 'bilet', false, [not('Bileti onaylı')]],
    ['ticket desk, crew', olay({}), 'bc', 'mu', false, [not('Ekipten, bilet gerekmez.')]],
    ['ticket desk, not ticketed', olay({ biletli: false }), 'bc', 'x', false, []],
    ['security, revocable ticket', olay({}), 'gv', 'bilet', false, [{ tur: 'sustur', sustur: true }, { tur: 'geriAl' }]],
    ['security, muted player without ticket', olay({}), 'gv', 'sus', false, [{ tur: 'sustur', sustur: false }, not('Bileti yok.')]],
    ['security, crew', olay({}), 'gv', 'mu', false, [not('Ekipten; susturulamaz.'), not('Ekipten; biletsiz geçer.')]],
    ['security, not ticketed', olay({ biletli: false }), 'gv', 'x', false, [{ tur: 'sustur', sustur: true }, not('Giriş biletli değil.')]],
    ['organiser mutes', olay({}), 'org', 'x', false, [{ tur: 'sustur', sustur: true }]],
    ['community moderator without role mutes', olay({}), 'mod', 'x', true, [{ tur: 'sustur', sustur: true }]],
  ])('%s', (_, e, ben, hedef, mod, beklenen) => expect(kartEylemleri(e, ben, hedef, mod)).toEqual(beklenen));
});

const kapanacak: (() => void)[] = [];
afterEach(() => kapanacak.splice(0).forEach((f) => f()));

async function gelene(kosul: () => boolean) {
  for (let i = 0; i < 150 && !kosul(); i++) await act(() => new Promise((r) => setTimeout(r, 10)));
  expect(kosul()).toBe(true);
}

async function kur() {
  const yeniHesap = bellekHesaplari(kapanacak);
  const hesap = async (ad: string) => {
    const { a, uid } = await yeniHesap(ad);
    const d: { son: EtkinlikDurumu } = { son: { etkinlik: null, modMu: false } };
    const y = sahneEtkinligiAbonesi(a, 't', 'k', uid, (s) => (d.son = s));
    kapanacak.unshift(() => y.kapat());
    return { a, uid, d, y };
  };
  const [sahip, gv, x] = [await hesap('sahip'), await hesap('gv'), await hesap('x')];
  await sahip.a.belgeler.doc('communities/t').set({ name: 'T', ownerId: sahip.uid, admins: [sahip.uid], members: [sahip.uid, gv.uid, x.uid] });
  await sahip.y.yaz({ ...bosEtkinlik('arena', sahip.uid), aktif: true, biletli: true, biletler: [x.uid], roller: roller({ guvenlik: [gv.uid] }) });
  await gelene(() => gv.d.son.etkinlik?.roller.guvenlik.length === 1);
  return { sahip, gv, x };
}

function kart(k: { uid: string; d: { son: EtkinlikDurumu }; y: { yamala: (a: 'biletler' | 'susturulanlar', d: string[]) => Promise<void> } }, hedef: string, etkinlik = k.d.son.etkinlik) {
  const soyle = vi.fn();
  const r = render(<KisiKarti ad="Bora" rol="Dinleyici" uid={hedef} ben={k.uid} modMu={false} etkinlik={etkinlik} soyle={soyle} kapat={() => {}}
    yamala={(alan, deger) => k.y.yamala(alan, deger)} />);
  kapanacak.unshift(() => r.unmount());
  return soyle;
}

test('security takes a ticket back after confirming and mutes; the room hears the line', async () => {
  const { sahip, gv, x } = await kur();
  const soyle = kart(gv, x.uid);
  fireEvent.click(screen.getByRole('button', { name: 'Bileti Geri Al' }));
  fireEvent.click(screen.getByRole('button', { name: 'Evet, Bileti Geri Al' }));
  await gelene(() => sahip.d.son.etkinlik?.biletler.length === 0);
  expect(soyle).toHaveBeenCalledWith('* güvenlik Bora adlı kişinin biletini geri aldı *');
  fireEvent.click(screen.getByRole('button', { name: 'Etkinlikte Sustur' }));
  await gelene(() => sahip.d.son.etkinlik?.susturulanlar.includes(x.uid) === true);
});

test('a card acting on a stale role is refused by the rules and says so', async () => {
  const { sahip, gv, x } = await kur();
  const eski = gv.d.son.etkinlik!;
  await sahip.y.yaz({ ...eski, roller: roller({}) });
  await gelene(() => gv.d.son.etkinlik?.roller.guvenlik.length === 0);
  const uyari = vi.spyOn(console, 'warn').mockImplementation(() => {});
  const soyle = kart(gv, x.uid, eski);
  fireEvent.click(screen.getByRole('button', { name: 'Bileti Geri Al' }));
  fireEvent.click(screen.getByRole('button', { name: 'Evet, Bileti Geri Al' }));
  await gelene(() => soyle.mock.calls.length > 0);
  uyari.mockRestore();
  expect(soyle).toHaveBeenCalledWith('* bilet geri alınamadı *');
  expect(sahip.d.son.etkinlik!.biletler).toEqual([x.uid]);
});
