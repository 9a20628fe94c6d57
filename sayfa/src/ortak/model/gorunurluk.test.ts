import { expect, test } from 'vitest';
import { canSeeChannel, visibilityLabel, visibleChannels, type KanalOgesi } from './gorunurluk';

const liste = (kisiler: string[]) => ({ kim: 'secili', kisiler });

test.each([
  [{ sahip: true }, { kim: 'yonetici' }, true],
  [{ id: 'u' }, null, true],
  [{ id: 'u' }, { kim: 'herkes' }, true],
  [{ id: 'u', yonetici: true }, { kim: 'yonetici' }, true],
  [{ id: 'u', yonetici: true }, liste([]), true],
  [{ id: 'u' }, { kim: 'yonetici' }, false],
  [{ id: 'u' }, liste(['u']), true],
  [{ id: 'u' }, liste(['v']), false],
  [{}, liste(['']), false],
])('viewer %j, visibility %j -> %s', (izleyici, gorunurluk, beklenen) => {
  expect(canSeeChannel({ gorunurluk }, izleyici)).toBe(beklenen);
});

test('a hidden category hides its channels', () => {
  const ogeler: KanalOgesi[] = [
    { id: 'k1', gorunurluk: { kim: 'yonetici' } },
    { id: 'k2' },
    { id: 'a', categoryId: 'k1' },
    { id: 'b', categoryId: 'k2', gorunurluk: liste(['u']) },
    { id: 'c', categoryId: 'k2', gorunurluk: liste(['v']) },
    { id: 'd', categoryId: 'silinmis' },
    { id: 'e' },
  ];
  expect(visibleChannels(ogeler, { id: 'u' }).map((o) => o.id)).toEqual(['k2', 'b', 'd', 'e']);
  expect(visibleChannels(ogeler, { id: 'x', sahip: true })).toHaveLength(7);
});

test.each([
  [null, 'Herkes'],
  [{ kim: 'herkes' }, 'Herkes'],
  [{ kim: 'yonetici' }, 'Yalnızca yöneticiler'],
  [liste(['a', 'b']), 'Yöneticiler ve 2 kişi'],
  [liste([]), 'Yalnızca yöneticiler'],
])('visibilityLabel(%j) = %s', (gorunurluk, beklenen) => {
  expect(visibilityLabel({ gorunurluk })).toBe(beklenen);
});
