import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import { BildirimGondericisi, ICERIKSIZ_GOVDE, KARAKTER_OLAYI, MESAJ_SESI, SAYFA_OLAYI, type GondericiOrtami } from './gonderici';
import { DURUM_ANAHTARI, TERCIH_ANAHTARI } from './tercihler';
import type { BildirimKarti } from './yigin';

function ortam(kayit: Record<string, string> = {}, invoke: GondericiOrtami['invoke'] = null) {
  const olaylar: { ad: string; detay: unknown }[] = [];
  const sesler: [string, number][] = [];
  const siplar: number[] = [];
  const gunluk: unknown[][] = [];
  const kok = new Map<string, string>();
  let saat = 1_700_000_000_000;
  const o: GondericiOrtami = {
    depo: bellekDeposu(kayit),
    invoke,
    simdi: () => saat,
    sesCal: (a, s) => void sesler.push([a, s]),
    sip: () => void siplar.push(saat),
    pencere: { dispatchEvent: (e: Event) => (olaylar.push({ ad: e.type, detay: (e as CustomEvent).detail }), true) },
    belge: {
      documentElement: { getAttribute: (a: string) => kok.get(a) ?? null } as unknown as HTMLElement,
      hidden: true,
      hasFocus: () => false,
    },
    gunluk: (...p) => void gunluk.push(p),
  };
  const kartlar = () => olaylar.filter((e) => e.ad === SAYFA_OLAYI).map((e) => e.detay as BildirimKarti);
  return { o, olaylar, sesler, siplar, gunluk, kok, kartlar, ilerlet: (ms: number) => (saat += ms) };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('sending', () => {
  test('a permitted message makes a card in the page with a sound and the character event', () => {
    const d = ortam();
    d.kok.set('data-theme', 'gece');
    d.kok.set('data-zemin-aktif', 'resim');
    const g = new BildirimGondericisi(d.o);
    expect(g.gonder({ tur: 'grup', baslik: 'Caz', baglam: '#genel', govde: 'selam' })).toBe(true);
    expect(d.sesler).toEqual([[MESAJ_SESI, 0.5]]);
    expect(d.olaylar[0]).toEqual({ ad: KARAKTER_OLAYI, detay: { olay: 'mesajGeldi', siddet: 1 } });
    const [k] = d.kartlar();
    expect(k).toEqual({
      id: k.id,
      tur: 'grup',
      baslik: 'Caz',
      baglam: '#genel',
      govde: 'selam',
      tema: 'gece',
      siyahBeyaz: true,
      sureSn: 6,
      zaman: 1_700_000_000_000,
    });
    expect(k.id).toMatch(/^b[0-9a-z]+$/);
  });

  test.each([
    ['dnd status, silent in dnd', { [DURUM_ANAHTARI]: 'dnd' }, undefined, false],
    ['dnd status, not silent in dnd', { [DURUM_ANAHTARI]: 'dnd', [TERCIH_ANAHTARI]: '{"rahatsizEtmeyinde":false}' }, undefined, true],
    ['request dnd overrides the status', {}, true, false],
    ['request not-dnd overrides the status', { [DURUM_ANAHTARI]: 'dnd' }, false, true],
    ['away is not dnd', { [DURUM_ANAHTARI]: 'away' }, undefined, true],
  ])('%s', (_ad, kayit, dnd, gosterir) => {
    const d = ortam(kayit);
    const g = new BildirimGondericisi(d.o);
    expect(g.gonder({ tur: 'dm', baslik: 'A', govde: 'b', dnd })).toBe(gosterir);
    expect(d.kartlar()).toHaveLength(gosterir ? 1 : 0);
    expect(d.sesler).toHaveLength(gosterir ? 1 : 0);
  });

  test('without content the card reads the fixed text', () => {
    const d = ortam({ [TERCIH_ANAHTARI]: '{"icerik":false}' });
    new BildirimGondericisi(d.o).gonder({ tur: 'dm', baslik: 'A', govde: 'gizli metin' });
    expect(d.kartlar()[0].govde).toBe(ICERIKSIZ_GOVDE);
  });

  test.each([
    ['arkadas', 'arkadasGeldi'],
    ['davet', 'bildirim'],
    ['dm', 'mesajGeldi'],
  ])('kind %s raises %s even when suppressed', (tur, olay) => {
    const d = ortam({ [TERCIH_ANAHTARI]: '{"acik":false}' });
    expect(new BildirimGondericisi(d.o).gonder({ tur, baslik: 'A', govde: 'b' })).toBe(false);
    expect(d.olaylar).toEqual([{ ad: KARAKTER_OLAYI, detay: { olay, siddet: 1 } }]);
  });

  test('card ids are unique within one millisecond', () => {
    const d = ortam();
    const g = new BildirimGondericisi(d.o);
    const ids = new Set(Array.from({ length: 50 }, () => g.kartKimligi()));
    expect(ids.size).toBe(50);
  });
});

describe('desktop path', () => {
  test.each([
    ['window took it', async () => true, 'pencere', 0],
    ['window not ready', async () => false, 'sayfa', 1],
  ])('%s', async (_ad, cevap, yol, sayfada) => {
    const cagrilar: [string, Record<string, unknown>][] = [];
    const d = ortam({}, (k, a) => (cagrilar.push([k, a]), cevap()));
    expect(new BildirimGondericisi(d.o).gonder({ tur: 'dm', baslik: 'A', govde: 'b' })).toBe(true);
    await vi.runAllTimersAsync();
    expect(cagrilar[0][0]).toBe('bildirim_gonder');
    expect((cagrilar[0][1].bildirim as BildirimKarti).baslik).toBe('A');
    expect(d.gunluk).toEqual([[`>>> [bildirim] dm: yol=${yol} gizli=true odak=false`]]);
    expect(d.kartlar()).toHaveLength(sayfada);
  });

  test('a failing shell call falls back to the page', async () => {
    const d = ortam({}, async () => Promise.reject('bildirim penceresi yok'));
    new BildirimGondericisi(d.o).gonder({ tur: 'dm', baslik: 'A', govde: 'b' });
    await vi.runAllTimersAsync();
    expect(d.gunluk).toEqual([['>>> [bildirim] pencereye gonderilemedi:', 'bildirim penceresi yok']]);
    expect(d.kartlar()).toHaveLength(1);
  });
});

describe('click actions', () => {
  test('an action runs once, and not after sureSn + 60 s', () => {
    const d = ortam({ [TERCIH_ANAHTARI]: '{"sureSn":5}' });
    const g = new BildirimGondericisi(d.o);
    const ac1 = vi.fn();
    const ac2 = vi.fn();
    g.gonder({ tur: 'dm', baslik: 'A', govde: 'b', ac: ac1 });
    g.gonder({ tur: 'dm', baslik: 'A', govde: 'b', ac: ac2 });
    const [k1, k2] = d.kartlar();
    vi.advanceTimersByTime(64_999);
    g.tiklandi(k1.id);
    g.tiklandi(k1.id);
    expect(ac1).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(1);
    g.tiklandi(k2.id);
    expect(ac2).not.toHaveBeenCalled();
    g.tiklandi('bilinmeyen');
  });
});

describe('group-message sound', () => {
  test('at most one per 1.5 s, silent in dnd', () => {
    const d = ortam();
    const g = new BildirimGondericisi(d.o);
    g.grupMesajSesi();
    d.ilerlet(1000);
    g.grupMesajSesi();
    d.ilerlet(500);
    g.grupMesajSesi();
    expect(d.siplar).toEqual([1_700_000_000_000, 1_700_000_001_500]);
    d.o.depo.yaz(DURUM_ANAHTARI, 'dnd');
    d.ilerlet(5000);
    g.grupMesajSesi();
    expect(d.siplar).toHaveLength(2);
  });

  test.each([
    ['group kind off', '{"grup":false}'],
    ['sound off', '{"ses":false}'],
  ])('%s: no sound', (_ad, json) => {
    const d = ortam({ [TERCIH_ANAHTARI]: json });
    new BildirimGondericisi(d.o).grupMesajSesi();
    expect(d.siplar).toEqual([]);
  });
});
