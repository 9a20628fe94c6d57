// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { confirmDialog, askText, DialogKuyrugu } from './onay';
import { gecikmeKipiBul, gecikmeKipiOku, gecikmeKipiYaz, uyarlanirPaketAcik } from './gecikme';
import {
  dusukGuclu,
  HafifModIstemi,
  hafifModBaslangic,
  hafifModUygula,
  hafifSecimOku,
  hafifSecimYaz,
  makineProfiliKur,
} from './hafifMod';
import { OfflineScreen, useOnline, YOKLAMA_ARALIGI_MS } from './cevrimici';
import { HttpsBanner, type BannerOrtami } from './HttpsBanner';
import { requestSettingsTab } from './ayarSekmesi';

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('light mode', () => {
  test.each([
    ['acik', false, false, true],
    ['kapali', true, true, false],
    [null, true, false, true], // desktop or phone shell
    [null, false, true, true], // weak machine
    [null, false, false, false],
  ] as const)('choice %s, in shell %s, weak %s -> on %s', (secim, kabuk, zayif, acik) => {
    expect(hafifModBaslangic(secim, kabuk, zayif)).toBe(acik);
  });

  test.each([
    ['Google SwiftShader', 8, 8, true],
    ['llvmpipe (LLVM 15.0.6, 256 bits)', 8, 8, true],
    ['Mesa Intel(R) UHD Graphics', 2, 8, true],
    ['Mesa Intel(R) UHD Graphics', 8, 2, true],
    ['Mesa Intel(R) UHD Graphics', undefined, undefined, false], // unreported counts as 4
  ])('renderer %s with %s cores and %s GB: low-end %s', (ad, cpu, gb, zayif) => {
    expect(dusukGuclu(makineProfiliKur(ad, cpu, gb))).toBe(zayif);
  });

  test('answering "Hayır, Yüksek Kalite" stores off and removes both classes', () => {
    vi.useFakeTimers();
    const olaylar: boolean[] = [];
    window.addEventListener('quvana-hafif-mod', (e) => olaylar.push((e as CustomEvent<boolean>).detail));
    hafifModUygula(true);
    expect(document.documentElement.classList.contains('hafif-mod')).toBe(true);
    expect(document.body.classList.contains('performance-optimized')).toBe(true);

    const cevap = vi.fn((acik: boolean) => {
      hafifSecimYaz(acik ? 'acik' : 'kapali');
      hafifModUygula(acik);
    });
    render(<HafifModIstemi onAnswer={cevap} zayif={false} />);
    const hayir = screen.getByText('Hayır, Yüksek Kalite');
    expect(hayir).toHaveProperty('disabled', true);
    act(() => vi.advanceTimersByTime(800));
    fireEvent.click(hayir);
    expect(cevap).toHaveBeenCalledWith(false);
    expect(hafifSecimOku()).toBe('kapali');
    expect(document.documentElement.classList.contains('hafif-mod')).toBe(false);
    expect(document.body.classList.contains('performance-optimized')).toBe(false);
    expect(olaylar).toEqual([true, false]);
    expect(screen.queryByText('Bilgisayarın için önerimiz: Aç.')).toBeNull();
  });
});

describe('latency modes', () => {
  test('reading falls back to normal, storing fires the event', () => {
    localStorage.setItem('quvana_gecikme_kipi', 'rahat');
    expect(gecikmeKipiOku()).toBe('normal');
    const olay = vi.fn();
    window.addEventListener('quvana-gecikme-kipi', (e) => olay((e as CustomEvent).detail));
    gecikmeKipiYaz('kalite');
    expect(gecikmeKipiOku()).toBe('kalite');
    expect(olay).toHaveBeenCalledWith('kalite');
    expect(gecikmeKipiBul('kalite')).toMatchObject({ kod: 2, ad: 'Rahat', tamponMs: 80 });
    expect(gecikmeKipiBul('dusuk')).toMatchObject({ kod: 1, tamponMs: 0 });
    expect(gecikmeKipiBul('yok')).toMatchObject({ id: 'normal', kod: 0, tamponMs: null });
  });

  test('adaptive packets are on unless stored "false"', () => {
    expect(uyarlanirPaketAcik()).toBe(true);
    localStorage.setItem('quvana_uyarlanir_paket', 'false');
    expect(uyarlanirPaketAcik()).toBe(false);
  });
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

test('requesting a settings tab keeps it for this tab and fires the event', () => {
  const olay = vi.fn();
  window.addEventListener('quvana-open-settings-tab', (e) => olay((e as CustomEvent).detail));
  requestSettingsTab('ses');
  expect(sessionStorage.getItem('quvana_settings_pending_tab')).toBe('ses');
  expect(olay).toHaveBeenCalledWith('ses');
});
