// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { confirmDialog, askText, DialogKuyrugu } from './onay';
import { OfflineScreen, useOnline, YOKLAMA_ARALIGI_MS } from './cevrimici';
import { HttpsBanner, type BannerOrtami } from './HttpsBanner';
import { baglantiYokla } from '../uzak/baglanti';

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('dialog queue', () => {
  test('without a host the browser dialogs answer', async () => {
    const onay = vi.spyOn(window, 'confirm').mockReturnValue(true);
    const soru = vi.spyOn(window, 'prompt').mockReturnValue('yanit');
    await expect(confirmDialog({ baslik: 'Sil?', metin: 'Geri alınamaz' })).resolves.toBe(true);
    expect(onay).toHaveBeenCalledWith('Sil?\n\nGeri alınamaz');
    await expect(askText({ baslik: 'Ad', ilk: 'eski' })).resolves.toBe('yanit');
    expect(soru).toHaveBeenCalledWith('Ad', 'eski');
  });

  test('two requests are shown one after the other', async () => {
    render(<DialogKuyrugu />);
    let bir!: Promise<boolean>;
    let iki!: Promise<string | null>;
    act(() => {
      bir = confirmDialog({ baslik: 'Birinci', tehlikeli: true, onayMetni: 'Sil' });
      iki = askText({ baslik: 'İkinci', ilk: 'x', ipucu: 'ad' });
    });
    expect(screen.getByText('Birinci')).toBeTruthy();
    expect(screen.queryByText('İkinci')).toBeNull();
    expect(document.activeElement?.textContent).toBe('Vazgeç'); // dangerous: cancel takes focus
    act(() => fireEvent.click(screen.getByText('Sil')));
    await expect(bir).resolves.toBe(true);
    const alan = screen.getByPlaceholderText('ad') as HTMLInputElement;
    act(() => fireEvent.change(alan, { target: { value: 'yeni ad' } }));
    act(() => fireEvent.keyDown(alan, { key: 'Enter' }));
    await expect(iki).resolves.toBe('yeni ad');
  });

  test('Escape dismisses, and unmounting the host answers what waits', async () => {
    const { unmount } = render(<DialogKuyrugu />);
    let bir!: Promise<boolean>;
    let iki!: Promise<string | null>;
    act(() => {
      bir = confirmDialog({ baslik: 'A' });
      iki = askText({ baslik: 'B' });
    });
    act(() => fireEvent.keyDown(window, { key: 'Escape' }));
    await expect(bir).resolves.toBe(false);
    unmount();
    await expect(iki).resolves.toBeNull();
  });
});

describe('online state', () => {
  function Gosterge({ yokla }: { yokla: () => Promise<boolean> }) {
    return <span>{useOnline(yokla) ? 'acik' : 'kapali'}</span>;
  }

  test('site unreachable shows offline; it comes back within one probe interval', async () => {
    vi.useFakeTimers();
    let ulasilir = false;
    const yokla = vi.fn(async () => ulasilir);
    render(<Gosterge yokla={yokla} />);
    await act(async () => {});
    expect(screen.getByText('kapali')).toBeTruthy();
    ulasilir = true;
    await act(async () => {
      await vi.advanceTimersByTimeAsync(YOKLAMA_ARALIGI_MS);
    });
    expect(screen.getByText('acik')).toBeTruthy();
  });

  test('a loopback-only machine that reaches its backend is online, whatever the browser says', async () => {
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(false);
    const yokla = vi.fn(async () => true);
    render(<Gosterge yokla={yokla} />);
    await act(async () => {});
    expect(screen.getByText('acik')).toBeTruthy();
    await act(async () => void window.dispatchEvent(new Event('offline')));
    expect(screen.getByText('acik')).toBeTruthy();
    expect(yokla).toHaveBeenCalledTimes(2);
  });

  test('the probe counts the backend when the site does not answer', async () => {
    const getir = vi.fn(async (adres: string) => {
      if (adres.startsWith('http://site')) throw new TypeError('ag hatasi');
      return new Response(null, { status: 404 });
    }) as unknown as typeof fetch;
    await expect(baglantiYokla(getir, ['http://site', 'http://127.0.0.1:7850'])).resolves.toBe(true);
    await expect(baglantiYokla(getir, ['http://site'])).resolves.toBe(false);
  });

  test('the retry button is disabled until 900 ms after the probe', async () => {
    vi.useFakeTimers();
    const yokla = vi.fn(async () => false);
    render(<OfflineScreen yokla={yokla} />);
    await act(async () => fireEvent.click(screen.getByText('Tekrar dene')));
    expect(screen.getByText('Deneniyor…')).toHaveProperty('disabled', true);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(900);
    });
    expect(screen.getByText('Tekrar dene')).toHaveProperty('disabled', false);
    expect(yokla).toHaveBeenCalledTimes(1);
  });
});

describe('secure-connection banner', () => {
  const konum = { protocol: 'http:', hostname: 'quvana.example', host: 'quvana.example:8080', pathname: '/oda', search: '?a=1', hash: '#x' };
  const ortam = (o: Partial<BannerOrtami>): BannerOrtami => ({ mikrofonVar: false, guvenliBaglam: undefined, konum, ...o });

  test('outside a secure context links to the same address over https', () => {
    render(<HttpsBanner ortam={ortam({ guvenliBaglam: false })} />);
    expect(screen.getByText('Güvenli bağlantıya geç').getAttribute('href')).toBe('https://quvana.example:8080/oda?a=1#x');
    fireEvent.click(screen.getByTitle('Kapat'));
    expect(screen.queryByText('Güvenli bağlantıya geç')).toBeNull();
  });

  test('in a secure context without capture it only says so; with capture nothing', () => {
    const { rerender } = render(<HttpsBanner ortam={ortam({ konum: { ...konum, hostname: 'localhost' } })} />);
    expect(screen.getByText('Bu tarayıcı mikrofon erişimini desteklemiyor.')).toBeTruthy();
    rerender(<HttpsBanner ortam={ortam({ mikrofonVar: true })} />);
    expect(screen.queryByRole('status')).toBeNull();
  });
});
