// @vitest-environment jsdom
// Signed out, an invitation or voice link in the address waits in session storage and
// leaves the address; a malformed voice link is dropped.
import { renderHook } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { BEKLEYEN_DAVET, BEKLEYEN_SES, useBekleyenGirisler } from '../giris/bekleyenGirisler';

afterEach(() => sessionStorage.clear());

test.each([
  ['?davet=AbCdEfGh23&ses=oda-1&t=c9&x=1', 'AbCdEfGh23', { oda: 'oda-1', topluluk: 'c9' }, '?x=1'],
  ['?ses=oda-1', null, { oda: 'oda-1', topluluk: 'home' }, ''],
  ['?ses=oda.1&t=c9', null, null, ''],
])('%s', (arama, davet, ses, kalan) => {
  window.history.replaceState(null, '', `/${arama}`);
  renderHook(() => useBekleyenGirisler(true)).unmount();
  expect([sessionStorage.getItem(BEKLEYEN_DAVET), JSON.parse(sessionStorage.getItem(BEKLEYEN_SES) ?? 'null'), window.location.search])
    .toEqual([davet, ses, kalan]);
});

test('a signed-in page leaves the address to the main screen', () => {
  window.history.replaceState(null, '', '/?davet=AbCdEfGh23');
  renderHook(() => useBekleyenGirisler(false)).unmount();
  expect([sessionStorage.getItem(BEKLEYEN_DAVET), window.location.search]).toEqual([null, '?davet=AbCdEfGh23']);
});
