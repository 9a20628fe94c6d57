// @vitest-environment jsdom
import { afterEach, expect, test, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { AnaEkranSaglayici, type AnaEkranBaglami, type YeniCihazKaydi } from './baglam';
import { EskiCihazCipi } from './UstCubuk';

afterEach(cleanup);

function kur(yeniCihaz: YeniCihazKaydi | null) {
  const yeniCihazBildir = vi.fn();
  render(
    <AnaEkranSaglayici value={{ yeniCihaz, yeniCihazBildir } as unknown as AnaEkranBaglami}>
      <EskiCihazCipi />
    </AnaEkranSaglayici>,
  );
  return yeniCihazBildir;
}

test('the chip shows the last room while a take-over is kept, and closing clears it', () => {
  const bildir = kur({ roomId: 'k-ana', channelName: 'Ana Sahne', communityId: 'caz' });
  expect(screen.getByText('eski cihaz bağlantısı koptu').closest('[title]')?.getAttribute('title')).toBe('Son bağlanılan oda: Ana Sahne');
  fireEvent.click(screen.getByRole('button', { name: 'Kapat' }));
  expect(bildir).toHaveBeenCalledWith(null);
  cleanup();
  kur(null);
  expect(screen.queryByText('eski cihaz bağlantısı koptu')).toBeNull();
});
