// @vitest-environment jsdom
// The ghost stage's reporting loop and overlays against a local writer (jsdom draws nothing).
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { ISIK_UYARISI_METNI, IsikUyarisi } from '../../mekan';
import { HayaletSahne } from './HayaletSahne';
import type { HayaletCevabi, Yazici } from './hayaletModeli';

// jsdom has no 2D context; the frame loop simply does not start.
HTMLCanvasElement.prototype.getContext = (() => null) as never;

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const kimlik = { oda: 'oda-1', kimlik: 'misafir-1', anahtar: 'a' };
const cevap = (c: Partial<HayaletCevabi> = {}): HayaletCevabi => ({ mk: 'kulup', n: 1, k: [], h: [], ...c });
const bekle = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

test('reports every 350 ms after a reply, 1500 after a failed round, one round at a time', async () => {
  const cevaplar: (HayaletCevabi | null | Error)[] = [cevap(), null, new Error('ag'), cevap()];
  let acik = 0;
  let enCok = 0;
  const yazici = vi.fn<Yazici>(async (r) => {
    expect(r.look).toMatch(/^p1:/);
    enCok = Math.max(enCok, ++acik);
    await new Promise((s) => setTimeout(s, 100));
    acik--;
    const c = cevaplar.length ? cevaplar.shift()! : cevap();
    if (c instanceof Error) throw c;
    return c;
  });
  render(<HayaletSahne kimlik={kimlik} yazici={yazici} />);
  await bekle(100);
  expect(yazici).toHaveBeenCalledTimes(1);
  await bekle(349);
  expect(yazici).toHaveBeenCalledTimes(1);
  await bekle(1);
  expect(yazici).toHaveBeenCalledTimes(2); // the reply's pause
  await bekle(100 + 1499);
  expect(yazici).toHaveBeenCalledTimes(2);
  await bekle(1);
  expect(yazici).toHaveBeenCalledTimes(3); // nothing came back: the longer pause
  await bekle(100 + 1500);
  expect(yazici).toHaveBeenCalledTimes(4); // a thrown round counts as failed
  expect(enCok).toBe(1);
});

test('"yok" closes the view and stops reporting', async () => {
  const onKapali = vi.fn();
  const yazici = vi.fn<Yazici>(async () => 'yok');
  render(<HayaletSahne kimlik={kimlik} yazici={yazici} onKapali={onKapali} />);
  await bekle(5000);
  expect(onKapali).toHaveBeenCalledTimes(1);
  expect(yazici).toHaveBeenCalledTimes(1);
});

test('the top line counts ghosts; a lit show warns once per room even across remounts', async () => {
  const yazici: Yazici = async () => cevap({ n: 2, isik: '1.0.100.1.0.0.60' });
  const r = render(<HayaletSahne kimlik={kimlik} yazici={yazici} />);
  await bekle(10);
  expect(screen.getByText(/Hayaletsin/).textContent).toBe('Hayaletsin: seni yalnızca diğer hayaletler görüyor · 2 hayalet');
  const uyari = () => document.querySelectorAll('.qv-isik-uyarisi');
  expect(uyari()).toHaveLength(1);
  expect(uyari()[0].textContent).toBe(ISIK_UYARISI_METNI);
  await bekle(6000);
  expect(uyari()).toHaveLength(0);
  r.unmount();
  render(<HayaletSahne kimlik={kimlik} yazici={yazici} />);
  await bekle(10);
  expect(uyari()).toHaveLength(0);
});

test('the warning waits for goster and shows each key once', async () => {
  const r = render(<IsikUyarisi goster={false} anahtar="x" />);
  expect(document.querySelector('.qv-isik-uyarisi')).toBeNull();
  r.rerender(<IsikUyarisi goster anahtar="x" />);
  expect(document.querySelector('.qv-isik-uyarisi')).not.toBeNull();
  r.unmount();
  render(<IsikUyarisi goster anahtar="x" />);
  expect(document.querySelector('.qv-isik-uyarisi')).toBeNull();
  render(<IsikUyarisi goster anahtar="y" />);
  expect(document.querySelectorAll('.qv-isik-uyarisi')).toHaveLength(1);
});
