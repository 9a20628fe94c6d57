// @vitest-environment jsdom
// The event panel over an in-memory event: start and end, crew chips, the poll with its 15 s
// vote count, the badge's plain fallback and refused writes.
import { useState } from 'react';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { bosEtkinlik, rolAyarla, rozetKur, type Oylama, type SahneEtkinligi } from '../etkinlik';
import { EtkinlikPaneliGorunumu } from './EtkinlikPaneli';
import { etkinlikDegistir } from './etkinlikPaneli';
import type { OyAraclari } from './oyAraclari';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const KISILER = [{ uid: 'ben', ad: 'Ben' }, { uid: 'muz1', ad: 'Ayşe' }, { uid: 'dinl', ad: 'Can' }];
const SIMDI = Date.UTC(2026, 11, 18, 20);

const oylama = (acik = true): Oylama => ({ tur: 'tabc123', acik, muzisyenler: ['muz1'], adlar: ['Ayşe'], baslangic: SIMDI });
const sahne = (d: Partial<SahneEtkinligi> = {}): SahneEtkinligi => ({
  ...rolAyarla(bosEtkinlik('salon', 'ben'), 'muz1', 'muzisyen', true), aktif: true, ...d,
});

interface Kurulum {
  ilk: SahneEtkinligi | null;
  modMu?: boolean;
  uid?: string;
  reddet?: (s: SahneEtkinligi) => boolean;
  oylar?: OyAraclari;
}

function ac(k: Kurulum) {
  const yazilar: SahneEtkinligi[] = [];
  let son: SahneEtkinligi | null = k.ilk;
  function Kap() {
    const [e, setE] = useState(k.ilk);
    const yaz = async (s: SahneEtkinligi) => {
      yazilar.push(s);
      if (k.reddet?.(s)) throw new Error('izin yok');
      son = s;
      setE(s);
    };
    return <EtkinlikPaneliGorunumu etkinlik={e} yaz={yaz} uid={k.uid ?? 'ben'} modMu={k.modMu ?? false} mekan="kulup" kisiler={KISILER}
      hesaplar={['ben', 'muz1', 'dinl', 'ben']} kanalAdi="Cuma Konseri" oylar={k.oylar} simdi={() => SIMDI} />;
  }
  render(<Kap />);
  return { yazilar, son: () => son };
}

const tikla = async (ad: string | RegExp, kok: HTMLElement = document.body) => {
  await act(async () => {
    fireEvent.click(within(kok).getByRole('button', { name: ad }));
  });
};
const kisiSatiri = (uid: string) => document.querySelector(`[data-ekip-kisi="${uid}"]`) as HTMLElement;

test.each([
  ['ending keeps tickets, mutes, poll and badge', true],
  ['starting clears tickets, mutes and poll but keeps the badge', false],
])('%s', (_ad, aktif) => {
  const rozet = rozetKur(null, ['ben'], { simdi: SIMDI })!;
  const e = sahne({ aktif, mekan: '', biletler: ['x'], susturulanlar: ['y'], oylama: oylama(false), rozet });
  const s = etkinlikDegistir(e, 'kulup');
  expect(s).toMatchObject({ aktif: !aktif, mekan: 'kulup', rozet });
  expect([s.biletler, s.susturulanlar, s.oylama]).toEqual(aktif ? [['x'], ['y'], oylama(false)] : [[], [], null]);
});

test('the organiser ends and restarts the event from the panel: the poll goes only on restart', async () => {
  const rozet = rozetKur(null, ['ben'], { simdi: SIMDI })!;
  const p = ac({ ilk: sahne({ oylama: oylama(false), rozet }), modMu: true });
  await tikla('Etkinliği Bitir');
  expect(p.son()).toMatchObject({ aktif: false, oylama: oylama(false), rozet });
  screen.getByText('Etkinlik Başlamadı');
  await tikla('Etkinliği Başlat');
  expect(p.son()).toMatchObject({ aktif: true, oylama: null, rozet });
});

test('"Rolleri Temizle" is offered only while no event runs, and keeps the organisers', async () => {
  const e = rolAyarla(sahne(), 'dinl', 'duzenleyen', true);
  const p = ac({ ilk: e, modMu: true });
  expect(screen.queryByRole('button', { name: 'Rolleri Temizle' })).toBeNull();
  await tikla('Etkinliği Bitir');
  const onay = vi.spyOn(window, 'confirm').mockReturnValue(true);
  await tikla('Rolleri Temizle');
  expect(onay.mock.calls[0][0]).toContain('Düzenleyenler kalır.');
  expect(p.son()!.roller).toMatchObject({ muzisyen: [], duzenleyen: ['dinl'] });
  expect(screen.queryByRole('button', { name: 'Rolleri Temizle' })).toBeNull();
});

test('a non-moderator organiser cannot give the organiser role; a moderator can', async () => {
  const e = rolAyarla(sahne(), 'ben', 'duzenleyen', true);
  ac({ ilk: e });
  // shown only where somebody holds it, and never pressable
  expect(within(kisiSatiri('dinl')).queryByRole('button', { name: 'Düzenleyen' })).toBeNull();
  expect((within(kisiSatiri('ben')).getByRole('button', { name: 'Düzenleyen' }) as HTMLButtonElement).disabled).toBe(true);
  expect((within(kisiSatiri('dinl')).getByRole('button', { name: 'Ses' }) as HTMLButtonElement).disabled).toBe(false);
  cleanup();

  const m = ac({ ilk: e, modMu: true, uid: 'mod' });
  await tikla('Düzenleyen', kisiSatiri('dinl'));
  expect(m.son()!.roller.duzenleyen).toEqual(['ben', 'dinl']);
});

test('a crew member who is no organiser sees the panel read-only', () => {
  ac({ ilk: rolAyarla(sahne(), 'ben', 'sesci', true) });
  screen.getByText('Rolleri topluluk yöneticisi ya da düzenleyen dağıtır.');
  expect(screen.queryByRole('button', { name: /Etkinliği/ })).toBeNull();
  expect(screen.queryByRole('button', { name: 'Puanlamayı Başlat' })).toBeNull();
  expect(document.querySelector('[data-rozet]')).toBeNull();
  expect(screen.getAllByRole('button', { name: 'Müzisyen' }).every((b) => (b as HTMLButtonElement).disabled)).toBe(true);
});

test('without a musician present the poll cannot start', () => {
  ac({ ilk: sahne({ roller: { ...sahne().roller, muzisyen: ['gitti'] } }), modMu: true });
  const b = screen.getByRole('button', { name: 'Puanlamayı Başlat' }) as HTMLButtonElement;
  expect([b.disabled, b.title]).toEqual([true, 'Odada müzisyen rolünde kimse yok']);
  screen.getByText('Puanlanacak müzisyen yok: odadaki birine müzisyen rolü ver.');
});

test('the open poll: counted at once and every 15 s, a failing count keeps the last, who rates is fixed', async () => {
  const sayilar: (number | Error)[] = [2, new Error('ag'), 5];
  const oySay = vi.fn(async () => {
    const s = sayilar.shift() ?? 5;
    if (s instanceof Error) throw s;
    return s;
  });
  const oylamayiKapat = vi.fn(async (o: Oylama) => ({ ...o, acik: false, ortalamalar: [450], sayilar: [2] }));
  const p = ac({ ilk: sahne(), modMu: true, oylar: { oySay, oylamayiKapat } });
  await tikla('Puanlamayı Başlat');
  expect(p.son()!.oylama).toMatchObject({ acik: true, muzisyenler: ['muz1'], adlar: ['Ayşe'], baslangic: SIMDI });
  const durum = () => document.querySelector('[data-puanlama-durumu]')!.textContent;
  await act(async () => {});
  expect([durum(), oySay.mock.calls.length]).toEqual(['Puanlama açık · 2 oy', 1]);
  expect((within(document.querySelector('[data-puanlama]')!).getByRole('button', { name: 'Yalnızca Jüri' }) as HTMLButtonElement).disabled).toBe(true);

  await act(() => vi.advanceTimersByTimeAsync(14_999));
  expect(oySay).toHaveBeenCalledTimes(1);
  await act(() => vi.advanceTimersByTimeAsync(1));
  expect([durum(), oySay.mock.calls.length]).toEqual(['Puanlama açık · 2 oy', 2]);
  await act(() => vi.advanceTimersByTimeAsync(15_000));
  expect(durum()).toBe('Puanlama açık · 5 oy');

  await tikla('Bitir ve Sonuçları Göster');
  expect(p.son()!.oylama).toMatchObject({ acik: false, ortalamalar: [450], sayilar: [2] });
  expect(document.querySelector('[data-puanlama-sonuclari]')!.textContent).toContain('Ayşe');
  expect(document.querySelector('[data-puanlama-sonuclari]')!.textContent).toContain('4,5 · 2');
  screen.getByRole('button', { name: 'Yeniden Puanlat' });
  // counting stops with the poll
  await act(() => vi.advanceTimersByTimeAsync(60_000));
  expect(oySay).toHaveBeenCalledTimes(3);
});

test('a failing tally is told and the poll stays open', async () => {
  const oylar = { oySay: async () => 0, oylamayiKapat: () => Promise.reject(new Error('ag')) };
  const p = ac({ ilk: sahne({ oylama: oylama() }), modMu: true, oylar });
  await tikla('Bitir ve Sonuçları Göster');
  screen.getByText('Oylar okunamadı. Bağlantıyı kontrol edip tekrar dene.');
  expect(p.yazilar).toEqual([]);
});

test('a refused write shows the error line and leaves the event as it was', async () => {
  const p = ac({ ilk: sahne(), modMu: true, reddet: () => true });
  await tikla('Etkinliği Bitir');
  expect(screen.getByRole('alert').textContent).toBe('Kaydedilemedi. Yetkin olmayabilir ya da bağlantı koptu.');
  screen.getByText('Etkinlik Sürüyor');
  expect(p.son()!.aktif).toBe(true);
});

test('the badge: a refused full record is written again plain, without an error', async () => {
  const p = ac({ ilk: sahne(), modMu: true, reddet: (s) => !!s.rozet?.mekan });
  await tikla('Rozet Dağıt · 3');
  expect(p.yazilar.map((y) => y.rozet)).toMatchObject([
    { ad: 'Cuma Konseri', mekan: 'kulup', muzisyenler: ['Ayşe'], katilanlar: { ben: 'dinleyici', muz1: 'muzisyen', dinl: 'dinleyici' } },
    { ad: 'Cuma Konseri', katilanlar: { muz1: 'muzisyen' } },
  ]);
  expect(p.son()!.rozet).not.toHaveProperty('mekan');
  expect(screen.queryByRole('alert')).toBeNull();
  expect(document.querySelector('[data-rozet-ozeti]')!.textContent).toBe('Cuma Konseri · 18 Aralık 2026 · 1 Müzisyen, 2 Dinleyici');
  screen.getByRole('button', { name: 'Yeniden Dağıt · 3' });
});
