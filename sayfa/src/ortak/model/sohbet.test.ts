import { expect, test } from 'vitest';
import { chatAreaOf, sortConversations } from './sohbet';

test('pinned first, by message count among them, then newest, then id', () => {
  const liste = ['b', 'a', 'p1', 'p2', 'p3', 'c'].map((id) => ({ id }));
  const sirali = sortConversations(liste, {
    sabitler: ['p1', 'p2', 'p3'],
    mesajSayisi: { p1: 3, p2: 40, p3: 3, a: 999 },
    sonMesaj: { p1: 100, p3: 200, a: 50, b: 50, c: 70 },
  });
  expect(sirali.map((s) => s.id)).toEqual(['p2', 'p3', 'p1', 'c', 'a', 'b']);
  expect(liste[0].id).toBe('b');
});

test.each([
  ['dm', 'home', null, 'sohbet'],
  ['dashboard', 'x', null, 'arkadaslar'],
  ['home', 'home', 'genel', 'arkadaslar'],
  ['home', 'home', 'h-shared-jams', 'sohbet'],
  ['home', 'kanal', 'genel', 'sohbet'],
  ['ayarlar', 'home', null, 'diger'],
])('chatAreaOf(%s, %s, %s) = %s', (tab, ev, bolum, beklenen) => {
  expect(chatAreaOf(tab, ev, bolum)).toBe(beklenen);
});
