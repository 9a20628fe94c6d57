// @vitest-environment jsdom
import { afterEach, expect, test, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { AnaEkranSaglayici, type AnaEkranBaglami } from '../ana/baglam';
import { SesEsiMenusu, type SesEsiAyarlari } from './KisiMenusu';

afterEach(cleanup);

// jsdom has no ResizeObserver; the menu only needs it to re-place itself.
globalThis.ResizeObserver ??= class { observe() {} disconnect() {} unobserve() {} } as unknown as typeof ResizeObserver;

function kur(ayarEk: Partial<SesEsiAyarlari>, hesap: string | null = 'u2') {
  const kapat = vi.fn();
  const sohbetAc = vi.fn();
  const ayar: SesEsiAyarlari = { kazanc: 1, kazancAyarla: vi.fn(), yerelSessiz: false, yerelSessizAyarla: vi.fn(), ...ayarEk };
  render(
    <AnaEkranSaglayici value={{ uid: 'u1', sohbetAc } as unknown as AnaEkranBaglami}>
      <SesEsiMenusu k={{ accountId: hesap, userName: 'Deniz Kaya', userUsername: 'deniz' }} konum={{ x: 10, y: 10 }} kapat={kapat} ayar={ayar} />
    </AnaEkranSaglayici>,
  );
  return { kapat, sohbetAc, ayar };
}

test('the gain slider shows the label and reports the new gain', () => {
  const { ayar } = kur({ kazanc: 1.4 });
  const kaydirac = screen.getByRole('slider', { name: 'Kullanıcı Sesi (Gain)' }) as HTMLInputElement;
  expect([kaydirac.min, kaydirac.max, kaydirac.step]).toEqual(['0', '7', '0.05']);
  expect(screen.getByText('+40%')).toBeTruthy();
  fireEvent.change(kaydirac, { target: { value: '0.75' } });
  expect(ayar.kazancAyarla).toHaveBeenCalledWith(0.75);
});

test.each([
  [{ yerelSessiz: false }, 'Benim İçin Sustur', 'yerelSessizAyarla', true],
  [{ yerelSessiz: true }, 'Susturmayı Kaldır (Yalnızca Sen)', 'yerelSessizAyarla', false],
  [{ ekranPaylasiyor: true, yayinSessiz: false }, 'Yayın Sesini Sustur', 'yayinSessizAyarla', true],
  [{ ekranPaylasiyor: true, yayinSessiz: true }, 'Yayın Sesini Aç', 'yayinSessizAyarla', false],
] as const)('%j: "%s" flips the setting and closes', (durum, yazi, ayarlayici, yeni) => {
  const { kapat, ayar } = kur({ ...durum, yayinSessizAyarla: vi.fn() });
  fireEvent.click(screen.getByRole('menuitem', { name: yazi }));
  expect(ayar[ayarlayici]).toHaveBeenCalledWith(yeni);
  expect(kapat).toHaveBeenCalled();
});

test('the screen-audio item needs a screen share; the person items need an account', () => {
  kur({ yayinSessizAyarla: vi.fn() }, null);
  expect(screen.queryByText(/Yayın Sesini/)).toBeNull();
  expect(screen.queryByText('Mesaj Gönder')).toBeNull();
  cleanup();
  const { sohbetAc } = kur({});
  fireEvent.click(screen.getByRole('menuitem', { name: 'Mesaj Gönder' }));
  expect(sohbetAc).toHaveBeenCalledWith('u2');
});

test('"Profili Görüntüle" opens the person card and closes the menu', async () => {
  const { kisiKartiKapat, useAcikKisiKarti } = await import('../ana/kisiKarti');
  let acik: string | null = null;
  function Izle() {
    acik = useAcikKisiKarti();
    return null;
  }
  render(<Izle />);
  const { kapat } = kur({});
  fireEvent.click(screen.getByRole('menuitem', { name: 'Profili Görüntüle' }));
  expect([acik, kapat.mock.calls.length]).toEqual(['u2', 1]);
  act(() => kisiKartiKapat());
  expect(acik).toBeNull();
});

test('the private items go into the personal store: ignore, and a timed mute with its time left', async () => {
  const { arkaOlustur, BellekArka } = await import('../arka');
  const { kisiselKayit, kisiselKullanici } = await import('../ana/kisiselDepo');
  kisiselKullanici(arkaOlustur(new BellekArka()), 'u1');
  try {
    kur({});
    fireEvent.click(screen.getByRole('menuitem', { name: 'Yok Say' }));
    expect(kisiselKayit().yoksayilan).toEqual(['u2']);
    cleanup();
    kur({});
    expect(screen.getByRole('menuitem', { name: 'Yok Saymayı Bırak' })).toBeTruthy();
    fireEvent.click(screen.getByRole('menuitem', { name: 'Bildirimlerini Sustur' }));
    fireEvent.click(screen.getByRole('menuitem', { name: '1 Saat' }));
    expect(kisiselKayit().susturulanKisiler.u2).toBeGreaterThan(Date.now() + 59 * 60_000);
    cleanup();
    kur({});
    expect(screen.getByRole('menuitem', { name: /Susturmayı Kaldır/ }).textContent).toContain('1 sa');
  } finally {
    kisiselKullanici(null, null);
  }
});
