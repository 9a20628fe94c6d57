// @vitest-environment jsdom
import { afterEach, expect, test, vi } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { CokluSecici, TekliSecici } from './SecenekSecici';
import { DAW_SECENEKLERI, ENSTRUMANLAR, SES_KARTLARI } from '../ortak/model/katalog';

afterEach(cleanup);

function Coklu({ ilk = '(Yok)', degisti = vi.fn() }: { ilk?: string; degisti?: (v: string) => void }) {
  const [v, setV] = useState(ilk);
  return <CokluSecici label="DAW" value={v} options={DAW_SECENEKLERI} denetimAlani="daw" onChange={(x) => { setV(x); degisti(x); }} />;
}

const alan = () => screen.getByRole('combobox') as HTMLInputElement;
const yaz = (v: string) => fireEvent.change(alan(), { target: { value: v } });
const tus = (key: string) => fireEvent.keyDown(alan(), { key });

test('a multi picker toggles options, adds checked free entries and removes chips', async () => {
  const degisti = vi.fn();
  render(<Coklu degisti={degisti} />);
  fireEvent.focus(alan());
  yaz('cuba');
  expect(screen.getAllByRole('option').map((o) => o.textContent)).toEqual(['Cubase', 'Cubasis', '“cuba” ekle']);
  tus('Enter');
  expect(degisti).toHaveBeenLastCalledWith('Cubase');
  yaz('Ablton Live');
  tus('ArrowUp'); // cyclic: from the first row to the free-entry row
  tus('Enter');
  await waitFor(() => expect(degisti).toHaveBeenLastCalledWith('Cubase, Ableton Live'));
  expect(screen.getByText('“Ablton Live”, “Ableton Live” olarak düzeltildi.')).toBeTruthy();
  yaz('Mix');
  fireEvent.click(screen.getByText('“Mix” ekle'));
  expect((await screen.findByRole('alert')).textContent).toBe('Bu bir enstrüman, DAW değil.');
  expect(alan().value).toBe('Mix'); // the refusal keeps the query
  yaz('');
  tus('Backspace');
  expect(degisti).toHaveBeenLastCalledWith('Cubase');
  fireEvent.click(screen.getByLabelText('Cubase kaldır'));
  expect(degisti).toHaveBeenLastCalledWith('(Yok)');
});

test('an exact option or a chosen entry offers no free entry; no rows says so', () => {
  render(<Coklu ilk="Benim Yazılımım" />);
  fireEvent.focus(alan());
  yaz('cubase');
  expect(screen.queryByText(/ekle$/)).toBeNull();
  yaz('benim yazilimim');
  expect(screen.queryByText(/ekle$/)).toBeNull();
  cleanup();
  render(<CokluSecici value="(Yok)" options={ENSTRUMANLAR} onChange={() => undefined} />);
  fireEvent.focus(alan());
  yaz('zzzz');
  expect(screen.getByText('Sonuç yok.')).toBeTruthy();
});

test('a single picker shows its value, selects and closes; more than 60 matches are counted', () => {
  const degisti = vi.fn();
  render(<TekliSecici label="Ses Kartı" value="" options={SES_KARTLARI} onChange={degisti} denetimAlani="ses_karti" />);
  expect(alan().placeholder).toBe('(Yok)');
  fireEvent.focus(alan());
  expect(alan().placeholder).toBe('(Yok) — ara…');
  yaz('scarlett 2');
  tus('Enter');
  expect(degisti).toHaveBeenCalledWith('Focusrite Scarlett 2i2');
  expect(alan().getAttribute('aria-expanded')).toBe('false');
  cleanup();
  render(<CokluSecici value="(Yok)" options={ENSTRUMANLAR} onChange={() => undefined} />);
  fireEvent.focus(alan());
  expect(screen.getByText(`${ENSTRUMANLAR.length - 60} sonuç daha; aramayı daralt.`)).toBeTruthy();
  const dis = vi.fn();
  window.addEventListener('keydown', dis);
  tus('Escape');
  window.removeEventListener('keydown', dis);
  expect(dis).not.toHaveBeenCalled();
  expect(alan().getAttribute('aria-expanded')).toBe('false');
});
