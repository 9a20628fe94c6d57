// @vitest-environment jsdom
// The concert hall panel: stage status, guest controls, stage buttons and the person menu.
import { afterEach, expect, test, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { KonserSalonu, type KonserSalonuProps } from './KonserSalonu';

afterEach(cleanup);

const seyirciler = [
  { id: 'p-ben', uid: 'ben', ad: 'Ayşe', ben: true },
  { id: 'p-bora', uid: 'bora', ad: 'Bora', rozet: 'Ses' },
  { id: 'p-misafir', ad: 'Uidsiz' },
];

const ciz = (p: Partial<KonserSalonuProps> = {}) =>
  render(<KonserSalonu sahnedekiler={[]} seyirciler={seyirciler} etkinlikSuruyor mobil={false} {...p} />).container;

test.each([
  // running, performers, status
  [true, [{ id: 'p1', uid: 'u1', ad: 'Can' }], 'Canlı'],
  [true, [], 'Sahne hazırlanıyor'],
  [false, [], 'Konser başlamadı'],
])('stage status: running %s with %j', (etkinlikSuruyor, sahnedekiler, durum) => {
  const c = ciz({ etkinlikSuruyor, sahnedekiler });
  expect(c.querySelector('[data-sahne-durumu]')?.textContent).toBe(durum);
  expect(!!c.querySelector('[data-bos-sahne]')).toBe(sahnedekiler.length === 0);
});

test.each([
  // guests closed, guest count, invite shown, web listeners text, closed mark
  [false, 3, true, "3 Web'den Dinliyor", false],
  [false, 0, true, null, false],
  [true, 5, false, null, true],
])('guests closed %s with %d listening', (misafirKapali, misafirSayisi, davet, web, kapali) => {
  const modu = vi.fn();
  const c = ciz({ misafirKapali, misafirSayisi, onMisafirDavet: () => undefined, onMisafirModu: modu });
  expect(!!screen.queryByRole('button', { name: /Misafir Davet Et/ })).toBe(davet);
  expect(c.querySelector('[data-web-dinleyen]')?.textContent?.trim() ?? null).toBe(web);
  expect(!!c.querySelector('[data-misafir-kapali]')).toBe(kapali);
  fireEvent.click(screen.getByRole('button', { name: misafirKapali ? 'Misafirlere Aç' : 'Misafirleri Kapat' }));
  expect(modu).toHaveBeenCalledWith(!misafirKapali);
});

test('without callbacks there are no controls', () => {
  const c = ciz({ sahnedekiler: [{ id: 'p1', uid: 'u1', ad: 'Can' }] });
  expect(screen.queryAllByRole('button').map((b) => b.textContent)).toEqual([]);
  expect(c.querySelector('[data-sahneye-alma-ipucu]')).toBeNull();
});

test('stage buttons: entries without a uid get none, and no hint without one', () => {
  const al = vi.fn();
  const c = ciz({ sahnedekiler: [{ id: 'p1', uid: 'u1', ad: 'Can', ben: true }, { id: 'p2', ad: 'Eski' }], onSahneyeAl: al });
  expect(screen.getByText('Can (sen)')).toBeTruthy();
  expect(c.querySelector('[data-sahneye-alma-ipucu]')).not.toBeNull();
  fireEvent.click(screen.getByRole('button', { name: 'Bora sahneye çıksın' }));
  fireEvent.click(screen.getByRole('button', { name: 'Can sahneden insin' }));
  expect(al.mock.calls).toEqual([['bora', true], ['u1', false]]);
  expect(screen.queryByRole('button', { name: /Uidsiz/ })).toBeNull();
  expect(screen.queryByRole('button', { name: /Eski/ })).toBeNull();
  cleanup();
  const c2 = ciz({ seyirciler: [{ id: 'p3', ad: 'Uidsiz' }], onSahneyeAl: al });
  expect(c2.querySelector('[data-sahneye-alma-ipucu]')).toBeNull();
});

test('a right click opens the person menu, except on the own entry', () => {
  const menu = vi.fn();
  const c = ciz({ onKisiMenusu: menu });
  fireEvent.contextMenu(c.querySelector('[data-seyirci="ben"]')!);
  fireEvent.contextMenu(c.querySelector('[data-seyirci="bora"]')!);
  fireEvent.contextMenu(c.querySelector('[data-seyirci="p-misafir"]')!);
  expect(menu.mock.calls.map((x) => x.slice(1))).toEqual([['p-bora', 'Bora', 'bora'], ['p-misafir', 'Uidsiz', null]]);
  expect(screen.getByText('Sen')).toBeTruthy();
});

test('the footer follows the device; the stage room button only with its callback', () => {
  const git = vi.fn();
  ciz({ mobil: true, onSahneOdasi: git });
  expect(screen.getByText(/Seyircilerle sohbet bilgisayardaki/)).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Sahne Odası’na Geç' }));
  expect(git).toHaveBeenCalled();
});
