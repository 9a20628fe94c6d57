// @vitest-environment jsdom
import { describe, expect, test } from 'vitest';
import { metniBol, onizlemeCoz, onizlenecekBaglanti } from './onizleme';

const ayristir = (h: string) => new DOMParser().parseFromString(h, 'text/html');

describe('link preview', () => {
  test.each([
    [
      'og tags',
      '<html><head><title>Yedek</title><meta property="og:title" content="Caz Gecesi"><meta property="og:description" content="Cuma 21:00"><meta property="og:image" content="https://x.com/a.jpg"></head></html>',
      { host: 'ornek.com', baslik: 'Caz Gecesi', aciklama: 'Cuma 21:00', gorsel: 'https://x.com/a.jpg' },
    ],
    [
      'twitter tags by name',
      '<meta name="twitter:title" content="Tw"><meta name="twitter:description" content="d"><meta name="twitter:image" content="https://x/i.png">',
      { baslik: 'Tw', aciklama: 'd', gorsel: 'https://x/i.png' },
    ],
    ['the document title and plain description', '<title> Sayfa </title><meta name="description" content="açıklama">', { baslik: 'Sayfa', aciklama: 'açıklama', gorsel: '' }],
    ['an image that is not a web address', '<title>T</title><meta property="og:image" content="javascript:alert(1)">', { gorsel: '' }],
    ['no title: no card', '<meta property="og:description" content="yalnız">', null],
    ['not HTML at all', '{"json": true}', null],
  ])('%s', (_ad, html, beklenen) => {
    const r = onizlemeCoz('https://ornek.com/etkinlik', html, ayristir);
    if (beklenen === null) expect(r).toBeNull();
    else expect(r).toMatchObject(beklenen);
  });
});

describe('text rendering', () => {
  test('links, own and everyone mentions strong, others light', () => {
    expect(metniBol('bak https://a.com/x?y=1 @ali ve @Herkes, @can', 'ali', true)).toEqual([
      { tur: 'metin', metin: 'bak ' },
      { tur: 'baglanti', metin: 'https://a.com/x?y=1' },
      { tur: 'metin', metin: ' ' },
      { tur: 'etiket', metin: '@ali', guclu: true },
      { tur: 'metin', metin: ' ve ' },
      { tur: 'etiket', metin: '@Herkes', guclu: true },
      { tur: 'metin', metin: ', ' },
      { tur: 'etiket', metin: '@can', guclu: false },
    ]);
    expect(metniBol('@herkes', 'ali', false)).toEqual([{ tur: 'etiket', metin: '@herkes', guclu: false }]);
    expect(metniBol('<a href="https://x.y">', null, false).map((p) => p.metin)).toEqual(['<a href="', 'https://x.y', '">']);
  });

  test('the preview skips the app\'s own links', () => {
    const h = ['s.quvana.test'];
    expect(onizlenecekBaglanti('http://s.quvana.test/?davet=A https://haber.com/x', h)).toBe('https://haber.com/x');
    expect(onizlenecekBaglanti('http://s.quvana.test/?kanal=k&t=c', h)).toBeNull();
    expect(onizlenecekBaglanti('https://baska.com/?davet=A', h)).toBe('https://baska.com/?davet=A');
  });
});
