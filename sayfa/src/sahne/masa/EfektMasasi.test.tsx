// @vitest-environment jsdom
// The effect desk on its canvas: foot switches, knob drags (Shift fine), double click to the
// default, hover selection and its description, over an in-memory effect set.
import { useState } from 'react';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { EFEKT_VARSAYILAN, efektBirlestir, type EfektAyarlari } from '../../ses/efektZinciri';
import { efektBolgeleri } from './efektMasasi';
import { EfektMasasiGorunumu } from './EfektMasasi';
import { masaSayfasiKur } from './deneme';

masaSayfasiKur();
beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const BOLGELER = efektBolgeleri();
const orta = (tur: 'dugme' | 'anahtar', pedal: number, dugme = 0) => {
  const b = BOLGELER.find((z) => z.tur === tur && z.pedal === pedal && (z.tur === 'anahtar' || z.dugme === dugme))!;
  return { clientX: b.x + b.w / 2, clientY: b.y + b.h / 2, pointerId: 1 };
};

function ac(ilk: Partial<EfektAyarlari> = {}) {
  let son: EfektAyarlari = { ...EFEKT_VARSAYILAN, ...ilk } as EfektAyarlari;
  const kapat = vi.fn();
  function Kap() {
    const [a, setA] = useState(son);
    const yaz = (d: Record<string, unknown>) => setA((x) => (son = efektBirlestir(x, d)));
    return <EfektMasasiGorunumu ayarlar={a} yaz={yaz} kapat={kapat} />;
  }
  render(<Kap />);
  return { ayar: () => son, kapat, tuval: screen.getByLabelText('Efekt Masası pedalları'), tarif: () => document.querySelector('[data-secili-dugme]')!.textContent };
}

test('a foot switch turns its pedal on and off', () => {
  const { ayar, tuval } = ac();
  fireEvent.pointerDown(tuval, orta('anahtar', 3));
  expect(ayar().dly_acik).toBe(true);
  fireEvent.pointerDown(tuval, orta('anahtar', 3));
  expect(ayar().dly_acik).toBe(false);
});

test('a knob drag turns it, Shift a quarter as far; double click restores the default', () => {
  const { ayar, tuval, tarif } = ac({ rev_mix: 0 });
  const k = orta('dugme', 4, 3);
  fireEvent.pointerDown(tuval, k);
  expect(tarif()).toBe('Reverb · MIX: 0 %');
  fireEvent.pointerMove(tuval, { ...k, clientY: k.clientY - 55 });
  expect(ayar().rev_mix).toBe(50);
  fireEvent.pointerMove(tuval, { ...k, clientY: k.clientY - 44, shiftKey: true });
  expect(ayar().rev_mix).toBe(10);
  expect(tarif()).toBe('Reverb · MIX: 10 %');
  fireEvent.pointerUp(tuval, k);
  fireEvent.doubleClick(tuval, k);
  expect(ayar().rev_mix).toBe(EFEKT_VARSAYILAN.rev_mix);
});

test('hovering selects a knob and shows the resize cursor; leaving the board clears the selection', () => {
  const { tuval, tarif, kapat } = ac({ dly_ton_hz: 4000 });
  fireEvent.pointerMove(tuval, orta('dugme', 3, 2));
  expect(tarif()).toBe('Delay · TON: 4.0k Hz');
  expect(tuval.style.cursor).toBe('ns-resize');
  fireEvent.pointerMove(tuval, orta('anahtar', 0));
  expect(tuval.style.cursor).toBe('pointer');
  fireEvent.pointerLeave(tuval);
  expect(tarif()).toBe('');
  fireEvent.keyDown(window, { key: 'Escape' });
  expect(kapat).toHaveBeenCalledOnce();
});
