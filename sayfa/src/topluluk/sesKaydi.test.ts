import { expect, test } from 'vitest';
import { dosyaTuru, kayitTuru } from './sesKaydi';

test.each([
  [['audio/webm;codecs=opus', 'audio/mp4'], 'audio/webm;codecs=opus'],
  [['audio/mp4', 'audio/ogg;codecs=opus'], 'audio/mp4'],
  [['audio/ogg;codecs=opus'], 'audio/ogg;codecs=opus'],
  [[] as string[], null],
])('recording type among %j', (l, t) => expect(kayitTuru((x) => l.includes(x))).toBe(t));

test.each([
  ['audio/webm;codecs=opus', 'audio/webm', 'webm'],
  ['audio/mp4', 'audio/mp4', 'm4a'],
  ['audio/ogg; codecs=opus', 'audio/ogg', 'ogg'],
  ['audio/wav', 'audio/wav', 'webm'],
])('file of %s', (t, tur, uzanti) => expect(dosyaTuru(t)).toEqual({ tur, uzanti }));
