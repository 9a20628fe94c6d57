// @vitest-environment jsdom
// The phone layout of a voice room: header, lines, the sheets and the long press that opens one.
import { afterEach, describe, expect, test, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { TelefonSesOdasi, type TelefonSesOdasiOzellikleri } from './TelefonSesOdasi';
import { muzikModuAyari } from './telefonOdasi';

// jsdom has no PointerEvent; the long press needs its pointer type
if (!('PointerEvent' in window)) {
  class Isaret extends MouseEvent {
    pointerType: string;
    constructor(t: string, o: PointerEventInit = {}) {
      super(t, o);
      this.pointerType = o.pointerType ?? 'mouse';
    }
  }
  Object.assign(window, { PointerEvent: Isaret });
}

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const ben = { id: 'ben', ad: 'Ayşe', connectionState: 'connected', isMuted: false, isDeafened: false, ben: true, kazanc: 1, bendeSessiz: false } as const;
const bora = { ...ben, id: 'b', ad: 'Bora', enstruman: 'Gitar', ben: false, isDeafened: true };

const oda = (o: Partial<TelefonSesOdasiOzellikleri> = {}) => {
  const p: TelefonSesOdasiOzellikleri = {
    kanalAdi: 'Prova', dinleyenSayisi: 0, katilimcilar: [ben, bora], bagli: true, asama: null, sessiz: false, sagir: false,
    onSessiz: vi.fn(), onSagir: vi.fn(), onAyril: vi.fn(), onKucult: vi.fn(), isleme: muzikModuAyari(false), islemeAyarla: vi.fn(),
    gecikmeKipi: 'normal', gecikmeKipiAyarla: vi.fn(), dusukGecikme: false, dusukGecikmeAyarla: vi.fn(),
    girisler: [{ deviceId: 'a', label: 'Galaxy Buds2' }, { deviceId: 'c', label: '' }], seciliGiris: 'c', girisSec: vi.fn(),
    kazancAyarla: vi.fn(), yerelSusturAyarla: vi.fn(), ...o,
  };
  return { p, ...render(<TelefonSesOdasi {...p} />) };
};

describe('phone voice room', () => {
  test('lines: header, connected, alone, connecting bar, bottom bar states', () => {
    const { container, rerender, p } = oda({ dinleyenSayisi: 2, isleme: muzikModuAyari(true) });
    expect(container.querySelector('[data-telefon-alt]')!.textContent).toBe('2 dinleyen · Müzik Modu');
    expect(screen.getByText('Seste · 1 kişiyle bağlı')).toBeTruthy();
    expect(screen.getByText('Gitar · Odayı duymuyor')).toBeTruthy();
    rerender(<TelefonSesOdasi {...p} katilimcilar={[ben]} sessiz sagir />);
    expect(screen.getByText('Bağlısın')).toBeTruthy();
    expect(screen.getByText('Odada yalnızsın. Biri katıldığında burada görünecek.')).toBeTruthy();
    expect(screen.getByText('Mikrofonu aç')).toBeTruthy();
    expect(screen.getByText('Sesi aç')).toBeTruthy();
    rerender(<TelefonSesOdasi {...p} bagli={false} asama="kanal" />);
    expect((container.querySelector('[data-telefon-durum="baglaniyor"] .bg-primary') as HTMLElement).style.width).toBe('40%');
    expect(screen.queryByText(/Odada yalnızsın/)).toBeNull();
  });

  test('a long touch opens the participant sheet and the click after it is swallowed', () => {
    vi.useFakeTimers();
    const { container, p } = oda();
    const satir = container.querySelector('[data-telefon-kisi="b"]')!;
    fireEvent.pointerDown(satir, { pointerType: 'touch', clientX: 5, clientY: 5 });
    act(() => void vi.advanceTimersByTime(450));
    expect(screen.getByRole('dialog', { name: 'Bora' })).toBeTruthy();
    fireEvent.pointerUp(satir, { pointerType: 'touch' });
    fireEvent.click(satir);
    // the click did not close and reopen anything: still one sheet
    expect(screen.getAllByRole('dialog')).toHaveLength(1);
    expect(screen.getByText('Yalnızca sende değişir.')).toBeTruthy();
    fireEvent.click(screen.getByRole('switch'));
    expect(p.yerelSusturAyarla).toHaveBeenCalledWith('b', true);
    fireEvent.change(screen.getByLabelText('Bora ses düzeyi'), { target: { value: '1.5' } });
    expect(p.kazancAyarla).toHaveBeenCalledWith('b', 1.5);
  });

  test('audio settings: music mode, its warning, the Bluetooth warning, unnamed inputs', () => {
    const { p, rerender } = oda();
    fireEvent.click(screen.getByText('Ses ayarları'));
    expect(screen.queryByText(/Kulaklık tak/)).toBeNull();
    expect(screen.queryByText(/Bluetooth kulaklık seçili/)).toBeNull();
    expect(screen.getByText('Mikrofon 2')).toBeTruthy();
    fireEvent.click(screen.getByText('Müzik Modu'));
    expect(p.islemeAyarla).toHaveBeenCalledWith({ eko: false, gurultu: false, otomatik: false });
    rerender(<TelefonSesOdasi {...p} isleme={muzikModuAyari(true)} seciliGiris="a" />);
    expect(screen.getByText(/Kulaklık tak/)).toBeTruthy();
    expect(screen.getByText(/Bluetooth kulaklık seçili/)).toBeTruthy();
    fireEvent.click(screen.getByRole('switch', { name: /Müzik Modu/ }));
    expect(p.islemeAyarla).toHaveBeenLastCalledWith({ eko: true, gurultu: true, otomatik: true });
  });
});
