import { expect, test } from 'vitest';
import { acilisKarari } from './StartAtLoginNotice';

test.each([
  [null, null, { ac: false, bildir: false }],
  [null, 'acildi', { ac: false, bildir: false }],
  [true, 'bildirildi', { ac: false, bildir: false }],
  [false, 'bildirildi', { ac: false, bildir: false }],
  [true, 'acildi', { ac: false, bildir: true }],
  [false, 'acildi', { ac: false, bildir: true }],
  [false, null, { ac: true, bildir: true }],
  [true, null, { ac: false, bildir: true }],
] as const)('state %j with stored %j decides %j', (durum, kayit, beklenen) => {
  expect(acilisKarari(durum, kayit)).toEqual(beklenen);
});
