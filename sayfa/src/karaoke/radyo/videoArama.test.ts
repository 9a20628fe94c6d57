import { afterEach, expect, test, vi } from 'vitest';
import { ARAMA_ULASILAMADI, videoAra } from './videoArama';

afterEach(() => vi.unstubAllGlobals());

const yanit = (durum: number, govde: string) => new Response(govde, { status: durum, headers: { 'Content-Type': 'application/json' } });
const oge = { id: 'dQw4w9WgXcQ', title: 'Parça', artist: 'Kanal', thumbnail: 'k.jpg', platform: 'youtube', duration: 212 };

test.each([
  ['no network', () => Promise.reject(new TypeError('Failed to fetch')), ARAMA_ULASILAMADI],
  ['no such service (404 with a coded error)', () => Promise.resolve(yanit(404, '{"error":{"code":"yok"}}')), ARAMA_ULASILAMADI],
  ['a page instead of an answer', () => Promise.resolve(yanit(200, '<html></html>')), ARAMA_ULASILAMADI],
  ['the worker refuses with a text', () => Promise.resolve(yanit(429, '{"error":"Kota doldu"}')), 'Kota doldu'],
  ['an error answer without a text', () => Promise.resolve(yanit(200, '{"error":true}')), 'Arama başarısız'],
])('%s', async (_, getir, metin) => {
  vi.stubGlobal('fetch', vi.fn(getir));
  await expect(videoAra('gece')).rejects.toThrow(metin);
});

test('found items are read; the query is sent encoded', async () => {
  const getir = vi.fn(() => Promise.resolve(yanit(200, JSON.stringify([oge, { title: 'kimliksiz' }]))));
  vi.stubGlobal('fetch', getir);
  expect(await videoAra('gece & gündüz')).toEqual([oge]);
  expect(String((getir.mock.calls[0] as unknown[])[0])).toMatch(/\/yt-search\?q=gece%20%26%20g%C3%BCnd%C3%BCz$/);
});
