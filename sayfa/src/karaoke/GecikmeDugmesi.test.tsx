// @vitest-environment jsdom
// The latency popover's findings: grouped by side in a fixed order with the window line, else the
// clean note; it closes on Escape and on a click outside.
import { afterEach, expect, test } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { GecikmeDugmesi } from './GecikmeDugmesi';
import type { Bulgu, EsSonucu } from '../oda/teshis';
import { teshisGirdisi } from './useOdaTeshisi';

afterEach(cleanup);

const bulgu = (tur: Bulgu['tur'], taraf: Bulgu['taraf'], baslik: string): Bulgu => ({ tur, taraf, baslik, oneri: `${baslik} önerisi`, kanitlar: [`${baslik} kanıtı`] });
const sonuc = (bulgular: Bulgu[], temizNotu: string | null = null): EsSonucu => ({ bulgular, temizNotu, udp: null, pencereSn: 290 });

function ac(s: EsSonucu) {
  render(<div><span data-disari>dışarı</span><GecikmeDugmesi d={null} o={null} yol="Doğrudan (UDP)" ad="Bora" s={s} /></div>);
  fireEvent.click(screen.getByRole('button', { name: '—' }));
  return screen.getByRole('dialog', { name: 'Bora gecikmesi' });
}

test('findings are grouped by side, the listener first', () => {
  const p = ac(sonuc([bulgu('kayip', 'hat', 'Kayıp var'), bulgu('senin-tarafin', 'sen', 'Sende takılma')]));
  expect([...p.querySelectorAll('[data-bulgu-tarafi]')].map((e) => e.getAttribute('data-bulgu-tarafi'))).toEqual(['sen', 'hat']);
  expect(p.textContent).toContain('Sende takılma önerisi');
  expect(p.textContent).toContain('Son 5 dakikanın ölçümlerinden.');
});

test('without findings the clean note shows; Escape and an outside click close', () => {
  const p = ac(sonuc([], 'Hat temiz.'));
  expect(p.textContent).toContain('Hat temiz.');
  expect(p.querySelector('[data-gecikme-bulgulari]')).toBeNull();
  fireEvent.keyDown(document, { key: 'Escape' });
  expect(screen.queryByRole('dialog')).toBeNull();
  fireEvent.click(screen.getByRole('button', { name: '—' }));
  fireEvent.pointerDown(screen.getByText('dışarı'));
  expect(screen.queryByRole('dialog')).toBeNull();
});

test('engine records become measurements and UDP states', () => {
  const g = teshisGirdisi({ a: { rtt_ms: 30, gecikme_ms: 12, alinan: 40, sessizlik_ms: 10, aktarici: 'ist' }, b: { alinan: 0 }, c: undefined });
  expect(Object.keys(g.olcumler)).toEqual(['a']);
  expect(g.durumlar).toEqual([
    { kimlik: 'a', aktarici: 'ist', alinan: 40, sessizlik_ms: 10 },
    { kimlik: 'b', aktarici: null, alinan: 0, sessizlik_ms: 0 },
  ]);
  // peers without a UDP measurement take their WebRTC one; UDP wins where both exist
  const w = (id: string) => ({ yol: 'webrtc' as const, rttMs: id === 'a' ? 99 : 8, tamponMs: 40, titremeMs: 2, gecis: 'p2p' });
  const h = teshisGirdisi({ a: { rtt_ms: 30, alinan: 40 }, b: { alinan: 0 }, c: undefined }, w);
  expect([h.olcumler.a.yol, h.olcumler.b.yol, h.olcumler.c.rttMs, h.durumlar.length]).toEqual(['udp', 'webrtc', 8, 2]);
});
