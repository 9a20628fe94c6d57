// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { TranspozeKontrol } from './TranspozeKontrol';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const dugme = (ad: string | RegExp) => screen.getByRole('button', { name: ad }) as HTMLButtonElement;

describe('TranspozeKontrol', () => {
  it.each([
    [0, 'Transpoze 0 yarım ses', false, true, false],
    [3, 'Transpoze +3 yarım ses, sıfırla', false, false, false],
    [-2, 'Transpoze -2 yarım ses, sıfırla', false, false, false],
    [-12, 'Transpoze -12 yarım ses, sıfırla', true, false, false],
    [12, 'Transpoze +12 yarım ses, sıfırla', false, false, true],
    [40, 'Transpoze +12 yarım ses, sıfırla', false, false, true],
  ])('at %i shows "%s" and disables the right buttons', (deger, etiket, asagiKapali, degerKapali, yukariKapali) => {
    render(<TranspozeKontrol deger={deger} degistir={() => {}} />);
    expect(dugme('Yarım ses aşağı').disabled).toBe(asagiKapali);
    expect(dugme(etiket).disabled).toBe(degerKapali);
    expect(dugme('Yarım ses yukarı').disabled).toBe(yukariKapali);
  });

  it('without a callback only shows the value', () => {
    render(<TranspozeKontrol deger={2} />);
    for (const b of screen.getAllByRole('button')) expect((b as HTMLButtonElement).disabled).toBe(true);
    expect(screen.getByTitle('Transpoze (yarım ses)').textContent).toContain('+2');
  });

  it('sends the new value at once and shows it until the input catches up or 3 s pass', () => {
    vi.useFakeTimers();
    const degistir = vi.fn();
    const { rerender } = render(<TranspozeKontrol deger={0} degistir={degistir} />);
    fireEvent.click(dugme('Yarım ses yukarı'));
    fireEvent.click(dugme('Yarım ses yukarı'));
    expect(degistir.mock.calls).toEqual([[1], [2]]);
    expect(dugme(/Transpoze \+2/)).toBeTruthy();
    // the input catches up to 2 and the control follows it from then on
    rerender(<TranspozeKontrol deger={2} degistir={degistir} />);
    fireEvent.click(dugme(/Transpoze \+2/));
    expect(degistir).toHaveBeenLastCalledWith(0);
    expect(dugme('Transpoze 0 yarım ses')).toBeTruthy();
    // the input never follows: after 3 s the control shows the input again
    act(() => vi.advanceTimersByTime(3000));
    expect(dugme(/Transpoze \+2/)).toBeTruthy();
  });
});
