// @vitest-environment jsdom
// The room's round tiles and device toolbar rendered in each state they show.
import { afterEach, beforeAll, describe, expect, test, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { KatilimciKutusu, type KatilimciKutusuOzellikleri } from './KatilimciKutusu';
import { CihazAraclari, type CihazAraclariOzellikleri } from './CihazAraclari';

afterEach(cleanup);
// jsdom draws nothing; the ring's drawing is looked at in Chromium
beforeAll(() => void vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null));

const kutu = (o: Partial<KatilimciKutusuOzellikleri> = {}) =>
  render(
    <KatilimciKutusu ad="ayşe" seviye={0} sessiz={false} sagir={false} bendeSessiz={false} baglaniyor={false} ben={false}
      panelAcik={false} onAcKapa={() => {}} {...o} />,
  );

describe('participant tile', () => {
  test.each([
    [{}, null, 'canli', 'ayşe'],
    [{ ben: true }, null, 'canli', 'ayşe(Sen)'],
    [{ sessiz: true }, 'Mikrofonu kapalı', 'sessiz', 'ayşe'],
    [{ bendeSessiz: true }, 'Sende susturuldu', 'sessiz', 'ayşe'],
    [{ sagir: true }, 'Kulaklığı kapalı', 'canli', 'ayşe'],
    [{ sagir: true, sessiz: true }, 'Kulaklığı kapalı', 'sessiz', 'ayşe'],
  ] as const)('%j: badge %s, ring %s', (o, rozet, halka, ad) => {
    const { container } = kutu(o);
    expect(container.querySelector('[data-kutu-rozeti]')?.textContent ?? null).toBe(rozet);
    expect(container.querySelector('canvas')?.getAttribute('data-halka')).toBe(halka);
    expect(container.textContent).toContain(ad);
  });

  test('the first letter (Turkish upper case) stands in for a missing picture; a click toggles the panel', () => {
    const onAcKapa = vi.fn();
    const { container, rerender } = kutu({ onAcKapa });
    expect(container.querySelector('button span')?.textContent).toBe('A');
    rerender(<KatilimciKutusu ad="ilker" seviye={0} sessiz={false} sagir={false} bendeSessiz={false} baglaniyor={false} ben={false} panelAcik onAcKapa={onAcKapa} />);
    expect(container.querySelector('button span')?.textContent).toBe('İ');
    const d = screen.getByTitle('Ses Ayarlarını Gizle');
    fireEvent.click(d);
    expect(onAcKapa).toHaveBeenCalledTimes(1);
  });
});

const arac = (o: Partial<CihazAraclariOzellikleri> = {}) =>
  render(<CihazAraclari sessiz={false} sagir={false} onSessiz={() => {}} onSagir={() => {}} {...o} />);
const etiketler = () => screen.getAllByRole('button').map((b) => b.getAttribute('aria-label'));

describe('device toolbar', () => {
  const ekran = { onEkran: () => {}, onKamera: () => {} };
  test.each([
    [{}, ['Mikrofonu kapat', 'Kulaklığı kapat']],
    [{ sessiz: true, sagir: true }, ['Mikrofonu aç', 'Sesi aç']],
    [{ ...ekran }, ['Mikrofonu kapat', 'Kulaklığı kapat', 'Ekran paylaş', 'Kamerayı aç']],
    [{ ...ekran, ekranAcik: true, kameraAcik: true }, ['Mikrofonu kapat', 'Kulaklığı kapat', 'Ekran paylaşımını durdur', 'Kamerayı kapat']],
    // the share-audio status button exists only while sharing on the desktop host
    [{ ...ekran, ekranAcik: true, onPaylasimSesi: () => {} },
      ['Mikrofonu kapat', 'Kulaklığı kapat', 'Ekran paylaşımını durdur', 'Paylaşım sesi: hangi uygulamaların sesi gidiyor', 'Kamerayı aç']],
    [{ ...ekran, onPaylasimSesi: () => {} }, ['Mikrofonu kapat', 'Kulaklığı kapat', 'Ekran paylaş', 'Kamerayı aç']],
  ] as const)('%j', (o, beklenen) => {
    arac(o);
    expect(etiketler()).toEqual(beklenen);
  });

  test('hints follow the microphone and headphone state', () => {
    arac({ sessiz: true, sagir: true });
    screen.getByTitle('Mikrofonun kapalı — açmak için bas (sağ tık: ses ayarları)');
    screen.getByTitle('Kimseyi duymuyorsun — açmak için bas');
  });

  test('a camera picked from the right-click list switches on, and an off click right after it is ignored', () => {
    let t = 10_000;
    let acik = false;
    const onKamera = vi.fn(() => (acik = !acik));
    const onKameraSec = vi.fn();
    const log = vi.spyOn(console, 'log').mockImplementation(() => {});
    const ozellik = () => ({ onKamera, onKameraSec, kameraAcik: acik, kameralar: [{ deviceId: 'a', label: '' }, { deviceId: 'b', label: 'USB Kamera' }], simdi: () => t });
    const { rerender } = arac(ozellik());
    fireEvent.contextMenu(screen.getByLabelText('Kamerayı aç'));
    expect(screen.getAllByRole('menuitemradio').map((b) => b.textContent)).toEqual(['Kamera 1', 'USB Kamera']);
    fireEvent.click(screen.getByText('USB Kamera'));
    expect(onKameraSec).toHaveBeenCalledWith('b');
    expect(onKamera).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole('menu')).toBeNull();
    rerender(<CihazAraclari sessiz={false} sagir={false} onSessiz={() => {}} onSagir={() => {}} {...ozellik()} />);
    t += 1_000;
    fireEvent.click(screen.getByLabelText('Kamerayı kapat'));
    expect(onKamera).toHaveBeenCalledTimes(1);
    expect(log).toHaveBeenCalledWith('>>> [kamera] acilistan hemen sonra gelen kapatma tiklamasi yok sayildi');
    t += 600;
    fireEvent.click(screen.getByLabelText('Kamerayı kapat'));
    expect(onKamera).toHaveBeenCalledTimes(2);
    log.mockRestore();
  });

  test('the camera list closes on Escape and on a press elsewhere', () => {
    arac({ onKamera: () => {}, onKameraSec: () => {}, kameralar: [{ deviceId: 'a', label: 'Kamera' }] });
    fireEvent.contextMenu(screen.getByLabelText('Kamerayı aç'));
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(screen.queryByRole('menu')).toBeNull();
    fireEvent.contextMenu(screen.getByLabelText('Kamerayı aç'));
    fireEvent.pointerDown(document.body);
    expect(screen.queryByRole('menu')).toBeNull();
  });
});
