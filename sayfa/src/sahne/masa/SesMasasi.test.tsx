// @vitest-environment jsdom
// The sound desk on its canvas: pointer gestures write the mix text, the talkback is held
// while pressed and let go on release, on leaving the window and on Escape (which closes).
import { useState } from 'react';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { mikserCiz, type MikserBolgesi } from '../../mekan/mikser/mikser';
import { miksOku } from '../etkinlik/miks';
import { masaKanallari, type Muzisyen } from './sesMasasi';
import { SesMasasi, baskaSahip } from './SesMasasi';
import { masaSayfasiKur } from './deneme';

masaSayfasiKur();
beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const MUZISYENLER: Muzisyen[] = [{ uid: 'ali', ad: 'Ali', peerId: 'pa' }, { uid: 'can', ad: 'Can', peerId: 'pc' }];

// the panel's zones at the scale the test page shows it (1:1, at the page's corner)
const zonlar: MikserBolgesi[] = mikserCiz({ fillStyle: '', fillRect: () => undefined }, {
  kanallar: masaKanallari(MUZISYENLER, miksOku(''), () => 0), master: 100, send: true, telsiz: false, masterOlcu: 0, salonOlcu: 0, zaman: 0,
});
const orta = (tur: string, hedef?: string) => {
  const b = zonlar.find((z) => z.tur === tur && z.hedef === hedef)!;
  return { clientX: b.x + b.w / 2, clientY: b.y + b.h / 2, pointerId: 1 };
};

function ac(o: { masaSahibi?: boolean; sahipAdi?: string | null } = {}) {
  const olaylar: string[] = [];
  const miksler: string[] = [];
  const kapat = vi.fn();
  function Kap() {
    const [miks, setMiks] = useState('3|1|100|');
    const [telsiz, setTelsiz] = useState(false);
    return (
      <SesMasasi muzisyenler={MUZISYENLER} miks={miks} miksDegistir={(m) => { miksler.push(m); setMiks(m); }} telsiz={telsiz}
        telsizDegistir={(a) => { olaylar.push(a ? 'telsiz acik' : 'telsiz kapali'); setTelsiz(a); }} konusmaSeviyesi={() => 40}
        masaSahibi={o.masaSahibi ?? true} sahipAdi={o.sahipAdi} kapat={kapat} telsizTiki={(b) => olaylar.push(b ? 'tik bas' : 'tik birak')} />
    );
  }
  render(<Kap />);
  return { olaylar, miksler, kapat, tuval: screen.getByLabelText('Ses Masası paneli') };
}

test('a pan dragged up 25 pixels moves +100 and mute, send and the fader write the mix', () => {
  const { miksler, tuval } = ac();
  const p = orta('pan', 'can');
  fireEvent.pointerDown(tuval, p);
  fireEvent.pointerMove(tuval, { ...p, clientY: p.clientY - 25 });
  fireEvent.pointerUp(tuval, p);
  fireEvent.pointerDown(tuval, orta('mute', 'ali'));
  fireEvent.pointerDown(tuval, orta('send', 'can'));
  fireEvent.pointerDown(tuval, orta('send'));
  expect(miksOku(miksler.at(-1)!)).toEqual({
    send: false, master: 100, kanallar: { ali: { seviye: 100, pan: 0, sessiz: true, send: false }, can: { seviye: 100, pan: 100, sessiz: false, send: true } },
  });
  // a move without a press changes nothing
  const n = miksler.length;
  fireEvent.pointerMove(tuval, orta('fader', 'ali'));
  expect(miksler.length).toBe(n);
});

test.each([
  ['releasing the pointer', () => fireEvent.pointerUp(window)],
  ['switching windows', () => fireEvent.blur(window)],
  ['Escape, which also closes the desk', () => fireEvent.keyDown(window, { key: 'Escape' })],
])('the talkback is held while pressed and let go on %s', (ad, birak) => {
  const { olaylar, kapat, tuval } = ac();
  fireEvent.pointerDown(tuval, orta('telsiz'));
  act(() => vi.advanceTimersByTime(2000));
  expect(olaylar).toEqual(['telsiz acik', 'tik bas']);
  birak();
  expect(olaylar).toEqual(['telsiz acik', 'tik bas', 'telsiz kapali', 'tik birak']);
  expect(kapat).toHaveBeenCalledTimes(ad.startsWith('Escape') ? 1 : 0);
});

test('another holder is named, or a plain stand-in when unknown', () => {
  ac({ masaSahibi: false, sahipAdi: 'Deniz' });
  expect(screen.getByText(baskaSahip('Deniz')).textContent).toBe('Masa şu an Deniz; senin ayarların o ayrılınca geçerli olur.');
  cleanup();
  ac({ masaSahibi: false });
  screen.getByText('Masa şu an başka bir seste; senin ayarların o ayrılınca geçerli olur.');
  screen.getByTitle('Kapat (Esc)');
});
