import { afterEach, describe, expect, test, vi } from 'vitest';
import { arkaOlustur, BellekArka, type Arka } from '../arka';
import kurallar from '../../../quvana-sunucu/kurallar.json';
import { belgeYolu, cihazAnahtari, ESKI_SOHBET_ANAHTARI, KisiselDepo } from './kisiselDepo';
import { hizliErisimDegistir, susturmaAyarla } from './kisiselTercihler';

const bellekDepolama = () => {
  const m = new Map<string, string>();
  return { getItem: (k: string) => m.get(k) ?? null, setItem: (k: string, v: string) => void m.set(k, v), removeItem: (k: string) => void m.delete(k), m };
};

const kapatilacak: (() => void)[] = [];
afterEach(() => kapatilacak.splice(0).forEach((f) => f()));

async function kur() {
  const sunucu = new BellekArka(kurallar as never);
  const a = arkaOlustur(sunucu);
  const k = await a.auth.createUserWithEmailAndPassword('ada@ornek.tr', 'gizli-parola');
  const cihaz = async (arka?: Arka) => {
    const ark = arka ?? arkaOlustur(sunucu);
    if (!arka) await ark.auth.signInWithEmailAndPassword('ada@ornek.tr', 'gizli-parola');
    const depolama = bellekDepolama();
    const uyar = vi.fn();
    const d = new KisiselDepo({ belgeler: () => ark.belgeler, depolama: () => depolama, uyar });
    kapatilacak.push(() => d.kullanici(null));
    return { d, depolama, uyar, arka: ark };
  };
  return { uid: k.uid, a, cihaz };
}

describe('the personal store', () => {
  test('a change on one page reaches another page of the same user through the account', async () => {
    const { uid, a, cihaz } = await kur();
    const bir = await cihaz(a);
    const iki = await cihaz();
    bir.d.kullanici(uid);
    iki.d.kullanici(uid);
    let bildirim = 0;
    iki.d.abone(() => bildirim++);
    bir.d.guncelle((k) => susturmaAyarla(k, 'susturulanKanallar', 'kanal1', null, Date.now()));
    // the device copy answers at once
    expect(JSON.parse(bir.depolama.getItem(cihazAnahtari(uid))!).susturulanKanallar).toEqual({ kanal1: 0 });
    await vi.waitFor(() => expect(iki.d.kayit().susturulanKanallar).toEqual({ kanal1: 0 }), { timeout: 10_000 });
    expect(bildirim).toBeGreaterThan(0);
    expect(JSON.parse(iki.depolama.getItem(cihazAnahtari(uid))!).susturulanKanallar).toEqual({ kanal1: 0 });
    expect(iki.d.kayit().guncelleme).toBe(bir.d.kayit().guncelleme);
  });

  test('an older account copy is replaced by the newer device copy; stamps only grow', async () => {
    const { uid, a, cihaz } = await kur();
    await a.belgeler.doc(belgeYolu(uid)).set({ guncelleme: 5, yoksayilan: ['eski'] });
    const c = await cihaz(a);
    const yeni = Date.now() + 3_600_000; // this device's clock runs ahead
    c.depolama.setItem(cihazAnahtari(uid), JSON.stringify({ guncelleme: yeni, hizliErisim: [{ tur: 'kisi', id: 'p' }] }));
    c.d.kullanici(uid);
    expect(c.d.kayit().hizliErisim).toEqual([{ tur: 'kisi', id: 'p' }]);
    await vi.waitFor(async () => expect((await a.belgeler.doc(belgeYolu(uid)).get()).data()?.guncelleme).toBe(yeni), { timeout: 10_000 });
    c.d.guncelle((k) => hizliErisimDegistir(k, { tur: 'kisi', id: 'q' }));
    expect(c.d.kayit().guncelleme).toBe(yeni + 1);
  });

  test('a newer account copy replaces the device copy; expired mutes are dropped on the way', async () => {
    const { uid, a, cihaz } = await kur();
    await a.belgeler.doc(belgeYolu(uid)).set({ guncelleme: Date.now(), susturulanKisiler: { gecti: 1, kalici: 0 } });
    const c = await cihaz(a);
    c.depolama.setItem(cihazAnahtari(uid), JSON.stringify({ guncelleme: 1, yoksayilan: ['x'] }));
    c.d.kullanici(uid);
    expect(c.d.kayit().yoksayilan).toEqual(['x']);
    await vi.waitFor(() => expect(c.d.kayit().susturulanKisiler).toEqual({ kalici: 0 }), { timeout: 10_000 });
    expect(c.d.kayit().yoksayilan).toEqual([]);
  });

  test('a refused account copy is logged once and the device copy keeps working', async () => {
    const { a, cihaz } = await kur();
    const c = await cihaz(a);
    c.d.kullanici('baskasi'); // another user's document: the rules refuse it
    c.d.guncelle((k) => hizliErisimDegistir(k, { tur: 'kisi', id: 'p' }));
    expect(c.d.kayit().hizliErisim).toHaveLength(1);
    await vi.waitFor(() => expect(c.uyar).toHaveBeenCalled(), { timeout: 10_000 });
    expect(String(c.uyar.mock.calls[0][0])).toContain('[kisisel]');
  });

  test('without a user nothing changes', () => {
    const d = new KisiselDepo({ belgeler: () => { throw new Error('no backend'); }, depolama: () => bellekDepolama() });
    d.guncelle((k) => hizliErisimDegistir(k, { tur: 'kisi', id: 'p' }));
    expect(d.kayit().hizliErisim).toEqual([]);
  });
});

describe('the chat preferences this device kept before the store', () => {
  const eski = { susturulanKanallar: { k1: 0 }, bildirimSecimi: { t1: 'hicbiri' }, yoksayilan: ['x'] };

  test.each([
    ['no account copy yet', null],
    ['a newer account copy from another device', { guncelleme: Date.now() + 60_000, susturulanKanallar: { k2: 0 }, yoksayilan: ['y'] }],
  ])('join the record once the account copy is known (%s), reach the account, and the old key goes', async (_ad, hesapta) => {
    const { uid, a, cihaz } = await kur();
    if (hesapta) await a.belgeler.doc(belgeYolu(uid)).set(hesapta);
    const c = await cihaz(a);
    c.depolama.setItem(ESKI_SOHBET_ANAHTARI, JSON.stringify(eski));
    c.d.kullanici(uid);
    // shown at once
    expect(c.d.kayit().susturulanKanallar).toMatchObject({ k1: 0 });
    const beklenen = {
      susturulanKanallar: { k1: 0, ...(hesapta ? { k2: 0 } : {}) },
      bildirimSecimi: { t1: 'hicbiri' },
      yoksayilan: hesapta ? ['y', 'x'] : ['x'],
    };
    await vi.waitFor(async () => expect((await a.belgeler.doc(belgeYolu(uid)).get()).data()).toMatchObject(beklenen), { timeout: 10_000 });
    expect(c.d.kayit()).toMatchObject(beklenen);
    expect(c.depolama.getItem(ESKI_SOHBET_ANAHTARI)).toBeNull();
    expect(JSON.parse(c.depolama.getItem(cihazAnahtari(uid))!)).toMatchObject(beklenen);
  });
});
