// @vitest-environment jsdom
import { renderHook } from '@testing-library/react';
import { beforeEach, expect, test } from 'vitest';
import { useZemin } from './pencere';

const FOTO = { url: 'https://x.test/a.jpg', koyu: ['#1d2230', '#13161f', '#0b0c10'], vurgu: '45 95% 58%' };
const aktif = () => document.documentElement.getAttribute('data-zemin-aktif');

beforeEach(() => localStorage.clear());

test("the profile's background is applied and stored whenever it changes", () => {
  const { rerender } = renderHook(({ z, f }) => useZemin(z, f), {
    initialProps: { z: undefined as string | undefined, f: null as typeof FOTO | null },
  });
  expect(localStorage.getItem('quvana_zemin')).toBeNull();  // no profile yet: the stored choice stays
  rerender({ z: 'foto', f: FOTO });
  expect(aktif()).toBe('foto');
  expect(JSON.parse(localStorage.getItem('quvana_zemin_foto')!)).toEqual(FOTO);
  rerender({ z: 'kutup-isigi', f: { ...FOTO } });
  expect(aktif()).toBe('kutup-isigi');
  expect(localStorage.getItem('quvana_zemin')).toBe('kutup-isigi');
  expect(JSON.parse(localStorage.getItem('quvana_zemin_foto')!)).toEqual(FOTO);
  rerender({ z: 'bilinmeyen', f: null });
  expect(aktif()).toBe('tema');
});
