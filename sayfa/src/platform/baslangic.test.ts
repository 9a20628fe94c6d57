// @vitest-environment jsdom
import { expect, test, vi } from 'vitest';
import { agacKorumasiKur, basarimSatiri, duzenlenebilirMi, dugumTarifi, olayEkle, type DomOlayi } from './baslangic';

test('the event list keeps the first 25 and the newest 25', () => {
  const liste: DomOlayi[] = [];
  for (let i = 0; i < 60; i++) olayEkle(liste, { islem: String(i) } as DomOlayi);
  const sira = liste.map((o) => Number(o.islem));
  expect(sira).toEqual([...Array(25).keys(), ...Array.from({ length: 25 }, (_, i) => 35 + i)]);
});

test('node descriptions', () => {
  const e = document.createElement('div');
  e.id = 'kok';
  e.className = 'a b c d';
  expect(dugumTarifi(e)).toBe('div#kok.a.b.c');
  expect(dugumTarifi(document.createTextNode('x'.repeat(50)))).toBe('metin("' + 'x'.repeat(40) + '")');
  expect(dugumTarifi(document.createComment('c'))).toBe('dugumTuru(8)');
  expect(dugumTarifi(null)).toBe('(yok)');
});

test('the tree guard repairs moved nodes and records them', () => {
  const hata = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  agacKorumasiKur();
  const a = document.createElement('div');
  const b = document.createElement('div');
  const cocuk = document.createElement('span');
  b.appendChild(cocuk);
  const yeni = document.createElement('i');
  expect(() => a.insertBefore(yeni, cocuk)).not.toThrow();
  expect(a.lastChild).toBe(yeni);
  expect(() => a.removeChild(cocuk)).not.toThrow();
  expect(cocuk.parentNode).toBeNull();
  const olaylar = (globalThis as unknown as { __quvanaDomOlaylari: DomOlayi[] }).__quvanaDomOlaylari;
  expect(olaylar.map((o) => [o.islem, o.gercekEbeveyn])).toEqual([
    ['insertBefore', 'div'],
    ['removeChild', 'div'],
  ]);
  expect(hata.mock.calls.map((c) => c[0])).toEqual(['>>> [dom] insertBefore', '>>> [dom] removeChild']);
});

test.each([
  ['<textarea></textarea>', true],
  ['<input>', true],
  ['<input type="Password">', true],
  ['<input type="checkbox">', false],
  ['<div contenteditable="true"></div>', true],
  ['<button></button>', false],
])('%s is editable: %s', (html, beklenen) => {
  const kap = document.createElement('div');
  kap.innerHTML = html;
  document.body.appendChild(kap);
  const e = kap.firstElementChild as HTMLElement;
  // jsdom does not compute isContentEditable
  if (e.getAttribute('contenteditable') === 'true') Object.defineProperty(e, 'isContentEditable', { value: true });
  expect(duzenlenebilirMi(e)).toBe(beklenen);
});

test('the renderer line of the start-up log', () => {
  expect(basarimSatiri({ cizici: '', yazilimla: true, islemci: 2, bellekGb: 4, acik: true })).toBe(
    '>>> [basarim] cizici: (bilinmiyor) | yazilim cizim: EVET | cekirdek: 2 | bellek: 4 GB | hafif kip: ACIK',
  );
  expect(basarimSatiri({ cizici: 'Mesa Intel', yazilimla: false, islemci: 8, bellekGb: 8, acik: false })).toBe(
    '>>> [basarim] cizici: Mesa Intel | yazilim cizim: hayir | cekirdek: 8 | bellek: 8 GB | hafif kip: kapali',
  );
});
