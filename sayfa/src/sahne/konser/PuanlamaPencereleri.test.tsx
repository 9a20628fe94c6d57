// @vitest-environment jsdom
// The rating and results dialogs over an in-memory vote store: vote strings, clearing a star,
// dismissal, the results' subtitle and order, and who never sees the rating dialog.
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, expect, test } from 'vitest';
import { bosEtkinlik, rolAyarla, type Oylama, type SahneEtkinligi } from '../etkinlik';
import { GONDERILEMEDI, PuanlamaPencereleriGorunumu, type PuanYazici } from './PuanlamaPencereleri';
import { GECILDI_ANAHTARI, SONUC_GORULDU_ANAHTARI } from './puanlama';
import { YildizPuan } from './YildizPuan';

beforeEach(() => localStorage.clear());
afterEach(cleanup);

const oylama = (o: Partial<Oylama> = {}): Oylama => ({
  tur: 'tabc123', acik: true, muzisyenler: ['m1', 'm2', 'm3'], adlar: ['Ayşe', 'Berk', 'Cem'], baslangic: 1, ...o,
});
const etkinlik = (o: Oylama, d: Partial<SahneEtkinligi> = {}): SahneEtkinligi => ({ ...bosEtkinlik('salon', 'org'), aktif: true, oylama: o, ...d });

function yazici(verdi = false, reddet = false) {
  const yazilar: string[] = [];
  const y: PuanYazici = {
    oyVerdiMi: async () => verdi,
    oyGonder: async (_tur, _uid, puan) => {
      if (reddet) throw new Error('izin yok');
      yazilar.push(puan);
    },
  };
  return { y, yazilar };
}

async function ac(e: SahneEtkinligi, y: PuanYazici, uid = 'dinl') {
  await act(async () => {
    render(<PuanlamaPencereleriGorunumu etkinlik={e} toplulukId="t" kanalId="k" benUid={uid} yazici={y} />);
  });
}
const tikla = async (ad: string | RegExp, kok: HTMLElement = document.body) => {
  await act(async () => {
    fireEvent.click(within(kok).getByRole('button', { name: ad }));
  });
};
const satir = (uid: string) => document.querySelector(`[data-muzisyen="${uid}"]`) as HTMLElement;

test('4, 0 and 5 stars write "405"; the star of the current value clears it and all zero disables sending', async () => {
  const { y, yazilar } = yazici();
  await ac(etkinlik(oylama()), y);
  const gonder = () => screen.getByRole('button', { name: 'Puanları Gönder' });
  expect(gonder()).toHaveProperty('disabled', true);
  await tikla('4 yıldız', satir('m1'));
  await tikla('5 yıldız', satir('m3'));
  await tikla('5 yıldız', satir('m3'));
  expect(gonder()).toHaveProperty('disabled', false);
  await tikla('4 yıldız', satir('m1'));
  expect(gonder()).toHaveProperty('disabled', true);
  await tikla('4 yıldız', satir('m1'));
  await tikla('5 yıldız', satir('m3'));
  await tikla('Puanları Gönder');
  expect(yazilar).toEqual(['405']);
  expect(screen.queryByRole('dialog')).toBeNull();
});

test('a refused vote shows the error and keeps the stars', async () => {
  const { y } = yazici(false, true);
  await ac(etkinlik(oylama()), y);
  await tikla('3 yıldız', satir('m2'));
  await tikla('Puanları Gönder');
  expect(screen.getByRole('alert').textContent).toBe(GONDERILEMEDI);
  expect(satir('m2').querySelectorAll('[data-doluluk="100"]')).toHaveLength(3);
});

test.each(['Şimdi Değil', 'Kapat', 'perde'])('%s dismisses the poll on this computer', async (yol) => {
  const e = etkinlik(oylama());
  await ac(e, yazici().y);
  if (yol === 'perde') await act(async () => void fireEvent.mouseDown(document.querySelector('[data-puan-perde]')!));
  else await tikla(yol);
  expect(screen.queryByRole('dialog')).toBeNull();
  expect(JSON.parse(localStorage.getItem(GECILDI_ANAHTARI)!)).toEqual(['tabc123']);
  cleanup();
  await ac(e, yazici().y);
  expect(screen.queryByRole('dialog')).toBeNull();
});

test.each([
  ['who already voted', 'dinl', true, {}],
  ['a musician of the poll', 'm2', false, {}],
  ['a non-juror in a jury poll', 'dinl', false, { kurallar: { ...bosEtkinlik('s', 'o').kurallar, puanlama: 'juri' as const } }],
])('%s sees no rating dialog', async (_ad, uid, verdi, d) => {
  await ac(etkinlik(oylama(), d), yazici(verdi).y, uid);
  expect(screen.queryByRole('dialog')).toBeNull();
});

test('a juror rates in a jury poll, and a non-juror still sees the results', async () => {
  const juri = { ...rolAyarla(etkinlik(oylama()), 'jur', 'juri', true), kurallar: { ...bosEtkinlik('s', 'o').kurallar, puanlama: 'juri' as const } };
  await ac(juri, yazici().y, 'jur');
  expect(screen.getByRole('dialog', { name: 'Konser Bitti!' })).toBeTruthy();
  cleanup();
  await ac({ ...juri, oylama: oylama({ acik: false, ortalamalar: [400, 0, 0], sayilar: [1, 0, 0] }) }, yazici().y, 'dinl');
  expect(screen.getByRole('dialog', { name: 'Puanlama Sonuçları' })).toBeTruthy();
});

test('results: the subtitle names the largest count, the unvoted musician comes last, the first holds the trophy', async () => {
  await ac(etkinlik(oylama({ acik: false, ortalamalar: [380, 450, 0], sayilar: [12, 10, 0] })), yazici().y, 'm1');
  const d = screen.getByRole('dialog', { name: 'Puanlama Sonuçları' });
  expect(d.textContent).toContain('Konserin sonunda izleyiciler oy verdi (en çok 12 oy).');
  const sirali = [...d.querySelectorAll('[data-sonuc]')].map((s) => s.getAttribute('data-sonuc'));
  expect(sirali).toEqual(['m2', 'm1', 'm3']);
  expect(within(d).getByLabelText('Birinci')).toBeTruthy();
  expect(d.querySelector('[data-sonuc="m2"]')!.textContent).toContain('4.5 · 10 oy');
  expect(d.querySelector('[data-sonuc="m3"]')!.textContent).toContain('Oy yok');
  await tikla('Tamam');
  expect(JSON.parse(localStorage.getItem(SONUC_GORULDU_ANAHTARI)!)).toEqual(['tabc123']);
  expect(screen.queryByRole('dialog')).toBeNull();
});

test('results with no votes at all: no parenthesis and no trophy', async () => {
  await ac(etkinlik(oylama({ acik: false, ortalamalar: [0, 0, 0], sayilar: [0, 0, 0] })), yazici().y);
  const d = screen.getByRole('dialog');
  expect(d.textContent).toContain('Konserin sonunda izleyiciler oy verdi.');
  expect(within(d).queryByLabelText('Birinci')).toBeNull();
});

test('a star holds the part of the value that falls on it; hovering shows the hovered star', async () => {
  render(<YildizPuan deger={3.4} />);
  expect([...document.querySelectorAll('[data-doluluk]')].map((s) => s.getAttribute('data-doluluk'))).toEqual(['100', '100', '100', '40', '0']);
  cleanup();
  render(<YildizPuan deger={1} onDegis={() => undefined} />);
  fireEvent.mouseEnter(screen.getByRole('button', { name: '4 yıldız' }));
  expect(document.querySelectorAll('[data-doluluk="100"]')).toHaveLength(4);
  fireEvent.mouseLeave(document.querySelector('[data-yildizlar]')!);
  expect(document.querySelectorAll('[data-doluluk="100"]')).toHaveLength(1);
});
